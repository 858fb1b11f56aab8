/*
 * Keeps a process-wide table of named text figures and fills the result screen from it. The
 * setters write into slots, where an empty name means free. When the screen starts it either
 * removes its container or calls Show, which copies matching entries into the texts. Closing or
 * destroying the screen blanks the table, so the figures do not come back with the next menu.
 */
#include "run/game_result.h"

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/simple_localisation.h"
#include "save/save_text.h"
#include "shell/constant.h"
#include "shell/localization.h"

namespace game {

// Existing entries are dropped even when the table grows; a negative length counts as 0.
void GameResult::SetLengthParameters(int length) { parameters.assign(static_cast<size_t>(std::max(0, length)), {}); }

void GameResult::ResetAll() { parameters.assign(parameters.size(), {}); }

// The slot is blanked in place and later entries do not move up, so a gap can open in the middle
// of the table.
void GameResult::ResetParametr(std::string_view name) {
  for (auto& p : parameters)
    if (p.name == name) {
      p = {};
      return;
    }
}

void GameResult::SetParametr(std::string_view name, std::string_view value, std::string_view unit) {
  // An existing entry is updated wherever it sits, even behind a slot freed earlier, so the result
  // screen never shows a stale duplicate.
  ParameterOfResult* slot = nullptr;
  // An empty name marks a free slot, so it must not match as an entry here.
  for (auto& p : parameters)
    if (p.name == name && !name.empty()) {
      slot = &p;
      break;
    }
  if (!slot)
    for (auto& p : parameters)
      if (p.name.empty()) {
        slot = &p;
        break;
      }
  if (!slot) {
    engine::Log::Error("GameResult: the result table is full; \"" + std::string(name) + "\" is not kept");
    return;
  }
  *slot = {std::string(name), std::string(value), std::string(unit)};
}

void GameResult::SetParametr(std::string_view id, int value, std::string_view unit) {
  SetParametr(id, save_text::FormatInt(value), unit);
}

void GameResult::SetParametr(std::string_view id, float value, std::string_view unit) {
  SetParametr(id, save_text::FormatFloat(value), unit);
}

// The pointer leads into the shared vector: do not keep it across SetLengthParameters, which may
// reallocate, or a reset, which blanks the slot.
const GameResult::ParameterOfResult* GameResult::Find(std::string_view name) {
  for (auto& p : parameters)
    if (!p.name.empty() && p.name == name) return &p;
  return nullptr;
}

// Seconds are written only when there are no hours: 3725 leaves 125 after the hour and 5 after the
// minutes, and gives "1 h. 2 min. ", while 125 gives "2 min. 5 sec.". Parts that are zero are left
// out.
std::string GameResult::FullTime(int seconds, bool russian) {
  std::string text;
  int hours = seconds / 3600;
  int rest = seconds;
  if (std::abs(rest) >= 3600) {
    rest -= hours * 3600;
    text += std::to_string(hours) + (russian ? " 小时. " : " h. ");
  }
  int minutes = rest / 60;
  if (std::abs(rest) >= 60) {
    rest -= minutes * 60;
    text += std::to_string(minutes) + (russian ? " 分钟. " : " min. ");
  }
  if (rest != 0 && hours == 0) text += std::to_string(rest) + (russian ? " 秒." : " sec.");
  return text;
}

// The fixed language's units are Chinese; a player who chose English gets the English ones.
std::string GameResult::FullTime(int seconds) {
  return FullTime(seconds, SimpleLocalisation::isRussia() &&
                               LocalizationManager::GetInstance().language == LocalizationManager::chinese);
}

void GameResult::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", &GameResult::Show);
  m.Add("CloseScreenResult", &GameResult::CloseScreenResult);
}

void GameResult::Start() {
  // The size is tested first because parameters[0] needs a slot. A screen without display
  // parameters is shown even when the first slot is free.
  if (parameters.empty() || (parameters[0].name.empty() && !displayParameters.empty())) {
    if (engine::GameObject* c = container.Get()) engine::Destroy(c);
    return;
  }
  Show();
}

void GameResult::OnDestroy() { ResetAll(); }

void GameResult::Show() {
  // A second run would add the close listener again and append the values once more to texts with
  // a title.
  if (isShowed) return;
  if (engine::GameObject* c = container.Get()) {
    c->SetActive(true);
    c->transform()->SetAsLastSibling();
  }
  if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener(this, &GameResult::CloseScreenResult);
  for (const DisplayParameter& d : displayParameters) {
    engine::Text* text = d.text.Get();
    if (!text) continue;
    for (const ParameterOfResult& p : parameters) {
      if (p.name.empty() || p.name != d.name) continue;
      // Only a text with a matching entry is switched on; the others keep the state they had.
      text->gameObject()->SetActive(true);
      // With title set, a caption "Score: " and the value "12" become "Score: 12"; without it the
      // value replaces the text.
      if (!d.title) text->text.clear();
      text->text += p.value + p.unit;
    }
  }
  show.Invoke();
  isShowed = true;
}

void GameResult::CloseScreenResult() {
  Constant::ChangeState(7);
  ResetAll();
  if (engine::GameObject* c = container.Get()) engine::Destroy(c);
}

}  // namespace game
