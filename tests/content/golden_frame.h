// Compares a drawn frame with a golden PNG. Small differences pass (font hinting, rounding); a
// moved or missing sprite does not.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/render/texture.h"
#include "platform/render/texture_io.h"

namespace sandboxtest {

inline std::shared_ptr<engine::Texture2D> LoadPNGFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::TextureFromImageBytes(bytes, file.filename().string());
}

// `rgb` holds w × h pixels of 3 bytes, rows top first, as the renderer reads them back.
inline void ExpectCloseToGolden(const std::vector<uint8_t>& rgb, int w, int h, const std::filesystem::path& golden) {
  auto expected = LoadPNGFile(golden);
  ASSERT_NE(expected, nullptr) << "no golden picture at " << golden << " (run once with THREEFOLD_UPDATE_GOLDEN=1)";
  ASSERT_EQ(expected->width(), w);
  ASSERT_EQ(expected->height(), h);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);
  double total = 0;
  int far = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Color32 e = expected->GetPixel32(x, h - 1 - y);  // textures count rows from the bottom
      const uint8_t* a = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      int d = std::abs(a[0] - e.r) + std::abs(a[1] - e.g) + std::abs(a[2] - e.b);
      total += d;
      far += d > 96;
    }
  EXPECT_LT(total / (static_cast<double>(w) * h * 3), 0.5);
  EXPECT_LT(far, w * h / 1000) << "pixels far from the golden picture";
}

// The same for a texture, e.g. a PNG the game wrote.
inline void ExpectCloseToGolden(const engine::Texture2D& actual, const std::filesystem::path& golden) {
  const int w = actual.width(), h = actual.height();
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      engine::Color32 c = actual.GetPixel32(x, h - 1 - y);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
  ExpectCloseToGolden(rgb, w, h, golden);
}

}  // namespace sandboxtest
