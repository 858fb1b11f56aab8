/*
 * Moves a fractional position, _currentFrame, through the current sequence and draws its whole
 * part through SetFrame. Update feeds it time-based steps while _playing is set; jumps and
 * sequence switches set the position and the flags directly. Switching copies the chosen sequence
 * into currentAnimation, but the copy shares its frame array with the list. SetFrame takes its
 * sprite from currentAnimation, so the sequence has to be in place before an index is drawn.
 */
#include "animation/animator_sprite.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

using frame_rules::IndexOfFrameNumber;

engine::SpriteRenderer* AnimatorSprite::render() {
  if (!_render) _render = GetComponent<engine::SpriteRenderer>();
  return _render.Get();
}

void AnimatorSprite::Awake() {
  render();
  _currentFrame = 0;
  // Set before the switch, which reads _playing to choose between playing on and stopping.
  _playing = playStart;
  if (!initialAnimation.empty()) SwitchAnimation(initialAnimation, false);
}

void AnimatorSprite::Update() {
  if (!_playing) return;
  if (reverse)
    PrevFrame(true);
  else
    NextFrame(true);
}

// ---------------------------------------------------------------- sequences

void AnimatorSprite::SwitchAnimation(const std::string& name, bool saveFrame) {
  // The current name skips the search, but the position is still reset below unless saveFrame is
  // set.
  if (name != currentAnimation.name) {
    bool found = false;
    for (const AnimationSprite& a : animations) {
      if (a.name != name) continue;
      currentAnimation = a;
      initialAnimation = name;
      found = true;
      break;
    }
    // An unknown name leaves the old sequence in place, and the jump below still runs on it.
    if (!found) engine::Log::Warning("AnimatorSprite: Can't find animation \"" + name + "\"\n" + objectName());
  }
  if (!saveFrame) _currentFrame = 0;
  int frameNumber = frame_rules::RoundHalfToEven(_currentFrame);
  if (_playing)
    GotoAndPlay(frameNumber);
  else
    GotoAndStop(frameNumber);
}

void AnimatorSprite::SwitchRandomAnimation() {
  if (animations.empty()) return;  // nothing to draw from
  int i = engine::Random::RangeInt(0, static_cast<int>(animations.size()));
  SwitchAnimation(animations[static_cast<size_t>(i)].name, false);
}

void AnimatorSprite::SwitchNextAnimation() {
  for (size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].name != currentAnimation.name) continue;
    // The remainder wraps from the last to the first: with 3 sequences, index 2 leads to (2 + 1) %
    // 3 = 0. A current name missing from the list changes nothing.
    SwitchAnimation(animations[(i + 1) % animations.size()].name, false);
    return;
  }
}

AnimationSprite AnimatorSprite::GetAnimationSprite(const std::string& name) const {
  for (const AnimationSprite& a : animations)
    if (a.name == name) return a;
  return {};
}

int AnimatorSprite::GetTotalFrames(const std::string& name) {
  tempAnimation = GetAnimationSprite(name);
  return tempAnimation.count();
}

// ---------------------------------------------------------------- play and jump

void AnimatorSprite::Play() {
  if (!hasFrames()) return;
  playStart = true;
  // A single frame has nothing to step through, so it counts as not playing.
  _playing = totalFrames() > 1;
}

void AnimatorSprite::Play(const std::string& nameAnimation) {
  playStart = true;
  SwitchAnimation(nameAnimation, false);
  // The switch leaves a stopped animator stopped, so the flag is worked out again for the new
  // sequence.
  _playing = hasFrames() && totalFrames() > 1;
}

void AnimatorSprite::Stop() {
  playStart = false;
  _playing = false;
}

void AnimatorSprite::GotoAndStop(int aFrame) {
  // Number 3 of 5 frames gives index 2. Without a frame array, numbers from 2 up give -1, which
  // SetFrame rejects.
  int index = IndexOfFrameNumber(aFrame, hasFrames(), totalFrames());
  SetFrame(index);
  _currentFrame = static_cast<float>(index);
  playStart = false;
  _playing = false;
}

void AnimatorSprite::GotoAndPlay(int aFrame) {
  if (!hasFrames()) return;
  int index = IndexOfFrameNumber(aFrame, true, totalFrames());
  SetFrame(index);
  _currentFrame = static_cast<float>(index);
  playStart = true;
  _playing = totalFrames() > 1;
}

void AnimatorSprite::GotoAndPlay(engine::Sprite* sprite) {
  bool found = false;
  if (sprite) {
    for (const AnimationSprite& a : animations) {
      for (int j = 0; j < a.count(); ++j) {
        if (a.At(j) != sprite) continue;
        _currentFrame = static_cast<float>(j);
        currentAnimation = a;
        initialAnimation = a.name;
        SetFrame(j);
        playStart = true;
        _playing = a.count() > 1;
        found = true;
        break;  // on to the next sequence: a later one wins
      }
    }
  }
  if (!found) engine::Log::Warning("Анимация не найдена, со спрайтом: " + (sprite ? sprite->name() : std::string()));
}

int AnimatorSprite::RandomFrameNumber(int start, int frames) const {
  float r = engine::Random::Value();
  // With start 2 and 3 frames, a draw of 0.5 gives ceil(1.5) = 2 and so number 4, index 3.
  float n = std::ceil(r * static_cast<float>(frames));
  return start + static_cast<int>(n);
}

void AnimatorSprite::PlayRandomFrame(int start, int frames) { GotoAndPlay(RandomFrameNumber(start, frames)); }

void AnimatorSprite::StopRandomFrame(int start, int frames) { GotoAndStop(RandomFrameNumber(start, frames)); }

// ---------------------------------------------------------------- steps

void AnimatorSprite::StepForward(float step) {
  const int n = totalFrames();
  // Draws, then advances, at most to n: with 3 frames and steps of 1, three calls draw 0, 1 and 2
  // and leave the position at 3, so the fourth takes a branch below to loop or stop.
  if (_currentFrame < static_cast<float>(n)) {
    SetFrame(static_cast<int>(std::floor(_currentFrame)));
    _currentFrame = std::min(_currentFrame + step, static_cast<float>(n));
  } else if (loop) {
    _currentFrame = 0;
    SetFrame(0);
  } else {
    playStart = false;
    _playing = false;
    SetFrame(hasFrames() ? n - 1 : -1);
  }
}

void AnimatorSprite::StepBackward(float step, int stoppedIndex) {
  const int n = totalFrames();
  // After a forward run the position may equal n; SetFrame rejects that index and the step then
  // moves the position below it.
  if (_currentFrame > 0) {
    SetFrame(static_cast<int>(std::floor(_currentFrame)));
    _currentFrame = std::max(_currentFrame - step, 0.0f);
  } else if (loop) {
    _currentFrame = static_cast<float>(hasFrames() ? n - 1 : -1);
    SetFrame(hasFrames() ? n - 1 : -1);
  } else {
    playStart = false;
    _playing = false;
    SetFrame(stoppedIndex);
  }
}

void AnimatorSprite::NextFrame(bool /*useSpeed*/) {
  // At speed 30, time scale 1 and a delta of 1/60 s the step is 0.5, two updates to a frame.
  StepForward(engine::Time::deltaTime() * static_cast<float>(speed) * timeScale);
}

void AnimatorSprite::PrevFrame(bool /*useSpeed*/) {
  StepBackward(engine::Time::deltaTime() * static_cast<float>(speed) * timeScale, hasFrames() ? totalFrames() - 1 : -1);
}

void AnimatorSprite::NextFrame() { StepForward(1); }

void AnimatorSprite::PrevFrame() { StepBackward(1, 0); }

void AnimatorSprite::SetFrame(int index) {
  if (!hasFrames() || index < 0 || index >= totalFrames() || index == preSetFrame) return;
  if (engine::SpriteRenderer* r = render()) r->set_sprite(currentAnimation.At(index));
  // Recorded even when there is no renderer; AnimatorSynch follows this index.
  preSetFrame = index;
}

void AnimatorSprite::DeclareMethods(engine::MethodTable& m) {
  // The casts pick one overload each; the random calls registered are the ones without arguments,
  // over the whole current sequence.
  m.Add("Play", static_cast<void (AnimatorSprite::*)()>(&AnimatorSprite::Play));
  m.Add("Stop", &AnimatorSprite::Stop);
  m.Add("GotoAndStop", &AnimatorSprite::GotoAndStop);
  m.Add("GotoAndPlay", static_cast<void (AnimatorSprite::*)(int)>(&AnimatorSprite::GotoAndPlay));
  m.Add("SwitchAnimation", static_cast<void (AnimatorSprite::*)(const std::string&)>(&AnimatorSprite::SwitchAnimation));
  m.Add("SwitchNextAnimation", &AnimatorSprite::SwitchNextAnimation);
  m.Add("SwitchRandomAnimation", &AnimatorSprite::SwitchRandomAnimation);
  m.Add("PlayRandomFrame", static_cast<void (AnimatorSprite::*)()>(&AnimatorSprite::PlayRandomFrame));
  m.Add("StopRandomFrame", static_cast<void (AnimatorSprite::*)()>(&AnimatorSprite::StopRandomFrame));
}

}  // namespace game
