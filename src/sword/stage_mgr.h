// StageMgr: the sword mode's course. Sections 30 units long stand side by side from x = 0; the
// first `activeStage` of them are open and the dragon's room stands right after the last open
// one. Finishing a stage opens one more section and moves the room on. The latest manager to
// wake is the Instance.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "sword/check_point_item.h"

namespace game {

class StageMgr : public engine::Component {
  ENGINE_COMPONENT(StageMgr)
 public:
  static constexpr float kSectionLength = 30;
  static inline engine::Ref<StageMgr> Instance;

  std::vector<engine::Ref<engine::Transform>> stages;
  engine::Ref<engine::Transform> DragonRoom;
  std::vector<engine::Ref<CheckPointItem>> checkPoints;
  int activeStage = 0;
  bool stage_Completed = false;

  bool isLastStage() const { return activeStage == static_cast<int>(stages.size()); }

  void Awake() override { Instance = this; }
  void Start() override;

  void Reset(bool newGame = false);
  // Opens the first n sections (clamped to 1..the number of sections).
  void Set_Stage(int stageNum);
  void Next_Stage();
  // The transfer reward: on to the next live checkpoint, or above the dragon.
  void Next_CheckPoint();
  int Get_CheckPointIndex(const CheckPointItem* item) const;

  static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
