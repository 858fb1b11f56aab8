// CheckPointItem: a place on the course the player returns to. Its trigger, touched by the
// object tagged "Player", shows its particle and makes it the player's current checkpoint; the
// one marked isStart is where every game begins.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"

namespace engine {
class GameObject;
}

namespace game {

class CheckPointItem : public engine::Component, public engine::ITrigger2DListener {
  ENGINE_COMPONENT(CheckPointItem)
 public:
  bool isStart = false;
  engine::Ref<engine::GameObject> particle;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // Hides the particle.
  void Reset();
  engine::Vector3 Position() const;
  bool Alive() const;
};

}  // namespace game
