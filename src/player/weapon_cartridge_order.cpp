// The tracer's rules for one ray's hits: what the ray met, in what order it is hit, and which hits
// the distance and same-body rule takes out. A pellet that stops at its first hit only needs the
// front of that order, which OrderFront finds without ordering the rest.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "player/weapon_cartridge.h"
#include "zombies/weapon_cartridge_entity.h"

namespace game {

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
}

WeaponCartridge::Hit& WeaponCartridge::Resolve(uint32_t index) {
  Hit& h = hits_[index];
  if (h.resolved) return h;
  h.resolved = true;
  const engine::Ref<engine::Collider2D>& collider = rayHits_[h.ray].collider;
  h.collider = collider.Get();
  h.object = h.collider ? h.collider->gameObject() : nullptr;
  h.record = h.collider ? FindRecord(collider.raw_slot(), collider.raw_id()) : nullptr;
  h.entity = h.record ? h.record->Get() : nullptr;
  return h;
}

bool WeaponCartridge::SameLimbTie(const Hit& a, const Hit& b) {
  const engine::Collider2D *ca = a.collider, *cb = b.collider;
  return a.entity && a.entity == b.entity && ca && cb && ca->offset() == cb->offset() && a.object != b.object &&
         ca->sharedMaterial() == cb->sharedMaterial();
}

void WeaponCartridge::OrderHits(float distToAim, bool mayTie) {
  // The rules reorder positions in order_, never the records themselves.
  const size_t n = hits_.size();
  for (size_t i = 0; i < n; ++i) Resolve(static_cast<uint32_t>(i));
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
  if (mayTie && SameLimbTie(At(0), At(1))) std::swap(order_[0], order_[1]);
}

bool WeaponCartridge::OrderFront(float distToAim, bool mayTie, uint32_t& front) {
  // The same rules as OrderHits, for a ray no overlap of the muzzle takes part in, worked out only
  // as far as its first two places.
  const auto n = static_cast<uint32_t>(hits_.size());
  if (n == 0 || !collidersOverlap_.empty()) return false;
  // The living targets within the aim distance swap to the front in turn: the first two are all
  // that can reach the first two places. Until a swap, place i holds hit i.
  uint32_t living[2];
  int found = 0;
  for (uint32_t i = 0; i < n && found < 2 && rayHits_[hits_[i].ray].distance <= distToAim; ++i) {
    const Hit& h = Resolve(i);
    if (h.entity && h.entity->IsHighPriorityBullet()) living[found++] = i;
  }
  // The places after those swaps: with one living target q, q and the first hit trade places.
  auto placed = [&](uint32_t j) {
    if (found == 2) return living[j];
    if (found == 1) return j == 0 ? living[0] : j == living[0] ? 0 : j;
    return j;
  };
  // Entity hits first, then the rest, each in that order: the first two of either are enough.
  uint32_t withEntity[2], without[2];
  int entities = 0, others = 0;
  for (uint32_t j = 0; j < n && entities < 2; ++j) {
    const uint32_t i = placed(j);
    if (Resolve(i).entity)
      withEntity[entities++] = i;
    else if (others < 2)
      without[others++] = i;
  }
  uint32_t first2[2];
  int taken = 0;
  for (int e = 0; e < entities && taken < 2; ++e) first2[taken++] = withEntity[e];
  for (int o = 0; o < others && taken < 2; ++o) first2[taken++] = without[o];
  front = first2[0];
  if (taken == 2 && mayTie && SameLimbTie(hits_[first2[0]], hits_[first2[1]])) front = first2[1];
  return true;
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

}  // namespace game
