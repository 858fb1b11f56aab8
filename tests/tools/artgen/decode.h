// Test helper: decodes a PNG with SDL_image (an independent decoder) into RGBA8 rows from the top.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace artgen_test {

// Rows are packed without padding, so rgba holds exactly width * height * 4 bytes and can be
// compared directly with Canvas::ToRgba8.
struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Takes ownership of the surface and frees it on success and failure alike. A null surface from a
// failed load becomes an empty result, so the loaders below need no check of their own.
inline std::optional<Decoded> DecodeSurface(SDL_Surface* loaded) {
  if (!loaded) return std::nullopt;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return std::nullopt;
  Decoded d{s->w, s->h, std::vector<uint8_t>(static_cast<size_t>(s->w) * s->h * 4)};
  // Copies row by row because a surface's pitch may be larger than width * 4.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(d.rgba.data() + static_cast<size_t>(y) * s->w * 4, static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return d;
}

inline std::optional<Decoded> DecodePng(const std::vector<uint8_t>& bytes) {
  // The final 1 makes SDL_image close the stream. The stream only borrows the bytes, which is
  // enough because decoding ends before this returns.
  return DecodeSurface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
}

inline std::optional<Decoded> DecodePngFile(const std::string& path) { return DecodeSurface(IMG_Load(path.c_str())); }

// FNV-1a, 64 bits.
inline uint64_t Fnv(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

}  // namespace artgen_test
