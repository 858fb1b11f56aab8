// PhysicsWorld2D: the engine module that owns the Box2D world. Each fixed step it
//   1. applies pending changes (new bodies, shapes, joints; transforms moved by code),
//   2. steps Box2D (contacts are only recorded inside its callbacks),
//   3. repairs bodies whose state went non-finite, writes poses back to transforms (parents
//      before children), and
//   4. delivers contact and trigger enter/stay/exit to the components of both objects.
// Nothing is created, destroyed or re-connected while Box2D is inside a step; such requests wait
// for the step to end. Get it with Engine::GetModule<PhysicsWorld2D>() or use Physics2D.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class ContactTracker;
struct RayHitScratch;

class PhysicsWorld2D : public Module {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The current engine's world (made on first use), or null without an engine.
  static PhysicsWorld2D* Current();

  ModuleOrder Order() const override { return ModuleOrder::Physics; }
  void OnFixedStep(float dt) override;
  // One step by hand (what OnFixedStep does).
  void Step(float dt);

  // Gravity, the iteration counts and the layer matrix belong to the scene that sets them: a single
  // scene load puts them back to these defaults before the next scene builds.
  static constexpr Vector2 kDefaultGravity{0, -9.81f};
  void OnSingleSceneLoad() override { ResetSettings(); }
  void ResetSettings();
  Vector2 gravity() const;
  void set_gravity(Vector2 g);
  static constexpr int kDefaultVelocityIterations = 8, kDefaultPositionIterations = 3;
  int velocityIterations = kDefaultVelocityIterations;
  int positionIterations = kDefaultPositionIterations;

  // Layer collision matrix (symmetric). All layers collide with all by default.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  uint32_t GetLayerCollisionMask(int layer) const;
  void SetLayerCollisionMask(int layer, uint32_t mask);
  bool LayersCollide(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

  // Queries over live colliders (enabled, on active objects, not destroyed) of the mask's layers.
  // Triggers are included; rays report colliders that contain their origin at distance 0.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask);
  // Every collider on the ray once (its nearest point), nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask);
  // The same into `out`, which keeps its storage from call to call (a hit trace casts many rays).
  void RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                  std::vector<RaycastHit2D>& out);
  Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask);
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layerMask);
  void OverlapPointAll(Vector2 point, uint32_t layerMask, std::vector<Collider2D*>& out);
  Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layerMask);
  std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask);
  Collider2D* OverlapBox(Vector2 center, Vector2 size, float angle, uint32_t layerMask);
  std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, uint32_t layerMask);

  // Counts, for tests and tools.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  uint64_t stepCount() const { return steps_; }
  // Counts bodies joining and leaving the world.
  uint64_t bodyRegistrations() const { return bodyRegistrations_; }
  // Changes whenever a Box2D fixture may have come, gone or moved in any world (fixtures made or
  // destroyed, bodies placed, switched or stepped, worlds made or dropped). Whatever keeps fixtures
  // or their boxes past a call (a fan of rays) takes them again when it changed.
  static uint64_t shapeEpoch() { return shapeEpoch_; }
  static void NoteShapesChanged() { ++shapeEpoch_; }

  // --- physics internals ---
  b2World& b2() { return *world_; }
  b2Body* groundBody();
  bool locked() const;
  float lastDt() const { return lastDt_; }
  // Components in the world. Entries leave in OnDisable, which the engine always runs before
  // freeing a component, so the raw pointers here never dangle.
  void Add(Rigidbody2D& b);
  void Remove(Rigidbody2D& b);
  // A body's handle or its nesting changed.
  void BodyChanged(Rigidbody2D& b);
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  // Colliders whose moves are not covered by their body's (static geometry, child objects).
  void Watch(Collider2D& c);
  void Unwatch(Collider2D& c);
  void Add(Joint2D& j);
  void Remove(Joint2D& j);
  // Something changed that must be applied before the next step or query.
  void QueueSync(Collider2D& c);
  void QueueSync(Joint2D& j);
  void QueueMassUpdate(Rigidbody2D& b);
  void QueueMove(Rigidbody2D& b);
  // A joint that waits for a body to exist is tried again when bodies appear.
  void WaitForBody(Joint2D& j);
  // Applies everything pending (cheap when nothing is).
  void Sync();
  // A body came or went: the colliders below must look for their body again, and the bodies below
  // measure again whether one sits above them.
  void ReattachBelow(Rigidbody2D& b);
  void MarkOrderDirty() { orderDirty_ = true; }
  // A collider was switched back on: its pairs are looked for before the next step, as Box2D does
  // for a new fixture, so that its contacts begin in that step.
  void QueuePairSearch(Collider2D& c);
  ContactTracker& contacts() { return *contacts_; }

 private:
  // After a step: joints over their break limit come apart and tell their listeners.
  void BreakOverloadedJoints(float dt);
  class Callbacks;
  void CheckMovedTransforms();
  void FindSwitchedOnPairs();
  void WriteBack();
  void SortBodies();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Callbacks> callbacks_;
  std::unique_ptr<ContactTracker> contacts_;
  b2Body* ground_ = nullptr;
  std::array<uint32_t, 32> matrix_;
  std::vector<Rigidbody2D*> bodies_;
  // What the write-back needs of bodies_[i], packed so that sleeping bodies cost little.
  struct Slot {
    b2Body* handle = nullptr;
    bool underBody = false;
  };
  std::vector<Slot> slots_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> watched_;
  std::vector<Joint2D*> joints_;
  std::vector<Ref<Collider2D>> dirtyColliders_;
  std::vector<Ref<Joint2D>> dirtyJoints_;
  std::vector<Ref<Rigidbody2D>> dirtyMass_;
  std::vector<Ref<Rigidbody2D>> dirtyBodies_;
  std::vector<Ref<Rigidbody2D>> movers_;
  std::vector<Ref<Joint2D>> waitingJoints_;
  std::vector<Ref<Collider2D>> pairSearches_;
  bool orderDirty_ = false;
  bool syncing_ = false;
  float lastDt_ = 0.02f;
  uint64_t layerChanges_ = 0, materialChanges_ = 0;
  uint64_t steps_ = 0;
  uint64_t bodyRegistrations_ = 0;
  static inline uint64_t shapeEpoch_ = 0;
  // Scratch of the queries, kept so a ray allocates nothing once they have grown.
  std::unique_ptr<RayHitScratch> rayScratch_;
  std::vector<Collider2D*> rayOverlaps_;
  std::vector<b2Fixture*> pointFixtures_;
};

// The running engine's physics world, or null when there is no engine or no world.
PhysicsWorld2D* WorldOrNull();

}  // namespace engine
