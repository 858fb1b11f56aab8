/*
 * Checks how holes and decals are stamped into a small texture, first by direct calls and then
 * through the component that stamps on a timer. A hole scales the target's alpha by the mask's
 * red, while a decal changes colour only where both it and the target are visible. The last test
 * hands the same target and mask to the component and scripts the random numbers, so the places it
 * hits are known.
 */
#include <gtest/gtest.h>

#include "content/demos/sandbox_damage.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using game::content::StampDecal;
using game::content::StampHole;

// The engine is declared before the textures, so it is built first and destroyed last.
class Stamps : public ::testing::Test {
 protected:
  engine::Engine eng;
  std::shared_ptr<Texture2D> target = Texture2D::Create(8, 6);
  // A 3x3 mask: black centre, grey cross, white corners.
  std::shared_ptr<Texture2D> mask = Texture2D::Create(3, 3);
  void SetUp() override {
    target->Fill({10, 20, 30, 200});
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        // As factors on alpha these reds remove the centre, halve the cross and keep the corners.
        uint8_t v = (x == 1 && y == 1) ? 0 : (x == 1 || y == 1) ? 128 : 255;
        mask->SetPixel32(x, y, {v, v, v, 255});
      }
  }
  // Sums alpha over the whole target: 48 pixels of 200 give 9600 before any stamp.
  int VisibleAlpha() const {
    int sum = 0;
    for (const Color32& c : target->GetPixels32()) sum += c.a;
    return sum;
  }
};

TEST_F(Stamps, HoleMultipliesAlphaByTheMaskRedAndLeavesColourAndTheRestAlone) {
  // The position is the mask's centre, so the 3x3 mask covers x 3 to 5 and y 2 to 4.
  StampHole(*target, *mask, 4, 3);
  EXPECT_EQ(target->GetPixel32(4, 3).a, 0);
  EXPECT_EQ(target->GetPixel32(3, 3).a, 100);  // 200 * 128 / 255
  EXPECT_EQ(target->GetPixel32(3, 2).a, 200);  // white corner keeps all
  EXPECT_EQ(target->GetPixel32(0, 0).a, 200);  // outside the mask
  EXPECT_EQ(target->GetPixel32(4, 3).r, 10);
}

// Masks hanging over any edge are clipped, never read or written outside either array.
TEST_F(Stamps, StampsOverTheEdgesAreClipped) {
  // The last position lies wholly outside; at (8, 6) only a mask corner still touches the target,
  // at pixel (7, 5).
  for (auto [x, y] : {std::pair{0, 0}, std::pair{7, 5}, std::pair{-1, 3}, std::pair{8, 6}, std::pair{-5, -5}}) {
    StampHole(*target, *mask, x, y);
    StampDecal(*target, *mask, x, y);
  }
  EXPECT_EQ(target->GetPixel32(0, 0).a, 0);
  EXPECT_EQ(target->GetPixel32(7, 5).a, 0);
  EXPECT_EQ(target->GetPixel32(4, 2).a, 200);
}

TEST_F(Stamps, DecalPaintsVisiblePixelsButNeverAddsShape) {
  // Centred on (4, 2), the three pixels fall on x 3, 4 and 5: opaque on visible, clear on visible,
  // opaque on clear.
  auto decal = Texture2D::Create(3, 1);
  decal->SetPixel32(0, 0, {250, 0, 0, 255});
  decal->SetPixel32(1, 0, {250, 0, 0, 0});
  decal->SetPixel32(2, 0, {250, 0, 0, 255});
  target->SetPixel32(5, 2, {10, 20, 30, 0});
  StampDecal(*target, *decal, 4, 2);
  // The colour is the decal's but the alpha stays the target's 200, not the decal's 255.
  EXPECT_EQ(target->GetPixel32(3, 2), (Color32{250, 0, 0, 200}));
  EXPECT_EQ(target->GetPixel32(4, 2), (Color32{10, 20, 30, 200}));  // clear decal pixel: unchanged
  EXPECT_EQ(target->GetPixel32(5, 2).a, 0);                         // clear target pixel stays clear
}

TEST_F(Stamps, StamperEatsTheTextureAwayOncePerInterval) {
  engine::GameObject* go = engine::GameObject::Create("Board");
  auto* stamper = go->AddComponent<game::content::SandboxDamageStamper>();
  stamper->target = target.get();
  // The same mask in every slot makes the hole's shape independent of which slot is picked.
  for (auto& m : stamper->masks) m = mask.get();
  const uint64_t uploads = target->updateCount();
  const int before = VisibleAlpha();
  // Two stamps use three numbers each; the first two of each trio give the spot, (4, 3) and then
  // (2, 2).
  eng.random().Script({4, 3, 0, 2, 2, 1});
  for (int i = 0; i < 125; ++i) eng.Frame(1.0 / 60);  // a little over two seconds
  EXPECT_EQ(stamper->stamps(), 2);
  // One upload for each stamp, none for the frames between.
  EXPECT_EQ(target->updateCount(), uploads + 2);
  EXPECT_LT(VisibleAlpha(), before);
  EXPECT_EQ(target->GetPixel32(4, 3).a, 0);
  EXPECT_EQ(target->GetPixel32(2, 2).a, 0);
}

}  // namespace
