/*
 * Switches between panels by setting their active state. Choosing by button, name, object or
 * default ends in Show(int), which records the id and goes through the whole list. Awake turns a
 * name waiting in the static nameDefault into this list's default before it shows anything, and
 * Start clears that name, so it must be set before the lists wake.
 */
#include "run/switch_ui.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"

namespace game {

void SwitchUI::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", static_cast<void (SwitchUI::*)(int)>(&SwitchUI::Show));
  m.Add("ShowDefault", &SwitchUI::ShowDefault);
  m.Add("HideAll", &SwitchUI::HideAll);
  m.Add("SetDefaultScene", &SwitchUI::SetDefaultScene);
}

void SwitchUI::ResetStatics() {
  nameDefault.clear();
  sceneList.clear();
}

void SwitchUI::Awake() {
  // The shorter of the two lists sets the end, and a button whose panel is missing gets no
  // listener.
  for (size_t i = 0; i < buttons.size() && i < list.size(); ++i) {
    engine::Button* b = buttons[i].Get();
    if (!b || !list[i]) continue;
    const int index = static_cast<int>(i);
    b->onClick.AddListener([self = engine::Ref<SwitchUI>(this), index] {
      if (SwitchUI* s = self.Get()) s->Show(index);
    });
  }
  if (!nameDefault.empty())
    if (int found = IndexOf(nameDefault, true); found >= 0) idDefault = found;
  if (showDefault == ShowUIDefault::Awake && enabled()) ShowDefault();
}

void SwitchUI::Start() {
  if (showDefault == ShowUIDefault::Start) ShowDefault();
  // Cleared whatever showDefault says, so the name cannot carry over into a later scene.
  nameDefault.clear();
}

void SwitchUI::OnEnable() {
  if (showDefault == ShowUIDefault::OnEnable) ShowDefault();
}

void SwitchUI::OnDestroy() { sceneList.clear(); }

void SwitchUI::Show(int id) {
  run_->selected = id;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* panel = list[i].Get();
    if (!panel) continue;
    // With hideNotSelected on, id 1 of three panels gives off, on, off; with it off, on, off, on.
    // Id -1 matches no index, so then all are hidden or all are shown.
    const bool active = (static_cast<int>(i) == id) != !hideNotSelected;
    panel->SetActive(active);
    if (active && slideToFront) panel->transform()->SetAsLastSibling();
  }
}

void SwitchUI::Show(const std::string& name) {
  const int found = IndexOf(name, false);
  if (found < 0) {
    engine::Log::Warning("SwitchUI: no panel " + name);
    return;
  }
  Show(found);
}

void SwitchUI::Show(const engine::GameObject* panel) {
  if (const int found = IndexOf(panel); found >= 0) Show(found);
}

void SwitchUI::SetDefault(const engine::GameObject* panel) {
  if (const int found = IndexOf(panel); found >= 0) idDefault = found;
}

void SwitchUI::SetDefault(const std::string& name) {
  if (const int found = IndexOf(name, false); found >= 0) idDefault = found;
}

void SwitchUI::ShowScene(const engine::GameObject* panel) {
  if (!panel) return;
  if (sceneList.empty())
    for (SwitchUI* s : engine::FindObjectsOfType<SwitchUI>(true)) sceneList.emplace_back(s);
  for (auto& ref : sceneList)
    if (SwitchUI* s = ref.Get()) s->Show(panel);
}

int SwitchUI::IndexOf(const engine::GameObject* panel) const {
  if (!panel) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == panel) return static_cast<int>(i);
  return -1;
}

// With `last` set, the final panel of that name wins instead of the first: for names A, B, A a
// search for A gives 2, not 0. The result is -1 without a match.
int SwitchUI::IndexOf(const std::string& name, bool last) const {
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    const engine::GameObject* panel = list[i].Get();
    if (!panel || panel->name() != name) continue;
    found = static_cast<int>(i);
    if (!last) break;
  }
  return found;
}

}  // namespace game
