// AISimple: a small timed-action scheduler. `actions` is a queue of which only the head runs;
// `addActions` all run side by side. An action waits `timeStart`, then runs `repeat` more times
// once per frame, or every frame for `time` seconds; a finished action leaves its list.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class AISimple;

class AIAction {
 public:
  using Method = std::function<void(AIAction&)>;
  AIAction(std::string name, Method method, float timeStart = 0, float time = 0, int repeat = 0);

  std::string name = "name_action";
  Method method;
  float timeStart = 0, time = 0;
  int repeat = 0;
  float timeRepeat = 0, timeStartRepeat = 0;
  engine::Ref<AISimple> ai;  // the owner, set when added
  bool isActive = true;

  bool Finished() const { return time < 0 && repeat == 0; }
  void Update(float deltaTime);
  void Remove() {
    time = -1;
    repeat = 0;
  }
};

class AISimple : public engine::Component {
  ENGINE_COMPONENT(AISimple)
 public:
  static constexpr size_t kSlots = 20;
  AISimple() = default;
  AISimple(const AISimple& o) : Component(o) {}  // actions are run-time state, not copied

  std::array<std::shared_ptr<AIAction>, kSlots> actions{}, addActions{};

  // Into the first slot holding an action of the same name (replacing it) or the first empty one;
  // dropped when all slots hold other actions.
  void AddAction(std::shared_ptr<AIAction> action);
  void AddAction(std::string name, AIAction::Method method, float timeStart = 0, float time = 0, int repeat = 0);
  void SetActiveAction(const std::string& name, bool value);
  void Update() override;
};

}  // namespace game
