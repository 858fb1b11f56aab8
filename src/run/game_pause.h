// GamePause: the pause of a level scene. Pausing stops the game clock (time scale 0) and all audio
// and shows the pause menu; resuming puts both back as they were. A pause asked for in the first
// `timeFreeze` seconds of the level is ignored (a tap meant for the start), and leaving the scene
// always resumes first. It switches itself off once the player on stage is dead.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class GamePause : public engine::Component {
  ENGINE_COMPONENT(GamePause)
 public:
  engine::Ref<engine::Button> resumeButton, exitInMenu;
  float timeFreeze = 2.5f;
  std::string sceneMenu;
  // Shown or hidden in turn with every pause (the pause menu, the level's own buttons).
  std::vector<engine::Ref<engine::GameObject>> switchingActive;

  void Start() override;
  void Update() override;
  void OnDestroy() override { Resume(); }

  void SwitchPause();
  void Resume();
  void LoadSceneMenu();
  bool paused() const { return lastTimeScale_ != 0; }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void Restore();
  void Toggle();
  float lastTimeScale_ = 0;  // 0: not paused
  bool lastStateListener_ = true;
  double markTimeStart_ = 0;
};

}  // namespace game
