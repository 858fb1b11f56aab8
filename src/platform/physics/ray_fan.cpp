#include "platform/physics/ray_fan.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/physics/box2d_bridge.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/ray_hits.h"

namespace engine {

namespace {

// 1 / d for the slab test; an axis the ray does not move along gets a huge factor instead, so a
// box the ray runs inside spans all of [0, 1] and one beside it none (no 0 · inf).
inline float SlabFactor(float d) { return 1.0f / (d == 0 ? 1e-30f : d); }

}  // namespace

RayFan::RayFan() : scratch_(std::make_unique<RayHitScratch>()) {}
RayFan::~RayFan() = default;

void RayFan::Begin(Vector2 origin, Vector2 boxMin, Vector2 boxMax) {
  End();
  origin_ = origin;  // a fan that could not open still casts its rays from here, through the world
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (!world || !origin.IsFinite() || !boxMin.IsFinite() || !boxMax.IsFinite()) return;
  world_ = world;
  min_ = {std::min({boxMin.x, boxMax.x, origin.x}), std::min({boxMin.y, boxMax.y, origin.y})};
  max_ = {std::max({boxMin.x, boxMax.x, origin.x}), std::max({boxMin.y, boxMax.y, origin.y})};
  world_->Sync();
  Gather();
}

void RayFan::End() {
  world_ = nullptr;
  DropPieces();
}

void RayFan::DropPieces() {
  pieces_.clear();
  polygons_.clear();
  containing_.clear();
  minX_.clear();
  minY_.clear();
  maxX_.clear();
  maxY_.clear();
}

void RayFan::AddPiece(b2Fixture* f, int child, const float box[4]) {
  // A polygon is worked out for the fan when a ray first reaches its box.
  pieces_.push_back({f, ColliderOf(f), child, f->GetType() == b2Shape::e_polygon ? kPolygonLater : kBox2DShape});
  minX_.push_back(box[0]);
  minY_.push_back(box[1]);
  maxX_.push_back(box[2]);
  maxY_.push_back(box[3]);
}

int RayFan::PreparePolygon(b2Fixture* f) {
  const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
  const b2Transform& xf = f->GetBody()->GetTransform();
  FanPolygon& g = polygons_.emplace_back();
  g.qc = xf.q.c;
  g.qs = xf.q.s;
  g.px = xf.p.x;
  g.py = xf.p.y;
  const b2Vec2 o = b2MulT(xf.q, ToB2(origin_) - xf.p);
  g.ox = o.x;
  g.oy = o.y;
  g.count = std::min(shape->m_count, 8);
  for (int i = 0; i < g.count; ++i) {
    g.nx[i] = shape->m_normals[i].x;
    g.ny[i] = shape->m_normals[i].y;
    g.numerator[i] = b2Dot(shape->m_normals[i], shape->m_vertices[i] - o);
  }
  return static_cast<int>(polygons_.size()) - 1;
}

void RayFan::Gather() {
  epoch_ = PhysicsWorld2D::shapeEpoch();
  DropPieces();
  found_.clear();
  AabbCollect cb(found_);
  b2AABB area;
  area.lowerBound = ToB2(min_);
  area.upperBound = ToB2(max_);
  world_->b2().QueryAABB(&cb, area);
  const b2Vec2 o = ToB2(origin_);
  chains_.clear();
  for (b2Fixture* f : found_) {
    // Only a chain has more than one child (and asking costs a virtual call per piece).
    const int children = f->GetType() == b2Shape::e_chain ? f->GetShape()->GetChildCount() : 1;
    if (children > 1) {
      // A chain is reported once per child box the query touched: take its children once.
      if (std::find(chains_.begin(), chains_.end(), f) != chains_.end()) continue;
      chains_.push_back(f);
    }
    // The broad phase's box (a little wider than the shape), as Box2D's own ray tests it.
    for (int child = 0; child < children; ++child) {
      const b2AABB& a = f->GetAABB(child);
      if (children > 1 && !b2TestOverlap(a, area)) continue;
      const float box[4] = {a.lowerBound.x, a.lowerBound.y, a.upperBound.x, a.upperBound.y};
      AddPiece(f, child, box);
    }
    // As the world's point query: the pieces whose box meets 1e-4 around the origin, then the
    // shape's own test (a chain has no inside).
    const b2AABB& a = f->GetAABB(0);
    if (children == 1 && o.x + 1e-4f >= a.lowerBound.x && o.x - 1e-4f <= a.upperBound.x &&
        o.y + 1e-4f >= a.lowerBound.y && o.y - 1e-4f <= a.upperBound.y && f->TestPoint(o))
      containing_.push_back(f);
  }
  crossed_.resize(pieces_.size());
}

bool RayFan::Covers(Vector2 end) const {
  return end.x >= min_.x && end.x <= max_.x && end.y >= min_.y && end.y <= max_.y;
}

void RayFan::MarkCrossed(float px, float py, float ix, float iy) {
  // Which boxes the segment p + t·d, t in [0, 1], crosses: the slab test, four boxes a step.
  const size_t n = pieces_.size();
  const float *x0 = minX_.data(), *y0 = minY_.data(), *x1 = maxX_.data(), *y1 = maxY_.data();
  int32_t* crossed = crossed_.data();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128 vpx = _mm_set1_ps(px), vpy = _mm_set1_ps(py), vix = _mm_set1_ps(ix), viy = _mm_set1_ps(iy);
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1);
  for (; i + 4 <= n; i += 4) {
    const __m128 ax = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(x0 + i), vpx), vix);
    const __m128 bx = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(x1 + i), vpx), vix);
    const __m128 ay = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(y0 + i), vpy), viy);
    const __m128 by = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(y1 + i), vpy), viy);
    const __m128 t0 = _mm_max_ps(_mm_max_ps(_mm_min_ps(ax, bx), _mm_min_ps(ay, by)), zero);
    const __m128 t1 = _mm_min_ps(_mm_min_ps(_mm_max_ps(ax, bx), _mm_max_ps(ay, by)), one);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(crossed + i), _mm_castps_si128(_mm_cmple_ps(t0, t1)));
  }
#endif
  for (; i < n; ++i) {
    const float ax = (x0[i] - px) * ix, bx = (x1[i] - px) * ix;
    const float ay = (y0[i] - py) * iy, by = (y1[i] - py) * iy;
    const float t0 = std::max(std::max(std::min(ax, bx), std::min(ay, by)), 0.0f);
    const float t1 = std::min(std::min(std::max(ax, bx), std::max(ay, by)), 1.0f);
    crossed[i] = t0 <= t1 ? -1 : 0;
  }
}

bool RayFan::CastPolygon(const FanPolygon& g, float p2x, float p2y, float& fraction, float& nx, float& ny) {
  // The same steps as Box2D's polygon ray, the origin's part already done.
  const b2Vec2 v{p2x - g.px, p2y - g.py};
  const b2Vec2 p2{g.qc * v.x + g.qs * v.y, -g.qs * v.x + g.qc * v.y};
  const b2Vec2 d{p2.x - g.ox, p2.y - g.oy};
  float lower = 0.0f, upper = 1.0f;
  int index = -1;
#if defined(__SSE2__)
  if (g.count == 4) return CastQuad(g, d.x, d.y, fraction, nx, ny);
#endif
  for (int i = 0; i < g.count; ++i) {
    const float numerator = g.numerator[i];
    const float denominator = g.nx[i] * d.x + g.ny[i] * d.y;
    if (denominator == 0.0f) {
      if (numerator < 0.0f) return false;
    } else if (denominator < 0.0f && numerator < lower * denominator) {
      lower = numerator / denominator;
      index = i;
    } else if (denominator > 0.0f && numerator < upper * denominator) {
      upper = numerator / denominator;
    }
    if (upper < lower) return false;
  }
  if (index < 0) return false;
  fraction = lower;
  nx = g.qc * g.nx[index] - g.qs * g.ny[index];
  ny = g.qs * g.nx[index] + g.qc * g.ny[index];
  return true;
}

#if defined(__SSE2__)
bool RayFan::CastQuad(const FanPolygon& g, float dx, float dy, float& fraction, float& nx, float& ny) {
  // The four sides at once. Box2D walks them in turn, moving `lower` up to each entering side's
  // crossing that lies beyond it and `upper` down to each leaving side's: the result is the
  // largest entering crossing above 0 (the first side that reaches it gives the normal) and the
  // smallest leaving one below 1, and the ray misses when they cross or a side it runs along
  // faces away.
  const __m128 zero = _mm_setzero_ps();
  const __m128 num = _mm_loadu_ps(g.numerator);
  const __m128 den =
      _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(g.nx), _mm_set1_ps(dx)), _mm_mul_ps(_mm_loadu_ps(g.ny), _mm_set1_ps(dy)));
  if (_mm_movemask_ps(_mm_and_ps(_mm_cmpeq_ps(den, zero), _mm_cmplt_ps(num, zero))) != 0) return false;
  const __m128 q = _mm_div_ps(num, den);
  const __m128 entering = _mm_and_ps(_mm_cmplt_ps(den, zero), _mm_cmplt_ps(num, zero));
  const __m128 leaving = _mm_cmpgt_ps(den, zero);
  // Sides that do not count give 0 to the largest and 1 to the smallest.
  const __m128 in = _mm_or_ps(_mm_and_ps(entering, q), _mm_andnot_ps(entering, zero));
  const __m128 out = _mm_or_ps(_mm_and_ps(leaving, q), _mm_andnot_ps(leaving, _mm_set1_ps(1)));
  __m128 lo = _mm_max_ps(in, _mm_shuffle_ps(in, in, _MM_SHUFFLE(2, 3, 0, 1)));
  lo = _mm_max_ps(lo, _mm_shuffle_ps(lo, lo, _MM_SHUFFLE(1, 0, 3, 2)));
  __m128 up = _mm_min_ps(out, _mm_shuffle_ps(out, out, _MM_SHUFFLE(2, 3, 0, 1)));
  up = _mm_min_ps(_mm_min_ps(up, _mm_shuffle_ps(up, up, _MM_SHUFFLE(1, 0, 3, 2))), _mm_set1_ps(1));
  const float lower = _mm_cvtss_f32(lo), upper = _mm_cvtss_f32(up);
  const int reaching = _mm_movemask_ps(_mm_and_ps(entering, _mm_cmpeq_ps(q, lo)));
  if (reaching == 0 || upper < lower) return false;
  const int index = __builtin_ctz(static_cast<unsigned>(reaching));
  fraction = lower;
  nx = g.qc * g.nx[index] - g.qs * g.ny[index];
  ny = g.qs * g.nx[index] + g.qc * g.ny[index];
  return true;
}
#endif

void RayFan::Cast(Vector2 direction, float distance, uint32_t layerMask, std::vector<RaycastHit2D>& out) {
  out.clear();
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (!world) return;
  const Vector2 dir = direction.IsFinite() ? direction.Normalized() : Vector2{};
  const bool plain = std::isfinite(distance) && distance >= 0 && dir.SqrMagnitude() > 0;
  const Vector2 end = origin_ + dir * (plain ? distance : 0);
  if (world_ != world || !plain || !Covers(end)) {
    world->RaycastAll(origin_, direction, distance, layerMask, out);
    return;
  }
  world->Sync();
  if (epoch_ != PhysicsWorld2D::shapeEpoch()) Gather();
  RayHitCollector collector(layerMask, *scratch_);
  if (distance > 0) {
    b2RayCastInput input;
    input.p1 = ToB2(origin_);
    input.p2 = ToB2(end);
    input.maxFraction = 1;
    const float px = input.p1.x, py = input.p1.y;
    const float ix = SlabFactor(input.p2.x - px), iy = SlabFactor(input.p2.y - py);
    const size_t n = pieces_.size();
    MarkCrossed(px, py, ix, iy);
    for (size_t i = 0; i < n; ++i) {
      if (!crossed_[i]) continue;
      Piece& p = pieces_[i];
      if (p.polygon == kPolygonLater) p.polygon = PreparePolygon(p.fixture);
      float fraction;
      b2Vec2 normal;
      if (p.polygon >= 0) {
        if (!CastPolygon(polygons_[static_cast<size_t>(p.polygon)], input.p2.x, input.p2.y, fraction, normal.x,
                         normal.y))
          continue;
      } else {
        b2RayCastOutput hit;
        if (!p.fixture->RayCast(&hit, input, p.child)) continue;
        fraction = hit.fraction;
        normal = hit.normal;
      }
      // The point as Box2D's world ray computes it.
      const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
      collector.Report(p.collider, point, normal, fraction);
    }
  }
  TakeAtOrigin(layerMask, atOrigin_);
  collector.Finish(atOrigin_, origin_, dir, distance, out);
}

void RayFan::TakeAtOrigin(uint32_t layerMask, std::vector<Collider2D*>& out) const {
  out.clear();
  for (b2Fixture* f : containing_) {
    Collider2D* c = ColliderOf(f);
    if (AcceptsQuery(c, layerMask) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
}

void RayFan::OverlapOrigin(uint32_t layerMask, std::vector<Collider2D*>& out) {
  PhysicsWorld2D* world = PhysicsWorld2D::Current();
  if (world_ != world || !world) {
    if (world) world->OverlapPointAll(origin_, layerMask, out);
    return;
  }
  world->Sync();
  if (epoch_ != PhysicsWorld2D::shapeEpoch()) Gather();
  TakeAtOrigin(layerMask, out);
}

}  // namespace engine
