/*
 * Turns clicks, frames, taps and animation events into a rewritten text, a new ragdoll or a log
 * line. The coin counter and the swing log are called by method name, so DeclareMethods must list
 * each method under the string its caller uses. The other two components do their work in Update.
 */
#include "content/demos/sandbox_components.h"

#include <cmath>

#include "content/demos/sandbox_zombie.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"

namespace game::content {

void SandboxCoinCounter::DeclareMethods(engine::MethodTable& m) { m.Add("AddCoin", &SandboxCoinCounter::AddCoin); }

void SandboxCoinCounter::AddCoin() {
  ++coins_;
  Show();
}

void SandboxCoinCounter::Show() {
  if (engine::Text* t = label.Get()) t->text = "金币:" + std::to_string(coins_);
}

void SandboxFpsText::Update() {
  seconds_ += engine::Time::unscaledDeltaTime();
  ++frames_;
  // Averages over at least half a second, so 30 frames in 0.5 s show 60; the wait also keeps the
  // divisor above zero.
  if (seconds_ < 0.5f) return;
  if (engine::Text* t = label.Get()) t->text = "FPS: " + std::to_string(std::lround(frames_ / seconds_));
  seconds_ = 0;
  frames_ = 0;
}

void SandboxSpawner::Update() {
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Began) TapAt(touch.position);
}

bool SandboxSpawner::TapAt(engine::Vector2 screen) {
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* source = original.Get();
  engine::Collider2D* ground = floor.Get();
  if (!cam || !source || !ground) return false;
  engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  if (!ground->OverlapPoint({world.x, world.y})) return false;
  engine::GameObject* copy = engine::Instantiate(source);
  if (!copy) return false;
  // The source may already have collapsed, so the copy is put back into the standing pose. Its
  // tilt cycles through -8, 0 and 8 degrees.
  PoseRagdoll(*copy, {world.x, world.y + dropHeight}, 8.0f * ((spawned_ % 3) - 1));
  ++spawned_;
  return true;
}

void SandboxSwingLog::DeclareMethods(engine::MethodTable& m) { m.Add("OnSwing", &SandboxSwingLog::OnSwing); }

void SandboxSwingLog::OnSwing(const std::string& what) {
  ++swings_;
  engine::Log::Info("Sandbox: the standing zombie swings its arm (" + what + ")");
}

}  // namespace game::content
