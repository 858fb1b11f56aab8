// Walking on the millimetre grid between the walls, the kick and its window, the held direction
// through a kick, the kick button blocked by a weapon swing, and the messages in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "player/player_move.h"

namespace {

// Drives walking and kicking one frame at a time and checks position, state and reported messages.
// The fixture puts a listener and the mover on one object; the mover's messages reach the listener
// by method name and pile up in one list, so a test can compare their order as a whole. Tests call
// the mover directly, step the engine at 60 frames a second and then read the result.
class Listener : public engine::Component {
  ENGINE_COMPONENT(Listener)
 public:
  std::vector<std::string> heard;
  void OnStartMove() { heard.push_back("OnStartMove"); }
  void OnBeginStrikeLeg() { heard.push_back("OnBeginStrikeLeg"); }
  void OnStrikeLegComplete() { heard.push_back("OnStrikeLegComplete"); }
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("OnStartMove", &Listener::OnStartMove);
    m.Add("OnBeginStrikeLeg", &Listener::OnBeginStrikeLeg);
    m.Add("OnStrikeLegComplete", &Listener::OnStrikeLegComplete);
  }
};

class PlayerMoveTest : public ::testing::Test {
 protected:
  PlayerMoveTest() {
    engine::GameObject* go = engine::GameObject::Create("Player");
    listener = go->AddComponent<Listener>();
    move = go->AddComponent<game::PlayerMove>();
    move->leftWall = -5;
    move->rightWall = 5;
    kick = engine::GameObject::Create("Kick")->AddComponent<game::TouchButtonPointer>();
    move->buttonStrikeLeg = kick;
    Step();
  }
  // The resolver is static and the window test's lambda captures locals by reference, so left set
  // it would outlive them and reach into the next test.
  ~PlayerMoveTest() override { game::PlayerMove::strikeResolver() = nullptr; }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60);
  }
  float X() const { return move->transform()->position().x; }

  engine::Engine eng;
  Listener* listener;
  game::PlayerMove* move;
  game::TouchButtonPointer* kick;
};

TEST_F(PlayerMoveTest, AStepIsTruncatedToTheMillimetreAndStopsAtTheWall) {
  move->MoveRight();
  Step();
  EXPECT_FLOAT_EQ(X(), 0.066f);
  // At 0.066 a frame, 200 frames would cover about 13.2, so it is the wall at 5 that ends the
  // walk.
  Step(200);
  EXPECT_FLOAT_EQ(X(), 5.0f);
  move->MoveStop();
  EXPECT_EQ(move->move, game::PlayerMove::Move::NONE);
}

TEST_F(PlayerMoveTest, ADirectionHeldThroughAKickResumesAndAReleaseDuringItDoesNot) {
  move->MoveRight();
  Step(2);
  move->PlayStrikeLeg();
  EXPECT_EQ(move->move, game::PlayerMove::Move::STRIKE);
  const float at = X();
  Step(30);
  EXPECT_FLOAT_EQ(X(), at);  // no walking during the kick
  // The kick outlasts 30 frames (0.5 s) and is over within 42 (0.7 s); the held direction then
  // restarts without a new press, sending a second OnStartMove.
  Step(12);
  EXPECT_EQ(move->move, game::PlayerMove::Move::RIGHT);
  EXPECT_GT(X(), at);
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"OnStartMove", "OnBeginStrikeLeg", "OnStrikeLegComplete", "OnStartMove"}));
  move->PlayStrikeLeg();
  move->MoveStop();
  Step(45);
  EXPECT_EQ(move->move, game::PlayerMove::Move::NONE);
}

TEST_F(PlayerMoveTest, TheKickTestsForHitsOnlyInsideItsWindowAndPlaysTheHitOnce) {
  std::vector<float> asked;
  int landed = 0;
  game::PlayerMove::strikeResolver() = [&](engine::Transform&, int hits, const std::function<void()>& onHit) {
    asked.push_back(move->timeDist);
    EXPECT_EQ(hits, 2);
    // Two hits are reported in one call, and the sound flag stays off until the next kick sets it
    // again.
    onHit();
    onHit();
    ++landed;
    return false;
  };
  move->PlayStrikeLeg();
  Step(45);
  ASSERT_FALSE(asked.empty());
  EXPECT_GE(asked.front(), 0.15f - 1e-4f);
  EXPECT_LE(asked.back(), 0.35f + 1e-4f);
  EXPECT_FALSE(move->playSoundHit);  // the first landed hit took the sound
  move->PlayStrikeLeg();
  EXPECT_TRUE(move->playSoundHit);
}

TEST_F(PlayerMoveTest, AWeaponSwingBlocksTheKickButtonForHalfItsAnimation) {
  // 12 frames at 30 per second last 0.4 s; half is 0.2 s, or 12 engine frames, so the button is
  // hidden after 11 and back after 13.
  move->BlockStrikeLeg(12, 30);
  EXPECT_FALSE(kick->gameObject()->activeSelf());
  Step(11);
  EXPECT_FALSE(kick->gameObject()->activeSelf());
  Step(2);
  EXPECT_TRUE(kick->gameObject()->activeSelf());
}

}  // namespace
