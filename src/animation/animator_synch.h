// AnimatorSynch: makes a second renderer follow a driving AnimatorSprite frame for frame. In every
// late update (after all the animators have drawn) it takes its own sequence of the driver's name
// and shows the frame at the driver's last drawn index. Its sequences should match the driver's
// by name and have at least as many frames; a missing frame is skipped, never read.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "platform/core/component.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class AnimatorSynch : public engine::Component {
  ENGINE_COMPONENT(AnimatorSynch)
 public:
  engine::Ref<AnimatorSprite> animator;
  std::vector<AnimationSprite> animations;
  engine::Ref<engine::SpriteRenderer> render;
  AnimationSprite currentAnimation;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
