// Holes through a holes material: the first hit switches the renderer to its own instance, slots
// fill one per hit with jittered, quantised positions, equal neighbours share a slot, a full
// material refuses while "CurrentHole" counts on, and an unsupported program is refused once and
// for all.
#include "damage/sprite_holes.h"

#include <gtest/gtest.h>

#include "damage/gore_fixtures.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/holes_program.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace {

using game::SpriteHoles;

class SpriteHolesTest : public goretest::GoreTest {
 protected:
  SpriteHolesTest() {
    SpriteHoles::testedNameShader.clear();
    // 100 × 50 pixels at 100 per unit, pivot in the centre, at the world origin.
    body = goretest::SpriteOf(goretest::Solid(100, 50, {200, 150, 140, 255}), "Body");
    r = engine::GameObject::Create("Body")->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(body);
    holes = engine::Material::Create(engine::HolesProgram::kName, "Holes");
  }
  // Jitter a, b (tenths of a pixel) and the rotation step e for the next hit.
  void Next(int a, int b, int e) { eng.random().Script({a, b, e}); }
  engine::Vector4 SlotOf(int n) { return r->sharedMaterial()->GetVector("PositionHole" + std::to_string(n)); }

  std::shared_ptr<engine::Sprite> body;
  std::shared_ptr<engine::Material> holes;
  engine::SpriteRenderer* r = nullptr;
};

TEST_F(SpriteHolesTest, TheFirstHitSwitchesToAnOwnHolesMaterialAndFillsSlotOne) {
  Next(10, -30, 3);
  ASSERT_TRUE(SpriteHoles::AddHole(r, {0.1f, 0.1f}, holes.get()));
  engine::Material* m = r->sharedMaterial();
  EXPECT_NE(m, holes.get()) << "the renderer draws with its own instance";
  EXPECT_EQ(m->program().name(), engine::HolesProgram::kName);
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 1);
  EXPECT_EQ(m->GetInt("_WidthMainTex"), 100);
  EXPECT_EQ(m->GetInt("_HeightMainTex"), 50);
  // Pixel (60 + 1.0, 35 − 3.0) of 100 × 50, floored to thousandths; 30° turn.
  const engine::Vector4 s = SlotOf(1);
  EXPECT_FLOAT_EQ(s.x, 0.61f);
  EXPECT_FLOAT_EQ(s.y, 0.64f);
  EXPECT_FLOAT_EQ(s.z, 30);
  EXPECT_FLOAT_EQ(s.w, 1);
  EXPECT_EQ(holes->GetInt("CurrentHole"), 0) << "the shared material is untouched";
}

TEST_F(SpriteHolesTest, EightSlotsTakeEightHolesAndTheNinthIsRefusedWhileTheCountGoesOn) {
  for (int i = 0; i < 8; ++i) {
    Next(0, 0, 0);
    EXPECT_TRUE(SpriteHoles::AddHole(r, {-0.4f + 0.1f * i, 0}, holes.get())) << i;
  }
  Next(0, 0, 0);
  EXPECT_FALSE(SpriteHoles::AddHole(r, {0.45f, 0.1f}, holes.get()));
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 9);
  Next(0, 0, 0);
  EXPECT_FALSE(SpriteHoles::AddHole(r, {0.45f, 0.1f}, holes.get()));
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 10);
}

TEST_F(SpriteHolesTest, TwoHitsOnTheSameQuantisedSpotShareASlot) {
  Next(5, 5, 1);
  SpriteHoles::AddHole(r, {0.2f, 0.1f}, holes.get());
  Next(5, 5, 2);
  SpriteHoles::AddHole(r, {0.2f, 0.1f}, holes.get());
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 1);
  EXPECT_FLOAT_EQ(SlotOf(1).z, 20) << "the newer hole's turn";
  Next(5, 5, 0);
  SpriteHoles::AddHole(r, {-0.2f, 0.1f}, holes.get());
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 2);
}

TEST_F(SpriteHolesTest, AFlippedRendererMirrorsTheHole) {
  r->set_flipX(true);
  Next(0, 0, 0);
  SpriteHoles::AddHole(r, {0.25f, 0}, holes.get());
  EXPECT_FLOAT_EQ(SlotOf(1).x, 0.25f);  // local x −0.25 → pixel 25 of 100
}

TEST_F(SpriteHolesTest, AnUnsupportedProgramIsRefusedAndTheRefusalIsRemembered) {
  auto plain = engine::Material::Create(engine::MaterialProgram::Default(), "Plain");
  engine::LogCapture log;
  EXPECT_FALSE(SpriteHoles::TestMaterial(plain.get()));
  EXPECT_FALSE(SpriteHoles::TestMaterial(plain.get())) << "a failed program never passes the second time";
  EXPECT_FALSE(SpriteHoles::isSupported);
  EXPECT_EQ(log.Count("[SpriteHoles] Sprites/Default.isSupported: false"), 1);
  EXPECT_FALSE(SpriteHoles::AddHole(r, {0, 0}, plain.get()));
  EXPECT_EQ(r->sharedMaterial()->program().name(), engine::MaterialProgram::kDefaultName);
  EXPECT_TRUE(SpriteHoles::TestMaterial(holes.get()));
  EXPECT_TRUE(SpriteHoles::isSupported);
}

TEST_F(SpriteHolesTest, ARendererWithoutASpriteTakesNoHole) {
  r->set_sprite(static_cast<engine::Sprite*>(nullptr));
  EXPECT_FALSE(SpriteHoles::AddHole(r, {0, 0}, holes.get()));
  EXPECT_FALSE(SpriteHoles::AddHole(nullptr, {0, 0}, holes.get()));
  EXPECT_EQ(SpriteHoles::GetCurrentHole(r), 0);
}

}  // namespace
