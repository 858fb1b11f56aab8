/*
 * Fades a full-screen image by changing its alpha a little in each physics step. PlayEnter and
 * PlayExit only set the direction and the requesting name; Step does the fading and tells the
 * listeners at the end. The static nameObject acts as a lock: while it is set, requests under
 * another name are ignored.
 */
#include "run/screen_apperance.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"

namespace game {

void ScreenApperance::Start() {
  image_ = GetComponent<engine::Image>();
  if (engine::Image* i = image_.Get()) i->raycastTarget = true;  // nothing behind it is pressed mid-fade
  main = this;
  nameObject.clear();
  if (action == Action::None) {
    if (engine::Image* i = image_.Get()) i->color.a = 0;
    action = Action::Enter;
    // With alpha already 0 this single step completes the fade, so the fader hides and its
    // listeners are told immediately.
    Step();
  }
}

void ScreenApperance::OnDestroy() {
  // Another fader may have registered itself by now, and its entry must survive.
  if (main.Get() == this) main = nullptr;
}

float ScreenApperance::alpha() const {
  engine::Image* i = image_.Get();
  return i ? i->color.a : 0;
}

void ScreenApperance::Step() {
  engine::Image* i = image_.Get();
  if (!i || action == Action::None) return;
  // A fade of no length is done in one step.
  const float delta = time > 0 ? engine::Time::fixedDeltaTime() / time : 1;
  // Listeners get a copy, since a fade requested by one of them would change the shared string
  // during the call.
  const std::string name = nameObject;
  if (action == Action::Enter) {
    i->color.a = std::max(0.0f, i->color.a - delta);
    if (i->color.a > 0) return;
    action = Action::None;
    if (gameObject()) gameObject()->SetActive(false);
    engine::SendToAll<IScreenApperance>([&](IScreenApperance& t) { t.OnScreenApperance(name); });
  } else {
    i->color.a = std::min(1.0f, i->color.a + delta);
    if (i->color.a < 1) return;
    // Told once: the scene it opens loads only once.
    action = Action::None;
    engine::SendToAll<IScreenApperanceExit>([&](IScreenApperanceExit& t) { t.OnScreenExit(name); });
  }
  nameObject.clear();
}

void ScreenApperance::PlayEnter(std::string_view name) {
  if (!Accepts(name)) return;
  if (gameObject()) gameObject()->SetActive(true);
  action = Action::Enter;
  nameObject = std::string(name);
}

void ScreenApperance::PlayExit(std::string_view name) {
  if (!Accepts(name)) return;
  // The fader deactivates itself after fading in, and an inactive object gets no physics steps.
  // The fade continues from the present alpha, so reversing midway does not jump.
  if (gameObject()) gameObject()->SetActive(true);
  action = Action::Exit;
  nameObject = std::string(name);
  const std::string n = nameObject;
  engine::SendToAll<IScreenApperancePlayExit>([&](IScreenApperancePlayExit& t) { t.OnScreenPlayExit(n); });
}

}  // namespace game
