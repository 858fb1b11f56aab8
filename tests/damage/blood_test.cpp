// Wounds and drops: the emission schedule, pulsing, the angle gate, the spread of speeds, pools
// that are empty or full, and splats that do not pile up.
#include <gtest/gtest.h>

#include "damage/blood.h"
#include "damage/blood_spray.h"
#include "damage/gore_fixtures.h"
#include "damage/meat.h"
#include "damage/source_of_blood.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace {

using game::Blood;
using game::SourceOfBlood;

// Builds a drop template, switched off, under Drops, and a wound on a part 1.5 above a creature
// that stands at the origin. Pool size, pool list, scene list and cursor are static and outlive a
// test, so the constructor resets them.
class BloodTest : public goretest::GoreTest {
 protected:
  BloodTest() {
    Blood::Pool::max = 16;
    Blood::Pool::list.clear();
    Blood::dropsScene.clear();
    SourceOfBlood::current = 0;  // the pools' shared cursor: each test starts at the first slot
    auto* parent = engine::GameObject::Create("Drops");
    auto* go = engine::GameObject::Create("Blood");
    go->transform()->SetParent(parent->transform());
    go->AddComponent<engine::SpriteRenderer>();
    auto* splatGo = engine::GameObject::Create("Splat");
    splatGo->transform()->SetParent(go->transform());
    templ = go->AddComponent<Blood>();
    templ->renderOnFloor = splatGo->AddComponent<engine::SpriteRenderer>();
    // The template stores a raw sprite pointer, so the fixture owns the sprite for as long as
    // drops may use it.
    splat = goretest::SpriteOf(goretest::Solid(8, 4, {150, 0, 0, 255}), "Splat");
    templ->sprites = {splat.get()};
    go->SetActive(false);
    creature = engine::GameObject::Create("Creature");
    part = engine::GameObject::Create("Part");
    part->transform()->SetPosition({0, 1.5f, 0});
    source = part->AddComponent<SourceOfBlood>();
    source->drops = templ;
    source->entity = creature->transform();
    source->angle = 90;
  }
  // Some tests shrink the pool to 2 or 0. The size is static, so it is put back for whatever runs
  // next.
  ~BloodTest() override { Blood::Pool::max = 16; }
  // Runs whole frames up to the given time. The small margin absorbs rounding in the sum: ten
  // steps of 0.05 can end just under 0.5, and without it an eleventh frame would run.
  void Seconds(float s, float dt = 0.05f) {
    for (float t = 0; t < s - 1e-4f; t += dt) eng.Frame(dt);
  }
  // Asks the part for the component instead of using the source pointer, which no longer points to
  // a live object once the wound has removed itself.
  bool SourceAlive() const { return part->GetComponent<SourceOfBlood>() != nullptr; }

  Blood* templ = nullptr;
  std::shared_ptr<engine::Sprite> splat;
  engine::GameObject *creature = nullptr, *part = nullptr;
  SourceOfBlood* source = nullptr;
};

// OnStartArea merely prepares the wound; emission begins with Activation. After one second the
// count must lie between 5 and 10, and within four seconds the wound has used its count and is
// gone.
TEST_F(BloodTest, ASteadyWoundEmitsItsCountAtItsRateThenRemovesItself) {
  source->OnStartArea(nullptr);
  eng.Frame(0.05f);
  EXPECT_EQ(source->emitted(), 0) << "a wound waits for its area";
  source->Activation(nullptr);
  Seconds(1.0f);
  const int afterOneSecond = source->emitted();
  EXPECT_GE(afterOneSecond, 5);
  EXPECT_LE(afterOneSecond, 10) << "at most 10 a second";
  Seconds(3.0f);
  EXPECT_FALSE(SourceAlive());
  EXPECT_EQ(engine::GameObject::Find("Blood.1") != nullptr, true) << "pool slots are made on first use";
}

TEST_F(BloodTest, APulsingWoundOnlyCountsDownWhileItSpurts) {
  source->timePulse = 0.5f;
  // A count this large cannot run out during the test, so a standstill in the emission can only
  // come from the pulse.
  source->totalElements = 100;
  source->OnStartArea(nullptr);
  source->Activation(nullptr);
  Seconds(0.5f);
  const int spurt = source->emitted();
  EXPECT_GT(spurt, 0);
  // Spurt and pause last 0.5 seconds each. Stopping at 0.95 stays one frame short of the next
  // spurt, so the count must not have changed; the 0.6 seconds after that reach into the second
  // spurt.
  Seconds(0.45f);
  EXPECT_EQ(source->emitted(), spurt) << "the pause emits nothing";
  Seconds(0.6f);
  EXPECT_GT(source->emitted(), spurt);
}

TEST_F(BloodTest, AJetStraightDownFarAboveTheFeetEmitsNothingButUsesItsCount) {
  // An angle of 270 points straight down, and the part hangs 3 above the creature's origin.
  // Together they make the wound hold back its drops.
  source->angle = 270;
  part->transform()->SetPosition({0, 3, 0});
  source->OnStartArea(nullptr);
  source->Activation(nullptr);
  // The wound ends although no drop was made, because the ones held back still count. If they did
  // not, it would stay on the part for good.
  Seconds(3.0f);
  EXPECT_FALSE(SourceAlive());
  // Only the template: no pool slot was ever taken.
  EXPECT_EQ(engine::GameObject::Find("Drops")->GetComponentsInChildren<Blood>(true).size(), 1u);
}

TEST_F(BloodTest, SpreadSpeedStepsDownWithTheCountAndAZeroCountClosesTheWound) {
  source->spreadSpeed = true;
  source->Activation(nullptr);
  // Read before a frame has run, so the step is worked out by Activation itself from the wound's
  // speed settings and count.
  EXPECT_FLOAT_EQ(source->stepSpeed(), 0.006f);
  engine::GameObject* otherObject = engine::GameObject::Create("Other");
  auto* other = otherObject->AddComponent<SourceOfBlood>();
  other->drops = templ;
  // With nothing to emit, the wound has to close by itself within the two frames below, without
  // waiting for a first drop.
  other->totalElements = 0;
  other->Activation(nullptr);
  eng.Frame(0.05f);
  eng.Frame(0.05f);
  EXPECT_EQ(otherObject->GetComponent<SourceOfBlood>(), nullptr);
}

TEST_F(BloodTest, WithBloodEffectsOffTheWoundGoesAtAreaStart) {
  // A maximum of 0 is how the effects are switched off: the pool hands out null, and callers have
  // to expect that.
  Blood::Pool::max = 0;
  Blood::Pool::list.clear();
  EXPECT_EQ(SourceOfBlood::GetDropsList(templ), nullptr);
  // There is no Activation here. The wound already goes at the area's start, since it could not
  // get a drop later.
  source->OnStartArea(nullptr);
  eng.Frame(0.05f);
  EXPECT_FALSE(SourceAlive());
}

TEST_F(BloodTest, AFullPoolTakesOverTheDropAtTheCursor) {
  // With two slots, the first two requests must give different drops, and the third must return
  // one of them again, never null and never a new one.
  Blood::Pool::max = 2;
  Blood::Pool::list.clear();
  game::BloodBase* a = SourceOfBlood::GetDropsList(templ);
  game::BloodBase* b = SourceOfBlood::GetDropsList(templ);
  game::BloodBase* c = SourceOfBlood::GetDropsList(templ);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(c == a || c == b);
}

TEST_F(BloodTest, AThirdSplatBesideTwoOthersVanishesAndTheyDoToo) {
  std::vector<Blood*> drops;
  for (int i = 0; i < 3; ++i) {
    // The pool returns the base type. The cast holds because its slots are copies of the template,
    // which is a Blood.
    auto* d = static_cast<Blood*>(SourceOfBlood::GetDropsList(templ));
    ASSERT_NE(d, nullptr);
    d->transform()->SetPosition({0.05f * i, 0.5f, 0});
    // Clearing the initial motion makes the drop fall straight down, so the splats lie at x 0,
    // 0.05 and 0.1, close enough to count as neighbours.
    d->move = {};
    d->SetFloor(0);
    drops.push_back(d);
    // Each drop lands before the next is taken, so the later one finds the earlier splats already
    // on the floor.
    Seconds(0.6f);
    ASSERT_TRUE(d->landed()) << i;
  }
  // Only the third drop is switched off. The two that lay there first stay active and keep their
  // splats.
  EXPECT_TRUE(drops[0]->gameObject()->activeSelf());
  EXPECT_TRUE(drops[1]->gameObject()->activeSelf());
  EXPECT_FALSE(drops[2]->gameObject()->activeSelf()) << "two splats already lay within reach";
  EXPECT_EQ(drops[0]->renderOnFloor->sprite(), splat.get());
}

TEST_F(BloodTest, APausedFrameDoesNotTurnTheCarriedMotionIntoInfinity) {
  auto* d = static_cast<Blood*>(SourceOfBlood::GetDropsList(templ));
  ASSERT_NE(d, nullptr);
  d->transform()->SetPosition({0, 5, 0});
  // A floor this far down keeps the drop in flight for the whole test.
  d->SetFloor(-100);
  d->SetObjectMove(part->transform());
  // At time scale 0 the frame's delta is 0. The part moves by 1 during that frame, and dividing
  // this displacement by the delta would give infinity. It has to be held over until the next
  // frame with a real delta.
  engine::Time::SetTimeScale(0);
  part->transform()->SetPosition({1, 1.5f, 0});
  eng.Frame(0.05f);
  engine::Time::SetTimeScale(1);
  eng.Frame(0.05f);
  EXPECT_TRUE(std::isfinite(d->move.x));
  EXPECT_GT(d->move.x, 1) << "the object's displacement still arrives once time runs";
}

}  // namespace

namespace {

// Builds a chunk template with a stain child and three skins. The skin counter and the pool list
// are static, so both are reset; the skin test relies on counting from 0.
class MeatTest : public goretest::GoreTest {
 protected:
  MeatTest() {
    game::Meat::currentSprite = 0;
    game::Meat::Pool::list.clear();
    auto* parent = engine::GameObject::Create("Chunks");
    auto* go = engine::GameObject::Create("Meat");
    go->transform()->SetParent(parent->transform());
    go->AddComponent<engine::SpriteRenderer>();
    auto* stain = engine::GameObject::Create("Stain");
    stain->transform()->SetParent(go->transform());
    templ = go->AddComponent<game::Meat>();
    templ->renderOnFloor = stain->AddComponent<engine::SpriteRenderer>();
    for (int i = 0; i < 3; ++i) {
      skins.push_back(goretest::SpriteOf(goretest::Solid(10, 10, {150, 40, 40, 255}), "Chunk"));
      templ->skin.push_back(skins.back().get());
    }
    go->SetActive(false);
  }
  game::Meat* templ = nullptr;
  // Owns the sprites, to which the template holds only raw pointers.
  std::vector<std::shared_ptr<engine::Sprite>> skins;
};

TEST_F(MeatTest, TheFirstRoundOfSkinsIsFlippedBothWaysTheSecondNeither) {
  std::vector<game::Meat*> chunks;
  // Six slots allow two full rounds of the three skins. Chunk 1 and chunk 4 both get skin 1, the
  // first flipped on both axes and the second on neither, so the six chunks all look different.
  game::Meat::Pool::max = 6;
  for (int i = 0; i < 6; ++i) chunks.push_back(static_cast<game::Meat*>(SourceOfBlood::GetDropsList(templ)));
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(chunks[i], nullptr);
    auto* r = chunks[i]->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(r->flipX(), i < 3) << i;
    EXPECT_EQ(r->flipY(), i < 3) << i;
    EXPECT_EQ(r->sprite(), skins[i % 3].get());
  }
  // The size is static and the fixture does not reset it, so it is put back here.
  game::Meat::Pool::max = 10;
}

TEST_F(MeatTest, AChunkLandsDropsItsStainAndSlidesToRestInHalfASecond) {
  auto* m = static_cast<game::Meat*>(SourceOfBlood::GetDropsList(templ));
  ASSERT_NE(m, nullptr);
  m->transform()->SetPosition({0, 1, 0});
  // SetFloor scatters the floor around the given height, from -0.4 to 0.6 here. The test checks
  // that range, then sets the floor to exactly 0 so that the landing below can be checked.
  m->SetFloor(0);
  EXPECT_GE(m->floor, -0.4f);
  EXPECT_LE(m->floor, 0.6f);
  m->floor = 0;
  engine::Time::SetTimeScale(0);
  eng.Frame(0.05f);
  EXPECT_FLOAT_EQ(m->transform()->position().y, 1) << "nothing moves while time stands still";
  engine::Time::SetTimeScale(1);
  // The limit of 40 frames, two seconds, makes a chunk that does not come down fail at the check
  // below instead of looping forever.
  for (int i = 0; i < 40 && m->transform()->position().y > 0; ++i) eng.Frame(0.05f);
  ASSERT_LE(m->transform()->position().y, 0);
  // Twelve frames are 0.6 seconds, just over the half second the slide takes. After it the chunk
  // disables itself, which is why one more frame leaves its x unchanged.
  for (int i = 0; i < 12; ++i) eng.Frame(0.05f);
  EXPECT_FALSE(m->enabled()) << "at rest";
  EXPECT_TRUE(m->renderOnFloor->gameObject()->activeInHierarchy());
  // The stain moves from the chunk to the chunk's own parent; left as a child it would slide along
  // with it.
  EXPECT_EQ(m->renderOnFloor->transform()->parent(), m->transform()->parent()) << "the stain stays on the floor";
  const float x = m->transform()->position().x;
  eng.Frame(0.05f);
  EXPECT_FLOAT_EQ(m->transform()->position().x, x);
}

}  // namespace

namespace {

class SprayTest : public goretest::GoreTest {};

TEST_F(SprayTest, ASprayFliesAlongTheNormalAndLeavesItsFloorSprite) {
  game::BloodSpray::Pool::list.clear();
  auto* go = engine::GameObject::Create("Spray");
  go->AddComponent<engine::SpriteRenderer>();
  auto* floorGo = engine::GameObject::Create("Floor", go->transform());
  auto* spray = go->AddComponent<game::BloodSpray>();
  spray->renderOnFloor = floorGo->AddComponent<engine::SpriteRenderer>();
  auto s = goretest::SpriteOf(goretest::Solid(4, 4, {150, 0, 0, 255}), "Floor");
  spray->floorSprites = {s.get()};
  // Without scatter the spray leaves exactly along the hit's normal, so moving toward +x is
  // certain and not a matter of chance.
  spray->angleScatter = 0;
  eng.Frame(0.02f);
  game::BloodHit hit;
  hit.point = {0, 1};
  hit.normal = {1, 0};
  spray->OnEffectHitBullet(hit);  // no entity: the floor is the hit's own height
  EXPECT_FLOAT_EQ(spray->floor, 1);
  EXPECT_GT(spray->move.x, 0);
  // Waits for the landing for at most 30 frames, or 0.6 seconds, and the check after it reports a
  // spray that is still in flight.
  for (int i = 0; i < 30 && !spray->landed(); ++i) eng.Frame(0.02f);
  ASSERT_TRUE(spray->landed());
  EXPECT_GT(go->transform()->position().x, 0);
  EXPECT_TRUE(floorGo->activeSelf());
  EXPECT_EQ(spray->renderOnFloor->sprite(), s.get());
}

}  // namespace
