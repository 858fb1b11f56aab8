/*
 * Plays the Sandbox scene through its frames and checks what comes of it: the drawn picture, the
 * ragdolls' physics, the copies made by taps, the coin button and two animations. Each test gets a
 * freshly loaded scene from the fixture, and scene time moves only when Frames() is called.
 * Touches are injected between frames and take effect in the next one. Ragdolls() searches the
 * scene anew at each call, so it has to be called again after copies are spawned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "content/demos/sandbox_components.h"
#include "content/demos/sandbox_damage.h"
#include "content/demos/sandbox_fixture.h"
#include "content/demos/sandbox_zombie.h"
#include "content/golden_frame.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/render_module.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using sandboxtest::SandboxFixture;

// The root objects of every ragdoll in the scene: the original and its copies.
std::vector<engine::GameObject*> Ragdolls() {
  std::vector<engine::GameObject*> out;
  // A root counts if its name begins with "Zombie" (rfind from position 0 is a prefix test), it
  // has a Pelvis child and it holds a hinge somewhere below. The prefix alone already leaves out
  // "PosedZombie".
  for (engine::Scene* s : engine::SceneManager::LoadedScenes())
    for (engine::GameObject* root : s->roots())
      if (root->name().rfind("Zombie", 0) == 0 && root->transform()->Find("Pelvis") &&
          root->GetComponentInChildren<engine::HingeJoint2D>())
        out.push_back(root);
  return out;
}

class Sandbox : public SandboxFixture {};

// Compares the frame after 180 frames with the golden picture. THREEFOLD_UPDATE_GOLDEN=1 rewrites it
// (look at it before committing); the frame is always written beside the test for review.
TEST_F(Sandbox, ScreenshotAfter180FramesMatchesTheGoldenAndTheRagdollRestsOnTheFloor) {
  ASSERT_TRUE(ready);
  Frames(180);
  // Saved before the checks on the ragdoll, so a run that fails them still leaves its picture.
  ASSERT_TRUE(render.SavePNG("sandbox_actual.png"));

  engine::GameObject* ragdoll = Ragdolls().empty() ? nullptr : Ragdolls().front();
  ASSERT_NE(ragdoll, nullptr);
  const float torsoY = ragdoll->transform()->Find("Torso")->position().y;
  EXPECT_GT(torsoY, game::content::kSandboxFloorTop) << "the ragdoll fell through the floor";
  // Together the two bounds put the torso in a band 0.6 high above the floor: lower means it sank
  // through, higher that it is still falling or hung up.
  EXPECT_LT(torsoY, game::content::kSandboxFloorTop + 0.6f) << "the ragdoll has not come down to the floor";
  auto* pelvis = ragdoll->transform()->Find("Pelvis")->gameObject()->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(pelvis, nullptr);
  EXPECT_LT(pelvis->velocity().Magnitude(), 0.2f) << "the ragdoll is not at rest";

  const std::filesystem::path golden = std::filesystem::path(THREEFOLD_GOLDEN_DIR) / "sandbox.png";
  // Only a value starting with '1' rewrites the picture; an unset variable gives null and is not
  // read. The comparison below still runs, then against the file just written.
  if (const char* update = std::getenv("THREEFOLD_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(render.SavePNG(golden));
  }
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(render.ReadPixelsRGB(rgb, w, h));
  sandboxtest::ExpectCloseToGolden(rgb, w, h, golden);
}

// Taps on the floor copy the first ragdoll; every copy's hinges must hold its own bodies.
TEST_F(Sandbox, TapsOnTheFloorSpawnCopiesWhoseJointsConnectTheirOwnBodies) {
  ASSERT_TRUE(ready);
  Frames(2);
  engine::GameObject* original = Ragdolls().front();
  auto* spawner = engine::GameObject::Find("Spawner")->GetComponent<game::content::SandboxSpawner>();
  ASSERT_NE(spawner, nullptr);
  // A tap on the wall spawns nothing.
  input.InjectTouch(1, engine::TouchPhase::Began, {640, 500});
  // A frame passes between press and release, so that the two phases arrive in separate frames as
  // in a real tap.
  Frames(1);
  input.InjectTouch(1, engine::TouchPhase::Ended, {640, 500});
  Frames(1);
  EXPECT_EQ(spawner->spawned(), 0);

  // The taps run from x = 200 to x = 1010 in steps of 90, all within the 1280 pixels of the frame.
  for (int i = 0; i < 10; ++i) {
    // The floor is the band below y = 120 pixels (world y -2.4).
    engine::Vector2 at{200.0f + i * 90.0f, 80};
    input.InjectTouch(1, engine::TouchPhase::Began, at);
    Frames(1);
    input.InjectTouch(1, engine::TouchPhase::Ended, at);
    Frames(1);
  }
  ASSERT_EQ(spawner->spawned(), 10);
  std::vector<engine::GameObject*> all = Ragdolls();
  // Ten copies and the original.
  ASSERT_EQ(all.size(), 11u);

  // Kept to catch a copy whose hinge still points at the body it was cloned from; such a hinge
  // would tie the copy to the first ragdoll.
  std::set<engine::Rigidbody2D*> originalBodies;
  for (auto* b : original->GetComponentsInChildren<engine::Rigidbody2D>()) originalBodies.insert(b);
  for (engine::GameObject* copy : all) {
    if (copy == original) continue;
    std::vector<engine::Rigidbody2D*> bodies = copy->GetComponentsInChildren<engine::Rigidbody2D>();
    std::set<engine::Rigidbody2D*> own(bodies.begin(), bodies.end());
    EXPECT_EQ(own.size(), 11u);
    std::vector<engine::HingeJoint2D*> hinges = copy->GetComponentsInChildren<engine::HingeJoint2D>();
    // Ten hinges are just enough to join eleven bodies into one piece, so a lost hinge would leave
    // a limb loose.
    EXPECT_EQ(hinges.size(), 10u);
    for (engine::HingeJoint2D* j : hinges) {
      // Both ends of the hinge are checked: the body it connects to here, and the body it sits on
      // below.
      EXPECT_TRUE(own.count(j->connectedBody())) << copy->name() << ": " << j->gameObject()->name();
      EXPECT_FALSE(originalBodies.count(j->connectedBody())) << j->gameObject()->name();
      EXPECT_TRUE(own.count(j->attachedRigidbody()));
    }
    // Sprites are bound to the copy's own bodies: each renderer moves with a body of the copy.
    for (auto* r : copy->GetComponentsInChildren<engine::SpriteRenderer>())
      EXPECT_TRUE(own.count(r->gameObject()->GetComponentInParent<engine::Rigidbody2D>())) << r->gameObject()->name();
  }
  // The copies fall and land as well.
  Frames(150);
  // The original is in the list too, so it must also still lie on the floor after ten others fell
  // around it.
  for (engine::GameObject* copy : all) {
    float y = copy->transform()->Find("Torso")->position().y;
    EXPECT_GT(y, game::content::kSandboxFloorTop) << copy->name();
    EXPECT_LT(y, game::content::kSandboxFloorTop + 0.7f) << copy->name();
  }
}

TEST_F(Sandbox, TheChineseButtonCountsCoinsIntoItsText) {
  ASSERT_TRUE(ready);
  Frames(1);
  auto* coins = engine::GameObject::Find("Coins")->GetComponent<engine::Text>();
  auto* button = engine::GameObject::Find("CoinButton")->GetComponent<engine::Button>();
  ASSERT_TRUE(coins && button);
  EXPECT_EQ(coins->text, "金币:0");
  // No frame runs between the presses and the check, so the text has to change within Press()
  // itself.
  button->Press();
  button->Press();
  EXPECT_EQ(coins->text, "金币:2");
}

TEST_F(Sandbox, TheMuzzleFlashLoopsThroughItsFourFrames) {
  auto* flash = engine::GameObject::Find("MuzzleFlash")->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(flash, nullptr);
  std::set<engine::Sprite*> shown;
  std::vector<engine::Sprite*> sequence;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // Records changes only: a sprite held for several frames is entered once, so A A B C C D A
    // becomes A B C D A.
    if (sequence.empty() || sequence.back() != flash->sprite()) sequence.push_back(flash->sprite());
    shown.insert(flash->sprite());
  }
  EXPECT_EQ(shown.size(), 4u);
  // Five entries are needed before index 4 may be read. After four different sprites, the fifth
  // entry equals the first if the flash starts over.
  ASSERT_GE(sequence.size(), 5u);
  EXPECT_EQ(sequence[4], sequence[0]) << "the flash does not loop";
}

TEST_F(Sandbox, TheStandingZombieSwingsAndLogsTheAnimationEvent) {
  // The capture has to exist before the frames run, as the message is logged during them.
  engine::LogCapture log;
  Frames(240);
  auto* swing = engine::GameObject::Find("PosedZombie")->GetComponent<game::content::SandboxSwingLog>();
  ASSERT_NE(swing, nullptr);
  // Four seconds of frames must hold at least one swing; the counter and the log line both have to
  // show it.
  EXPECT_GE(swing->swings(), 1);
  EXPECT_TRUE(log.Contains("Sandbox: the standing zombie swings its arm (swipe)"));
}

}  // namespace
