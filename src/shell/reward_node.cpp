/*
 * Passes the host's report of a finished video on to the reward event of the live bridge, and
 * creates the object that receives it. Without a live bridge the report is dropped with a warning;
 * it is not kept for later.
 */
#include "shell/reward_node.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "shell/constant.h"
#include "shell/shell_settings.h"

namespace game {

void RewardNode::Start() { engine::DontDestroyOnLoad(gameObject()); }

void RewardNode::RewardSuccess() {
  engine::Log::Info("RewardSuccess");
  Constant* bridge = Constant::Live();
  if (!bridge) {
    engine::Log::Warning("RewardSuccess: no live bridge to pay out");
    return;
  }
  bridge->rewardEvent->Invoke();
}

RewardNode* RewardNode::Ensure() {
  // The search includes inactive objects, so a switched-off receiver is reused and not doubled.
  if (RewardNode* existing = engine::FindObjectOfType<RewardNode>(true)) return existing;
  const std::string& name = ShellSettings::Get().rewardNodeObject;
  if (name.empty()) engine::Log::Error("RewardNode: no object name in the shell settings; the host cannot reach it");
  engine::GameObject* go = engine::GameObject::Create(name);
  engine::DontDestroyOnLoad(go);
  return go->AddComponent<RewardNode>();
}

}  // namespace game
