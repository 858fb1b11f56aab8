/*
 * Tests the PNG encoder by round trip through SDL_image and by repeat runs, and tests the file
 * writer on a real temporary folder. Fixture supplies the pixels for the encoder tests, while the
 * WriteFile class gives each writer test a folder path that starts out absent and is removed
 * afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tools/artgen/decode.h"
#include "tools/artgen/png.h"

namespace {

namespace fs = std::filesystem;

// Rows that favour each of the five filters in turn, with clear and half-clear pixels mixed in.
std::vector<uint8_t> Fixture(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      switch (y % 5) {
        case 0:
          p[0] = 200, p[1] = 10, p[2] = 30, p[3] = 255;
          break;
        case 1:
          // The casts wrap modulo 256, so in wide images the ramp starts over: x = 37 gives 259,
          // stored as 3.
          p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(x * 3), p[2] = 0, p[3] = 255;
          break;
        case 2:
          p[0] = static_cast<uint8_t>(y * 9), p[1] = 40, p[2] = static_cast<uint8_t>(y), p[3] = 128;
          break;
        case 3:
          // Fully clear pixels still carry colour here. The round trip compares them exactly, so
          // an encoder that dropped colour under zero alpha would fail.
          p[0] = static_cast<uint8_t>(x + y), p[1] = static_cast<uint8_t>(x * y), p[2] = 77, p[3] = 0;
          break;
        default:
          p[0] = static_cast<uint8_t>((x * 31) ^ (y * 17)), p[1] = 255, p[2] = static_cast<uint8_t>(x), p[3] = 64;
      }
    }
  return px;
}

TEST(Png, IndependentDecoderReadsBackTheExactPixels) {
  // The sizes cover a single pixel, odd widths and a wide image. A height of 5 shows each row
  // pattern once; a height of 1 shows only the first.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{37, 23}, std::pair{256, 5}}) {
    std::vector<uint8_t> px = Fixture(w, h);
    auto decoded = artgen_test::DecodePng(artgen::EncodePng(w, h, px));
    ASSERT_TRUE(decoded) << w << "x" << h << ": " << SDL_GetError();
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    EXPECT_EQ(decoded->rgba, px) << w << "x" << h;
  }
}

TEST(Png, SamePixelsGiveSameBytes) {
  std::vector<uint8_t> px = Fixture(40, 30);
  EXPECT_EQ(artgen::EncodePng(40, 30, px), artgen::EncodePng(40, 30, px));
}

// The process id keeps test programs running at the same time apart. SetUp clears leftovers from
// an earlier run with the same id but does not create the folder, so the writer has to.
class WriteFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("artgen_write_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(WriteFile, CreatesFoldersAndLeavesAnUnchangedFileAlone) {
  std::string path = (dir_ / "a" / "b" / "pic.png").string();
  std::string error;
  ASSERT_TRUE(artgen::WriteFileIfChanged(path, {1, 2, 3}, error)) << error;
  // An old stamp shows a rewrite at once, whatever the file system's time resolution.
  const auto stamp = fs::last_write_time(path) - std::chrono::hours(1);
  fs::last_write_time(path, stamp);
  ASSERT_TRUE(artgen::WriteFileIfChanged(path, {1, 2, 3}, error)) << error;
  // The stamp lies an hour back, so any rewrite with the same bytes would have moved it to the
  // present.
  EXPECT_EQ(fs::last_write_time(path), stamp);
  ASSERT_TRUE(artgen::WriteFileIfChanged(path, {4, 5}, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::vector<char> got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, (std::vector<char>{4, 5}));
  // No temporary file may stay beside the finished picture.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(WriteFile, ReportsAFolderThatCannotBeMade) {
  // SetUp leaves the folder absent, and the stream below cannot create it.
  fs::create_directories(dir_);
  // A regular file stands where the writer needs a folder. The unnamed stream closes at the end of
  // this statement, so the file is in place before the write is tried.
  std::ofstream(dir_ / "plain_file") << "x";
  std::string error;
  EXPECT_FALSE(artgen::WriteFileIfChanged((dir_ / "plain_file" / "pic.png").string(), {1}, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
