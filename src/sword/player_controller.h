// PlayerController: the sword-mode player as the game drives it: the character, its sword and the
// held controls. While control is on, every frame turns the controls into a walk and a motor
// speed. It also places the player: parked at the start for the menu, brought to life for a game,
// and sent back to a checkpoint behind a screen transition. A second controller destroys itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "sword/check_point_item.h"
#include "sword/control_ui.h"
#include "sword/player_actor.h"
#include "sword/sword.h"

namespace game {

class PlayerController : public engine::Component {
  ENGINE_COMPONENT(PlayerController)
 public:
  static inline engine::Ref<PlayerController> Instance;

  engine::Ref<PlayerActor> player;
  engine::Ref<Sword> sword;
  engine::Ref<ControlUI> control;
  bool _useControl = false;
  float move_Speed = 10;
  float sword_Torque = 500;
  engine::Ref<CheckPointItem> checkPoint_Start;
  engine::Ref<CheckPointItem> checkPoint_Curr;

  bool useControl() const { return _useControl; }
  // Also shows or hides the on-screen pad; turning control off lets go of every control.
  void set_useControl(bool on);

  void Awake() override;
  void Start() override;
  void Update() override;

  void UpdateControls();
  void ResetPlayer(bool newGame = false);
  void RespawnPlayer();
  void ReturnToCheckPoint();
  void GoToCheckPoint(engine::Vector3 pos);
  void SetCheckPoint(CheckPointItem* item);

  // Where a game starts: the start checkpoint, else where the character stands.
  engine::Vector3 StartPosition() const;

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { Instance = nullptr; }

 private:
  void MoveBehindTransition(engine::Vector3 pos);
};

}  // namespace game
