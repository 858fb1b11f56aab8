// AnimationModule: the engine subsystem that advances every enabled Animator once a frame, on
// scaled time, after the delayed calls and routines and before LateUpdate. Animators register
// themselves while enabled.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/ref.h"

namespace engine {

class Animator;
class GameObject;

class AnimationModule : public Module {
 public:
  void Register(Animator& a);
  void Unregister(Animator& a);
  void OnAnimate(float dt) override;

  // Decides whether an animator that does not animate off screen is seen. By default an object is
  // seen when an enabled sprite renderer of its tree overlaps what an enabled camera shows.
  using VisibilityTest = std::function<bool(const GameObject&)>;
  void SetVisibilityTest(VisibilityTest test) { visible_ = std::move(test); }
  static bool SeenByACamera(const GameObject& go);

 private:
  std::vector<Ref<Animator>> animators_;
  VisibilityTest visible_;
  bool iterating_ = false;
};

}  // namespace engine
