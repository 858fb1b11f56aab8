/*
 * Turns a list of named actions into clickable buttons. Init fills the list through SetEvents and
 * AddEvent, then clones the template once per entry and hands the entry's action to the clone, so
 * an event added after Init gets no button. The panel ends up hidden, and Click flips it.
 */
#include "sword/cheat_mgr.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "sword/dragon.h"
#include "sword/player_controller.h"

namespace game {

bool CheatMgr::CheatsWanted() {
#ifndef NDEBUG
  return true;
#else
  const char* v = std::getenv(kEnvironmentFlag);
  return v && std::strcmp(v, "1") == 0;
#endif
}

void CheatMgr::Init() {
  SetEvents();
  engine::GameObject* panel = cheats.Get();
  const engine::Button* tmpl = button.Get();
  if (!panel || !tmpl) return;
  float y = 0;
  for (const CheatEvent& e : events) {
    engine::Button* b = engine::Instantiate(tmpl, panel->transform());
    if (!b) continue;
    if (auto* r = b->GetComponent<engine::RectTransform>()) r->anchoredPosition = {0, y};
    // Buttons stack downward 64 units apart: the first sits at y 0, the second at -64, the third
    // at -128. A failed clone takes up no slot.
    y -= 64;
    b->gameObject()->set_name(e.name);
    b->gameObject()->SetActive(true);
    if (engine::Text* label = engine::ui::LabelOf(b->gameObject())) label->text = e.name;
    b->onClick.AddListener(e.action);
  }
  panel->SetActive(false);
}

void CheatMgr::SetEvents() {
  AddEvent("传送终点", [] {
    PlayerController* pc = PlayerController::Instance.Get();
    Dragon* d = Dragon::Instance.Get();
    if (pc && d) pc->GoToCheckPoint(d->transform()->position() + engine::Vector3{0, 6, 0});
  });
}

void CheatMgr::AddEvent(std::string name, std::function<void()> action) {
  events.push_back({std::move(name), std::move(action)});
}

void CheatMgr::Click() {
  if (engine::GameObject* panel = cheats.Get()) panel->SetActive(!panel->activeSelf());
}

}  // namespace game
