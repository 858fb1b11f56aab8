// Holes through a holes material: the first hit switches the renderer to its own instance, slots
// fill one per hit with jittered, quantised positions, equal neighbours share a slot, a full
// material refuses while "CurrentHole" counts on, and an unsupported program is refused once and
// for all. A damage material stamps its texture's copy when its area starts and swaps it in on a hit.
#include "damage/sprite_holes.h"

#include <gtest/gtest.h>

#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "damage/damage_texture_material.h"
#include "damage/gore_fixtures.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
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

namespace {

// A board drawn through a material whose "_MainTex" takes the damaged copy of the board's texture.
class DamageTextureMaterialTest : public goretest::GoreTest {
 protected:
  DamageTextureMaterialTest() {
    board = goretest::Solid(32, 32, {200, 200, 200, 255});
    go = engine::GameObject::Create("Board");
    go->SetActive(false);  // configured before it wakes, as a template would be
    r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(goretest::SpriteOf(board, "Board"));
    boardMaterial = engine::Material::Create(engine::MaterialProgram::Default(), "BoardMaterial");
    area = go->AddComponent<game::AreaDamage>();
    area->position = {0.05f, -0.1f};
    area->health = 1;
    area->reuse = true;
    comp = go->AddComponent<game::DamageTextureMaterial>();
    comp->nameDamage = "dent";
    comp->group = "board";
    comp->decal = goretest::Solid(8, 8, {128, 64, 255, 255});
    comp->overlay = game::DamageTextureMaterial::Action::Multiply;
    comp->texture = board;
    comp->material = boardMaterial.get();
    comp->renders = {r};
    area->listComps.emplace_back(comp);
  }
  ~DamageTextureMaterialTest() override { game::DamageOfSprite::enabledComponents = true; }

  std::shared_ptr<engine::Texture2D> board;
  std::shared_ptr<engine::Material> boardMaterial;
  engine::GameObject* go = nullptr;
  engine::SpriteRenderer* r = nullptr;
  game::AreaDamage* area = nullptr;
  game::DamageTextureMaterial* comp = nullptr;
};

TEST_F(DamageTextureMaterialTest, TheAreaStartMakesTheCopyAndItsActivationSwapsItIn) {
  EXPECT_EQ(comp->IdDamage(*area), "dent:0.05;-0.1");
  go->SetActive(true);
  eng.Frame(0.016);
  ASSERT_EQ(game::SpriteWithDamage::sprites().size(), 1u);
  EXPECT_EQ(comp->group, "board_MainTex");
  engine::Texture2D* made = game::SpriteWithDamage::sprites().front().texture();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(r->material()->GetTexture("_MainTex"), board.get()) << "the undamaged texture until a hit";
  area->Activation();
  EXPECT_EQ(r->material()->GetTexture("_MainTex"), made);
  EXPECT_EQ(comp->texture.get(), made);
  // Multiply darkens by the decal's colour and leaves alpha; the source stays as it was. The area's
  // centre is 5 px right of the pivot and 10 px below it, counted from the bottom as the lists are.
  const engine::Color32 dent = made->GetPixel32(21, 32 - 6);
  EXPECT_EQ(dent.r, 100);
  EXPECT_EQ(dent.g, 50);
  EXPECT_EQ(dent.b, 200);
  EXPECT_EQ(dent.a, 255);
  EXPECT_EQ(board->GetPixel32(21, 26).r, 200);
  EXPECT_EQ(made->GetPixel32(2, 2).r, 200) << "only the decal's place changes";
  // A second activation finds the copy already shown and keeps it.
  area->Activation();
  EXPECT_EQ(r->material()->GetTexture("_MainTex"), made);
}

TEST_F(DamageTextureMaterialTest, WithDamageSwitchedOffOrAMissingRendererNothingBreaks) {
  comp->renders.emplace_back(nullptr);
  game::DamageOfSprite::enabledComponents = false;
  go->SetActive(true);
  eng.Frame(0.016);
  EXPECT_FALSE(comp->enabled());
  EXPECT_TRUE(game::SpriteWithDamage::sprites().empty());
  area->Activation();
  EXPECT_NE(r->sharedMaterial(), boardMaterial.get());
}

}  // namespace
