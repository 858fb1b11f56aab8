// Collider2D: the shape of an object for contacts, triggers and queries. A collider gives its
// shape to the nearest Rigidbody2D on its object or above it; without one it stands still in the
// world as static geometry that follows its transform. Shapes follow the transform's scale and
// mirroring, and their place relative to the body.
//
// The enabled flag takes effect for queries at once. Switched off by the flag, a collider keeps its
// Box2D fixtures out of every contact (its touches end at the next step, triggers report exit) and
// out of its body's mass, so that switching it back on costs little. Structural changes (new shape, size,
// trigger flag, material) are applied before the next step or query, never inside the solver.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_material_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;
class ShapeSink;

namespace detail {
// What a collider makes for itself in the simulation: fixtures, registrations and caches. A copy
// starts with none of it and builds its own shapes, whatever fields are added here.
struct Collider2DRun {
  Collider2DRun() = default;
  Collider2DRun(const Collider2DRun&) {}
  Collider2DRun& operator=(const Collider2DRun&) = delete;

  int cachedLayer = 0;
  // On its body's own transform: the body's move check covers it.
  bool sharesBodyTransform = false;
  size_t watchIndex = SIZE_MAX;  // place in the world's list of colliders that check their own moves
  size_t worldIndex = SIZE_MAX;
  bool inWorld = false;
  // Listener cache used by contact delivery.
  struct ListenerCache {
    uint64_t generation = UINT64_MAX;
    const void* object = nullptr;
    uint8_t flags = 0;
  };
  mutable ListenerCache listenersOwn, listenersBody;

  std::vector<b2Fixture*> fixtures_;
  Transform* tf_ = nullptr;  // the object's transform, which lives as long as this component
  b2Body* host_ = nullptr;   // own static body when no Rigidbody2D is above
  Rigidbody2D* attached_ = nullptr;
  Matrix2D builtToBody_;
  uint64_t stamp_ = 0;
  // The world's body registrations and the engine's tree edits when attached_ was last found to be
  // the nearest live body: while both read the same, the answer stands without a walk up the tree.
  uint64_t nearestBodies_ = UINT64_MAX, nearestEdits_ = UINT64_MAX;
  uint32_t materialVersion_ = 0;
  bool dirty_ = false;
  bool switchedOff_ = false;      // the enabled flag is off and the fixtures are kept, out of everything
  bool pairSearchQueued = false;  // switched on since the last step: its pairs are looked for
};
}  // namespace detail

class Collider2D : public Component, private detail::Collider2DRun {
 public:
  Collider2D() = default;
  // The default copy: settings only; the copy builds its own shapes (see above).
  Collider2D(const Collider2D& o) = default;
  ~Collider2D() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 o);
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool t);
  float density() const { return density_; }
  void set_density(float d);

  // The shared material; friction 0.4 and bounciness 0 without one.
  PhysicsMaterial2D* sharedMaterial() const { return material_.Get(); }
  const Ref<PhysicsMaterial2D>& sharedMaterialRef() const { return material_; }
  void set_sharedMaterial(PhysicsMaterial2D* m);
  float friction() const;
  float bounciness() const;

  // Flags kept for the effects and composites that read them.
  bool usedByEffector() const { return usedByEffector_; }
  void set_usedByEffector(bool on) { usedByEffector_ = on; }
  bool usedByComposite() const { return usedByComposite_; }
  void set_usedByComposite(bool on) { usedByComposite_ = on; }

  // The body this collider gives its shape to, or null for static geometry.
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around the shape (empty at the transform's position when it has none).
  Bounds bounds() const;
  // The shape's outline in the collider's local space (offset included), counter-clockwise: a box's
  // corners, a circle as kOutlineCircleCorners points, a capsule with rounded ends, a polygon's
  // points; an edge's points as an open line. Round shapes are approximated from inside.
  static constexpr int kOutlineCircleCorners = 16;
  virtual std::vector<Vector2> Outline() const = 0;
  bool OverlapPoint(Vector2 worldPoint) const;
  // True while the collider takes part in contacts and queries.
  bool IsLive() const { return !fixtures_.empty() && isActiveAndEnabled(); }

  // --- physics internals ---
  // Describes the shape in the frame given by toBody (collider's local space -> body frame).
  virtual void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const = 0;
  void MarkDirty();
  bool dirty() const { return dirty_; }
  void Rebuild(PhysicsWorld2D& world);
  void DestroyFixtures(PhysicsWorld2D& world);
  void ForgetFixtures();  // the body goes away and takes the fixtures with it
  // Kept fixtures of a collider whose enabled flag is off.
  bool switchedOff() const { return switchedOff_; }
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  bool ShapeMovedSinceBuild() const;
  void RememberStamp();
  // The transform changed: follow it (static geometry) or rebuild when the shape moved on its body.
  void RefreshAfterMove(PhysicsWorld2D& world);
  // Picks up a changed layer or material values.
  void RefreshFilterAndMaterial();
  // attached_ is still the nearest live Rigidbody2D at or above the object (null: none is).
  bool AttachedIsNearest(const PhysicsWorld2D& world);
  using Collider2DRun::cachedLayer;
  using Collider2DRun::inWorld;
  using Collider2DRun::ListenerCache;
  using Collider2DRun::listenersBody;
  using Collider2DRun::listenersOwn;
  using Collider2DRun::pairSearchQueued;
  using Collider2DRun::sharesBodyTransform;
  using Collider2DRun::watchIndex;
  using Collider2DRun::worldIndex;
  void ClearDirty() { dirty_ = false; }

 protected:
  // Called by setters that change the shape.
  void ShapeChanged() { MarkDirty(); }
  // The offset was set by code (or copied from a collider whose offset was).
  bool offsetGiven() const { return offsetGiven_; }

 private:
  Vector2 offset_{};
  bool offsetGiven_ = false;
  bool isTrigger_ = false;
  float density_ = 1;
  Ref<PhysicsMaterial2D> material_;
  bool usedByEffector_ = false;
  bool usedByComposite_ = false;
  void SwitchFixtures(PhysicsWorld2D& world, bool on);
  friend class Rigidbody2D;
};

class BoxCollider2D : public Collider2D {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;
  void Awake() override;

  Vector2 size() const { return size_; }
  // Resizing at run time rebuilds the shape and re-applies the body's mass and centre.
  void set_size(Vector2 s);
  float edgeRadius() const { return edgeRadius_; }
  void set_edgeRadius(float r);
  void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const override;
  std::vector<Vector2> Outline() const override;

  // A box added to an object takes the local bounds of what the object shows (its sprite), when
  // the drawing layer tells us: it installs this hook. Null or an empty answer keeps 1 x 1.
  static std::function<std::optional<Bounds>(const GameObject&)>& LocalBoundsProvider();

 private:
  Vector2 size_{1, 1};
  float edgeRadius_ = 0;
  bool sized_ = false;  // size or offset given by code (or copied): the sprite rule does not apply
};

class CircleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const override;
  std::vector<Vector2> Outline() const override;

 private:
  float radius_ = 0.5f;
};

// A polygon of any shape (not self-intersecting); split into convex pieces of at most 8 corners.
class PolygonCollider2D : public Collider2D {
  ENGINE_COMPONENT(PolygonCollider2D)
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> pts);
  void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const override;
  std::vector<Vector2> Outline() const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
  ENGINE_COMPONENT(CapsuleCollider2D)
 public:
  Vector2 size() const { return size_; }
  void set_size(Vector2 s);
  CapsuleDirection2D direction() const { return direction_; }
  void set_direction(CapsuleDirection2D d);
  void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const override;
  std::vector<Vector2> Outline() const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A line through points; two-sided, it never contains a point.
class EdgeCollider2D : public Collider2D {
  ENGINE_COMPONENT(EdgeCollider2D)
 public:
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> pts);
  float edgeRadius() const { return edgeRadius_; }
  void set_edgeRadius(float r);
  void BuildShape(ShapeSink& sink, const Matrix2D& toBody) const override;
  std::vector<Vector2> Outline() const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
  float edgeRadius_ = 0;
};

}  // namespace engine
