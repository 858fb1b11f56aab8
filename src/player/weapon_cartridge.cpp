/*
 * Fires a cartridge's rays and keeps the registry that maps a struck collider to its entity.
 * ShotBullet switches the entity triggers on, then for each ray draws a hit limit and an angle,
 * collects and orders the hits, and passes the chosen ones to Deliver before switching the
 * triggers off. Deliver tells the cartridge, the shared listener, the hit sound and finally the
 * entity. Those receivers may destroy objects or change the registry, so entity handles are taken
 * before a ray's first delivery. The registry is static, while the hit buffers belong to each
 * cartridge.
 */
#include "player/weapon_cartridge.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "player/weapon_hands.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game {

namespace {

// The box the rays of a shot stay in: the sector of +-scatter degrees around the weapon's angle out
// to the rays' length. False when there is no such sector worth preparing (a scatter of a quarter
// turn or more lets the blended angle wrap).
bool ShotSectorBox(engine::Vector2 origin, float globalDeg, float scatterDeg, float distance, engine::Vector2& lo,
                   engine::Vector2& hi) {
  const float a = std::fabs(scatterDeg);
  // Written as negated comparisons so that a NaN scatter or distance is refused as well.
  if (!(a < 90) || !std::isfinite(globalDeg) || !(distance > 0) || !std::isfinite(distance) || !origin.IsFinite())
    return false;
  lo = hi = origin;
  auto take = [&](float deg) {
    const float r = deg * engine::mathf::kDeg2Rad;
    const engine::Vector2 p = origin + engine::Vector2{std::cos(r), std::sin(r)} * distance;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  take(globalDeg - a);
  take(globalDeg + a);
  // An arc reaches furthest along an axis, so each multiple of 90 degrees inside the sector counts
  // besides its two edges. For 80 degrees with a scatter of 20 the sector runs from 60 to 100, and
  // the loop adds 90, the topmost point.
  for (float axis = std::ceil((globalDeg - a) / 90) * 90; axis < globalDeg + a; axis += 90) take(axis);
  // A little room, so rounding at the sector's edges keeps its rays inside.
  const float pad = 1e-3f * distance + 1e-3f;
  lo = lo - engine::Vector2{pad, pad};
  hi = hi + engine::Vector2{pad, pad};
  return true;
}
}  // namespace

WeaponCartridge::WeaponCartridge() { engine::RegisterObject(*this); }
WeaponCartridge::~WeaponCartridge() { engine::UnregisterObject(*this); }

// --- registry ---

void WeaponCartridge::AddEntityTriggers(IWeaponCartridgeEntity* entity) {
  if (!entity) return;
  auto& list = entities();
  // Records of entities that are gone are dropped first. If none remain, a leftover shot id is
  // cleared too, so the newcomer does not start with its triggers on.
  std::erase_if(list, [](const EntityTriggers& e) { return !e.entity; });
  if (list.empty()) idTriggers = 0;
  list.emplace_back(entity);
  // An entity that joins in the middle of a shot gets the same trigger state as the others.
  list.back().SetActiveTriggers(idTriggers != 0);
  indexDirty_ = true;
}

void WeaponCartridge::UpdateEntityTriggers(IWeaponCartridgeEntity* entity) {
  for (EntityTriggers& e : entities())
    if (e.Get() == entity) e.UpdateTriggers();
  indexDirty_ = true;
}

void WeaponCartridge::RemoveEntityTriggers(IWeaponCartridgeEntity* entity) {
  auto& list = entities();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->entity.Get() == entity) {
      list.erase(it);
      // Erasing shifts the later records, so the positions held in the collider index no longer
      // fit.
      indexDirty_ = true;
      return;
    }
}

IWeaponCartridgeEntity* WeaponCartridge::GetEntity(const engine::Collider2D* trigger) {
  const EntityTriggers* record = FindRecord(trigger);
  return record ? record->Get() : nullptr;
}

const EntityTriggers* WeaponCartridge::FindRecord(const engine::Collider2D* trigger) {
  return trigger ? FindRecord(trigger->slot(), trigger->GetInstanceID()) : nullptr;
}

void WeaponCartridge::RebuildColliderIndex() {
  std::vector<SlotRecord>& index = colliderIndex();
  // Empties only the slots filled last time, so the cost follows the number of registered
  // colliders and not the size of the table.
  for (uint32_t s : colliderSlots()) index[s] = {};
  colliderSlots().clear();
  const auto& list = entities();
  for (size_t i = 0; i < list.size(); ++i)
    for (const auto& c : list[i].colliders) {
      // An id of 0 marks an empty slot in the index, so a collider reference without an id must
      // not be entered.
      if (c.raw_id() == 0) continue;
      const uint32_t s = c.raw_slot();
      if (s >= index.size()) index.resize(s + 1);
      // Stores the record's position and not its address, as the list may move its elements when
      // it grows. If two records share a collider, the later one wins.
      index[s] = {c.raw_id(), static_cast<uint32_t>(i)};
      colliderSlots().push_back(s);
    }
  indexDirty_ = false;
}

void WeaponCartridge::ActivateTriggers(int idShot) {
  // The first shot owns the triggers. A shot with another id started meanwhile changes nothing
  // here, and its DeactivateTriggers is ignored because the ids differ.
  if (idTriggers != 0) return;
  idTriggers = idShot;
  for (EntityTriggers& e : entities()) e.SetActiveTriggers(true);
}

void WeaponCartridge::DeactivateTriggers(int idShot) {
  if (idShot != idTriggers) return;
  idTriggers = 0;
  for (EntityTriggers& e : entities()) e.SetActiveTriggers(false);
}

void WeaponCartridge::ResetStatics() {
  entities().clear();
  indexDirty_ = true;
  idTriggers = 0;
  HitBullet::lastHit() = HitBullet();
  onDeliveredHit = nullptr;
}

// --- tracing ---

float WeaponCartridge::GetAngle(float globalAngleWeapon, float angleScatter, float evenlySpread, int currentArrow,
                                int totalArrows) {
  const float total = static_cast<float>(std::max(1, totalArrows));
  const float random = angleScatter - 2 * angleScatter * engine::Random::Value();
  // Splits the fan into equal parts and aims at the middle of each: a scatter of 10 with 5 arrows
  // gives 8, 4, 0, -4 and -8 degrees, and a single arrow gives 0.
  const float even =
      angleScatter - 2 * angleScatter * (static_cast<float>(currentArrow) / total) - angleScatter / total;
  const float t = engine::mathf::Clamp01(evenlySpread);
  // An evenlySpread of 0 keeps the random angle, 1 gives the even one, and values between move
  // along the shorter turn from one to the other.
  const float blended = random + engine::mathf::DeltaAngle(random, even) * t;
  return (blended + globalAngleWeapon) * engine::mathf::kDeg2Rad;
}

void WeaponCartridge::ShotBullet(WeaponSourceBullets bullet, WeaponHands& weapon, float distToAim) {
  const engine::Vector3 p = weapon.GetPositionBolt();
  ShotBullet(std::move(bullet), &weapon, {p.x, p.y}, weapon.GetAngleBolt(), distToAim);
}

void WeaponCartridge::ShotBullet(WeaponSourceBullets bullet, WeaponHands* weapon, engine::Vector2 rayPosition,
                                 float globalAngle, float distToAim) {
  const int idShot = weapon ? weapon->GetInstanceID() : GetInstanceID();
  ActivateTriggers(idShot);
  // bullet is this call's own copy, so the weapon's scale does not build up in the cartridge's
  // settings from shot to shot.
  bullet.angleScatter *= weapon ? weapon->scaleAngleScatter : 1.0f;
  bullet.hitsBullet.numsMax = std::max(1, bullet.hitsBullet.numsMax);

  // The shot's one shared copy of its source, which the hit records point to; the rays read it too.
  const auto source = std::make_shared<const WeaponSourceBullets>(std::move(bullet));
  const WeaponSourceBullets& src = *source;
  HitsBullet rule = src.hitsBullet;  // the hit-count draw tidies its bounds
  int first = 0;
  const int rays = std::max(1, src.bullets);
  engine::Vector2 boxMin, boxMax;
  const bool fan = rays > 1 && ShotSectorBox(rayPosition, globalAngle, src.angleScatter, src.distance, boxMin, boxMax);
  if (fan) query->BeginShot(rayPosition, boxMin, boxMax);
  // All rays start from the same point, so one overlap query serves the whole shot.
  query->OverlapPointAll(rayPosition, src.layerBodies, collidersOverlap_);
  for (int k = 0; k < rays; ++k) {
    const int maxHits = rule.GetRandomNumHits();
    const float angle = GetAngle(globalAngle, src.angleScatter, src.evenlySpread, k, rays);
    const game::ShotBullet shot(maxHits, rayPosition, angle);
    CollectHits(src, shot);
    // Drawn here for either way of ordering, so the random sequence is the same.
    const bool mayTie = hits_.size() >= 2 && engine::Random::Value() <= 0.5f;
    uint32_t front = 0;
    // A pellet that stops at its first hit, where that hit can be delivered, needs nothing else.
    if (rule.modeHit == ModeHit::FIRST && maxHits == 1 && OrderFront(distToAim, mayTie, front) &&
        Deliverable(hits_[front])) {
      TakeEntity(hits_[front]);
      Deliver(hits_[front], shot, weapon, source);
      continue;
    }
    OrderHits(distToAim, mayTie);
    FilterRange(rule, first);
    first = DeliveryStart(rule);
    // The handles of the hits that may be delivered, taken while the registry is as it was traced.
    for (size_t i = static_cast<size_t>(first); i < order_.size(); ++i)
      if (!cleared_[i]) TakeEntity(hits_[order_[i]]);
    for (size_t i = static_cast<size_t>(first); i < order_.size(); ++i) {
      const Hit& h = At(i);
      // Checked again for each hit, because an earlier delivery may have destroyed this collider.
      // A hit skipped here does not end the ray.
      if (cleared_[i] || !Deliverable(h)) continue;
      const HitBullet hit = Deliver(h, shot, weapon, source);
      // Modes other than FIRST deliver a single hit; FIRST goes on through the order until the hit
      // itself says the bullet stops.
      if (rule.modeHit != ModeHit::FIRST || hit.StopBullet()) break;
    }
  }
  if (fan) query->EndShot();
  DeactivateTriggers(idShot);
  // These are raw pointers, so they are not kept beyond the shot.
  collidersOverlap_.clear();
}

bool WeaponCartridge::Deliverable(const Hit& h) const {
  const engine::Collider2D* c = rayHits_[h.ray].collider.Get();
  // A collider without a physics material does not count as a target, so the ray passes on to its
  // next hit.
  return c && c->sharedMaterial();
}

void WeaponCartridge::TakeEntity(Hit& h) {
  if (!h.entity) return;
  // The record pointer leads into the registry's list, which a delivery may change; from here on
  // Deliver relies on these handles instead.
  h.entityObject = h.record->object();
  h.entityRef = h.record->entity;
}

// Callers check Deliverable first, since the collider is used here without a null test.
HitBullet WeaponCartridge::Deliver(const Hit& h, const game::ShotBullet& shot, WeaponHands* weapon,
                                   const std::shared_ptr<const WeaponSourceBullets>& source) {
  const engine::RaycastHit2D& ray = rayHits_[h.ray];
  const engine::Collider2D* c = ray.collider.Get();
  HitBullet hit(this, shot, weapon, source, ray, h.entityRef);
  if (hit.countHits == 1 && weapon) weapon->bulletHitCollider = hit.collider;
  OnHitBullet(hit);
  if (onDeliveredHit) onDeliveredHit(hit);
  if (const engine::PhysicsMaterial2D* m = c->sharedMaterial()) PlaySoundHit(weapon, m->name());
  // The entity as the record reads it (null once destroyed), without casting it again.
  IWeaponCartridgeEntity* entity = h.entityObject.Get() ? h.entity : nullptr;
  // The entity comes last, after the listeners have run, and is skipped if one of them destroyed
  // it. An empty tagEntity lets the shot affect every entity.
  if (entity && (source->tagEntity.empty() || entity->CompareTag(source->tagEntity))) entity->OnHitBullet(hit);
  return hit;
}

void WeaponCartridge::PlaySoundHit(WeaponHands* weapon, const std::string& sharedMaterialName) {
  const long long now = static_cast<long long>(std::floor(engine::Time::time() * 1000.0));
  // Allows one hit sound per millisecond of game time, so pellets landing together are heard once:
  // 12.3456 seconds becomes 12345.
  if (now == timePlaySound_ || soundsHit.empty() || !weapon) return;
  engine::AudioSource* source = weapon->audioSource.Get();
  if (!source) return;
  for (const SoundHitBullet& s : soundsHit) {
    if (s.materialName != sharedMaterialName) continue;
    if (engine::AudioClip* clip = s.sound.Get()) source->PlayOneShot(clip);
    // Marked only when a material matches, so a hit on an unlisted material does not silence the
    // next one.
    timePlaySound_ = now;
    return;
  }
}

// --- plain bullets ---

void WeaponBulletLine::StartWeapon(WeaponHands& /*weapon*/) {
  if (!distCamera) return;
  if (const engine::Camera* cam = engine::Camera::main())
    sourceBullets.distance = std::floor(cam->aspect() * cam->orthographicSize() * 2 * 100) / 100;
}

void WeaponBulletLine::Shot(WeaponHands& weapon, float distToAim) { ShotBullet(sourceBullets, weapon, distToAim); }

}  // namespace game
