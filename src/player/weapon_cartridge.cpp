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
  std::erase_if(list, [](const EntityTriggers& e) { return !e.entity; });
  if (list.empty()) idTriggers = 0;
  list.emplace_back(entity);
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
  for (uint32_t s : colliderSlots()) index[s] = {};
  colliderSlots().clear();
  const auto& list = entities();
  for (size_t i = 0; i < list.size(); ++i)
    for (const auto& c : list[i].colliders) {
      if (c.raw_id() == 0) continue;
      const uint32_t s = c.raw_slot();
      if (s >= index.size()) index.resize(s + 1);
      index[s] = {c.raw_id(), static_cast<uint32_t>(i)};
      colliderSlots().push_back(s);
    }
  indexDirty_ = false;
}

void WeaponCartridge::ActivateTriggers(int idShot) {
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
  const float even =
      angleScatter - 2 * angleScatter * (static_cast<float>(currentArrow) / total) - angleScatter / total;
  const float t = engine::mathf::Clamp01(evenlySpread);
  const float blended = random + engine::mathf::DeltaAngle(random, even) * t;
  return (blended + globalAngleWeapon) * engine::mathf::kDeg2Rad;
}

void WeaponCartridge::ShotBullet(WeaponSourceBullets bullet, WeaponHands& weapon, float distToAim) {
  const engine::Vector3 p = weapon.GetPositionBolt();
  ShotBullet(std::move(bullet), &weapon, {p.x, p.y}, weapon.GetAngleBolt(), distToAim);
}

void WeaponCartridge::CollectHits(const WeaponSourceBullets& bullet, const game::ShotBullet& shot) {
  query->RaycastAll(shot.rayPosition, shot.rayDirection, bullet.distance, bullet.layerBodies, rayHits_);
  hits_.clear();
  // A ray that starts inside a collider hits it at distance 0, whether or not the query reported it;
  // such hits go before the reported ones.
  const size_t reportedHits = rayHits_.size();
  for (engine::Collider2D* c : collidersOverlap_) {
    const auto end = rayHits_.begin() + static_cast<long>(reportedHits);
    const bool reported = std::any_of(rayHits_.begin(), end, [c](const engine::RaycastHit2D& h) {
      return h.collider.raw_id() == c->GetInstanceID();
    });
    if (reported) continue;
    engine::RaycastHit2D& h = rayHits_.emplace_back();
    h.collider = c;
    h.point = shot.rayPosition;
    h.normal = shot.rayDirection * -1.0f;
    hits_.emplace_back().ray = static_cast<uint32_t>(rayHits_.size() - 1);
  }
  for (size_t i = 0; i < reportedHits; ++i) hits_.emplace_back().ray = static_cast<uint32_t>(i);
  for (Hit& h : hits_) {
    const engine::Ref<engine::Collider2D>& collider = rayHits_[h.ray].collider;
    h.collider = collider.Get();
    h.object = h.collider ? h.collider->gameObject() : nullptr;
    h.record = h.collider ? FindRecord(collider.raw_slot(), collider.raw_id()) : nullptr;
    h.entity = h.record ? h.record->Get() : nullptr;
  }
}

void WeaponCartridge::OrderHits(float distToAim) {
  // The rules reorder positions in order_, never the records themselves.
  const size_t n = hits_.size();
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) order_[i] = static_cast<uint32_t>(i);
  cleared_.assign(n, 0);
  // What the muzzle sits in is not hit: its entry takes the following hit's place.
  for (engine::Collider2D* c : collidersOverlap_)
    for (size_t j = 0; j + 1 < n; ++j)
      if (RayAt(j).collider.raw_id() == c->GetInstanceID()) order_[j] = order_[j + 1];
  // Living targets within the aim distance first, in their order.
  size_t front = 0;
  for (size_t i = 0; i < n && RayAt(i).distance <= distToAim; ++i) {
    IWeaponCartridgeEntity* e = At(i).entity;
    if (e && e->IsHighPriorityBullet()) std::swap(order_[i], order_[front++]);
  }
  // Entity hits before walls and props, both groups keeping their order.
  size_t entities = 0;
  rest_.clear();
  for (size_t i = 0; i < n; ++i) {
    if (!At(i).entity)
      rest_.push_back(order_[i]);
    else
      order_[entities++] = order_[i];
  }
  std::copy(rest_.begin(), rest_.end(), order_.begin() + static_cast<long>(entities));
  // Two overlapping limbs of one body at the same place: either may be the one in front.
  if (n >= 2 && engine::Random::Value() <= 0.5f) {
    const Hit &a = At(0), &b = At(1);
    const engine::Collider2D *ca = a.collider, *cb = b.collider;
    if (a.entity && a.entity == b.entity && ca && cb && ca->offset() == cb->offset() && a.object != b.object &&
        ca->sharedMaterial() == cb->sharedMaterial())
      std::swap(order_[0], order_[1]);
  }
}

void WeaponCartridge::FilterRange(HitsBullet& rule, int first) {
  const int n = static_cast<int>(order_.size());
  if (first < 0 || first >= n) return;
  for (int j = first + 1; j < n; ++j) {
    const Hit &f = At(static_cast<size_t>(first)), &h = At(static_cast<size_t>(j));
    // The parents are looked up only for hits the distance rule keeps (most are not).
    const bool keep = !cleared_[static_cast<size_t>(j)] &&
                      rule.IsHitRangeDist(rayHits_[f.ray].distance, rayHits_[h.ray].distance) && h.object != f.object &&
                      !(h.object && h.object->parent() == f.object) && !(f.object && f.object->parent() == h.object);
    if (keep)
      first = j;
    else
      cleared_[static_cast<size_t>(j)] = 1;
  }
}

int WeaponCartridge::DeliveryStart(const HitsBullet& rule) const {
  const int n = static_cast<int>(order_.size());
  if (n == 0 || rule.modeHit == ModeHit::FIRST) return 0;
  const int r = engine::Random::RangeInt(0, n);
  if (rule.modeHit == ModeHit::RANDOM_FIRST && cleared_[static_cast<size_t>(r)]) return 0;
  return r;
}

void WeaponCartridge::ShotBullet(WeaponSourceBullets bullet, WeaponHands* weapon, engine::Vector2 rayPosition,
                                 float globalAngle, float distToAim) {
  const int idShot = weapon ? weapon->GetInstanceID() : GetInstanceID();
  ActivateTriggers(idShot);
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
  query->OverlapPointAll(rayPosition, src.layerBodies, collidersOverlap_);
  for (int k = 0; k < rays; ++k) {
    const int maxHits = rule.GetRandomNumHits();
    const float angle = GetAngle(globalAngle, src.angleScatter, src.evenlySpread, k, rays);
    const game::ShotBullet shot(maxHits, rayPosition, angle);
    CollectHits(src, shot);
    OrderHits(distToAim);
    FilterRange(rule, first);
    first = DeliveryStart(rule);
    // The handles of the hits that may be delivered, taken while the registry is as it was traced.
    for (size_t i = static_cast<size_t>(first); i < order_.size(); ++i) {
      Hit& h = hits_[order_[i]];
      if (cleared_[i] || !h.entity) continue;
      h.entityObject = h.record->object();
      h.entityRef = h.record->entity;
    }

    for (size_t i = static_cast<size_t>(first); i < order_.size(); ++i) {
      const Hit& h = At(i);
      const engine::RaycastHit2D& ray = rayHits_[h.ray];
      const engine::Collider2D* c = cleared_[i] ? nullptr : ray.collider.Get();
      if (!c || !c->sharedMaterial()) continue;
      const HitBullet hit(this, shot, weapon, source, ray, h.entityRef);
      if (hit.countHits == 1 && weapon) weapon->bulletHitCollider = hit.collider;
      OnHitBullet(hit);
      if (onDeliveredHit) onDeliveredHit(hit);
      PlaySoundHit(weapon, c->sharedMaterial()->name());
      // The entity as the record reads it (null once destroyed), without casting it again.
      IWeaponCartridgeEntity* entity = h.entityObject.Get() ? h.entity : nullptr;
      if (entity && (src.tagEntity.empty() || entity->CompareTag(src.tagEntity))) entity->OnHitBullet(hit);
      if (rule.modeHit != ModeHit::FIRST || hit.StopBullet()) break;
    }
  }
  if (fan) query->EndShot();
  DeactivateTriggers(idShot);
  collidersOverlap_.clear();
}

void WeaponCartridge::PlaySoundHit(WeaponHands* weapon, const std::string& sharedMaterialName) {
  const long long now = static_cast<long long>(std::floor(engine::Time::time() * 1000.0));
  if (now == timePlaySound_ || soundsHit.empty() || !weapon) return;
  engine::AudioSource* source = weapon->audioSource.Get();
  if (!source) return;
  for (const SoundHitBullet& s : soundsHit) {
    if (s.materialName != sharedMaterialName) continue;
    if (engine::AudioClip* clip = s.sound.Get()) source->PlayOneShot(clip);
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
