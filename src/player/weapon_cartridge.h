// WeaponCartridge: the shared description of a weapon's bullets and the tracer that fires them. A
// shot switches on the hit triggers of every registered entity, casts its rays from the muzzle,
// orders and filters each ray's hits (muzzle overlaps, living targets within the aim distance first,
// entities before walls, the hit-count and distance rules) and hands one HitBullet per delivered hit
// to the cartridge, the hit sound and the entity that owns the collider. WeaponBulletLine is the
// plain firearm cartridge. The static registry of hittable entities lives here too: every entity
// joins it at start and leaves it when destroyed.
//
// A cartridge is an engine object (Refs to it read null once it is gone); weapons share one through
// a shared_ptr, so a tuning change reaches every copy.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "player/bullet_query.h"
#include "player/hit_bullet.h"
#include "zombies/entity_triggers.h"

namespace game {

struct SoundHitBullet {
  std::string materialName;
  engine::Ref<engine::AudioClip> sound;
};

class WeaponCartridge : public engine::Object {
 public:
  WeaponCartridge();
  ~WeaponCartridge() override;
  WeaponCartridge(const WeaponCartridge&) = delete;

  // --- the registry of hittable entities (process-wide) ---
  static inline int idTriggers = 0;  // the shot that switched the triggers on; 0 = off
  // Told of every delivered hit, for the scene's marks (blood, dust); ResetStatics empties it.
  static inline std::function<void(const HitBullet&)> onDeliveredHit;
  static std::vector<EntityTriggers>& entities() { return entities_; }
  static void AddEntityTriggers(IWeaponCartridgeEntity* entity);
  static void UpdateEntityTriggers(IWeaponCartridgeEntity* entity);
  static void RemoveEntityTriggers(IWeaponCartridgeEntity* entity);
  static IWeaponCartridgeEntity* GetEntity(const engine::Collider2D* trigger);
  static void ActivateTriggers(int idShot);
  static void DeactivateTriggers(int idShot);
  static void ResetStatics();

  WeaponSourceBullets sourceBullets{1, 2, 120};
  std::vector<SoundHitBullet> soundsHit;
  // Where the tracer asks its physics questions; the engine's world unless a test sets another.
  IBulletQuery* query = &PhysicsBulletQuery::Instance();

  virtual void AwakeWeapon(WeaponHands& /*weapon*/) {}
  virtual void StartWeapon(WeaponHands& /*weapon*/) {}
  virtual void Shot(WeaponHands& /*weapon*/, float /*distToAim*/) {}
  virtual void OnHitBullet(const HitBullet& /*hit*/) {}
  // Every frame the weapon is in hand, and when it is put away.
  virtual void UpdateWeapon(WeaponHands& /*weapon*/) {}
  virtual void OnWeaponDisable(WeaponHands& /*weapon*/) {}
  virtual float GetScaleScoresBullet() const { return 1.0f / static_cast<float>(std::max(1, sourceBullets.bullets)); }

  // From the weapon's muzzle at the muzzle angle.
  void ShotBullet(WeaponSourceBullets bullet, WeaponHands& weapon, float distToAim);
  // From any point at a world angle in degrees (projectiles trace from where they are).
  void ShotBullet(WeaponSourceBullets bullet, WeaponHands* weapon, engine::Vector2 rayPosition, float globalAngle,
                  float distToAim);

  // Radians: a random or even fan over +-angleScatter around the weapon's angle (degrees).
  static float GetAngle(float globalAngleWeapon, float angleScatter, float evenlySpread, int currentArrow,
                        int totalArrows);
  void PlaySoundHit(WeaponHands* weapon, const std::string& sharedMaterialName);

 private:
  // The registry record of each collider, by the collider's object slot (its instance id beside it,
  // so a slot taken over by another object finds nothing); rebuilt after the registry changes.
  struct SlotRecord {
    int32_t id = 0;
    uint32_t record = 0;
  };
  static std::vector<SlotRecord>& colliderIndex() { return colliderIndex_; }
  static std::vector<uint32_t>& colliderSlots() { return colliderSlots_; }  // the slots colliderIndex() has filled
  static inline std::vector<EntityTriggers> entities_;
  static inline std::vector<SlotRecord> colliderIndex_;
  static inline std::vector<uint32_t> colliderSlots_;
  static inline bool indexDirty_ = true;
  static const EntityTriggers* FindRecord(const engine::Collider2D* trigger);
  static const EntityTriggers* FindRecord(uint32_t slot, int32_t id) {
    if (id == 0) return nullptr;
    if (indexDirty_) RebuildColliderIndex();
    const std::vector<SlotRecord>& index = colliderIndex();
    if (slot >= index.size() || index[slot].id != id) return nullptr;
    const auto& list = entities();
    const uint32_t r = index[slot].record;
    return r < list.size() ? &list[r] : nullptr;
  }
  static void RebuildColliderIndex();
  struct Hit {
    uint32_t ray = 0;       // its place in rayHits_
    bool resolved = false;  // the four below are read (Resolve)
    // Read once from the ray's hit, and only until the ray's first delivery (which may destroy them).
    const engine::Collider2D* collider = nullptr;
    const engine::GameObject* object = nullptr;
    const EntityTriggers* record = nullptr;    // the registry's record of its entity, until then too
    IWeaponCartridgeEntity* entity = nullptr;  // read only this shot, while entityObject is alive
    // Taken from the record for the hits that may be delivered, before the first delivery.
    engine::Ref<engine::Object> entityObject;
    engine::Ref<IWeaponCartridgeEntity> entityRef;
  };
  const Hit& At(size_t position) const { return hits_[order_[position]]; }
  const engine::RaycastHit2D& RayAt(size_t position) const { return rayHits_[At(position).ray]; }
  void CollectHits(const WeaponSourceBullets& bullet, const game::ShotBullet& shot);
  Hit& Resolve(uint32_t index);
  static bool SameLimbTie(const Hit& a, const Hit& b);
  // Every hit in delivery order (order_, cleared_ reset); mayTie is the ray's draw for the tie-break.
  void OrderHits(float distToAim, bool mayTie);
  // The hit OrderHits would put first, found without ordering the rest; false where it cannot tell.
  bool OrderFront(float distToAim, bool mayTie, uint32_t& front);
  bool Deliverable(const Hit& h) const;
  void TakeEntity(Hit& h);
  HitBullet Deliver(const Hit& h, const game::ShotBullet& shot, WeaponHands* weapon,
                    const std::shared_ptr<const WeaponSourceBullets>& source);
  void FilterRange(HitsBullet& hits, int first);
  int DeliveryStart(const HitsBullet& hits) const;

  std::vector<engine::RaycastHit2D> rayHits_;
  std::vector<engine::Collider2D*> collidersOverlap_;
  std::vector<Hit> hits_;               // the ray's hits as the query reported them
  std::vector<uint32_t> order_, rest_;  // the delivery order: positions in hits_
  std::vector<uint8_t> cleared_;        // by position: taken out by the distance and same-body rule
  long long timePlaySound_ = -1;
};

class WeaponBulletLine : public WeaponCartridge {
 public:
  bool distCamera = false;  // ray length = the visible width
  void StartWeapon(WeaponHands& weapon) override;
  void Shot(WeaponHands& weapon, float distToAim) override;
};

}  // namespace game
