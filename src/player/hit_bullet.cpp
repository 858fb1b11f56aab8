/*
 * Turns one raycast hit of a bullet into a HitBullet record carrying its damage, push and hit
 * count. The constructor looks the struck material up in the shot's damageMultiply list and, when
 * the previous record belongs to the same bullet, multiplies in the losses gathered so far. That
 * previous record sits in a single static, lastHit(), so a bullet's hits must be built in the
 * order it meets them, with no other bullet's hit in between. StopBullet() on the finished record
 * says whether the bullet ends there.
 */
#include "player/hit_bullet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "player/weapon_cartridge.h"
#include "player/weapon_hands.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game {

ShotBullet::ShotBullet(int maxHits_, engine::Vector2 rayPosition_, float angle_)
    : id(++numCreatedBullets),
      angle(angle_),
      rayPosition(rayPosition_),
      rayDirection{std::cos(angle_), std::sin(angle_)},
      maxHits(maxHits_) {}

HitsBullet::HitsBullet(int numsMin_, int numsMax_, float distHitsMin_, float distHitsMax_, ModeHit modeHit_)
    : modeHit(modeHit_),
      numsMin(std::max(1, numsMin_)),
      numsMax(std::max(1, numsMax_)),
      distHitsMin(std::fabs(distHitsMin_)),
      distHitsMax(std::fabs(distHitsMax_)) {}

int HitsBullet::GetRandomNumHits() {
  // The fields are public and may have changed since construction, so the floor of 1 is applied
  // again and written back.
  numsMin = std::max(1, numsMin);
  numsMax = std::max(1, numsMax);
  // A reversed range yields numsMin: 5 and 3 return 5. Otherwise 2 and 4 become RangeInt(2, 5),
  // which gives 2, 3 or 4.
  if (numsMax <= numsMin) return numsMin;
  return engine::Random::RangeInt(numsMin, numsMax + 1);
}

// The result points into list, so it is valid only until list is changed or destroyed.
const PhysicsMaterialMultiply* PhysicsMaterialMultiply::Find(std::string_view name,
                                                             const std::vector<PhysicsMaterialMultiply>& list) {
  for (const PhysicsMaterialMultiply& m : list)
    if (const engine::PhysicsMaterial2D* mat = m.material.Get(); mat && mat->name() == name) return &m;
  return nullptr;
}

const PhysicsMaterialMultiply* PhysicsMaterialMultiply::Find(const engine::PhysicsMaterial2D* material,
                                                             const std::vector<PhysicsMaterialMultiply>& list) {
  if (!material) return nullptr;
  for (const PhysicsMaterialMultiply& m : list) {
    const engine::PhysicsMaterial2D* mat = m.material.Get();
    // The same material object has the same name: only other objects need the name compared.
    if (mat && (mat == material || mat->name() == material->name())) return &m;
  }
  return nullptr;
}

float PhysicsMaterialMultiply::GetScaleDamage(const engine::PhysicsMaterial2D* material,
                                              const std::vector<PhysicsMaterialMultiply>& list, bool isFirstHit,
                                              float defaultValue) {
  const PhysicsMaterialMultiply* m = Find(material, list);
  if (!m) return defaultValue;
  return isFirstHit ? m->scaleFirst : m->scaleThrough;
}

float PhysicsMaterialMultiply::GetScaleDamage(const engine::PhysicsMaterial2D* material,
                                              const std::vector<PhysicsMaterialMultiply>& list) {
  return GetScaleDamage(material, list, true, 0.0f);
}

bool PhysicsMaterialMultiply::StopBullet(const engine::PhysicsMaterial2D* material,
                                         const std::vector<PhysicsMaterialMultiply>& list) {
  const PhysicsMaterialMultiply* m = Find(material, list);
  // An unlisted material lets the bullet through; only a listed factor of exactly 0 stops it.
  return m && m->scaleThrough == 0;
}

WeaponSourceBullets::WeaponSourceBullets(int bullets_, float damage_, float impulse_)
    : bullets(std::max(1, bullets_)), damage(damage_), impulse(impulse_) {}

HitBullet& HitBullet::lastHit() {
  // The initial record has bullet id 0 while created bullets count up from -359999999, so the
  // first bullet does not continue from it.
  static HitBullet last;
  return last;
}

HitBullet::HitBullet(WeaponCartridge* cartridge_, const ShotBullet& bullet_, WeaponHands* weapon_,
                     const std::shared_ptr<const WeaponSourceBullets>& source, const engine::RaycastHit2D& rayHit,
                     const engine::Ref<IWeaponCartridgeEntity>& entity_)
    : id(++numHits),
      bullet(bullet_),
      raycastHit(rayHit),
      collider(rayHit.collider),
      weapon(weapon_),
      cartridge(cartridge_),
      cartridgeRay(source),
      entity(entity_) {
  // A null source falls back to the struct's defaults: one ray, damage 2, impulse 120 and no
  // listed materials.
  static const WeaponSourceBullets kNone;
  const WeaponSourceBullets& ray = cartridgeRay ? *cartridgeRay : kNone;
  HitBullet& last = lastHit();
  const engine::Collider2D* c = collider.Get();
  if (c && c->transform()) localPoint = c->transform()->InverseTransformPoint(rayHit.point);
  const engine::PhysicsMaterial2D* mat = material();
  const PhysicsMaterialMultiply* listed = PhysicsMaterialMultiply::Find(mat, ray.damageMultiply);
  const float own = listed ? listed->scaleFirst : 1.0f;
  const bool sameBullet = bullet.id == last.bullet.id;
  if (!sameBullet) {
    scaleDamage = own;
  } else {
    // The previous factor already includes that material's scaleFirst. With scaleFirst 0.5 and
    // scaleThrough 0.5 on the first surface and an unlisted second one, the second hit gets 0.5 *
    // 0.5 * 1 = 0.25.
    scaleDamage = last.scaleDamage *
                  PhysicsMaterialMultiply::GetScaleDamage(last.material(), ray.damageMultiply, false, 1.0f) * own;
  }
  const float rays = static_cast<float>(std::max(1, ray.bullets));
  damage = scaleDamage * ray.damage / rays;
  impulse = scaleDamage * ray.impulse / rays;
  impulseDirection = bullet.rayDirection * impulse;
  scaleMaterial = listed ? listed->scaleFirst : 0.0f;
  countHits = sameBullet ? last.countHits + 1 : 1;
  const int magazine = weapon_ ? weapon_->magazine() : 0;
  // Whole seconds plus 1000 per round in the magazine: 12.7 s with 5 rounds gives 5012.
  idShot = static_cast<int>(std::floor(engine::Time::time())) + 1000 * magazine;
  // Must stay last, since the lines above still read the previous hit through this reference.
  last = *this;
}

const engine::PhysicsMaterial2D* HitBullet::material() const {
  const engine::Collider2D* c = collider.Get();
  return c ? c->sharedMaterial() : nullptr;
}

bool HitBullet::StopBullet() const {
  // countHits grows by one per record of the same bullet, starting at 1, so equality is met
  // exactly on the last permitted hit.
  if (countHits == bullet.maxHits) return true;
  return cartridgeRay && PhysicsMaterialMultiply::StopBullet(material(), cartridgeRay->damageMultiply);
}

}  // namespace game
