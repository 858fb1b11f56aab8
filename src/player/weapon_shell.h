// Ejected shells and dropped magazines. SourceWeaponShell is the weapon's pool description: a
// template, how many copies to keep, the weapon frame that throws one, and the throw itself.
// WeaponShell is the component on each pooled copy: it arcs under gravity at double speed, lands at
// `ground`, slides a little and then either lies still or (with `hide`) fades out on the way down.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class WeaponShell : public engine::Component {
  ENGINE_COMPONENT(WeaponShell)
 public:
  bool hide = false;
  float ground = 0;  // world y of the floor
  float slideOnGround = 1;
  float timeSlide = 1;
  int minSpeedRotate = 360, maxSpeedRotate = 720;
  int speedRotate = 0;
  engine::Vector3 speed{};
  engine::Ref<engine::SpriteRenderer> render;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Throws the shell from `position` (world) in direction angleMove (degrees) with `impulse`.
  void Reset(engine::Vector3 position, engine::Sprite* sprite, float angleMove, int impulse, float angleRotation);
  float normalDist() const { return normalDist_; }

 private:
  float startPosition_ = 0;
  float currentTimerSlide_ = 0;
  float normalDist_ = 1;
  engine::Vector2 gravity_{};
  bool landed_ = false;
  bool launched_ = false;
};

struct SourceWeaponShell {
  engine::Ref<WeaponShell> original;  // the template; none = nothing is thrown
  int numCreate = 0;
  std::string frame;           // name of the weapon frame that throws; empty = at once
  engine::Vector2 position{};  // in the weapon's local space
  int impulse = 0;
  int angle = 0;
  int angleScatter = 0;
  int angleRotation = 0;
  engine::Ref<engine::Sprite> skin;
  int quantity = 1;

  // Makes the pool (nameWeapon + "." + the template's name for each copy), at the scene's root.
  void Prepare(const std::string& nameWeapon);
  // Throws `quantity` objects from the weapon.
  void Reset(const engine::Transform& weapon);
  int current() const { return current_; }
  const std::vector<engine::Ref<WeaponShell>>& pool() const { return shells_; }

 private:
  std::vector<engine::Ref<WeaponShell>> shells_;
  int current_ = 0;
};

}  // namespace game
