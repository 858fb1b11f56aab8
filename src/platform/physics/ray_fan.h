// RayFan: the rays of one shot — one origin, every ray inside a box known before the first — cast
// against the pieces gathered from the broad phase once for the whole fan, instead of walking it
// again for each ray. Each Cast answers what PhysicsWorld2D::RaycastAll answers for the same ray:
// the pieces are gathered again whenever a fixture came, went or moved since (a pellet's hit may
// kill, cut or move what the next one meets), and a ray that leaves the box, or a fan opened in
// another world, goes to the world's own query.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

class b2Fixture;

namespace engine {

class Collider2D;
class PhysicsWorld2D;
struct RayHitScratch;

class RayFan {
 public:
  RayFan();
  ~RayFan();
  RayFan(const RayFan&) = delete;
  RayFan& operator=(const RayFan&) = delete;
  // Opens the fan in the current world; the box is widened to hold the origin.
  void Begin(Vector2 origin, Vector2 boxMin, Vector2 boxMax);
  // Every live collider of the mask on the ray once (its nearest point), nearest first.
  void Cast(Vector2 direction, float distance, uint32_t layerMask, std::vector<RaycastHit2D>& out);
  // Every live collider of the mask that contains the origin: what PhysicsWorld2D::OverlapPointAll answers.
  void OverlapOrigin(uint32_t layerMask, std::vector<Collider2D*>& out);
  // Drops the gathered pieces: nothing of the world is kept between shots.
  void End();
  bool open() const { return world_ != nullptr; }
  Vector2 origin() const { return origin_; }

 private:
  // A convex polygon ready for rays from the fan's origin: the origin in its frame and each side's
  // distance from it, which every ray shares.
  struct FanPolygon {
    float qc, qs, px, py;  // the body's frame
    float ox, oy;          // the origin in the polygon's frame
    int count;
    float nx[8], ny[8], numerator[8];
  };
  struct Piece {
    b2Fixture* fixture;
    Collider2D* collider;  // the fixture's, read once
    int child;
    int polygon;  // into polygons_, or one of the two below
  };
  static constexpr int kBox2DShape = -1;    // a shape Box2D casts itself
  static constexpr int kPolygonLater = -2;  // a polygon no ray has reached yet
  void Gather();
  void TakeAtOrigin(uint32_t layerMask, std::vector<Collider2D*>& out) const;
  void DropPieces();
  bool Covers(Vector2 end) const;
  void AddPiece(b2Fixture* f, int child, const float box[4]);
  int PreparePolygon(b2Fixture* f);
  // Sets crossed_ for every piece whose box the segment from (px, py) crosses (ix, iy: SlabFactor of its sides).
  void MarkCrossed(float px, float py, float ix, float iy);
  // Box2D's own polygon ray, from the origin worked out once.
  static bool CastPolygon(const FanPolygon& g, float p2x, float p2y, float& fraction, float& nx, float& ny);
  // The same for a quadrilateral in lanes, given the ray's step in its frame.
  static bool CastQuad(const FanPolygon& g, float dx, float dy, float& fraction, float& nx, float& ny);

  PhysicsWorld2D* world_ = nullptr;  // only while open, checked against the current world each cast
  uint64_t epoch_ = 0;
  Vector2 origin_{}, min_{}, max_{};
  std::vector<Piece> pieces_;
  std::vector<FanPolygon> polygons_;
  // The pieces' boxes in the broad phase, one array per side so the per-ray test runs in lanes.
  std::vector<float> minX_, minY_, maxX_, maxY_;
  std::vector<int32_t> crossed_;
  std::vector<b2Fixture*> found_, chains_;
  std::vector<b2Fixture*> containing_;  // the fixtures that hold the origin
  std::vector<Collider2D*> atOrigin_;
  std::unique_ptr<RayHitScratch> scratch_;
};

}  // namespace engine
