// InteractionArea: the area polls the player four times a second; entering and leaving are told to
// the object's listeners, the area that first sees the player owns the single use button (shown
// only then) until he leaves it, a press activates only that area, a once-only area is used once
// but keeps its button while the player stays, and a disabled or zero-radius area lets it go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "encounters/interaction_area.h"
#include "encounters/render_signal_area.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "player/player.h"

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public engine::Component, public game::IInteractionArea {
  ENGINE_COMPONENT(Recorder)
 public:
  void OnActiveArea() override { Journal().push_back(objectName() + " in"); }
  void OnInactiveArea() override { Journal().push_back(objectName() + " out"); }
  void OnActivationArea() override { Journal().push_back(objectName() + " used"); }
};

class InteractionAreaTest : public ::testing::Test {
 protected:
  InteractionAreaTest() {
    Journal().clear();
    engine::ResetAllStatics();
    use = engine::GameObject::Create("Use")->AddComponent<engine::Button>();
    player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    player->buttonUse = use;
    game::Player::onStage = player;
  }
  ~InteractionAreaTest() override { engine::ResetAllStatics(); }
  game::InteractionArea* Area(const char* name, float x, bool once = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({x, 0, 0});
    go->AddComponent<Recorder>();
    auto* a = go->AddComponent<game::InteractionArea>();
    a->radius = 1;
    a->onceActivate = once;
    return a;
  }
  // Long enough for one measurement of the distance.
  void Wait(double seconds = 0.3) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) eng.Frame(0.02);
  }
  void PlayerAt(float x) {
    player->transform()->SetPosition({x, 0, 0});
    Wait();
  }
  bool Shown() const { return use->gameObject()->activeSelf(); }

  engine::Engine eng;
  engine::Button* use = nullptr;
  game::Player* player = nullptr;
};

TEST_F(InteractionAreaTest, TheAreaThePlayerIsInOwnsTheUseButton) {
  Area("A", 0);
  game::InteractionArea* b = Area("B", 5);
  PlayerAt(10);
  EXPECT_FALSE(Shown());  // hidden from the start
  player->transform()->SetPosition({0.5f, 0, 0});
  eng.Frame(0.02);
  EXPECT_FALSE(Shown()) << "the distance is measured only four times a second";
  Wait();
  EXPECT_TRUE(Shown());
  use->onClick.Invoke();
  PlayerAt(5);  // out of A, into B
  EXPECT_TRUE(Shown());
  use->onClick.Invoke();
  use->onClick.Invoke();  // a repeating area answers every press
  PlayerAt(5.2f);
  EXPECT_TRUE(Shown());
  b->set_enabled(false);
  eng.Frame(0.02);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A in", "A used", "A out", "B in", "B used", "B used", "B out"}));
}

TEST_F(InteractionAreaTest, AOnceOnlyAreaIsUsedOnceAndKeepsItsButtonWhileThePlayerStays) {
  game::InteractionArea* a = Area("A", 0, true);
  PlayerAt(0.2f);
  use->onClick.Invoke();
  use->onClick.Invoke();
  EXPECT_FALSE(a->activation());
  PlayerAt(0.4f);
  EXPECT_TRUE(Shown()) << "the player is still inside";
  PlayerAt(4);
  EXPECT_FALSE(Shown());
  PlayerAt(0);
  EXPECT_FALSE(Shown()) << "a used once-only area never takes the button again";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A in", "A used", "A out"}));
}

TEST_F(InteractionAreaTest, OverlappingAreasKeepTheButtonWithTheFirstUntilThePlayerLeavesIt) {
  Area("A", 0);
  Area("B", 1.5f);
  PlayerAt(-0.5f);
  PlayerAt(0.8f);  // inside both
  use->onClick.Invoke();
  PlayerAt(2);  // only in B now
  use->onClick.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A in", "A used", "A out", "B in", "B used"}));
}

TEST_F(InteractionAreaTest, ZeroRadiusOrThePlayersDeathLetsTheButtonGo) {
  game::InteractionArea* a = Area("A", 0);
  PlayerAt(0);
  ASSERT_TRUE(Shown());
  a->radius = 0;
  Wait(0.26);
  EXPECT_FALSE(Shown());
  a->radius = 1;
  Wait();
  ASSERT_TRUE(Shown());
  player->isDead = true;
  Wait();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(game::InteractionArea::activeArea.Get());
  Wait();
  EXPECT_FALSE(a->enabled()) << "after the death every area switches off";
}

TEST_F(InteractionAreaTest, ActivationRunsUpToFiveListenersInSlotOrder) {
  game::InteractionArea* a = Area("A", 0);
  std::vector<int> calls;
  for (int i = 0; i < 6; ++i) a->AddListener([&calls, i](game::InteractionArea&) { calls.push_back(i); });
  PlayerAt(0);
  use->onClick.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(InteractionAreaTest, TheMarkerPulsesWhileThePlayerIsAwayAndHidesWhileHeIsInside) {
  game::InteractionArea* a = Area("A", 0);
  engine::GameObject* mark = engine::GameObject::Create("Marker", a->transform());
  auto* r = mark->AddComponent<engine::SpriteRenderer>();
  auto* signal = a->gameObject()->AddComponent<game::RenderSignalArea>();
  signal->render = r;
  signal->colorRender = {1, 1, 1, 0};
  PlayerAt(10);
  // 0.3 s at 135 degrees a second: a phase of 40.5 degrees, alpha |sin| of it.
  EXPECT_NEAR(signal->timeSignal(), 40.5f, 0.01f);
  EXPECT_NEAR(r->color().a, std::sin(40.5f * engine::mathf::kDeg2Rad), 1e-3f);
  PlayerAt(0);
  EXPECT_FALSE(mark->activeSelf());
  PlayerAt(10);
  EXPECT_TRUE(mark->activeSelf());
  signal->set_enabled(false);
  EXPECT_FLOAT_EQ(r->color().a, 0);
  EXPECT_FLOAT_EQ(signal->timeSignal(), 0);
}

}  // namespace
