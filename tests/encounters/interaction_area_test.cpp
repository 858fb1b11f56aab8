// InteractionArea: entering and leaving are told to the object's listeners, the area the player
// is in owns the single use button (shown only then), a press activates only that area, and a
// disabled area lets the button go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/interaction_area.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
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
    game::Player::ResetStatics();
    game::InteractionArea::owner = nullptr;
    use = engine::GameObject::Create("Use")->AddComponent<engine::Button>();
    use->gameObject()->SetActive(false);
    player = engine::GameObject::Create("Player")->AddComponent<game::Player>();
    player->buttonUse = use;
    for (float x : {0.0f, 5.0f}) {
      engine::GameObject* go = engine::GameObject::Create(x == 0 ? "A" : "B");
      go->transform()->SetPosition({x, 0, 0});
      go->AddComponent<game::InteractionArea>()->radius = 1;
      go->AddComponent<Recorder>();
    }
  }
  ~InteractionAreaTest() override { game::Player::ResetStatics(); }
  void PlayerAt(float x) {
    player->transform()->SetPosition({x, 0, 0});
    eng.Frame(0.02);
  }
  bool Shown() const { return use->gameObject()->activeSelf(); }

  engine::Engine eng;
  engine::Button* use = nullptr;
  game::Player* player = nullptr;
};

TEST_F(InteractionAreaTest, TheAreaThePlayerIsInOwnsTheUseButton) {
  PlayerAt(10);
  EXPECT_FALSE(Shown());
  PlayerAt(0.5f);
  EXPECT_TRUE(Shown());
  use->onClick.Invoke();
  PlayerAt(5);  // out of A, into B
  EXPECT_TRUE(Shown());
  use->onClick.Invoke();
  PlayerAt(5.2f);  // staying inside keeps the button
  EXPECT_TRUE(Shown());
  engine::GameObject::Find("B")->GetComponent<game::InteractionArea>()->set_enabled(false);
  eng.Frame(0.02);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A in", "A used", "A out", "B in", "B used", "B out"}));
}

}  // namespace
