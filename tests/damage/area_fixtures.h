// Reaction components and assets for damage-area tests: they write what happens to them into a
// shared journal and can destroy themselves or an object while an area activates.
#pragma once

#include <string>
#include <vector>

#include "damage/area_damage.h"
#include "platform/core/engine.h"

namespace damagetest {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes "<label>.start" and "<label>.activation", invokes its typed listeners, then does `then`.
class RecordingReaction : public game::EventComponentArea<RecordingReaction> {
  ENGINE_COMPONENT(RecordingReaction)
 public:
  enum class Then { Stay, DestroySelf, DestroyOwnObject, DestroyAreaObject, ActivateAreaAgain };
  std::string label = "reaction";
  Then then = Then::Stay;
  int activations = 0;
  float healthSeen = -1;
  bool enabledSeen = false;

  void OnStartArea(game::AreaDamage*) override { Journal().push_back(label + ".start"); }
  void Activation(game::AreaDamage* area) override {
    ++activations;
    healthSeen = area->health;
    enabledSeen = area->enabled();
    Journal().push_back(label + ".activation");
    InvokeActivationListener();
    switch (then) {
      case Then::Stay:
        break;
      case Then::DestroySelf:
        engine::Destroy(this);
        break;
      case Then::DestroyOwnObject:
        engine::Destroy(gameObject());
        break;
      case Then::DestroyAreaObject:
        engine::Destroy(area->gameObject());
        break;
      case Then::ActivateAreaAgain:
        area->Activation();
        break;
    }
  }
};

// A second reaction type, to see that typed operations pick the right one.
class OtherReaction : public game::EventComponentArea<OtherReaction> {
  ENGINE_COMPONENT(OtherReaction)
 public:
  void Activation(game::AreaDamage*) override { Journal().push_back("other.activation"); }
};

class RecordingAsset : public game::AreaScriptableComponent {
 public:
  explicit RecordingAsset(std::string l) : label(std::move(l)) {}
  std::string label;
  void OnStartArea(game::AreaDamage*) override { Journal().push_back(label + ".start"); }
  void OnActivation(game::AreaDamage*) override { Journal().push_back(label + ".activation"); }
};

// Listens to areas and to typed reaction lists.
class Watcher : public engine::Component {
  ENGINE_COMPONENT(Watcher)
 public:
  std::string label = "watcher";
  void OnArea(game::AreaDamage*) { Journal().push_back(label + ".area"); }
  void OnOtherArea(game::AreaDamage*) { Journal().push_back(label + ".otherArea"); }
  void OnReaction(RecordingReaction* r) { Journal().push_back(label + ".saw." + r->label); }
  void OnReactionAgain(RecordingReaction* r) { Journal().push_back(label + ".again." + r->label); }
};

// A fresh engine and journal per test.
class AreaTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // An object with one area of the given radius at its local origin.
  game::AreaDamage* MakeArea(const std::string& objectName = "Part", float radius = 0.5f) {
    auto* go = engine::GameObject::Create(objectName);
    auto* area = go->AddComponent<game::AreaDamage>();
    area->radius = radius;
    return area;
  }
  engine::Engine eng;
};

}  // namespace damagetest
