// Meat: a spinning chunk thrown off a wound. It flies under its gravity, turns as it goes, and on
// reaching its floor (drawn a little above or below the given level, so chunks scatter in depth)
// drops a stain and slides to rest over half a second. Chunks cycle through their skins and are
// flipped differently each round so repeats do not look alike.
#pragma once

#include <string>
#include <vector>

#include "damage/blood_base.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class Meat : public BloodBase {
  ENGINE_COMPONENT(Meat)
 public:
  static constexpr float TIME_SLIDE = 0.5f;
  using Pool = DropPool<Meat>;
  static inline int currentSprite = 0;

  std::vector<engine::Ref<engine::Sprite>> skin;
  int angle = 90;
  float angleScatter = 40, startSpeed = 3;
  int speedRotateMax = 360;
  engine::Vector2 move{};
  engine::Vector2 gravity{0, -9.8f};
  float floor = 0;
  engine::Ref<engine::SpriteRenderer> renderOnFloor;  // the stain

  void OnGetDrops() override;
  void OnEffectHitBullet(const BloodHit& hit) override;
  void SetMove(float speed, float angle) override;
  void SetFloor(float value) override;
  void AddSpeedBody(engine::Vector2 v) override { move += v; }
  DropList* GetListObjects() override { return Pool::Get(); }

  void Update() override;
  void OnDestroy() override { Pool::list.clear(); }

 private:
  engine::Ref<engine::SpriteRenderer> render_;
  bool remembered_ = false;
  std::string startLayer_;
  int startOrder_ = 0;
  int speedRotate_ = 0;
  float timeSlideOnFloor_ = TIME_SLIDE;
  bool onFloor_ = false;
};

}  // namespace game
