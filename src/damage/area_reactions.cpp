/*
 * Carries out what an activated area does to sprites, joints, bodies and colliders. The joint
 * reactions choose a joint with an anchor, push the bodies away from that point through Push and
 * PushBody, and destroy the joint afterwards. Listeners are told before a one-use component
 * destroys itself, so they can still read its fields. Sprite reactions also obey one shared
 * switch, DamageOfSprite::enabledComponents.
 */
#include "damage/area_reactions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joint_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {

// The unit vector from `from` to `to`; not finite when the two points coincide, so the push that
// uses it is refused rather than handed to the solver.
engine::Vector2 Direction(engine::Vector2 from, engine::Vector2 to) {
  const engine::Vector2 d = to - from;
  const float length = d.Magnitude();
  // Coinciding points divide 0 by 0, and PushBody turns the resulting NaN away.
  return {d.x / length, d.y / length};
}

void Push(engine::Rigidbody2D* b, engine::Vector2 anchor, int impulse, float torque) {
  if (!b) return;
  // A kinematic body does not respond to forces, so it has to become dynamic before the push.
  if (b->bodyType() == engine::RigidbodyType2D::Kinematic) b->set_bodyType(engine::RigidbodyType2D::Dynamic);
  // The push runs from the anchor through the centre of mass: anchor (0, 0), centre (3, 4) and
  // impulse 10 give direction (0.6, 0.8) and force (6, 8).
  const engine::Vector2 dir = Direction(anchor, b->worldCenterOfMass());
  if (PushBody(*b, dir * static_cast<float>(impulse), anchor) && torque != 0) b->AddTorque(torque);
}

bool Anchored(const engine::Joint2D* j) { return dynamic_cast<const engine::AnchoredJoint2D*>(j) != nullptr; }

engine::Vector2 AnchorOf(const engine::Joint2D* j) {
  const auto* a = dynamic_cast<const engine::AnchoredJoint2D*>(j);
  return a ? a->worldAnchor() : engine::Vector2{};
}

}  // namespace

bool PushBody(engine::Rigidbody2D& body, engine::Vector2 force, engine::Vector2 worldPoint, engine::ForceMode2D mode) {
  if (!force.IsFinite() || !worldPoint.IsFinite()) {
    engine::Log::Warning("Area reaction: a non-finite push on " + body.objectName() + " is skipped");
    return false;
  }
  if (force.x == 0 && force.y == 0) return false;
  body.AddForceAtPosition(force, worldPoint, mode);
  return true;
}

void DamageOfSprite::Activation(AreaDamage*) {
  // Returning before the listeners and the Destroy leaves the component in place for a later
  // activation.
  if (!enabledComponents) return;
  for (const auto& ref : list) {
    engine::SpriteRenderer* r = ref.Get();
    if (!r || !r->sprite()) break;
    r->gameObject()->SetActive(true);
    // Each source looks up the sprite that the one before it has set, so the order of sources can
    // matter.
    for (const auto& source : sources)
      if (const ListDamagesSprites* l = source.Get()) r->set_sprite(l->GetSprite(r->sprite(), idDamage));
  }
  InvokeActivationListener();
  engine::Destroy(this);
}

void DamageOfRender::Activation(AreaDamage*) {
  if (!DamageOfSprite::enabledComponents) return;
  if (engine::SpriteRenderer* r = render.Get()) {
    if (engine::Sprite* replace = replaceSprite.Get()) r->set_sprite(replace);
    // The lookup reads the sprite back from the renderer, so it starts from the replacement when
    // there is one.
    if (const ListDamagesSprites* l = listDamages.Get()) r->set_sprite(l->GetSprite(r->sprite(), idDamage));
    r->gameObject()->SetActive(true);
  }
  InvokeActivationListener();
  engine::Destroy(this);
}

void DestroyJoint::Activation(AreaDamage*) {
  engine::Rigidbody2D* a = body.Get();
  engine::Rigidbody2D* b = connectedBody.Get();
  engine::Joint2D* aside = nullptr;
  // A joint may sit on either body and point to the other, so both directions are searched. Joints
  // without an anchor go at once; an anchored one is put aside because its anchor is needed for
  // the push. The last match on the first body wins, and the second body's joint is used only if
  // the first had none.
  auto sweep = [&](engine::Rigidbody2D* on, engine::Rigidbody2D* other, bool replace) {
    if (!on) return;
    for (engine::Joint2D* j : on->gameObject()->GetComponents<engine::Joint2D>()) {
      if (j->connectedBody() != other) continue;
      if (Anchored(j) && (replace || !aside)) {
        aside = j;
      } else if (!Anchored(j)) {
        engine::Destroy(j);
      }
    }
  };
  sweep(a, b, true);
  sweep(b, a, false);
  if ((impulse != 0 || torque != 0) && aside) {
    const engine::Vector2 anchor = AnchorOf(aside);
    // Each body is pushed from the shared anchor towards its own centre, so they part. With the
    // anchor at (0, 0), centres at (0, 1) and (0, -1) and impulse 50, the forces are (0, 50) and
    // (0, -50); the torques are opposite as well.
    Push(a, anchor, impulse, torque);
    Push(b, anchor, impulse, -torque);
    engine::Destroy(aside);
  }
  InvokeActivationListener();
  engine::Destroy(this);
}

void DestroyBodyJoints::Activation(AreaDamage*) {
  engine::Rigidbody2D* b = body.Get();
  engine::HingeJoint2D* hinge = nullptr;
  if (b) {
    // A joint holding this body may sit on a neighbour, so the search covers everything under the
    // parent, or the whole scene when there is no parent.
    std::vector<engine::Joint2D*> candidates;
    if (engine::Transform* parent = b->transform()->parent())
      candidates = parent->gameObject()->GetComponentsInChildren<engine::Joint2D>(true);
    else
      candidates = engine::FindObjectsOfType<engine::Joint2D>(true);
    for (engine::Joint2D* j : candidates) {
      if (j->gameObject() != b->gameObject() && j->connectedBody() != b) continue;
      // The first hinge is kept for its anchor; every other joint touching the body is destroyed
      // here.
      auto* h = dynamic_cast<engine::HingeJoint2D*>(j);
      if (h && !hinge)
        hinge = h;
      else
        engine::Destroy(j);
    }
    if ((impulse != 0 || torque != 0) && hinge) {
      engine::Rigidbody2D* own = hinge->GetComponent<engine::Rigidbody2D>();
      // The hinge may belong to a neighbour; from here on body names the hinge's owner, and that
      // is what the listeners read.
      body = own;
      const engine::Vector2 anchor = hinge->worldAnchor();
      Push(own, anchor, impulse, torque);
      engine::Rigidbody2D* other = hinge->connectedBody();
      // The far side may be absent, switched off or not simulated, and is then left alone.
      if (other && other->simulated() && other->isActiveAndEnabled()) Push(other, anchor, impulse, -torque);
    }
    if (hinge) engine::Destroy(hinge);
  }
  InvokeActivationListener();
  engine::Destroy(this);
}

void ImpulsePhysicBody::Activation(AreaDamage* area) {
  engine::Rigidbody2D* b = body.Get();
  if (!b || !area) return;
  // The push starts from the area's centre, not from the point that was hit. The component stays
  // and pushes again on later activations.
  const engine::Vector2 p = area->GetWorldPosition();
  Push(b, p, impulse, torque);
  InvokeActivationListener();
}

void RemoveBody::Activation(AreaDamage* area) {
  if (objectDestroy == ObjectDestroy::Current) {
    engine::Destroy(gameObject());
    return;
  }
  if (area) engine::Destroy(area->gameObject());
  InvokeActivationListener();
}

void CreateGameObject::OnStartArea(AreaDamage*) {
  // A negative max counts as 0, and an empty ring makes Activation do nothing.
  list_.assign(static_cast<size_t>(std::max(0, max)), nullptr);
  current_ = 0;
}

void CreateGameObject::Activation(AreaDamage* area) {
  if (list_.empty() || !area) return;
  // With max 2, the first two hits fill slots 0 and 1, and the third moves the object in slot 0 to
  // the new point. A slot whose object has been destroyed reads as null and gets a new copy.
  if (current_ >= static_cast<int>(list_.size())) current_ = 0;
  engine::GameObject* go = list_[static_cast<size_t>(current_)].Get();
  if (!go) go = engine::Instantiate(obj.Get());
  if (!go) return;
  // Only x and y come from the hit; the object keeps its own z.
  go->transform()->SetPosition({area->positionHit.x, area->positionHit.y, go->transform()->position().z});
  go->SetActive(true);
  list_[static_cast<size_t>(current_)] = go;
  ++current_;
  InvokeActivationListener();
}

void EventActivationArea::Activation(AreaDamage* area) {
  activation.Invoke(area);
  InvokeActivationListener();
  if (oneArea) engine::Destroy(this);
}

void SpliceTriggers::Activation(AreaDamage*) {
  if (engine::Collider2D* c = body.Get())
    for (engine::Collider2D* other : c->gameObject()->GetComponents<engine::Collider2D>())
      if (other->offset().y > lineSplice) engine::Destroy(other);
  InvokeActivationListener();
}

}  // namespace game
