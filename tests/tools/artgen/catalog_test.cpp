/*
 * Checks the whole set of drawn pictures for the properties the game relies on: which paths exist,
 * how far the parts reach, mask profiles, frame differences, tile periods and repeatable bytes.
 * The tests read one shared set through All, look pictures up by path with Find and examine them
 * as RGBA8 bytes with four bytes per pixel. Only the determinism test draws a second set, to
 * compare with the shared one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "tools/artgen/catalog.h"
#include "tools/artgen/decode.h"
#include "tools/artgen/png.h"

namespace {

// Drawing everything takes a moment; the tests share one catalog.
const artgen::Pictures& All() {
  // A function-local static is drawn on the first call and lives until the program ends, so
  // pointers and references into it stay valid in every test.
  static const artgen::Pictures pictures = artgen::DrawAll();
  return pictures;
}

// Returns a pointer into the shared set, or null for an unknown path, so callers assert on it
// before they dereference it.
const artgen::Canvas* Find(const std::string& path) {
  for (const artgen::Picture& p : All())
    if (p.path == path) return &p.canvas;
  return nullptr;
}

// Converts the whole canvas for one pixel, so loops over many pixels keep their own ToRgba8 copy
// instead. In a canvas 10 wide, pixel (4, 2) has its alpha at byte (2 * 10 + 4) * 4 + 3 = 99.
uint8_t Alpha(const artgen::Canvas& c, int x, int y) {
  return c.ToRgba8()[(static_cast<size_t>(y) * c.width() + x) * 4 + 3];
}

TEST(Catalog, HasEveryPictureTheScenesLoadUnderUniqueResourcePaths) {
  std::vector<std::string> wanted = {
      "art/fx/hole_mask_0.png",   "art/fx/hole_mask_1.png",   "art/fx/hole_mask_2.png",    "art/fx/blood_decal_0.png",
      "art/fx/blood_decal_1.png", "art/fx/blood_decal_2.png", "art/fx/meat_0.png",         "art/fx/meat_1.png",
      "art/fx/wound.png",         "art/fx/blood_drop_0.png",  "art/world/floor.png",       "art/world/wall.png",
      "art/world/door.png",       "art/ui/panel.png",         "art/ui/button.png",         "art/ui/heart.png",
      "art/ui/coin.png",          "art/weapons/pistol.png",   "art/fx/muzzle_flash_0.png", "art/fx/muzzle_flash_3.png"};
  // Three skins times ten parts add 30 paths to the 20 above.
  for (const char* skin : {"skin1", "skin2", "skin3"})
    for (const char* part :
         {"head", "torso", "torso_torn", "pelvis", "upper_arm", "lower_arm", "hand", "thigh", "shin", "foot"})
      wanted.push_back(std::string("art/zombie/") + skin + "/" + part + ".png");
  for (const std::string& path : wanted) EXPECT_NE(Find(path), nullptr) << path;

  // Paths get joined to an output folder, so a repeated path would overwrite a picture, and one
  // with ".." could leave that folder. The value rfind("art/", 0) is 0 only when the path starts
  // with that prefix.
  std::set<std::string> seen;
  for (const artgen::Picture& p : All()) {
    EXPECT_TRUE(seen.insert(p.path).second) << "drawn twice: " << p.path;
    EXPECT_EQ(p.path.rfind("art/", 0), 0u) << p.path;
    EXPECT_EQ(p.path.find(".."), std::string::npos) << p.path;
    EXPECT_GT(p.canvas.width(), 0);
    EXPECT_GT(p.canvas.height(), 0);
  }
}

// Damage is painted into a part's own texture, so the part must reach (nearly) every edge of it.
TEST(Catalog, EveryZombiePartFillsItsTexture) {
  for (const artgen::Picture& p : All()) {
    if (p.path.rfind("art/zombie/", 0) != 0) continue;
    const artgen::Canvas& c = p.canvas;
    std::vector<uint8_t> px = c.ToRgba8();
    // The box starts inside out. If no pixel is more than half opaque, the minimums stay at the
    // full size and the maximums at -1, so an empty part fails the checks below.
    int minX = c.width(), minY = c.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x)
        if (px[(static_cast<size_t>(y) * c.width() + x) * 4 + 3] > 128)
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    // At most two columns or rows may stay empty on each side. For a part 64 wide, the leftmost
    // solid column is at most 2 and the rightmost at least 61.
    EXPECT_LE(minX, 2) << p.path;
    EXPECT_LE(minY, 2) << p.path;
    EXPECT_GE(maxX, c.width() - 3) << p.path;
    EXPECT_GE(maxY, c.height() - 3) << p.path;
  }
}

// Red is the alpha to keep: nothing in the core, all of it outside, and a soft rim that only rises
// on the way out.
TEST(Catalog, HoleMasksHaveABlackCoreASoftRimAndKeepEverythingOutside) {
  for (const char* path : {"art/fx/hole_mask_0.png", "art/fx/hole_mask_1.png", "art/fx/hole_mask_2.png"}) {
    const artgen::Canvas* mask = Find(path);
    ASSERT_NE(mask, nullptr) << path;
    std::vector<uint8_t> px = mask->ToRgba8();
    auto red = [&](int x, int y) { return px[(static_cast<size_t>(y) * mask->width() + x) * 4]; };
    const int cx = mask->width() / 2, cy = mask->height() / 2;
    EXPECT_EQ(red(cx, cy), 0) << path;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{mask->width() - 1, 0}, std::pair{0, mask->height() - 1}})
      EXPECT_EQ(red(x, y), 255) << path;
    // An assertion, not an expectation: one wrong pixel ends the test instead of printing a
    // failure for each of thousands.
    for (size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(px[i], 255) << path;
    // Walks five rays from the centre to the border, four along the axes and one diagonal. Each
    // red value must be no lower than the one before it.
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}, std::pair{1, 1}}) {
      int soft = 0;
      uint8_t last = 0;
      for (int x = cx, y = cy; x >= 0 && y >= 0 && x < mask->width() && y < mask->height(); x += dx, y += dy) {
        EXPECT_GE(red(x, y), last) << path << " at " << x << "," << y;
        last = red(x, y);
        // The comparison adds 1 for each in-between value, 11 to 244. A ray reading 0, 0, 60, 140,
        // 220, 255 gives 3, which just passes; a jump from 0 to 255 gives 0 and fails.
        soft += last > 10 && last < 245;
      }
      EXPECT_GE(soft, 3) << path << ": the rim is a hard edge";
    }
  }
}

TEST(Catalog, MuzzleFlashIsFourDistinctFramesOfOneSize) {
  std::vector<std::vector<uint8_t>> frames;
  for (int i = 0; i < 4; ++i) {
    const artgen::Canvas* f = Find("art/fx/muzzle_flash_" + std::to_string(i) + ".png");
    ASSERT_NE(f, nullptr) << i;
    // Frame 0 was asserted to exist in the first round, so dereferencing this lookup is sound in
    // the later ones.
    EXPECT_EQ(f->width(), Find("art/fx/muzzle_flash_0.png")->width());
    EXPECT_EQ(f->height(), Find("art/fx/muzzle_flash_0.png")->height());
    // The flash grows from the left edge at half height, so a nearly opaque pixel is required
    // close to that edge in each frame.
    EXPECT_GT(Alpha(*f, 4, f->height() / 2), 200) << "frame " << i << " does not start at the muzzle";
    frames.push_back(f->ToRgba8());
  }
  // Compares each of the six pairs once. Equal sizes were checked above, so a difference here lies
  // in the pixels.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(frames[i], frames[j]) << i << " vs " << j;
}

// Room tiles repeat without a seam: the noise they are made of repeats with the tile.
TEST(Catalog, TileNoiseRepeatsWithItsPeriod) {
  for (float x : {0.5f, 13.25f, 100.0f})
    for (float y : {0.5f, 40.0f}) {
      // Shifts one coordinate at a time by 128, the period passed as the last argument: x = 13.25
      // is compared with x = 141.25. The float comparison tolerates a few units of rounding in the
      // last place.
      EXPECT_FLOAT_EQ(artgen::Fbm(50, x, y, 32, 128), artgen::Fbm(50, x + 128, y, 32, 128));
      EXPECT_FLOAT_EQ(artgen::Fbm(50, x, y, 32, 128), artgen::Fbm(50, x, y + 128, 32, 128));
    }
  const artgen::Canvas* wall = Find("art/world/wall.png");
  ASSERT_NE(wall, nullptr);
  // A clear pixel in the left column would show as a gap where two tiles meet.
  for (int y = 0; y < wall->height(); ++y) EXPECT_EQ(Alpha(*wall, 0, y), 255);
}

// Same program, same bytes. The recorded hash changes only when the drawing of this picture does:
// after changing it on purpose, put the new value printed by the failure here.
TEST(Catalog, DrawingIsDeterministic) {
  // Calls DrawAll directly, because All would return the cached set and compare it with itself.
  artgen::Pictures again = artgen::DrawAll();
  // Must stop the test on a mismatch, since the loop uses one index for both sets.
  ASSERT_EQ(again.size(), All().size());
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_EQ(again[i].canvas.ToRgba8(), All()[i].canvas.ToRgba8()) << again[i].path;
  const artgen::Canvas* coin = Find("art/ui/coin.png");
  ASSERT_NE(coin, nullptr);
  // The hash covers the encoded file and not the bare pixels, so a change in the bytes EncodePng
  // writes moves it too.
  uint64_t hash = artgen_test::Fnv(artgen::EncodePng(coin->width(), coin->height(), coin->ToRgba8()));
  EXPECT_EQ(hash, 0x243c3c2ebd68315dull) << std::hex << "art/ui/coin.png hash 0x" << hash;
}

}  // namespace
