// The reaction components a damage area runs when it activates: swap body sprites for their
// damaged copies, break the joint between two bodies, detach a body from every joint, push a body,
// remove an object, spawn objects at the hit (a ring of copies), fire a scene event, strip the
// colliders above a line. Each tells its typed listeners (the zombie) once its work is done; the
// one-use kinds then remove themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "damage/area_damage.h"
#include "damage/component_area.h"
#include "damage/list_damages_sprites.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DamageOfSprite : public EventComponentArea<DamageOfSprite> {
  ENGINE_COMPONENT(DamageOfSprite)
 public:
  // The "damage" setting: while off, damaged sprites are not shown and the component waits.
  static inline bool enabledComponents = true;
  std::string idDamage;
  std::vector<engine::Ref<engine::SpriteRenderer>> list;
  // The damage lists the shown sprites may belong to (a part and its skins): each is asked in turn.
  std::vector<engine::Ref<ListDamagesSprites>> sources;
  void Activation(AreaDamage* area) override;
};

// One renderer swapped for the copy of its damage list that adds idDamage, after first showing
// replaceSprite when one is set (a torn shirt whose wound is then painted on).
class DamageOfRender : public EventComponentArea<DamageOfRender> {
  ENGINE_COMPONENT(DamageOfRender)
 public:
  engine::Ref<engine::SpriteRenderer> render;
  engine::Ref<ListDamagesSprites> listDamages;
  std::string idDamage;
  engine::Ref<engine::Sprite> replaceSprite;
  void Activation(AreaDamage* area) override;
};

class DestroyJoint : public EventComponentArea<DestroyJoint> {
  ENGINE_COMPONENT(DestroyJoint)
 public:
  engine::Ref<engine::Rigidbody2D> body, connectedBody;
  int impulse = 0;
  float torque = 0;
  void Activation(AreaDamage* area) override;
};

class DestroyBodyJoints : public EventComponentArea<DestroyBodyJoints> {
  ENGINE_COMPONENT(DestroyBodyJoints)
 public:
  engine::Ref<engine::Rigidbody2D> body;
  int impulse = 0;
  float torque = 0;
  void Activation(AreaDamage* area) override;
};

class ImpulsePhysicBody : public EventComponentArea<ImpulsePhysicBody> {
  ENGINE_COMPONENT(ImpulsePhysicBody)
 public:
  engine::Ref<engine::Rigidbody2D> body;
  int impulse = 0;
  float torque = 0;
  void Activation(AreaDamage* area) override;
};

class RemoveBody : public EventComponentArea<RemoveBody> {
  ENGINE_COMPONENT(RemoveBody)
 public:
  enum class ObjectDestroy { Area = 0, Current = 1 };
  ObjectDestroy objectDestroy = ObjectDestroy::Area;
  void Activation(AreaDamage* area) override;
};

class CreateGameObject : public EventComponentArea<CreateGameObject> {
  ENGINE_COMPONENT(CreateGameObject)
 public:
  engine::Ref<engine::GameObject> obj;
  int max = 5;
  void OnStartArea(AreaDamage* area) override;
  void Activation(AreaDamage* area) override;

 private:
  std::vector<engine::Ref<engine::GameObject>> list_;
  int current_ = 0;
};

class EventActivationArea : public EventComponentArea<EventActivationArea> {
  ENGINE_COMPONENT(EventActivationArea)
 public:
  bool oneArea = false;
  AreaDamageEvent activation;
  void Activation(AreaDamage* area) override;
};

class SpliceTriggers : public EventComponentArea<SpliceTriggers> {
  ENGINE_COMPONENT(SpliceTriggers)
 public:
  engine::Ref<engine::Collider2D> body;
  float lineSplice = 0;
  void Activation(AreaDamage* area) override;
};

// A force at a point for one physics step, skipped with a warning when it is not finite (a
// degenerate reaction, such as an anchor exactly at the centre of mass).
bool PushBody(engine::Rigidbody2D& body, engine::Vector2 force, engine::Vector2 worldPoint,
              engine::ForceMode2D mode = engine::ForceMode2D::Force);

}  // namespace game
