// CheatMgr: a developer's panel of shortcut buttons for the sword mode, one per event, made from a
// button template at start. The scene adds it only to debug builds or when the environment asks
// for it (see CheatsWanted). Its one event moves the player in front of the dragon.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace engine {
class GameObject;
}

namespace game {

struct CheatEvent {
  std::string name;
  std::function<void()> action;
};

class CheatMgr : public engine::Component {
  ENGINE_COMPONENT(CheatMgr)
 public:
  // The environment variable that turns the panel on in an optimised build.
  static constexpr const char* kEnvironmentFlag = "THREEFOLD_CHEATS";

  engine::Ref<engine::GameObject> cheats;
  engine::Ref<engine::Button> button;
  std::vector<CheatEvent> events;

  void Start() override { Init(); }

  void Init();
  void SetEvents();
  void AddEvent(std::string name, std::function<void()> action);
  void Click();

  // True in a debug build, or when the environment variable is "1".
  static bool CheatsWanted();
  static void DeclareMethods(engine::MethodTable& m) { m.Add("Click", &CheatMgr::Click); }
};

}  // namespace game
