// The one-pass turned blit on small pictures: which texel lands on which target pixel under
// quarter and half turns, mirrors, clipping at the frame's edges and a clip rectangle; coverage of
// an arbitrary turn; tint and blend arithmetic; bilinear weights.
#include "platform/render/affine_blit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace render_test {
namespace {

using engine::AffineBlit;
using engine::Color32;
using engine::Matrix2D;

constexpr Color32 kBlitBackground{10, 20, 30, 255};

// An RGBA picture, rows top first, as both sides of the blit see memory.
struct Picture {
  int w, h;
  std::vector<uint8_t> px;
  Picture(int w_, int h_, Color32 fill) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_ * 4) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
  void Set(int x, int y, Color32 c) {
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
  Color32 At(int x, int y) const {
    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  engine::BlitTarget Target() { return {px.data(), w, h, w * 4}; }
  engine::BlitSource Source(bool bilinear = false) const { return {px.data(), w, h, w * 4, 0, 0, w, h, bilinear}; }
};

// Texels by letter: "ABC" over "DEF".
const std::map<char, Color32> kLetters = {{'A', {255, 0, 0}},   {'B', {0, 255, 0}},   {'C', {0, 0, 255}},
                                          {'D', {255, 255, 0}}, {'E', {0, 255, 255}}, {'F', {255, 0, 255}}};

Picture Letters() {
  Picture p(3, 2, {});
  const char* rows[2] = {"ABC", "DEF"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) p.Set(x, y, kLetters.at(rows[y][x]));
  return p;
}

// The 8x8 target as letters, '.' where the background shows.
std::string Read(const Picture& t) {
  std::string out;
  for (int y = 0; y < t.h; ++y) {
    for (int x = 0; x < t.w; ++x) {
      char ch = t.At(x, y) == kBlitBackground ? '.' : '?';
      for (const auto& [k, c] : kLetters)
        if (t.At(x, y) == c) ch = k;
      out += ch;
    }
    out += '\n';
  }
  return out;
}

struct PlacementCase {
  const char* name;
  Matrix2D map;
  int clipX0 = 0, clipY0 = 0, clipX1 = 1 << 30, clipY1 = 1 << 30;
  std::vector<std::string> expected;  // 8 rows of 8
};

class BlitPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(BlitPlacementTest, TexelsLandOnTheirPixels) {
  const PlacementCase& pc = GetParam();
  Picture target(8, 8, kBlitBackground);
  engine::BlitTarget t = target.Target();
  t.clipX0 = pc.clipX0, t.clipY0 = pc.clipY0, t.clipX1 = pc.clipX1, t.clipY1 = pc.clipY1;
  const Picture src = Letters();
  AffineBlit(t, src.Source(), pc.map, {255, 255, 255, 255});
  std::string expected;
  for (const auto& row : pc.expected) expected += row + "\n";
  EXPECT_EQ(Read(target), expected) << pc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BlitPlacementTest,
    ::testing::Values(
        PlacementCase{"upright",
                      {1, 0, 0, 1, 2, 3},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"........", "........", "........", "..ABC...", "..DEF...", "........", "........", "........"}},
        // (x, y) -> (4 - y, 1 + x): a quarter turn clockwise on a y-down target.
        PlacementCase{"quarter turn",
                      {0, 1, -1, 0, 4, 1},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"........", "..DA....", "..EB....", "..FC....", "........", "........", "........", "........"}},
        PlacementCase{"half turn",
                      {-1, 0, 0, -1, 5, 4},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"........", "........", "..FED...", "..CBA...", "........", "........", "........", "........"}},
        PlacementCase{"mirrored",
                      {-1, 0, 0, 1, 3, 0},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"CBA.....", "FED.....", "........", "........", "........", "........", "........", "........"}},
        PlacementCase{"doubled and flipped upside down",
                      {2, 0, 0, -2, 1, 7},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"........", "........", "........", ".DDEEFF.", ".DDEEFF.", ".AABBCC.", ".AABBCC.", "........"}},
        PlacementCase{"off the top-left corner",
                      {1, 0, 0, 1, -1, -1},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"EF......", "........", "........", "........", "........", "........", "........", "........"}},
        PlacementCase{"off the bottom-right corner",
                      {0, 1, -1, 0, 8, 6},
                      0,
                      0,
                      1 << 30,
                      1 << 30,
                      {"........", "........", "........", "........", "........", "........", "......DA", "......EB"}},
        PlacementCase{"inside a clip rectangle",
                      {1, 0, 0, 1, 2, 3},
                      3,
                      0,
                      8,
                      4,
                      {"........", "........", "........", "...BC...", "........", "........", "........", "........"}},
        PlacementCase{
            "wholly outside",
            {1, 0, 0, 1, 9, 2},
            0,
            0,
            1 << 30,
            1 << 30,
            {"........", "........", "........", "........", "........", "........", "........", "........"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// A turn by 30 degrees at scale 3 paints exactly the pixels whose centres fall inside the turned
// rectangle (away from its edges by a hair), and nothing else.
TEST(AffineBlitTest, ArbitraryTurnCoversTheTurnedRectangle) {
  Picture target(32, 32, kBlitBackground);
  const Picture src(5, 4, {200, 40, 90, 255});
  const float c = std::cos(0.5235988f) * 3, s = std::sin(0.5235988f) * 3;
  const Matrix2D map{c, s, -s, c, 16, 4};
  const int visited = AffineBlit(target.Target(), src.Source(true), map, {255, 255, 255, 255});
  const Matrix2D back = map.Inverse();
  int painted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const engine::Vector2 p = back.MultiplyPoint({x + 0.5f, y + 0.5f});
      const bool changed = !(target.At(x, y) == kBlitBackground);
      painted += changed;
      const float inside = std::min({p.x, 5 - p.x, p.y, 4 - p.y});
      if (inside > 1e-3f) {
        EXPECT_EQ(target.At(x, y), Color32(200, 40, 90, 255)) << x << "," << y;
      } else if (inside < -1e-3f) {
        EXPECT_FALSE(changed) << x << "," << y;
      }
    }
  EXPECT_EQ(visited, painted);
  EXPECT_NEAR(painted, 5 * 4 * 9, 6) << "the area of the scaled rectangle";
}

// Tint multiplies first, then the straight-alpha blend over the target.
TEST(AffineBlitTest, TintsAndBlends) {
  struct Case {
    Color32 texel, tint, expected;
  } cases[] = {
      {{200, 100, 50, 255}, {255, 255, 255, 255}, {200, 100, 50, 255}},  // opaque: replaced
      {{200, 100, 50, 128}, {255, 128, 255, 255}, {104, 34, 39, 255}},   // 200,50,50 at 128/255 over 10,20,30
      {{200, 100, 50, 255}, {255, 255, 255, 51}, {48, 36, 34, 255}},     // alpha from the tint only
      {{200, 100, 50, 0}, {255, 255, 255, 255}, kBlitBackground},        // transparent texel
      {{200, 100, 50, 255}, {255, 255, 255, 0}, kBlitBackground},        // invisible tint
  };
  for (const Case& k : cases) {
    Picture target(2, 2, kBlitBackground);
    const Picture src(1, 1, k.texel);
    AffineBlit(target.Target(), src.Source(), {1, 0, 0, 1, 1, 1}, k.tint);
    EXPECT_EQ(target.At(1, 1), k.expected);
    EXPECT_EQ(target.At(0, 0), kBlitBackground);
  }
}

// Bilinear filtering weighs the two texels by distance to their centres and clamps at the edge.
TEST(AffineBlitTest, BilinearWeighsNeighbours) {
  Picture src(2, 1, {0, 0, 0, 255});
  src.Set(1, 0, {255, 255, 255, 255});
  Picture target(8, 4, kBlitBackground);
  AffineBlit(target.Target(), src.Source(true), {4, 0, 0, 4, 0, 0}, {255, 255, 255, 255});
  EXPECT_EQ(target.At(0, 2).r, 0);
  EXPECT_EQ(target.At(1, 2).r, 0);
  EXPECT_NEAR(target.At(3, 2).r, 255 * 0.375, 2);
  EXPECT_NEAR(target.At(4, 2).r, 255 * 0.625, 2);
  EXPECT_EQ(target.At(7, 2).r, 255);
  for (int x = 1; x < 8; ++x) EXPECT_GE(target.At(x, 2).r, target.At(x - 1, 2).r);
}

// A source rectangle reaching past its picture reads only the texels inside; a flat or broken map
// draws nothing; a huge one fills the frame with one texel.
TEST(AffineBlitTest, BadRectanglesAndMapsDrawNothingUnsafe) {
  const Picture src = Letters();
  Picture target(8, 8, kBlitBackground);
  engine::BlitSource part = src.Source();
  part.x = 1, part.y = -1, part.w = 5, part.h = 2;  // columns 1.. of row 0 are real; the rest is cut
  AffineBlit(target.Target(), part, {1, 0, 0, 1, 0, 0}, {255, 255, 255, 255});
  EXPECT_EQ(Read(target).substr(0, 18), "........\nBC......\n");

  Picture untouched(8, 8, kBlitBackground);
  EXPECT_EQ(AffineBlit(untouched.Target(), src.Source(), {1, 2, 2, 4, 0, 0}, {255, 255, 255, 255}), 0);
  EXPECT_EQ(AffineBlit(untouched.Target(), src.Source(), {NAN, 0, 0, 1, 0, 0}, {255, 255, 255, 255}), 0);
  EXPECT_EQ(AffineBlit(untouched.Target(), src.Source(), {INFINITY, 0, 0, 1, 0, 0}, {255, 255, 255, 255}), 0);
  std::string empty;
  for (int y = 0; y < 8; ++y) empty += "........\n";
  EXPECT_EQ(Read(untouched), empty);

  Picture filled(8, 8, kBlitBackground);
  EXPECT_EQ(AffineBlit(filled.Target(), src.Source(), {1e20f, 0, 0, 1e20f, 0, 0}, {255, 255, 255, 255}), 64);
  EXPECT_EQ(filled.At(7, 7), kLetters.at('A'));
}

}  // namespace
}  // namespace render_test
