// DeadZombie: a dead zombie lying in a scene as decoration. A zombie kind tints and re-skins its
// sprites like a living zombie of that kind, and five random picks give it wounds: a shader hole
// and a shown wound sprite in the picked part, and the same in the part joined to it that covers
// the spot. CudgelZombie: a club thrown by a zombie, flying on a spinning ballistic arc until it
// drops below the floor line, where it stays.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ZombieCharacteristic;

class DeadZombie : public engine::Component {
  ENGINE_COMPONENT(DeadZombie)
 public:
  static constexpr int kWounds = 5;

  std::shared_ptr<engine::Material> materialHolesSkin;
  std::shared_ptr<ZombieCharacteristic> character;
  engine::Color colorBody = engine::Color::White(), colorLegs = engine::Color::White();
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesOfBody, spritesOfLegs;

  void Start() override;
  void OnDestroy() override;

 private:
  void Tint();
  void Wound(engine::SpriteRenderer& sprite, engine::Vector2 point);
  // The first hidden sprite directly under the part is shown.
  void ShowWoundSprite(const engine::SpriteRenderer& part);

  std::vector<engine::Ref<engine::SpriteRenderer>> renders_;
  std::vector<engine::Ref<engine::SpriteRenderer>> allRenders_;
};

class CudgelZombie : public engine::Component {
  ENGINE_COMPONENT(CudgelZombie)
 public:
  int speedRotate = 0;  // degrees per second
  float scaleGravity = 1;
  float floor = 0;  // world y below which the flight ends

  void Start() override;
  void FixedUpdate() override;
  // Throws the club: it leaves its holder where it is and flies at `speed` along `angle` degrees.
  void SetSpeed(float speed, float angle);
  engine::Vector3 velocity() const { return speed_; }

 private:
  engine::Vector3 speed_{}, position_{};
};

}  // namespace game
