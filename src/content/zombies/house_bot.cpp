/*
 * Plays the house by injecting key events: each frame it picks one goal area, walks towards it,
 * and presses the use key once inside. Update first releases an earlier press, then chooses the
 * goal by scene kind and ends in Walk or Press. Walk holds a direction until a different one is
 * asked for, while a key from Press is let go by a later Update, timed by frame_.
 */
#include "content/zombies/house_bot.h"

#include "content/zombies/fight_components.h"
#include "content/zombies/menu_bot.h"

#include <cmath>
#include <limits>
#include <string>

#include "encounters/door.h"
#include "encounters/interaction_area.h"
#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "run/result_clearing_room.h"

namespace game::content {

namespace {
engine::InputModule* Input() { return engine::Engine::Current()->FindModule<engine::InputModule>(); }
}  // namespace

// Zero means no key. Events are sent only on a change, and the old key goes up before the new one
// goes down, so A and D are not held together.
void HouseBot::Walk(int key) {
  engine::InputModule* input = Input();
  if (!input || key == walkKey_) return;
  if (walkKey_) input->InjectKey(static_cast<engine::KeyCode>(walkKey_), false);
  if (key) input->InjectKey(static_cast<engine::KeyCode>(key), true);
  walkKey_ = key;
}

void HouseBot::Press(int key) {
  if (engine::InputModule* input = Input()) input->InjectKey(static_cast<engine::KeyCode>(key), true);
  releaseKey_ = key;
  lastUse_ = frame_;
}

void HouseBot::Update() {
  ++frame_;
  // The key stays down across one full Update: pressed in frame 100, it is still held in 101 and
  // released in 102.
  if (releaseKey_ && frame_ > lastUse_ + 1) {
    if (engine::InputModule* input = Input()) input->InjectKey(static_cast<engine::KeyCode>(releaseKey_), false);
    releaseKey_ = 0;
  }
  const engine::Transform* me = player.Get();
  if (!me) return;
  // The area to reach: in a room its open exit, in a corridor the first usable door, else the passage.
  const InteractionArea* goal = nullptr;
  if (room) {
    // The mode's bot may send the player in to lose this life: then nobody fights here.
    FightBot* fight = GetComponent<FightBot>();
    // Without a planner the fight bot stays on. Testing its enabled flag first means the switch
    // and its log line happen once.
    const engine::GameObject* planner = engine::GameObject::FindWithTag(MenuBot::kTag);
    const MenuBot* plan = planner ? planner->GetComponent<MenuBot>() : nullptr;
    if (fight && fight->enabled() && plan && !plan->fightRooms) {
      fight->set_enabled(false);
      engine::Log::Info("House bot: no fight in " + engine::SceneManager::GetActiveSceneName());
    }
    if (ManagerZombies::aliveSceneTotal > 0) return;  // the fight bot is at work
    const ResultClearingRoom* exit = engine::FindObjectOfType<ResultClearingRoom>();
    if (!exit || !exit->cleared()) return;
    if (!clearLogged_) {
      clearLogged_ = true;
      engine::Log::Info("House bot: " + engine::SceneManager::GetActiveSceneName() + " is clear");
    }
    goal = exit->GetComponent<InteractionArea>();
  } else {
    // Picks the leftmost usable door: if the one at -5.5 has its area disabled, the one at -2 is
    // next. Doors without an area, such as the entrance, drop out here.
    float best = std::numeric_limits<float>::max();
    for (const Door* d : engine::FindObjectsOfType<Door>()) {
      const InteractionArea* a = d->GetComponent<InteractionArea>();
      if (!a || !a->enabled() || a->radius <= 0 || d->objectName() == "Passage") continue;
      const float x = d->transform()->position().x;
      if (x < best) {
        best = x;
        goal = a;
      }
    }
    if (!goal)
      if (engine::GameObject* passage = engine::GameObject::Find("Passage"))
        goal = passage->GetComponent<InteractionArea>();
  }
  if (!goal) return;
  if (goal->inside()) {
    Walk(0);
    // At least 31 frames pass between uses; lastUse_ starts at -100, so the first use need not
    // wait.
    if (frame_ - lastUse_ > 30) {
      engine::Log::Info("House bot: use " + goal->objectName() + " in " + engine::SceneManager::GetActiveSceneName());
      Press(static_cast<int>(engine::KeyCode::E));
    }
    return;
  }
  const float dx = goal->transform()->position().x - me->position().x;
  // Within 0.3 units the bot stands still instead of swinging across the goal; a dx of -1.5 holds
  // A.
  Walk(std::fabs(dx) < 0.3f ? 0 : static_cast<int>(dx > 0 ? engine::KeyCode::D : engine::KeyCode::A));
}

}  // namespace game::content
