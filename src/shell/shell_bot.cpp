/*
 * Plays through a list of button names by injecting mouse events at each button's centre. A press
 * spans two updates: one moves the pointer and pushes the button, the next lets go at the same
 * point.
 */
#include "shell/shell_bot.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"

namespace game {

void ShellBot::Update() {
  engine::Engine* e = engine::Engine::Current();
  engine::InputModule* input = e ? e->FindModule<engine::InputModule>() : nullptr;
  engine::UiModule* ui = e ? e->FindModule<engine::UiModule>() : nullptr;
  if (!input || !ui) return;
  // Handled before the wait and end-of-list checks, so the last press in the list is released too.
  if (release_) {
    input->InjectMouseButton(0, false, at_);
    release_ = false;
  }
  // Unscaled time keeps the bot running while an offer holds the game clock at 0.
  wait_ -= engine::Time::unscaledDeltaTime();
  if (wait_ > 0 || next_ >= presses.size()) return;
  // Reset before the lookup, so a missing button is searched for once per interval and not every
  // frame.
  wait_ = kSecondsPerPress;
  const std::string& name = presses[next_];
  engine::GameObject* go = engine::GameObject::Find(name);
  const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    // A button that shows later (an offer once its level is won) is waited for.
    if (!waiting_) engine::Log::Info("ShellBot: waiting for " + name);
    waiting_ = true;
    return;
  }
  waiting_ = false;
  ++next_;
  at_ = ui->LocalToScreen(go->transform()).MultiplyPoint(rect->rect().center());
  input->InjectMouseMove(at_);
  input->InjectMouseButton(0, true, at_);
  release_ = true;
  engine::Log::Info("ShellBot: press " + name);
}

}  // namespace game
