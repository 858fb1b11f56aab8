// Blood: a flying drop drawn by a flip-book. It is launched with a speed and angle, falls under its
// gravity (frame time counted with the time scale twice, as the effects were tuned), and below its
// floor it lands: the flight sprite hides and a floor splat matching the last flight frame shows —
// unless two splats already lie close by, then both vanish so splats do not pile up. Repeated hits
// on one spot throw faster drops.
#pragma once

#include <vector>

#include "animation/animator_sprite.h"
#include "damage/blood_base.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class Blood : public BloodBase {
  ENGINE_COMPONENT(Blood)
 public:
  using Pool = DropPool<Blood>;
  static inline std::vector<engine::Ref<Blood>> dropsScene;

  int angleHit = 90;
  float angleScatter = 30;
  float speedOnHit = 2, addSpeedInPoint = 0.5f, maxDistSpeed = 0.3f;
  engine::Vector2 move{};
  engine::Vector2 gravity{0, -9.8f};
  float floor = 0;
  std::vector<engine::Ref<engine::Sprite>> sprites;  // splats, indexed like the flight frames
  engine::Ref<engine::SpriteRenderer> renderOnFloor;

  void OnGetDrops() override;
  void OnEffectHitBullet(const BloodHit& hit) override;
  void SetMove(float speed, float angle) override;
  void SetFloor(float value) override { floor = value; }
  void AddSpeedBody(engine::Vector2 v) override { move += v; }
  DropList* GetListObjects() override { return Pool::Get(); }
  // The object's displacement from now on is added once to the drop's motion.
  void SetObjectMove(engine::Transform* object);

  bool landed() const { return landed_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Land();
  engine::Ref<AnimatorSprite> animator_;
  engine::Ref<engine::SpriteRenderer> render_;
  engine::Ref<engine::Transform> transformMove_;
  engine::Vector2 lastPositionObject_{};
  int startSpeedAnimation_ = 30;
  int scaleSpeed_ = 0;
  bool landed_ = false;
  bool warnedSprites_ = false;
};

}  // namespace game
