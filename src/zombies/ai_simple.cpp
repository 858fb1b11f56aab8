/*
 * Counts actions down frame by frame and drops them when finished. The queue keeps its filled
 * slots packed at the front, which lets a search stop at the first empty one, while the side list
 * simply empties a slot in place.
 */
#include "zombies/ai_simple.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace game {

AIAction::AIAction(std::string n, Method m, float start, float t, int r)
    : name(std::move(n)),
      method(std::move(m)),
      timeStart(start),
      time(t),
      repeat(r),
      timeRepeat(t),
      timeStartRepeat(start) {}

void AIAction::Update(float deltaTime) {
  // A paused action keeps its counters and is not finished, so at the head of the queue it holds
  // back those behind it.
  if (!isActive) return;
  if (timeStart > 0) {
    timeStart -= deltaTime;
    engine::Log::Info(name);
    return;
  }
  if (repeat > 0) {
    --repeat;
    if (method) method(*this);
    return;
  }
  // Time 0 is never counted down, so such an action runs every frame until Remove() or a change of
  // time. With time 0.05 and frames of 0.02 the method runs at 0.03 and 0.01 left, then -0.01
  // finishes it.
  if (time >= 0) {
    if (time > 0) time -= deltaTime;
    if (time >= 0 && method) method(*this);
  }
}

void AISimple::AddAction(std::shared_ptr<AIAction> action) {
  if (!action) return;
  action->ai = this;
  for (auto& slot : actions)
    if (!slot || slot->name == action->name) {
      slot = std::move(action);
      return;
    }
}

void AISimple::AddAction(std::string name, AIAction::Method method, float timeStart, float time, int repeat) {
  AddAction(std::make_shared<AIAction>(std::move(name), std::move(method), timeStart, time, repeat));
}

void AISimple::SetActiveAction(const std::string& name, bool value) {
  for (auto& slot : actions) {
    if (!slot) break;
    if (slot->name == name) {
      slot->isActive = value;
      return;
    }
  }
}

void AISimple::Update() {
  const float dt = engine::Time::deltaTime();
  if (auto& head = actions[0]) {
    if (head->Finished()) {
      size_t i = 0;
      // Shifting takes this whole frame; the next action first runs in the following one.
      for (; i + 1 < actions.size() && actions[i + 1]; ++i) actions[i] = std::move(actions[i + 1]);
      actions[i] = nullptr;
    } else {
      // The action may add or replace others: keep it alive through its own call.
      const std::shared_ptr<AIAction> running = head;
      running->Update(dt);
    }
  }
  for (auto& slot : addActions) {
    if (!slot) continue;
    if (slot->Finished()) {
      slot = nullptr;
      continue;
    }
    const std::shared_ptr<AIAction> running = slot;
    running->Update(dt);
  }
}

}  // namespace game
