// SceneNumberManager: a number that outlives scene loads (the first one survives as `Instance`, with
// SceneNum 1; later ones remove themselves). UIEnable: a panel that, whenever it is shown, reports
// state 3 to the host and refreshes the reward flag.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class SceneNumberManager : public engine::Component {
  ENGINE_COMPONENT(SceneNumberManager)
 public:
  static inline engine::Ref<SceneNumberManager> Instance;
  int SceneNum = 1;

  void Awake() override;
  void SceneNumberChange(int Num) { SceneNum = Num; }

  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("SceneNumberChange", &SceneNumberManager::SceneNumberChange);
  }
  static void ResetStatics() { Instance = nullptr; }
};

class UIEnable : public engine::Component {
  ENGINE_COMPONENT(UIEnable)
 public:
  void OnEnable() override;
};

}  // namespace game
