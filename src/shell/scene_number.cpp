/*
 * Keeps a single surviving number holder across scene loads, and reports to the host when a panel
 * is enabled. The two components do not depend on each other.
 */
#include "shell/scene_number.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/constant.h"

namespace game {

void SceneNumberManager::Awake() {
  // Comparing with `this` keeps the surviving holder from destroying itself if it wakes again.
  if (SceneNumberManager* live = Instance.Get(); live && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  SceneNum = 1;
  engine::DontDestroyOnLoad(gameObject());
}

void UIEnable::OnEnable() {
  Constant::ChangeState(3);
  Constant::GetReward();
}

}  // namespace game
