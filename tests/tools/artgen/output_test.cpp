#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/artgen/catalog.h"
#include "tools/artgen/decode.h"
#include "tools/artgen/png.h"

namespace {

// The build drew the art into the generated folder: every picture is there, byte for byte what the
// current program draws, and readable by the game's image loader.
TEST(BuildOutput, GeneratedFolderHoldsTheCurrentArt) {
  const char* root = std::getenv("THREEFOLD_GENERATED");
  ASSERT_NE(root, nullptr) << "THREEFOLD_GENERATED is not set";
  for (const artgen::Picture& p : artgen::DrawAll()) {
    std::string path = std::string(root) + "/" + p.path;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> rgba = p.canvas.ToRgba8();
    EXPECT_EQ(artgen_test::Fnv(bytes), artgen_test::Fnv(artgen::EncodePng(p.canvas.width(), p.canvas.height(), rgba)))
        << path;
    auto decoded = artgen_test::DecodePngFile(path);
    ASSERT_TRUE(decoded) << path << ": " << SDL_GetError();
    EXPECT_EQ(decoded->rgba, rgba) << path;
  }
  EXPECT_TRUE(std::filesystem::exists(std::string(root) + "/art/contact_sheet.png"));
}

}  // namespace
