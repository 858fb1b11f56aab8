#include "animation/animator_sprite_events.h"

namespace game {

void AnimatorSpriteEvents::SetFrame(int index) {
  AnimatorSprite::SetFrame(index);
  // Without a frame at this index there is nothing to compare the records with.
  engine::Sprite* shown = currentAnimation.At(index);
  if (!shown) return;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].frame.Get() != shown) continue;
    engine::SceneEvent<> show = events[i].show;  // the callbacks may change the list
    show.Invoke();
    return;
  }
}

}  // namespace game
