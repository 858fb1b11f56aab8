// AnimationImageUI: the flip-book player for a UI image. Same frame-number rule and SetFrame cache
// as AnimatorSprite, but one flat frame list, a float rate, and a 0-based currentFrame. With
// useTimeScale the rate is divided once, at start, by the global time scale of that moment.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"

namespace game {

class AnimationImageUI : public engine::Component {
  ENGINE_COMPONENT(AnimationImageUI)
 public:
  bool playStart = true;
  float speed = 30;
  bool reverse = false;
  bool useTimeScale = false;
  bool loop = true;
  std::vector<engine::Ref<engine::Sprite>> frames;
  engine::Ref<engine::Image> image;
  bool isPlaying = false;
  float curFrame = 0;
  int preSetFrame = 0;

  // 0-based here, unlike AnimatorSprite.
  int currentFrame() const { return preSetFrame; }
  int totalFrames() const { return static_cast<int>(frames.size()); }

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }
  void GotoAndStop(int aFrame);
  void GotoAndPlay(int aFrame);
  void PlayRandomFrame();
  void StopRandomFrame();
  void NextFrame(bool aUseSpeed = false);
  void PrevFrame(bool aUseSpeed = false);
  // Draws one frame; an index outside the frame list is rejected.
  void SetFrame(int index);

  void Start() override;
  void Update() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  float Step(bool aUseSpeed) const;
  int RandomFrameNumber() const;
};

}  // namespace game
