/*
 * Mirrors a driver's sequence name and drawn index onto this object's renderer after the frame's
 * updates.
 */
#include "animation/animator_synch.h"

#include "platform/core/game_object.h"

namespace game {

void AnimatorSynch::Start() { render = GetComponent<engine::SpriteRenderer>(); }

void AnimatorSynch::LateUpdate() {
  AnimatorSprite* driver = animator.Get();
  if (!driver) return;
  // Searched only when the names differ; with no match the old sequence stays and is still shown
  // at the driver's index.
  if (currentAnimation.name != driver->currentAnimation.name) {
    for (const AnimationSprite& a : animations) {
      if (a.name != driver->currentAnimation.name) continue;
      currentAnimation = a;
      break;
    }
  }
  engine::SpriteRenderer* r = render.Get();
  if (!r || !currentAnimation.frames) return;
  const int index = driver->preSetFrame;
  if (index < 0 || index >= currentAnimation.count()) return;
  r->set_sprite(currentAnimation.At(index));
}

}  // namespace game
