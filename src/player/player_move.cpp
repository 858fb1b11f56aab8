/*
 * Runs the character's walk and kick as a small state machine held in two fields: move is what is
 * happening now, waitMove is the direction still asked for. Start connects the touch buttons to
 * handlers that switch state, animation and sound. Update then carries the state forward, shifting
 * the position, timing the kick or restarting a waiting walk. Other components learn of changes
 * through Send, which calls them by method name.
 */
#include "player/player_move.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

// One resolver serves every PlayerMove, returned by reference so that other code can assign it. It
// starts empty, which Update tests for before calling it.
PlayerMove::StrikeResolver& PlayerMove::strikeResolver() {
  static StrikeResolver resolver;
  return resolver;
}

void PlayerMove::DeclareMethods(engine::MethodTable& m) {
  m.Add("MoveLeft", &PlayerMove::MoveLeft);
  m.Add("MoveRight", &PlayerMove::MoveRight);
  m.Add("MoveStop", &PlayerMove::MoveStop);
  m.Add("PlayStrikeLeg", &PlayerMove::PlayStrikeLeg);
  // BlockStrikeLeg schedules this one by its string name, so the spelling here and there must stay
  // the same.
  m.Add("UnlockStrikeLeg", &PlayerMove::UnlockStrikeLeg);
  m.Add("Step", &PlayerMove::Step);
}

void PlayerMove::Awake() {
  if (!sound) sound = GetComponent<engine::AudioSource>();
  if (!animator) animator = GetComponent<engine::Animator>();
}

void PlayerMove::Start() {
  TouchButtonPointer* right = buttonMoveRight.Get();
  TouchButtonPointer* left = buttonMoveLeft.Get();
  // The walk buttons are wired only as a pair: with either one missing, neither is connected.
  if (right && left) {
    left->pointerDown.baseEvent.Add(this, &PlayerMove::MoveLeft);
    right->pointerDown.baseEvent.Add(this, &PlayerMove::MoveRight);
    left->pointerUp.baseEvent.Add(this, &PlayerMove::MoveStop);
    right->pointerUp.baseEvent.Add(this, &PlayerMove::MoveStop);
  }
  if (TouchButtonPointer* kick = buttonStrikeLeg.Get())
    kick->pointerDown.baseEvent.Add(this, &PlayerMove::PlayStrikeLeg);
}

void PlayerMove::Send(const char* message) {
  engine::GameObject* go = gameObject();
  if (!go) return;
  for (auto& c : go->components())
    if (c.get() != this && !c->IsDestroyed() && c->Methods().Find(message) >= 0) c->CallMethod(message);
}

// An empty state name leaves the current animation alone, so a state may be left unset.
void PlayerMove::PlayState(const std::string& state) {
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->Play(state, 0, 0.0f);
}

void PlayerMove::CrossFade(const std::string& state) {
  if (engine::Animator* a = animator.Get(); a && !state.empty()) a->CrossFadeInFixedTime(state, 0.1f);
}

void PlayerMove::Step(int foot) {
  engine::AudioClip* clip = foot == 2 ? soundStep2.Get() : soundStep1.Get();
  if (engine::AudioSource* s = sound.Get(); s && clip) s->PlayOneShot(clip, 0.5f);
}

void PlayerMove::MoveLeft() { StartMove(Move::LEFT); }
void PlayerMove::MoveRight() { StartMove(Move::RIGHT); }

void PlayerMove::StartMove(Move direction) {
  // Recorded before the checks, so a press during a kick is not lost: Update finds it once move is
  // NONE again and starts the walk then.
  waitMove = direction;
  if (!isActiveAndEnabled() || move != Move::NONE) return;
  move = direction;
  const bool right = direction == Move::RIGHT;
  float speed = speedAimMode;
  if (modeMove == MoveModePlayer::AIM) {
    PlayState(right ? stateMove : stateMoveBack);
  } else {
    PlayState(stateMoveFree);
    engine::Vector3 s = transform()->localScale();
    // The sign of the x scale sets the facing. Taking the absolute value first keeps a repeated
    // start from flipping it back: -1.5 becomes 1.5 going right and stays -1.5 going left.
    s.x = right ? std::fabs(s.x) : -std::fabs(s.x);
    transform()->SetLocalScale(s);
    speed = speedFreeMode;
  }
  currentSpeed = right ? speed : -speed;
  Send("OnStartMove");
}

void PlayerMove::MoveStop() {
  waitMove = Move::NONE;
  // A kick is not cut short here; during STRIKE only the waiting direction is dropped.
  if (move == Move::LEFT || move == Move::RIGHT) {
    move = Move::NONE;
    PlayState(stateStand);
  }
}

void PlayerMove::PlayStrikeLeg() {
  if (move == Move::STRIKE || !isActiveAndEnabled()) return;
  const Move held = waitMove;
  MoveStop();
  // The stop above is the kick's own; a direction still held comes back when the kick ends.
  waitMove = held;
  Send("OnBeginStrikeLeg");
  PlayState("StrikeLeg");
  move = Move::STRIKE;
  updateHitStrike = true;
  timeMarkSprite = engine::Time::time();
  if (engine::AudioSource* s = sound.Get())
    if (engine::AudioClip* clip = soundLeg.Get()) s->PlayOneShot(clip);
  playSoundHit = true;
}

void PlayerMove::OnHitStrikeZombie() {
  if (!playSoundHit) return;
  playSoundHit = false;
  if (engine::AudioSource* s = sound.Get())
    if (engine::AudioClip* clip = soundHitLeg.Get()) s->PlayOneShot(clip);
}

void PlayerMove::BlockStrikeLeg(float frames, int speedAnimation) {
  TouchButtonPointer* kick = buttonStrikeLeg.Get();
  if (!kick || !kick->gameObject()->activeSelf() || speedAnimation <= 0) return;
  kick->gameObject()->SetActive(false);
  // The delay is half of frames divided by the speed, cut to whole milliseconds: 20 frames at
  // speed 30 give 0.333 seconds. The check above rules out a division by zero.
  Invoke("UnlockStrikeLeg", std::floor(frames * 0.5f / static_cast<float>(speedAnimation) * 1000) / 1000);
  unlockButtonLeg = true;
}

void PlayerMove::UnlockStrikeLeg() {
  TouchButtonPointer* kick = buttonStrikeLeg.Get();
  if (!kick || !unlockButtonLeg) return;
  kick->gameObject()->SetActive(true);
  unlockButtonLeg = false;
  // After an early unlock the timer must go too, or it could reopen the button too soon during a
  // later block.
  CancelInvoke("UnlockStrikeLeg");
}

void PlayerMove::Update() {
  if (move == Move::LEFT || move == Move::RIGHT) {
    // Rounds down to whole thousandths, towards minus infinity: at speed 4 and a 0.0167 second
    // frame, a step right is 0.066 and a step left -0.067.
    const float step = std::floor(currentSpeed * engine::Time::deltaTime() * 1000) * 0.001f;
    engine::Transform* t = transform();
    const engine::Vector2 axis = t->right();
    engine::Vector3 p = t->position();
    p.x += axis.x * step;
    p.y += axis.y * step;
    if (p.x < leftWall)
      p.x = leftWall;
    else if (p.x > rightWall)
      p.x = rightWall;
    t->SetPosition(p);
  } else if (move == Move::STRIKE) {
    timeDist = static_cast<float>(engine::Time::time() - timeMarkSprite);
    // With timeStrike at 0.35, hits are tested from 0.15 to 0.35 seconds into the kick, on each
    // update until the resolver reports its two hits used up. The kick itself lasts until 0.65
    // seconds.
    if (timeDist >= 0.15f && timeDist <= timeStrike && updateHitStrike) {
      const StrikeResolver& resolve = strikeResolver();
      if (resolve && resolve(*transform(), 2, [this] { OnHitStrikeZombie(); })) {
        updateHitStrike = false;
        return;
      }
    }
    if (timeDist >= 0.65f) {
      move = Move::NONE;
      Send("OnStrikeLegComplete");
    }
  } else if (waitMove == Move::RIGHT) {
    MoveRight();
  } else if (waitMove == Move::LEFT) {
    MoveLeft();
  }
}

void PlayerMove::OnDisable() {
  CancelInvoke();
  // Also clears waitMove, so a direction held at this moment does not restart the walk on
  // enabling.
  MoveStop();
}

}  // namespace game
