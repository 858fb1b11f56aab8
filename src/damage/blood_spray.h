// BloodSpray: a spurt drawn by a flip-book that flies off along the struck surface's normal and,
// below its floor, leaves a floor sprite matching its last frame. It moves by frames, not by
// scaled time: each frame adds its per-frame displacement and a gravity that grows with its time in
// the air.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "damage/blood_base.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class BloodSpray : public BloodBase {
  ENGINE_COMPONENT(BloodSpray)
 public:
  using Pool = DropPool<BloodSpray>;

  float angleScatter = 10, impulse = 0.05f;
  engine::Vector2 move{};  // per frame
  engine::Vector2 gravity{0, -0.5f};
  float floor = 0;
  std::vector<engine::Ref<engine::Sprite>> floorSprites;
  engine::Ref<engine::SpriteRenderer> renderOnFloor;

  void OnGetDrops() override;
  void OnEffectHitBullet(const BloodHit& hit) override;
  void SetMove(float speed, float angle) override;
  void SetFloor(float value) override { floor = value; }
  void AddSpeedBody(engine::Vector2 v) override { move += v; }
  DropList* GetListObjects() override { return Pool::Get(); }
  // The object's raw displacement from now on is added once to the spray's motion.
  void SetObjectMove(engine::Transform* object);

  bool landed() const { return landed_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { Pool::list.clear(); }

 private:
  engine::Ref<AnimatorSprite> animator_;
  engine::Ref<engine::SpriteRenderer> render_;
  engine::Ref<engine::Transform> transformMove_;
  engine::Vector2 lastPositionObject_{};
  int startSpeedAnimation_ = 30;
  float timeMove_ = 0;
  bool landed_ = false;
  bool warnedSprites_ = false;
};

}  // namespace game
