// AnimationAreaDamage: how a zombie reacts when one of its named damage areas activates: which
// animator state to play, or which leg injury to switch to. The zombie implements
// IAnimationAreaZombie; the record only chooses the call.
#pragma once

#include <string>

namespace game {

// The zombie's side of an area animation: the calls AnimationAreaDamage dispatches to.
class IAnimationAreaZombie {
 public:
  virtual ~IAnimationAreaZombie() = default;
  virtual void AnimatorPlay(const std::string& state) = 0;
  virtual void AnimatorPlayInMove(const std::string& state) = 0;
  virtual void AnimatorPlayStand(const std::string& state) = 0;
  virtual void SwitchBreakLeg(const std::string& state) = 0;
  virtual void SwitchMoveBreakLeg() = 0;
  virtual void SwitchMoveLame() = 0;
};

struct AnimationAreaDamage {
  enum class MethodToPlay {
    AnimatorPlay = 0,
    AnimatorPlayInMove = 1,
    AnimatorPlayStand = 2,
    SwitchBreakLeg = 3,
    SwitchMoveBreakLeg = 4,
    SwitchMoveLame = 5,
  };

  std::string state;  // an animator state name, also the area name or event it answers to
  MethodToPlay method = MethodToPlay::AnimatorPlay;

  // Makes the call `method` names on the zombie; an unknown method value (or no zombie) does nothing.
  void PlayState(IAnimationAreaZombie* zombie) const;
};

}  // namespace game
