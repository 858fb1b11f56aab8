/*
 * Splits a ragdoll limb into an upper half, which keeps the original object, and a lower half on a
 * clone of it. Activation runs the whole cut in a fixed order: clone, colliders, joints, masses
 * and pushes, then sprites, and last the listener. The box helpers do the arithmetic for one side
 * of lineSplice each, and Activation hands them to SplitColliders as lambdas. The order matters
 * because the clone must be taken from the untouched limb, and the lower sprite pieces must be cut
 * before the upper ones replace the sprites they come from.
 */
#include "damage/splice_body.h"

#include <algorithm>
#include <cmath>

#include "damage/area_damage.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/joint_2d.h"
#include "platform/render/material.h"

namespace game {

namespace {

// A null body matches nothing, so a joint with no connected body is not mistaken for one whose
// listed neighbour is gone.
bool Listed(const std::vector<engine::Ref<engine::Rigidbody2D>>& list, const engine::Rigidbody2D* b) {
  return b && std::ranges::any_of(list, [b](const engine::Ref<engine::Rigidbody2D>& r) { return r.Get() == b; });
}

// Engine parts a copied limb keeps; every other component is behaviour of the limb's own.
bool IsEngineBody(const engine::Component* c) {
  return dynamic_cast<const engine::Transform*>(c) || dynamic_cast<const engine::Rigidbody2D*>(c) ||
         dynamic_cast<const engine::Collider2D*>(c) || dynamic_cast<const engine::Joint2D*>(c) ||
         dynamic_cast<const engine::SpriteRenderer*>(c);
}

// Must run after set_sprite, because the sizes come from the texture of the sprite now shown. An
// empty piece has a null sprite and is skipped.
void FitMaterialSize(engine::SpriteRenderer* r) {
  engine::Material* m = r ? r->sharedMaterial() : nullptr;
  const engine::Sprite* s = r ? r->sprite() : nullptr;
  if (!m || !s || !s->texture() || m->program().FindProperty("_WidthMainTex", engine::MaterialPropertyType::Int) < 0)
    return;
  // The instance is requested only after the shared material has passed the property test, so
  // renderers with other materials are not given one of their own.
  engine::Material* own = r->material();
  own->SetInt("_WidthMainTex", s->texture()->width());
  own->SetInt("_HeightMainTex", s->texture()->height());
}

// A vertical capsule is cut like a box: it keeps the span of its side of the line, its round ends
// no wider than the part that is left.
void ShortenCapsule(engine::CapsuleCollider2D& capsule, float line, bool upper) {
  if (capsule.direction() != engine::CapsuleDirection2D::Vertical) return;
  const engine::Vector2 size = capsule.size(), offset = capsule.offset();
  const float s = 0.5f * size.y + (upper ? offset.y - line : line - offset.y);
  // Written as a negation so that NaN is turned away along with zero and negative lengths.
  if (!(s > 0)) return;
  capsule.set_size({std::min(size.x, s), s});
  capsule.set_offset({offset.x, upper ? line + 0.5f * s : line - 0.5f * s});
}

// The circles and polygons on the wrong side of the line go; boxes and capsules are shortened to
// their side.
template <class Shorten, class WrongSide>
void SplitColliders(engine::GameObject* go, float line, bool upper, Shorten&& shorten, WrongSide&& wrongSide) {
  // Circles and polygons are judged by their offset alone, not their extent. Both callers compare
  // strictly, so one whose offset lies exactly on the line stays on both halves.
  for (engine::Collider2D* c : go->GetComponents<engine::Collider2D>()) {
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c)) {
      shorten(*box);
    } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider2D*>(c)) {
      ShortenCapsule(*capsule, line, upper);
    } else if ((dynamic_cast<engine::CircleCollider2D*>(c) || dynamic_cast<engine::PolygonCollider2D*>(c)) &&
               wrongSide(c->offset().y)) {
      engine::Destroy(c);
    }
  }
}

}  // namespace

void SpliceBody::SpliceUpBoxCollider(engine::BoxCollider2D& box) const {
  const float s = 0.5f * box.size().y + (box.offset().y - lineSplice);
  if (!(s > 0)) return;
  box.set_size({box.size().x, s});
  box.set_offset({box.offset().x, lineSplice + 0.5f * s});
}

void SpliceBody::SpliceDownBoxCollider(engine::BoxCollider2D& box) const {
  // The mirror case keeps the bottom edge: the same box gives s = 1.4 and a centre of -0.3,
  // spanning -1 to 0.4.
  const float s = 0.5f * box.size().y + (lineSplice - box.offset().y);
  if (!(s > 0)) return;
  box.set_size({box.size().x, s});
  box.set_offset({box.offset().x, lineSplice - 0.5f * s});
}

// Strict, so a line that only touches the top or bottom edge does not count as a cut.
bool SpliceBody::LineIsSpliceBoxCollider(const engine::BoxCollider2D& box, float line) const {
  return std::fabs(line - box.offset().y) < 0.5f * box.size().y;
}

void SpliceBody::SpliceBoxCollider(engine::BoxCollider2D& box, engine::GameObject& newObject) {
  if (!LineIsSpliceBoxCollider(box, lineSplice)) return;
  auto* copy = newObject.AddComponent<engine::BoxCollider2D>();
  copy->set_enabled(box.enabled());
  copy->set_sharedMaterial(box.sharedMaterial());
  copy->set_isTrigger(box.isTrigger());
  copy->set_usedByEffector(box.usedByEffector());
  copy->set_usedByComposite(box.usedByComposite());
  copy->set_edgeRadius(box.edgeRadius());
  SpliceUpBoxCollider(box);
  SpliceDownBoxCollider(*copy);
}

void SpliceBody::Activation(AreaDamage*) {
  engine::Rigidbody2D* upper = body.Get();
  // Without a body nothing is cut: the listener is not called and the component stays in place.
  if (!upper) return;
  engine::Transform* from = upper->transform();
  engine::GameObject* copyObject = engine::Instantiate(upper->gameObject(), from->parent());
  if (!copyObject) return;
  copyObject->set_name(upper->gameObject()->name() + "Splice");
  // The clone hangs under the same parent, so equal local values lay it exactly over the original.
  copyObject->transform()->SetLocalPosition(from->localPosition());
  copyObject->transform()->SetLocalEulerZ(from->localEulerZ());
  copyObject->transform()->SetLocalScale(from->localScale());
  engine::Rigidbody2D* lower = copyObject->GetComponent<engine::Rigidbody2D>();
  newBody = lower;
  newRenderBody = copyObject->GetComponent<engine::SpriteRenderer>();

  SplitColliders(
      copyObject, lineSplice, false, [this](engine::BoxCollider2D& b) { SpliceDownBoxCollider(b); },
      [this](float y) { return y > lineSplice; });
  SplitColliders(
      upper->gameObject(), lineSplice, true, [this](engine::BoxCollider2D& b) { SpliceUpBoxCollider(b); },
      [this](float y) { return y < lineSplice; });

  // Each half drops its joints to the other half's neighbours: the clone those to jointsBody1, the
  // original those to jointsBody2.
  for (engine::Joint2D* j : copyObject->GetComponents<engine::Joint2D>())
    if (Listed(jointsBody1, j->connectedBody())) engine::Destroy(j);
  for (engine::Joint2D* j : upper->gameObject()->GetComponents<engine::Joint2D>())
    if (Listed(jointsBody2, j->connectedBody())) engine::Destroy(j);
  if (engine::Transform* p = from->parent())
    for (engine::Joint2D* j : p->gameObject()->GetComponentsInChildren<engine::Joint2D>(true)) {
      // Here the lists are matched against the body that carries the joint, not the one it
      // connects to, which catches joints reaching from a neighbour into the limb.
      const engine::Rigidbody2D* on = j->gameObject()->GetComponent<engine::Rigidbody2D>();
      if (Listed(jointsBody1, on)) j->set_connectedBody(upper);
      if (Listed(jointsBody2, on) && lower) j->set_connectedBody(lower);
    }

  if (lower) {
    // An impulse changes speed by impulse over mass, so each half gets its new mass before its
    // push. With impulse 10 the upper half is pushed by 10 and the lower by -2, while the torques
    // are equal and opposite.
    lower->set_mass(massBody2);
    lower->set_simulated(true);
    lower->AddForce({0, -0.2f * impulse}, engine::ForceMode2D::Impulse);
    lower->AddTorque(-angleImpulse, engine::ForceMode2D::Force);
  }
  upper->set_mass(massBody1);
  upper->set_simulated(true);
  upper->AddForce({0, impulse}, engine::ForceMode2D::Impulse);
  upper->AddTorque(angleImpulse, engine::ForceMode2D::Force);

  for (const auto& c : copyObject->components())
    if (!IsEngineBody(c.get())) engine::Destroy(c.get());
  if (AreaDamage* a = bodyArea.Get())
    for (AreaDamage* each : a->gameObject()->GetComponents<AreaDamage>()) engine::Destroy(each);

  // Runs parallel to renders: created[i] is the lower copy of renders[i], or null if that renderer
  // is gone.
  std::vector<engine::SpriteRenderer*> created(renders.size(), nullptr);
  for (size_t i = 0; i < renders.size(); ++i) {
    engine::SpriteRenderer* r = renders[i].Get();
    if (!r) continue;  // a listed renderer that is gone cuts nothing
    created[i] = CreateCopy(r);
    created[i]->set_sprite(CreateDown(r->sprite(), r->transform(), lineSplice, parentRenders.Get()));
    FitMaterialSize(created[i]);
  }
  // A second pass, because the first still needs the uncut sprite that set_sprite replaces here.
  for (const auto& ref : renders)
    if (engine::SpriteRenderer* r = ref.Get()) {
      r->set_sprite(CreateUp(r->sprite(), r->transform(), lineSplice, parentRenders.Get()));
      FitMaterialSize(r);
    }
  // CreateCopy puts each copy beside its original, so the copy of a child renderer still hangs
  // under the upper half. This moves it under the copy of its parent.
  for (size_t i = 0; i < renders.size(); ++i)
    for (size_t j = 0; j < renders.size(); ++j) {
      engine::SpriteRenderer *ri = renders[i].Get(), *rj = renders[j].Get();
      if (i == j || !ri || !rj || !created[i] || !created[j]) continue;
      if (rj->transform()->parent() == ri->transform())
        created[j]->transform()->SetParent(created[i]->transform(), true);
    }
  // The copy of the first listed renderer takes precedence over the renderer found on the clone.
  if (!created.empty() && created[0]) newRenderBody = created[0];
  for (size_t i = 0; i < renders.size(); ++i) {
    engine::SpriteRenderer* r = renders[i].Get();
    if (!r || !created[i]) continue;
    for (engine::BoxCollider2D* box : r->gameObject()->GetComponents<engine::BoxCollider2D>())
      if (box->isTrigger()) SpliceBoxCollider(*box, *created[i]->gameObject());
  }
  // Called once newBody and newRenderBody are final, and before the component is destroyed, so the
  // listener can read both.
  InvokeActivationListener();
  engine::Destroy(this);
}

}  // namespace game
