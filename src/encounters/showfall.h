// Showfall: a snowfall over a rectangle of ground. Its flakes fall from the object's height, sway
// one unit either side as they fall, drift with the wind on real time, and start again from the
// top below a random ground line; nothing moves while the game is frozen (time scale 0).
// Showflake is one flake.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class Showflake {
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<engine::GameObject> gameObject;
  engine::Vector2 gravity{};
  engine::Rect ground{};
  float currentGround = 0;
  engine::Vector3 startPosition{};
  float widthSlide = 1;

  // A flake named after the container's child count, drawn like `original` with `sprite`.
  Showflake(engine::Transform& container, const engine::SpriteRenderer* original, engine::Sprite* sprite,
            engine::Vector2 gravity, engine::Rect ground);
  // Back to the top at a random x, with a new ground line.
  void Reset();
  void Update();
  // The wind's drift of one frame: real time, nothing while the scale is 0.
  static float Drift(float wind, float deltaTime, float timeScale);
};

class Showfall : public engine::Component {
  ENGINE_COMPONENT(Showfall)
 public:
  static inline bool enable = true;
  int quantity = 50;
  engine::Vector2 gravity{0.2f, -1};
  engine::Rect ground{};
  std::vector<std::shared_ptr<engine::Sprite>> sprities;

  void Awake() override;
  void Start() override;
  void Update() override;
  const std::vector<Showflake>& flakes() const { return showflakes_; }

  static void ResetStatics() { enable = true; }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  std::vector<Showflake> showflakes_;
  engine::Ref<engine::SpriteRenderer> render_;
};

}  // namespace game
