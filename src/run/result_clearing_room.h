// ResultClearingRoom: a room of the house. At wake-up it keeps one of the room's alternative
// spawner groups (the next one on each visit, kept in the save store) and removes the others;
// while zombies are left the room's exit is closed and the player stands to aim; once they are
// dealt with the exit's reach grows back and the player may walk freely. Leaving a cleared room
// books it into the run; dying in it costs a life and clears the corridor's locks.
#pragma once

#include <string>
#include <vector>

#include "encounters/interaction_area.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ResultClearingRoom : public engine::Component, public IInteractionArea {
  ENGINE_COMPONENT(ResultClearingRoom)
 public:
  static constexpr const char* kSelectedKey = "selectedManagerRoom";
  std::string sceneStart, sceneGameOver;  // after a death: lives left / none left
  std::string testManager;                // the chosen group's name
  std::vector<engine::Ref<engine::GameObject>> roomAreas;
  float pause = 4;

  bool cleared() const { return cleared_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool paused) override;

  void OnDeathPlayer();
  void LoadSceneGameOver();
  static void DeclareMethods(engine::MethodTable& m);

 private:
  void SetActiveAreas(bool value);
  engine::Ref<InteractionArea> area_;
  float startRadius_ = 0, markTime_ = 0;
  int idCurrent_ = 0, money_ = 0;
  bool playerIsDead_ = false, open_ = false, cleared_ = false;
};

// The passage to the next corridor: the run's corridor number rises and the house forgets its
// locks and its remembered decoration. A door on the same object loads the next corridor.
class ResultNextCorridor : public engine::Component, public IInteractionArea {
  ENGINE_COMPONENT(ResultNextCorridor)
 public:
  void OnActivationArea() override;
};

}  // namespace game
