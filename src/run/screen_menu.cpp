/*
 * Switches between the screens of a menu by activating one game object and deactivating the others
 * in its group. Show does the switching and CloseBack goes through it too, so the shared list, the
 * last shown screen and the waiting screen name are updated in one place.
 */
#include "run/screen_menu.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace game {

void ScreenMenu::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", &ScreenMenu::Show);
  m.Add("CloseBack", &ScreenMenu::CloseBack);
  m.Add("Close", &ScreenMenu::Close);
}

void ScreenMenu::ResetStatics() {
  screenNameDefault.clear();
  screenList.clear();
  screenLast = nullptr;
}

void ScreenMenu::Start() { StartScreen(); }

void ScreenMenu::OnDestroy() { screenList.clear(); }

void ScreenMenu::StartScreen() {
  // Show calls this on its whole group, so a screen can be started before its own Start runs;
  // without the flag its buttons would be bound twice.
  if (run_->started) return;
  run_->started = true;
  for (auto& b : buttonsBack)
    if (engine::Button* button = b.Get()) button->onClick.AddListener(this, &ScreenMenu::Show);
  if (engine::Button* button = buttonShow.Get()) button->onClick.AddListener(this, &ScreenMenu::Show);
}

namespace {
// The outermost canvas above the screen (the screen's root object when there is none).
engine::GameObject* CanvasRoot(engine::GameObject* go) {
  engine::GameObject* found = nullptr;
  // The walk goes on after a hit, so the outermost canvas wins.
  for (engine::GameObject* g = go; g; g = g->parent())
    if (g->GetComponent<engine::Canvas>()) found = g;
  if (found) return found;
  while (go->parent()) go = go->parent();
  return go;
}
}  // namespace

void ScreenMenu::Show() {
  engine::GameObject* self = gameObject();
  if (!self) return;
  // Must come before the loop, which overwrites screenLast.
  if (ScreenMenu* last = screenLast.Get(); last && last != this) run_->screenBack = last;
  screenList.clear();
  for (ScreenMenu* s : CanvasRoot(self)->GetComponentsInChildren<ScreenMenu>(true)) screenList.emplace_back(s);
  for (auto& ref : screenList) {
    ScreenMenu* s = ref.Get();
    if (!s || s->group != group || !s->gameObject()) continue;
    s->StartScreen();
    bool active = (s == this && screenNameDefault.empty()) ||
                  (!screenNameDefault.empty() && s->gameObject()->name() == screenNameDefault);
    s->gameObject()->SetActive(active);
    if (active) screenLast = s;
  }
  // Cleared only after the loop, since each screen's name is compared with it.
  screenNameDefault.clear();
}

void ScreenMenu::CloseBack() {
  if (ScreenMenu* back = run_->screenBack.Get()) {
    // If this screen was the last shown, Show makes it the back target of the other, so going back
    // twice returns here.
    back->Show();
    return;
  }
  engine::Log::Info("ScreenMenu: no screen to go back to");
  Close();
}

void ScreenMenu::Close() {
  if (gameObject()) gameObject()->SetActive(false);
}

}  // namespace game
