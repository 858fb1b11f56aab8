/*
 * Plays a flat list of sprites on a UI image from the per-frame update. curFrame is the fractional
 * play position and preSetFrame the index last drawn; steps and jumps move the first and reach the
 * image through SetFrame. Start resets the position and the play state, so a jump made before it
 * loses both.
 */
#include "animation/animation_image_ui.h"

#include <cmath>

#include "animation/animation_sprite.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {

void AnimationImageUI::Start() {
  image = GetComponent<engine::Image>();
  curFrame = 0;
  isPlaying = playStart;
  float scale = engine::Time::timeScale();
  // Speed 30 at scale 0.5 becomes 60. A scale of 0 is skipped, as dividing by it gives no usable
  // rate.
  if (useTimeScale && scale != 0) speed /= scale;
}

void AnimationImageUI::Update() {
  if (!isPlaying) return;
  if (reverse) {
    PrevFrame(true);
    if (loop && curFrame <= 0) curFrame = static_cast<float>(totalFrames());
  } else {
    NextFrame(true);
    // Wrapping right after the step keeps a looping run out of NextFrame's stopping branch; an
    // empty list still ends there.
    if (loop && curFrame >= static_cast<float>(totalFrames())) curFrame = 0;
  }
}

float AnimationImageUI::Step(bool aUseSpeed) const { return aUseSpeed ? speed * engine::Time::deltaTime() : 1.0f; }

void AnimationImageUI::NextFrame(bool aUseSpeed) {
  if (curFrame < static_cast<float>(totalFrames())) {
    SetFrame(static_cast<int>(std::floor(curFrame)));
    curFrame += Step(aUseSpeed);
  } else {
    isPlaying = false;
    SetFrame(totalFrames() - 1);
  }
}

void AnimationImageUI::PrevFrame(bool aUseSpeed) {
  if (curFrame > 0) {
    // Steps before drawing: with 4 frames, position 4 and a step of 0.5 give 3.5, which draws
    // index 3.
    curFrame = std::max(curFrame - Step(aUseSpeed), 0.0f);
    SetFrame(static_cast<int>(std::floor(curFrame)));
  } else {
    isPlaying = false;
    SetFrame(0);
  }
}

void AnimationImageUI::GotoAndStop(int aFrame) {
  int index = frame_rules::IndexOfFrameNumber(aFrame, !frames.empty(), totalFrames());
  SetFrame(index);
  curFrame = static_cast<float>(index);
  isPlaying = false;
}

void AnimationImageUI::GotoAndPlay(int aFrame) {
  int index = frame_rules::IndexOfFrameNumber(aFrame, !frames.empty(), totalFrames());
  SetFrame(index);
  curFrame = static_cast<float>(index);
  isPlaying = true;
}

int AnimationImageUI::RandomFrameNumber() const {
  // A draw of 0.3 over 4 frames gives ceil(1.2) = 2, index 1; a result of 0 also lands on index 0.
  return static_cast<int>(std::ceil(engine::Random::Value() * static_cast<float>(totalFrames())));
}

void AnimationImageUI::PlayRandomFrame() { GotoAndPlay(RandomFrameNumber()); }

void AnimationImageUI::StopRandomFrame() { GotoAndStop(RandomFrameNumber()); }

void AnimationImageUI::SetFrame(int index) {
  // A reverse loop that restarts at totalFrames would otherwise ask for one past the end.
  if (index < 0 || index >= totalFrames() || index == preSetFrame) return;
  if (engine::Image* img = image.Get()) img->sprite = frames[static_cast<size_t>(index)];
  // Remembered even without an image, so the same index is not tried again.
  preSetFrame = index;
}

void AnimationImageUI::DeclareMethods(engine::MethodTable& m) {
  m.Add("Play", &AnimationImageUI::Play);
  m.Add("Stop", &AnimationImageUI::Stop);
  m.Add("GotoAndStop", &AnimationImageUI::GotoAndStop);
  m.Add("GotoAndPlay", &AnimationImageUI::GotoAndPlay);
  m.Add("PlayRandomFrame", &AnimationImageUI::PlayRandomFrame);
  m.Add("StopRandomFrame", &AnimationImageUI::StopRandomFrame);
}

}  // namespace game
