#include "damage/rigidbody_render.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

RigidbodyRender::RigidbodyRender(engine::Rigidbody2D* b, engine::SpriteRenderer* sprite, engine::Transform* z,
                                 float floor)
    : body(b), spriteRender(sprite), zombie(z), floorPosition(floor) {
  if (sprite) render = sprite->transform();
  if (z) slideRagdoll = {0, z->position().y - floor, 0};
  if (b && b->gameObject())
    for (engine::Collider2D* c : b->gameObject()->GetComponents<engine::Collider2D>()) collidersBody.emplace_back(c);
}

void RigidbodyRender::Disable() {
  engine::Rigidbody2D* b = body.Get();
  if (!b) return;
  b->set_simulated(false);
  for (const auto& ref : collidersBody)
    if (engine::Collider2D* c = ref.Get()) c->set_enabled(false);
}

namespace {
// The sprite's drawing in world space as a rotation and a mirror: the angle of its up axis from
// world up, and -1 when its world map mirrors (a creature facing left).
void WorldPose(const engine::Transform& t, float& degrees, float& mirror) {
  const engine::Vector2 right = t.TransformVector({1, 0}), up = t.TransformVector({0, 1});
  degrees = std::atan2(-up.x, up.y) * engine::mathf::kRad2Deg;
  mirror = right.x * up.y - right.y * up.x < 0 ? -1.0f : 1.0f;
}
}  // namespace

void RigidbodyRender::Enable(engine::Transform* renderParent, engine::Transform* bodyParent) {
  engine::Rigidbody2D* b = body.Get();
  engine::Transform* sprite = render.Get();
  if (!b || !sprite) return;
  if (const engine::Transform* z = zombie.Get()) slideRagdoll.y = z->position().y - floorPosition;
  engine::Transform* bt = b->transform();
  float degrees = 0, mirror = 1;
  WorldPose(*sprite, degrees, mirror);
  const engine::Vector3 at = sprite->position();
  if (!b->simulated()) {
    for (const auto& ref : collidersBody)
      if (engine::Collider2D* c = ref.Get()) c->set_enabled(true);
    if (const engine::Transform* z = zombie.Get())
      b->gameObject()->set_name(z->gameObject()->name() + ".body." + b->gameObject()->name());
    sprite->gameObject()->set_name(sprite->gameObject()->name() + ".spr");
    bt->SetParent(bodyParent, false);
    bt->SetPositionAndRotation(at - slideRagdoll, degrees);
  } else {
    bt->SetParent(bodyParent, true);
  }
  b->set_simulated(true);
  // The sprite keeps its mirror in its own scale, so that the body's plain rotation draws it.
  sprite->SetParent(renderParent, false);
  const engine::Vector3 scale = sprite->localScale();
  sprite->SetLocalScale({std::fabs(scale.x) * mirror, std::fabs(scale.y), scale.z});
  sprite->SetPositionAndRotation(at, degrees);
  if (auto* hinge = b->GetComponent<engine::HingeJoint2D>()) {
    // A limb turned over by the animation would start far outside its limits: turn it back
    // next to its parent instead of letting the solver snap it through.
    engine::Rigidbody2D* other = hinge->connectedBody();
    if (other && std::fabs(engine::mathf::DeltaAngle(bt->eulerZ() - other->transform()->eulerZ(), 180.0f)) < 40.0f)
      bt->SetEulerZ(other->transform()->eulerZ() + 45.0f);
  } else {
    b->set_angularVelocity(std::clamp(b->angularVelocity(), -45.0f, 45.0f));
  }
}

void RigidbodyRender::Update() {
  engine::Rigidbody2D* b = body.Get();
  engine::Transform* sprite = render.Get();
  if (!b || !sprite || !b->simulated()) return;
  const engine::Transform* bt = b->transform();
  sprite->SetPositionAndRotation(bt->position() + slideRagdoll, bt->eulerZ());
}

}  // namespace game
