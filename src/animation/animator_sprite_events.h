// AnimatorSpriteEvents: a flip-book animator that also fires scene-bound events on chosen frames.
// Every SetFrame call (so every update while playing, also when nothing was redrawn) looks for the
// first record whose frame is the sprite at the drawn index and invokes its event: a frame's event
// fires on every update while that frame is on screen.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "platform/core/scene_event.h"

namespace game {

struct EventFrame {
  engine::Ref<engine::Sprite> frame;
  engine::SceneEvent<> show;
};

class AnimatorSpriteEvents : public AnimatorSprite {
  ENGINE_COMPONENT(AnimatorSpriteEvents)
 public:
  std::vector<EventFrame> events;

  void SetFrame(int index) override;
  static void DeclareMethods(engine::MethodTable& m) { AnimatorSprite::DeclareMethods(m); }
};

}  // namespace game
