// AnimatorSprite: the flip-book animator. It swaps the sprite of its object's SpriteRenderer
// through named frame sequences at `speed` frames per second (times `timeScale`), forwards or in
// reverse, looping or stopping at the end. Blood, muzzle flashes, rockets, weapons and the barricade
// are drawn with it.
//
// Frame numbers given to GotoAndStop/GotoAndPlay are 1-based; SetFrame takes a 0-based index and
// only redraws when the index differs from the last one drawn (preSetFrame, which starts at 0, so
// the sprite set in the scene stays until the index first changes). Every call that needs the
// current frame array is a no-op when there is none.
#pragma once

#include <string>
#include <vector>

#include "animation/animation_sprite.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class AnimatorSprite : public engine::Component {
  ENGINE_COMPONENT(AnimatorSprite)
 public:
  // Settings, in the order scenes set them.
  std::string initialAnimation;
  bool playStart = true;
  std::vector<AnimationSprite> animations;
  float timeScale = 1;
  int speed = 30;
  bool reverse = false;
  bool loop = true;
  // Run-time state.
  AnimationSprite currentAnimation;
  float _currentFrame = 0;
  bool _playing = false;
  engine::Ref<engine::SpriteRenderer> _render;
  AnimationSprite tempAnimation;
  int preSetFrame = 0;

  // The 1-based number of the frame on screen.
  int currentFrame() const { return preSetFrame + 1; }
  bool isPlaying() const { return _playing; }
  int totalFrames() const { return currentAnimation.count(); }
  // The renderer of the same object, looked up on first use and kept.
  engine::SpriteRenderer* render();

  void SwitchAnimation(const std::string& name, bool saveFrame);
  void SwitchAnimation(const std::string& name) { SwitchAnimation(name, false); }
  void SwitchRandomAnimation();
  void SwitchNextAnimation();
  AnimationSprite GetAnimationSprite(const std::string& name) const;
  int GetTotalFrames(const std::string& name);

  void Play();
  void Play(const std::string& nameAnimation);
  void Stop();
  void GotoAndStop(int aFrame);
  void GotoAndPlay(int aFrame);
  // Shows the sprite in whichever sequence holds it; a later sequence holding it too wins.
  void GotoAndPlay(engine::Sprite* sprite);
  void PlayRandomFrame() { PlayRandomFrame(0, totalFrames()); }
  void PlayRandomFrame(int frames) { PlayRandomFrame(0, frames); }
  void PlayRandomFrame(int start, int frames);
  void StopRandomFrame() { StopRandomFrame(0, totalFrames()); }
  void StopRandomFrame(int frames) { StopRandomFrame(0, frames); }
  void StopRandomFrame(int start, int frames);

  // The time-based steps of the per-frame update (the flag is not consulted).
  void NextFrame(bool useSpeed);
  void PrevFrame(bool useSpeed);
  // Steps of exactly one frame.
  void NextFrame();
  void PrevFrame();

  // Draws one frame; an index outside the current frame array is rejected.
  virtual void SetFrame(int index);

  void Awake() override;
  void Update() override;

  static void DeclareMethods(engine::MethodTable& m);

 protected:
  bool hasFrames() const { return currentAnimation.frames != nullptr; }

 private:
  void StepForward(float step);
  void StepBackward(float step, int stoppedIndex);
  int RandomFrameNumber(int start, int frames) const;
};

}  // namespace game
