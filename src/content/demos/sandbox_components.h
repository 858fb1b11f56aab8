// Small behaviours of the Sandbox scene: the coin counter behind its button, the FPS text, the
// tap-to-spawn on the floor and the receiver of the posed zombie's animation event.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace engine {
class Collider2D;
}

namespace game::content {

// Counts clicks into its text as "金币:N".
class SandboxCoinCounter : public engine::Component {
  ENGINE_COMPONENT(SandboxCoinCounter)
 public:
  static void DeclareMethods(engine::MethodTable& m);
  engine::Ref<engine::Text> label;
  void AddCoin();
  int coins() const { return coins_; }
  void Start() override { Show(); }

 private:
  void Show();
  int coins_ = 0;
};

// Frames per second over the last half second of real frame time.
class SandboxFpsText : public engine::Component {
  ENGINE_COMPONENT(SandboxFpsText)
 public:
  engine::Ref<engine::Text> label;
  void Update() override;

 private:
  float seconds_ = 0;
  int frames_ = 0;
};

// A tap or click that lands on the floor drops a copy of the original ragdoll above that point.
class SandboxSpawner : public engine::Component {
  ENGINE_COMPONENT(SandboxSpawner)
 public:
  engine::Ref<engine::GameObject> original;
  engine::Ref<engine::Collider2D> floor;
  // Height of the copy's pelvis above the tap.
  float dropHeight = 2.4f;
  void Update() override;
  // Spawns as if the screen point had been tapped; false when it misses the floor.
  bool TapAt(engine::Vector2 screen);
  int spawned() const { return spawned_; }

 private:
  int spawned_ = 0;
};

// Receives the posed zombie's animation event.
class SandboxSwingLog : public engine::Component {
  ENGINE_COMPONENT(SandboxSwingLog)
 public:
  static void DeclareMethods(engine::MethodTable& m);
  void OnSwing(const std::string& what);
  int swings() const { return swings_; }

 private:
  int swings_ = 0;
};

}  // namespace game::content
