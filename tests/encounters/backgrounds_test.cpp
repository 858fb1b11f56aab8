// The level backdrops: the endless strip's jumps as the camera's left edge passes, the sky's turn
// of skins (mirrored every other round) and its slide with the camera's progress, the room skin
// drawn among skins + 1 outcomes and remembered (a saved index out of range is drawn anew), the
// furniture tree's pruning, the UI backdrop's wobble and the snow that stands still at scale 0.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "damage/background_random.h"
#include "encounters/background_dressing.h"
#include "encounters/background_scroll.h"
#include "encounters/showfall.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "player/camera_game.h"
#include "save/player_prefs_file.h"

using game::BackgroundRandom;
using game::PlayerPrefsFile;

namespace {

// A sprite `units` wide at 10 pixels per unit, pivot as given.
std::shared_ptr<engine::Sprite> Wide(float units, engine::Vector2 pivot = {0.5f, 0.5f}) {
  // The width in pixels must come out whole, since the texture size is cut to an int while the
  // rect keeps the float: Wide(0.2f) is a 2-pixel texture, Wide(20) a 200-pixel one.
  const float px = units * 10;
  return engine::Sprite::Create(engine::Texture2D::CreateShared(static_cast<int>(px), 10, "bg"), {0, 0, px, 10}, pivot,
                                10);
}

// Saved preferences are static and outlive a test, so they are reset on both sides of each one.
// The engine member is built before the constructor body and destroyed after the destructor body,
// so both resets run while an engine exists.
class BackgroundsTest : public ::testing::Test {
 protected:
  BackgroundsTest() { PlayerPrefsFile::ResetStatics(); }
  ~BackgroundsTest() override { PlayerPrefsFile::ResetStatics(); }
  // Half the view is size × aspect = 1 unit, so the camera's left edge lies at x − 1 and the whole
  // view is 2 units wide. The strip test's edge positions rest on this.
  engine::Camera* MainCamera(float x) {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_orthographicSize(1);
    cam->set_aspect(1);
    go->transform()->SetPosition({x, 0, -10});
    return cam;
  }
  // The x is local to the parent, so it equals the world x only while the parent stands at the
  // origin, as the strip and the room do.
  engine::SpriteRenderer* Renderer(const char* name, engine::Transform* parent, std::shared_ptr<engine::Sprite> s,
                                   float x) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({x, 0, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(s);
    return r;
  }
  engine::Engine eng;
};

TEST_F(BackgroundsTest, EachStripSpriteJumpsAWholeStripAheadAsTheCameraEdgePassesIt) {
  engine::Camera* cam = MainCamera(1);  // left edge at 0
  engine::GameObject* strip = engine::GameObject::Create("Strip");
  auto* repeat = strip->AddComponent<game::BackgroundRepeat>();
  auto tile = Wide(10);
  engine::SpriteRenderer* first = Renderer("A", strip->transform(), tile, 0);
  engine::SpriteRenderer* second = Renderer("B", strip->transform(), tile, 10);
  repeat->renders = {first, second};
  // Both tiles are 10 wide with a centred pivot: A covers −5 to 5 and B 5 to 15, so the strip runs
  // from −5 to 15 and one jump is 20.
  const game::RenderBounds b = game::BackgroundRepeat::GetRendererBounds(repeat->renders);
  EXPECT_FLOAT_EQ(b.left, -5);
  EXPECT_FLOAT_EQ(b.right, 15);
  EXPECT_FLOAT_EQ(b.dist, 20);
  struct Case {
    float leftEdge, first, second;
  };
  // The cases run in order on one strip, each starting from the positions the last one left. A
  // sprite jumps once the edge is 10 past its centre, not when its right side is passed: A at 0
  // stays for 9.9 and goes to 20 for 10.1, then B at 10 goes to 30 for 20.1, then A at 20 goes to
  // 40 for 30.5.
  for (Case c : {Case{0, 0, 10}, Case{9.9f, 0, 10}, Case{10.1f, 20, 10}, Case{19.9f, 20, 10}, Case{20.1f, 20, 30},
                 Case{30.5f, 40, 30}}) {
    cam->transform()->SetPosition({c.leftEdge + 1, 0, -10});
    eng.Frame(0.02);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, c.first) << "edge at " << c.leftEdge;
    EXPECT_FLOAT_EQ(second->transform()->localPosition().x, c.second) << "edge at " << c.leftEdge;
  }
}

TEST_F(BackgroundsTest, TheSkyShowsTheNextSkinEachSceneMirroredEveryOtherRoundAndSlidesWithTheCamera) {
  MainCamera(0);
  auto* follow = engine::GameObject::Find("Main Camera")->AddComponent<game::CameraGame>();
  follow->width = 3;
  follow->set_enabled(false);  // the test moves normalDist by hand
  std::vector<std::shared_ptr<engine::Sprite>> skins = {Wide(20, {0, 0.5f}), Wide(24, {0, 0.5f})};
  // The counter is static and carries over from sky to sky. Starting it at 0 makes the first sky
  // draw its starting value, and the later ones count on from there.
  game::BackgroundMoveSky::currentSkin = 0;
  struct Case {
    const engine::Sprite* sprite;
    bool flipped;
    float startX;
  };
  // The first draw is scripted to 2: then 3 (skin 1, round 1), 4 (skin 0, round 2), 5 (skin 1, round 2).
  engine::Random::Current().Script({2});
  // With two skins, counter % 2 gives the skin and counter / 2 the round, and even rounds are
  // mirrored. The pivot is on the left side, so a mirrored sprite extends to the left of its
  // position and has to start one full width further right: 20 for the first skin, 24 for the
  // second.
  for (Case c : {Case{skins[1].get(), false, 0}, Case{skins[0].get(), true, 20}, Case{skins[1].get(), true, 24}}) {
    engine::GameObject* go = engine::GameObject::Create("Sky");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<game::BackgroundMoveSky>()->skin = skins;
    eng.Frame(0.02);
    EXPECT_EQ(r->sprite(), c.sprite);
    EXPECT_EQ(r->flipX(), c.flipped);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.startX);
    const float width = c.sprite->rect().width / 10;
    // The 6 is twice the follower's width of 3. A sky 24 wide therefore travels 18, from 0 to −18
    // or, mirrored, from 24 to 6; half the progress puts it at −9 or 15.
    EXPECT_FLOAT_EQ(go->GetComponent<game::BackgroundMoveSky>()->targetPosition().x, c.startX - (width - 6));
    follow->normalDist = 0.5f;
    eng.Frame(0.02);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.startX - (width - 6) / 2);
    // Progress goes back to 0 so that the next sky is found at its start position after its first
    // frame.
    follow->normalDist = 0;
    engine::Destroy(go);
  }
  engine::Random::Current().ClearScript();
  EXPECT_EQ(game::BackgroundMoveSky::currentSkin, 5);
}

class RoomSkinTest : public BackgroundsTest {
 protected:
  RoomSkinTest() { BackgroundRandom::ResetStatics(); }
  // A room whose wall shows `wall`; skins 0..2 replace it with their own sprite and colour.
  engine::SpriteRenderer* Room() {
    // Black is the background of the room as built. Skin 0 is black too, so only the wall's sprite
    // tells outcome 0 from an untouched room.
    MainCamera(0)->set_backgroundColor({0, 0, 0, 1});
    engine::GameObject* room = engine::GameObject::Create("Room");
    engine::SpriteRenderer* r = Renderer("Wall", room->transform(), wall_, 0);
    auto* skin = room->AddComponent<BackgroundRandom>();
    // The ID is the prefix of the preference key, "room7.selectedSkin". It is set after the
    // component is added, so the choice must not be made before the next frame.
    skin->ID = "room7";
    skin->currentSprite = {wall_};
    for (int i = 0; i < 3; ++i)
      skin->skins.push_back({"skin" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0, 1}, {skins_[i]}});
    return r;
  }
  // Builds the room in a scene of its own and lets it start.
  engine::SpriteRenderer* Visit() {
    for (const char* name : {"Room", "Main Camera"})
      if (engine::GameObject* go = engine::GameObject::Find(name)) engine::Destroy(go);
    // This frame lets the destroyed room and camera go before new ones of the same names are
    // built; the second frame runs the new room's start.
    eng.Frame(0.02);
    engine::SpriteRenderer* r = Room();
    eng.Frame(0.02);
    return r;
  }
  std::shared_ptr<engine::Sprite> wall_ = Wide(2);
  std::vector<std::shared_ptr<engine::Sprite>> skins_ = {Wide(2), Wide(2), Wide(2)};
};

TEST_F(RoomSkinTest, ThreeSkinsGiveFourOutcomesAndTheLastLeavesTheRoomAsBuilt) {
  for (int outcome = 0; outcome < 4; ++outcome) {
    PlayerPrefsFile::DeleteKey("room7.selectedSkin");
    // The key was deleted first, so the room has to draw and takes the scripted value. Outcome 3
    // is one past the last skin and still counts as a choice, which is saved like the others.
    engine::Random::Current().Script({outcome});
    engine::SpriteRenderer* r = Visit();
    EXPECT_EQ(BackgroundRandom::selectedSkin, outcome);
    EXPECT_EQ(PlayerPrefsFile::GetInt("room7.selectedSkin", -1), outcome);
    EXPECT_EQ(r->sprite(), outcome < 3 ? skins_[outcome].get() : wall_.get()) << outcome;
    EXPECT_EQ(engine::Camera::main()->backgroundColor().r, outcome < 3 ? 0.1f * outcome : 0.0f);
    EXPECT_EQ(engine::FindObjectOfType<BackgroundRandom>(), nullptr);  // it removed itself
  }
  std::set<int> seen;
  engine::Random::Current().ClearScript();
  // With even draws, the chance that 60 visits miss one of the four outcomes is about 4 × 0.75^60,
  // roughly one in eight million.
  for (int i = 0; i < 60; ++i) {
    PlayerPrefsFile::DeleteKey("room7.selectedSkin");
    Visit();
    seen.insert(BackgroundRandom::selectedSkin);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(RoomSkinTest, TheRoomKeepsItsSkinUntilTheRunEndsAndABadSavedIndexIsDrawnAnew) {
  engine::Random::Current().Script({1});
  EXPECT_EQ(Visit()->sprite(), skins_[1].get());
  engine::Random::Current().Script({2});  // not used: the saved skin comes back
  EXPECT_EQ(Visit()->sprite(), skins_[1].get());
  // The scripted 2 was never drawn and would otherwise be left over for a later draw.
  engine::Random::Current().ClearScript();
  BackgroundRandom::ResetSkin();
  EXPECT_FALSE(PlayerPrefsFile::HasKey("room7.selectedSkin"));
  // Valid saved values are 0 to 3, so these lie on either side of the range. The log capture is
  // made anew for each, so one value's message cannot pass for the other's.
  for (int bad : {7, -1}) {
    engine::LogCapture log;
    PlayerPrefsFile::SetInt("room7.selectedSkin", bad);
    engine::Random::Current().Script({2});
    EXPECT_EQ(Visit()->sprite(), skins_[2].get()) << bad;
    EXPECT_TRUE(log.Contains("out of range")) << bad;
    EXPECT_EQ(PlayerPrefsFile::GetInt("room7.selectedSkin"), 2);
  }
}

TEST_F(BackgroundsTest, TheFurnitureTreeKeepsOneChildOfEveryNode) {
  // Node: A (with A1, A2) or B. Scripted picks: A then A2; then B.
  struct Case {
    std::vector<int> picks;
    std::vector<std::string> kept, gone;
  };
  // The picks begin at Node; the root's single child uses none. Pick 0 keeps A and pick 1 then
  // keeps A2 among A's children, while in the second case pick 1 keeps B, which has no children to
  // choose from.
  for (const Case& c : {Case{{0, 1}, {"A", "A2"}, {"B", "A1"}}, Case{{1}, {"B"}, {"A", "A1", "A2"}}}) {
    engine::GameObject* root = engine::GameObject::Create("Furniture");
    engine::GameObject* node = engine::GameObject::Create("Node", root->transform());
    engine::GameObject* a = engine::GameObject::Create("A", node->transform());
    engine::GameObject::Create("A1", a->transform());
    engine::GameObject::Create("A2", a->transform())->SetActive(false);  // inactive ones take part too
    engine::GameObject::Create("B", node->transform());
    root->AddComponent<game::BackgroundGenerator>();
    // Each call adds to the script, so the picks are drawn in the order given.
    for (int pick : c.picks) engine::Random::Current().Script({pick});
    eng.Frame(0.02);
    engine::Random::Current().ClearScript();
    for (const std::string& name : c.kept) {
      engine::GameObject* go = engine::GameObject::Find(name);
      ASSERT_NE(go, nullptr) << name;
      // A2 was built inactive, so being kept must also switch it on.
      EXPECT_TRUE(go->activeInHierarchy()) << name;
    }
    for (const std::string& name : c.gone) EXPECT_EQ(engine::GameObject::Find(name), nullptr) << name;
    engine::Destroy(root);
    // The old tree has to be gone before the next case looks up the same names.
    eng.Frame(0.02);
  }
}

TEST_F(BackgroundsTest, TheUiBackdropTiltsAndGrowsTheMoreItTilts) {
  engine::GameObject* go = engine::GameObject::Create("Backdrop");
  auto* wobble = go->AddComponent<game::BackgroundImage>();
  wobble->angleMax = 4;
  wobble->scaleMax = 1.2f;
  struct Case {
    float draw, angle, scale;
  };
  // The angle is −4 + 8 × draw and the scale grows with its size, 1 + 0.2 × |angle| / 4: a draw of
  // 0.75 gives 2 degrees and 1.1.
  for (Case c : {Case{0, -4, 1.2f}, Case{0.5f, 0, 1}, Case{1, 4, 1.2f}, Case{0.75f, 2, 1.1f}}) {
    engine::Random::Current().Script({c.draw});
    wobble->UpdateTransform();
    // An angle of −4 may be read back as 356, so the difference is taken around the circle.
    EXPECT_NEAR(engine::mathf::DeltaAngle(go->transform()->localEulerZ(), c.angle), 0, 1e-4) << c.draw;
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-4) << c.draw;
  }
  engine::Random::Current().ClearScript();
}

TEST_F(BackgroundsTest, SnowFallsSwayingAndStandsStillWhileTheGameIsFrozen) {
  // A scaled step divided by the time scale is real time: 0.05 / 0.5 = 0.1 s, times 0.5 gives
  // 0.05. Scale 0 cannot be divided by and has to yield no drift.
  EXPECT_FLOAT_EQ(game::Showflake::Drift(0.5f, 0.1f, 0), 0);
  EXPECT_FLOAT_EQ(game::Showflake::Drift(0.5f, 0.05f, 0.5f), 0.05f);  // real time under slow motion
  engine::GameObject* go = engine::GameObject::Create("Snow");
  go->transform()->SetPosition({0, 5, 0});
  go->AddComponent<engine::SpriteRenderer>();
  auto* fall = go->AddComponent<game::Showfall>();
  fall->quantity = 12;
  fall->gravity = {0.2f, -1};
  // The ground is a band from y = −1 to −0.5 and the object stands at y = 5, which gives the
  // limits checked below.
  fall->ground = {-4, -1, 8, 0.5f};
  fall->sprities = {Wide(0.2f), Wide(0.3f)};
  eng.Frame(0.02);
  ASSERT_EQ(fall->flakes().size(), 12u);
  EXPECT_EQ(go->transform()->childCount(), 12);
  for (const game::Showflake& f : fall->flakes()) {
    const engine::Vector3 p = f.gameObject.Get()->transform()->position();
    EXPECT_GE(p.y, -1.0f);
    EXPECT_LE(p.y, 5.0f);
  }
  auto positions = [&] {
    std::vector<engine::Vector3> out;
    for (const game::Showflake& f : fall->flakes()) out.push_back(f.gameObject.Get()->transform()->position());
    return out;
  };
  for (int i = 0; i < 5; ++i) eng.Frame(0.02);
  const std::vector<engine::Vector3> before = positions();
  // The flakes have been moving for several frames by now, so unchanged positions show that the
  // zero scale stopped them. The comparison is exact: even a slight sway would fail it.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 20; ++i) eng.Frame(0.02);
  EXPECT_EQ(positions(), before);
  engine::Time::SetTimeScale(1);
  // Every flake comes down again and again: below its ground line it starts over at the top.
  for (int i = 0; i < 600; ++i) eng.Frame(0.02);
  for (const game::Showflake& f : fall->flakes()) {
    const engine::Vector3 p = f.gameObject.Get()->transform()->position();
    // Each flake has its own ground line; the margin allows for one that has just stepped below
    // it.
    EXPECT_GE(p.y, f.currentGround - 0.05f);
    EXPECT_LE(p.y, 5.0f);
  }
  // The switch is static, so it is turned back on at the end for later tests. No frame runs before
  // the check: adding the component must already deactivate the object.
  game::Showfall::enable = false;
  engine::GameObject* off = engine::GameObject::Create("NoSnow");
  off->AddComponent<game::Showfall>();
  EXPECT_FALSE(off->activeSelf());
  game::Showfall::enable = true;
}

}  // namespace
