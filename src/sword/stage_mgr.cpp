/*
 * Lays out the course from a stage number and answers where the player goes next on it. Set_Stage
 * does the layout and can be repeated, since it works out every open section's place afresh.
 * Start, Reset and Next_Stage feed it DataMgr::GameStage.
 */
#include "sword/stage_mgr.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "sword/data_mgr.h"
#include "sword/dragon.h"
#include "sword/main_ui.h"
#include "sword/player_controller.h"

namespace game {

void StageMgr::Start() { Set_Stage(DataMgr::GameStage); }

void StageMgr::Reset(bool /*newGame*/) {
  Set_Stage(DataMgr::GameStage);
  for (auto& c : checkPoints)
    if (CheckPointItem* item = c.Get()) item->Reset();
}

void StageMgr::Set_Stage(int stageNum) {
  const int count = static_cast<int>(stages.size());
  // With 5 sections, stage 0 becomes 1 and stage 7 becomes 5; with no sections the result is 0.
  const int n = std::clamp(stageNum, count > 0 ? 1 : 0, count);
  if (n != stageNum)
    engine::Log::Warning("StageMgr: stage " + std::to_string(stageNum) + " taken as " + std::to_string(n));
  activeStage = n;
  for (int k = 0; k < count; ++k) {
    engine::Transform* s = stages[static_cast<size_t>(k)].Get();
    if (!s) continue;
    const bool open = k < n;
    if (open) s->SetPosition({kSectionLength * static_cast<float>(k), 0, 0});
    s->gameObject()->SetActive(open);
  }
  // Section k starts at 30 * k, so with 2 sections open the room goes to x = 60, where the second
  // one ends.
  if (engine::Transform* room = DragonRoom.Get()) room->SetPosition({kSectionLength * static_cast<float>(n), 0, 0});
  if (MainUI* ui = MainUI::Instance.Get()) ui->Update_Infos();
  if (Dragon* d = Dragon::Instance.Get()) d->Set_EyeScale(1);
}

void StageMgr::Next_Stage() {
  DataMgr::GameStage += 1;
  Set_Stage(DataMgr::GameStage);
}

int StageMgr::Get_CheckPointIndex(const CheckPointItem* item) const {
  if (!item) return -1;
  for (size_t i = 0; i < checkPoints.size(); ++i)
    if (checkPoints[i].Get() == item) return static_cast<int>(i);
  return -1;
}

void StageMgr::Next_CheckPoint() {
  PlayerController* pc = PlayerController::Instance.Get();
  if (!pc) return;
  const int i = Get_CheckPointIndex(pc->checkPoint_Curr.Get());
  // An unknown checkpoint (-1) and the last in the list both fall through to the dragon.
  if (i >= 0 && static_cast<size_t>(i) + 1 < checkPoints.size()) {
    CheckPointItem* next = checkPoints[static_cast<size_t>(i) + 1].Get();
    // Only the direct successor is tried: if it is not alive, the player goes to the dragon, not
    // to a later checkpoint.
    if (next && next->Alive()) {
      pc->GoToCheckPoint(next->Position());
      return;
    }
  }
  if (Dragon* d = Dragon::Instance.Get()) pc->GoToCheckPoint(d->transform()->position() + engine::Vector3{0, 6, 0});
}

}  // namespace game
