// RewardNode: the object the host application reports a finished rewarded video to, by object and
// method name ("RewardSuccess"). It lives on a persistent object (kept across scene loads from its
// first start) whose name comes from ShellSettings.
#pragma once

#include "platform/core/component.h"

namespace game {

class RewardNode : public engine::Component {
  ENGINE_COMPONENT(RewardNode)
 public:
  void Start() override;
  // The host's report: the live bridge's reward event fires.
  void RewardSuccess();

  // The persistent receiver, made once per engine under the settings' object name.
  static RewardNode* Ensure();

  static void DeclareMethods(engine::MethodTable& m) { m.Add("RewardSuccess", &RewardNode::RewardSuccess); }
};

}  // namespace game
