/*
 * Turns raw ray reports into a list of hits sorted by distance, one per collider. A collector
 * clears the shared scratch when built, Report filters and merges hits into it, and Finish adds
 * the colliders around the origin, sorts and writes the output. A scratch can serve only one
 * collector at a time, since two would fill the same lists.
 */
#include "platform/physics/ray_hits.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider_2d.h"

namespace engine {

bool AcceptsQuery(const Collider2D* c, uint32_t mask) {
  // Masking with 31 keeps the shift inside the 32 bits; layer 3 needs the bit of value 8 in the
  // mask.
  return c && !c->IsDestroyed() && c->isActiveAndEnabled() && ((mask >> (c->gameObject()->layer() & 31)) & 1u);
}

RayHitCollector::RayHitCollector(uint32_t mask, RayHitScratch& scratch) : mask_(mask), scratch_(scratch) {
  scratch_.raw.clear();
}

bool RayHitCollector::Report(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
  return Report(ColliderOf(f), point, normal, fraction);
}

bool RayHitCollector::Report(Collider2D* c, const b2Vec2& point, const b2Vec2& normal, float fraction) {
  if (!AcceptsQuery(c, mask_)) return false;
  // One hit per collider: its nearest piece (a collider of one piece cannot be there yet).
  if (c->fixtures().size() > 1)
    for (RayHitScratch::Raw& h : scratch_.raw)
      if (h.collider == c) {
        // The hit keeps its place in the list, which later decides ties. A farther piece changes
        // nothing but still counts as accepted.
        if (fraction < h.fraction) h = {c, point, normal, fraction};
        return true;
      }
  scratch_.raw.push_back({c, point, normal, fraction});
  return true;
}

void RayHitCollector::Finish(const std::vector<Collider2D*>& containing, Vector2 origin, Vector2 dir, float length,
                             std::vector<RaycastHit2D>& out) {
  std::vector<RayHitScratch::Raw>& raw = scratch_.raw;
  // The list is taken as it is, so the caller must have filtered it by the mask. A collider the
  // ray also hit has that hit replaced, now at fraction 0 with a normal facing back along the ray.
  for (Collider2D* c : containing) {
    const RayHitScratch::Raw h{c, ToB2(origin), ToB2(-dir), 0};
    auto it = std::find_if(raw.begin(), raw.end(), [c](const RayHitScratch::Raw& r) { return r.collider == c; });
    if (it != raw.end())
      *it = h;
    else
      raw.push_back(h);
  }
  // Ordered through keys, so each hit is written once in its place.
  const size_t n = raw.size();
  using Key = RayHitScratch::Key;
  std::vector<Key>& order = scratch_.order;
  order.resize(n);
  for (size_t i = 0; i < n; ++i) order[i] = {raw[i].fraction, static_cast<uint32_t>(i)};
  // Equal fractions stay in the order they were reported: the index decides between them.
  std::sort(order.begin(), order.end(), [](const Key& a, const Key& b) {
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.index < b.index);
  });
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const RayHitScratch::Raw& r = raw[order[i].index];
    RaycastHit2D& h = out[i];
    h.collider = r.collider;
    h.point = FromB2(r.point);
    h.normal = FromB2(r.normal);
    h.fraction = r.fraction;
    h.distance = r.fraction * length;
  }
}

}  // namespace engine
