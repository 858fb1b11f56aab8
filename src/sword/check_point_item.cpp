/*
 * Reports the player's arrival at a checkpoint to the PlayerController, and registers the start
 * checkpoint with it when the component starts.
 */
#include "sword/check_point_item.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "sword/player_controller.h"
#include "sword/sound_mgr.h"

namespace game {

void CheckPointItem::Start() {
  Reset();
  if (!isStart) return;
  if (PlayerController* pc = PlayerController::Instance.Get()) pc->checkPoint_Start = this;
}

void CheckPointItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Player")) return;
  if (engine::GameObject* p = particle.Get()) p->SetActive(true);
  PlayerController* pc = PlayerController::Instance.Get();
  // Touching the checkpoint that is already current stops here, so neither SetCheckPoint nor the
  // sound is repeated; the particle has been switched on by then in either case.
  if (!pc || pc->checkPoint_Curr == this) return;
  pc->SetCheckPoint(this);
  if (!isStart) SoundMgr::Play_OneShot(Clips::CHECKPOINT);
}

void CheckPointItem::Reset() {
  if (engine::GameObject* p = particle.Get()) p->SetActive(false);
}

engine::Vector3 CheckPointItem::Position() const { return transform()->position(); }

bool CheckPointItem::Alive() const { return gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace game
