/*
 * Turns a record's method value into calls on the zombie, handing over the state name where the
 * call takes one.
 */
#include "damage/animation_area_damage.h"

namespace game {

void AnimationAreaDamage::PlayState(IAnimationAreaZombie* zombie) const {
  if (!zombie) return;
  switch (method) {
    case MethodToPlay::AnimatorPlay:
      zombie->AnimatorPlay(state);
      break;
    case MethodToPlay::AnimatorPlayInMove:
      zombie->AnimatorPlayInMove(state);
      break;
    case MethodToPlay::AnimatorPlayStand:
      zombie->AnimatorPlayStand(state);
      break;
    case MethodToPlay::SwitchBreakLeg:
      zombie->SwitchBreakLeg(state);
      break;
    // The only case that makes two calls: the leg switch runs before the stand state is played.
    case MethodToPlay::SwitchMoveBreakLeg:
      zombie->SwitchMoveBreakLeg();
      zombie->AnimatorPlayStand(state);
      break;
    case MethodToPlay::SwitchMoveLame:
      zombie->SwitchMoveLame();
      break;
  }
}

}  // namespace game
