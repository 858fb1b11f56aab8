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

engine::GameObject* ObjectOf(const engine::RaycastHit2D& h) {
  const engine::Collider2D* c = h.collider.Get();
  return c ? c->gameObject() : nullptr;
}
}  // namespace

WeaponCartridge::WeaponCartridge() { engine::RegisterObject(*this); }
WeaponCartridge::~WeaponCartridge() { engine::UnregisterObject(*this); }

// --- registry ---

std::vector<EntityTriggers>& WeaponCartridge::entities() {
  static std::vector<EntityTriggers> list;
  return list;
}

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

std::unordered_map<int32_t, size_t>& WeaponCartridge::colliderIndex() {
  static std::unordered_map<int32_t, size_t> index;
  return index;
}

IWeaponCartridgeEntity* WeaponCartridge::GetEntity(const engine::Collider2D* trigger) {
  const EntityTriggers* record = FindRecord(trigger);
  return record ? record->Get() : nullptr;
}

const EntityTriggers* WeaponCartridge::FindRecord(const engine::Collider2D* trigger) {
  if (!trigger) return nullptr;
  auto& index = colliderIndex();
  auto& list = entities();
  if (indexDirty_) {
    index.clear();
    for (size_t i = 0; i < list.size(); ++i)
      for (const auto& c : list[i].colliders) index.emplace(c.raw_id(), i);
    indexDirty_ = false;
  }
  auto it = index.find(trigger->GetInstanceID());
  return it != index.end() && it->second < list.size() ? &list[it->second] : nullptr;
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
  // A ray that starts inside a collider hits it at distance 0, whether or not the query reported it.
  for (engine::Collider2D* c : collidersOverlap_) {
    const bool reported = std::any_of(rayHits_.begin(), rayHits_.end(), [c](const engine::RaycastHit2D& h) {
      return h.collider.raw_id() == c->GetInstanceID();
    });
    if (reported) continue;
    engine::RaycastHit2D h;
    h.collider = c;
    h.point = shot.rayPosition;
    h.normal = shot.rayDirection * -1.0f;
    hits_.emplace_back().ray = h;
  }
  for (const engine::RaycastHit2D& h : rayHits_) hits_.emplace_back().ray = h;
  for (Hit& h : hits_) {
    const EntityTriggers* record = FindRecord(h.ray.collider.Get());
    h.entity = record ? record->Get() : nullptr;
    if (!h.entity) continue;
    h.entityObject = record->object();
    h.entityRef = record->entity;
  }
}

void WeaponCartridge::OrderHits(float distToAim) {
  const size_t n = hits_.size();
  // What the muzzle sits in is not hit: its entry takes the following hit's place.
  for (engine::Collider2D* c : collidersOverlap_)
    for (size_t j = 0; j + 1 < n; ++j)
      if (hits_[j].ray.collider.raw_id() == c->GetInstanceID()) hits_[j] = hits_[j + 1];
  // Living targets within the aim distance first, in their order.
  size_t front = 0;
  for (size_t i = 0; i < n && hits_[i].ray.distance <= distToAim; ++i) {
    IWeaponCartridgeEntity* e = hits_[i].entity;
    if (e && e->IsHighPriorityBullet()) std::swap(hits_[i], hits_[front++]);
  }
  // Entity hits before walls and props, both groups keeping their order.
  size_t end = n;
  for (size_t i = 0; i < end;) {
    if (hits_[i].entity) {
      ++i;
      continue;
    }
    std::rotate(hits_.begin() + static_cast<long>(i), hits_.begin() + static_cast<long>(i) + 1,
                hits_.begin() + static_cast<long>(end));
    --end;
  }
  // Two overlapping limbs of one body at the same place: either may be the one in front.
  if (n >= 2 && engine::Random::Value() <= 0.5f) {
    const Hit &a = hits_[0], &b = hits_[1];
    const engine::Collider2D *ca = a.ray.collider.Get(), *cb = b.ray.collider.Get();
    if (a.entity && a.entity == b.entity && ca && cb && ca->offset() == cb->offset() &&
        ca->gameObject() != cb->gameObject() && ca->sharedMaterial() == cb->sharedMaterial())
      std::swap(hits_[0], hits_[1]);
  }
}

void WeaponCartridge::FilterRange(HitsBullet& rule, int first) {
  const int n = static_cast<int>(hits_.size());
  if (first < 0 || first >= n) return;
  for (int j = first + 1; j < n; ++j) {
    engine::GameObject* fo = ObjectOf(hits_[first].ray);
    engine::GameObject* jo = ObjectOf(hits_[j].ray);
    const bool keep = !hits_[j].cleared() && rule.IsHitRangeDist(hits_[first].ray.distance, hits_[j].ray.distance) &&
                      jo != fo && !(jo && jo->parent() == fo) && !(fo && fo->parent() == jo);
    if (keep)
      first = j;
    else
      hits_[j].ray.collider = nullptr;
  }
}

int WeaponCartridge::DeliveryStart(const HitsBullet& rule) const {
  const int n = static_cast<int>(hits_.size());
  if (n == 0 || rule.modeHit == ModeHit::FIRST) return 0;
  const int r = engine::Random::RangeInt(0, n);
  if (rule.modeHit == ModeHit::RANDOM_FIRST && hits_[r].cleared()) return 0;
  return r;
}

void WeaponCartridge::ShotBullet(WeaponSourceBullets bullet, WeaponHands* weapon, engine::Vector2 rayPosition,
                                 float globalAngle, float distToAim) {
  const int idShot = weapon ? weapon->GetInstanceID() : GetInstanceID();
  ActivateTriggers(idShot);
  bullet.angleScatter *= weapon ? weapon->scaleAngleScatter : 1.0f;
  bullet.hitsBullet.numsMax = std::max(1, bullet.hitsBullet.numsMax);
  query->OverlapPointAll(rayPosition, bullet.layerBodies, collidersOverlap_);

  const auto source = std::make_shared<const WeaponSourceBullets>(bullet);
  int first = 0;
  const int rays = std::max(1, bullet.bullets);
  for (int k = 0; k < rays; ++k) {
    const int maxHits = bullet.hitsBullet.GetRandomNumHits();
    const float angle = GetAngle(globalAngle, bullet.angleScatter, bullet.evenlySpread, k, rays);
    const game::ShotBullet shot(maxHits, rayPosition, angle);
    CollectHits(bullet, shot);
    OrderHits(distToAim);
    FilterRange(bullet.hitsBullet, first);
    first = DeliveryStart(bullet.hitsBullet);

    for (size_t i = static_cast<size_t>(first); i < hits_.size(); ++i) {
      const engine::Collider2D* c = hits_[i].ray.collider.Get();
      if (!c || !c->sharedMaterial()) continue;
      const HitBullet hit(this, shot, weapon, source, hits_[i].ray, hits_[i].entityRef);
      if (hit.countHits == 1 && weapon) weapon->bulletHitCollider = hit.collider;
      OnHitBullet(hit);
      if (onDeliveredHit) onDeliveredHit(hit);
      PlaySoundHit(weapon, c->sharedMaterial()->name());
      // The entity as the record reads it (null once destroyed), without casting it again.
      IWeaponCartridgeEntity* entity = hits_[i].entityObject.Get() ? hits_[i].entity : nullptr;
      if (entity && (bullet.tagEntity.empty() || entity->CompareTag(bullet.tagEntity))) entity->OnHitBullet(hit);
      if (bullet.hitsBullet.modeHit != ModeHit::FIRST || hit.StopBullet()) break;
    }
  }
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
