/*
 * Connects the zombies to the player and the weapons through small adapters. PlayerPrey forwards a
 * zombie's calls to its Player and publishes itself in onStage from Start until OnDestroy.
 * InstallZombieWiring fills the function slots through which zombies read a HitBullet and join the
 * cartridge's entity registry.
 */
#include "content/zombies/zombie_wiring.h"

#include "content/zombies/shooter_materials.h"
#include "platform/core/game_object.h"
#include "player/hit_bullet.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/weapon_cartridge.h"
#include "zombies/zombie_hit.h"
#include "zombies/zombie_in_home.h"

namespace game::content {

void PlayerPrey::Start() {
  if (!player.Get()) player = GetComponent<Player>();
  onStage = this;
}

void PlayerPrey::OnDestroy() {
  // Another PlayerPrey may have taken onStage in its own Start by now; the check keeps the old one
  // from clearing it.
  if (onStage.Get() == this) onStage = nullptr;
}

bool PlayerPrey::IsAlive() const {
  const Player* p = player.Get();
  return p && !p->isDead;
}

void PlayerPrey::StrikeZombie() {
  if (Player* p = player.Get()) p->StrikeZombie();
}

void PlayerPrey::ZombieBeginEath() {
  if (Player* p = player.Get()) p->ZombieBeginEath();
}

float PlayerPrey::AddScoresHits(const engine::GameObject* objectHit, float scaleScoresBullet, float maxScores,
                                float scale) {
  Player* p = player.Get();
  // Without a player the full maxScores comes back, with neither scale applied.
  return p ? p->AddScoresHits(objectHit, scaleScoresBullet, maxScores, scale) : maxScores;
}

void InstallZombieWiring() {
  ZombieInHome::ResetStatics();
  ZombieWeapons::reader() = [](const HitBullet& hit, ZombieHit& out) {
    out.collider = hit.collider;
    out.point = hit.raycastHit.point;
    out.damage = hit.damage;
    out.scaleMaterial = hit.scaleMaterial;
    out.impulseDirection = hit.impulseDirection;
    const WeaponCartridge* cartridge = hit.cartridge.Get();
    out.scaleScoresBullet = cartridge ? cartridge->GetScaleScoresBullet() : 1.0f;
    // A missing ray or a zero mask falls back to the single bit of kTargetLayer.
    out.layerBodies =
        hit.cartridgeRay && hit.cartridgeRay->layerBodies ? hit.cartridgeRay->layerBodies : (1u << kTargetLayer);
    // False only for a point that is not finite; out has been filled in either way.
    return out.point.IsFinite();
  };
  ZombieWeapons::add() = [](IWeaponCartridgeEntity* e) { WeaponCartridge::AddEntityTriggers(e); };
  ZombieWeapons::update() = [](IWeaponCartridgeEntity* e) { WeaponCartridge::UpdateEntityTriggers(e); };
  ZombieWeapons::remove() = [](IWeaponCartridgeEntity* e) { WeaponCartridge::RemoveEntityTriggers(e); };
}

}  // namespace game::content
