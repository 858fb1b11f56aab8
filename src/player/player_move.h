// PlayerMove: walks the zombie-mode character left and right between two walls on a millimetre
// grid and performs the kick. Driven by the hold-to-move buttons and the kick button (or by the
// barricade logic). A direction held through a kick resumes walking when the kick ends. It tells
// Player about a walk start and a kick's begin and end through the named messages "OnStartMove",
// "OnBeginStrikeLeg" and "OnStrikeLegComplete" sent to its own object, in that order of events.
#pragma once

#include <functional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "player/touch_button.h"

namespace game {

enum class MoveModePlayer { FREE = 0, AIM = 1 };

class PlayerMove : public engine::Component {
  ENGINE_COMPONENT(PlayerMove)
 public:
  enum class Move { NONE = 0, LEFT = 1, RIGHT = 2, STRIKE = 3 };

  float leftWall = -10, rightWall = 10;
  float speedAimMode = 4, speedFreeMode = 4;
  float timeStrike = 0.35f;
  engine::Ref<TouchButtonPointer> buttonMoveRight, buttonMoveLeft, buttonStrikeLeg;
  std::string stateMove, stateMoveFree, stateMoveBack, stateStand;
  MoveModePlayer modeMove = MoveModePlayer::AIM;
  engine::Ref<engine::AudioClip> soundLeg, soundHitLeg;
  // Footsteps, played by the walk animations' "Step" events (1 and 2).
  engine::Ref<engine::AudioClip> soundStep1, soundStep2;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Animator> animator;
  Move move = Move::NONE;
  Move waitMove = Move::NONE;
  float currentSpeed = 0;
  double timeMarkSprite = 0;
  float timeDist = 0;
  bool unlockButtonLeg = false;
  bool updateHitStrike = false;
  bool playSoundHit = true;

  // The kick's hit test against whatever can be kicked: given the character, the number of hits
  // the kick may land and the callback for each landed one; returns true once all were used.
  // Without one set, the kick lands nothing.
  using StrikeResolver =
      std::function<bool(engine::Transform& character, int hits, const std::function<void()>& onHit)>;
  static StrikeResolver& strikeResolver();

  void MoveLeft();
  void MoveRight();
  void MoveStop();
  void PlayStrikeLeg();
  void BlockStrikeLeg(float frames, int speedAnimation);
  void UnlockStrikeLeg();
  void OnHitStrikeZombie();
  void SwitchMoveMode(MoveModePlayer mode) { modeMove = mode; }
  void CrossFade(const std::string& state);
  void Step(int foot);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void DeclareMethods(engine::MethodTable& m);

 private:
  void StartMove(Move direction);
  void Send(const char* message);
  void PlayState(const std::string& state);
};

}  // namespace game
