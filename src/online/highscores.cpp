/*
 * Loads score tables from a server and draws them as rows cloned from a template. LoadList clears
 * the view and posts a form, OnAnswer keeps the parsed rows or an error text, and Show draws
 * whichever is held. Highscores components on one game object act as a set: ResetList frees the
 * buttons of the whole set, Show disables those of the table it draws, and showOnLoad ends up true
 * for that table alone. A late answer for another table of the set is thus stored without being
 * drawn.
 */
#include "online/highscores.h"

#include <algorithm>
#include <cmath>

#include "online/element_highscores.h"
#include "online/online_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace game {

std::string Highscores::LoadingText() { return russian ? "Загрузка..." : "Loading..."; }

std::string Highscores::ErrorText() {
  return russian ? "Ошибка. Сервер не доступен\nПроверьте подключение к интернету"
                 : "Error. Server is not available.\nCheck Internet connection";
}

void Highscores::DeclareMethods(engine::MethodTable& m) {
  m.Add("LoadHighscores", static_cast<void (Highscores::*)()>(&Highscores::LoadHighscores));
  m.Add("LoadList", &Highscores::LoadList);
  m.Add("ShowHighscores", static_cast<void (Highscores::*)()>(&Highscores::ShowHighscores));
  m.Add("Show", &Highscores::Show);
  m.Add("ShowAsInsert", &Highscores::ShowAsInsert);
  m.Add("ShowAsGroup", &Highscores::ShowAsGroup);
  m.Add("ResetList", &Highscores::ResetList);
}

void Highscores::Awake() {
  // The flag stays on only if RussianSpeaking() agrees; it picks the texts and is sent with the
  // request.
  russian = russian && RussianSpeaking();
  // At least one row, since amount goes to the server and sets how many rows Show prepares.
  amount = std::max(1, amount);
  if (engine::Text* t = status.Get()) t->text.clear();
  if (engine::Button* b = buttonLoad.Get()) b->onClick.AddPersistent(this, "LoadList");
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddPersistent(this, "ShowAsInsert");
  // One button in both roles gets only the first handler, so a press does not call both.
  if (engine::Button* b = buttonGroup.Get(); b && b != buttonShow.Get()) b->onClick.AddPersistent(this, "ShowAsGroup");
}

// A table whose answer came before its first frame keeps what it shows.
void Highscores::Start() {
  if (showPlayers_.empty()) ResetList();
}

void Highscores::OnDestroy() {
  // The answer callback captures this, so a request still running is aborted before the object
  // goes away.
  if (request_)
    if (auto* http = engine::Http::Find()) http->Abort(request_);
  request_ = 0;
}

std::vector<Highscores*> Highscores::Siblings() const {
  return gameObject() ? gameObject()->GetComponents<Highscores>() : std::vector<Highscores*>{};
}

std::vector<ElementHighscores*> Highscores::Rows() const {
  std::vector<ElementHighscores*> rows;
  ElementHighscores* templ = elementOfList.Get();
  if (!templ || !templ->transform()) return rows;
  engine::Transform* parent = templ->transform()->parent();
  if (!parent) return {templ};
  for (engine::Transform* child : parent->children())
    if (ElementHighscores* e = child->gameObject()->GetComponent<ElementHighscores>();
        e && e != elementCurrentPlayer.Get())
      rows.push_back(e);
  return rows;
}

void Highscores::SetClickable(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->SetInteractable(on);
}

void Highscores::ResetList() {
  for (Highscores* h : Siblings()) {
    SetClickable(h->buttonGroup, true);
    SetClickable(h->buttonShow, true);
  }
  if (ElementHighscores* p = elementCurrentPlayer.Get()) p->Clear();
  for (ElementHighscores* row : Rows()) {
    row->Clear();
    // Rows are hidden, not destroyed, so the next Show can fill them again.
    row->gameObject()->SetActive(false);
  }
  if (engine::RectTransform* list = containerList.Get()) list->SetSize({list->size().x, 10});
}

void Highscores::LoadHighscores() {
  for (Highscores* h : Siblings()) h->LoadList();
}

void Highscores::LoadHighscores(const std::string& id) {
  for (Highscores* h : engine::FindObjectsOfType<Highscores>(true))
    if (h->ID == id) h->LoadList();
}

void Highscores::LoadList() {
  ResetList();
  if (gameObject()) gameObject()->SetActive(true);
  // Set before Show() below, which prints this text because the row list is empty.
  showTextServer_ = LoadingText();
  showPlayers_.clear();
  if (engine::GameObject* s = stateLoad.Get()) s->SetActive(true);
  if (showOnLoad) Show();

  auto* http = engine::Http::Module();
  if (!http) return;
  // Only the newest request may fill the table; an older one is aborted before its id is
  // overwritten.
  if (request_) http->Abort(request_);
  const OnlineSettings& settings = OnlineSettings::Get();
  const std::string url = URL.empty() ? settings.tableUrl : URL;
  std::vector<engine::HttpField> form = {
      {"game", game},
      {"version", engine::Application::version()},
      {"days", std::to_string(days)},
      {"version_comp", std::to_string(VERSION)},
      {"amount", std::to_string(amount)},
      {"russian", russian ? "True" : "False"},
  };
  engine::HttpOptions options;
  options.timeoutSeconds = settings.requestTimeoutSeconds;
  request_ = http->PostForm(
      url, form, this, [this](const engine::HttpResponse& r) { OnAnswer(r); }, options);
}

void Highscores::OnAnswer(const engine::HttpResponse& response) {
  // Cleared first: the request has ended, and a handler invoked below may call LoadList, which
  // would abort a nonzero id.
  request_ = 0;
  if (engine::GameObject* s = stateLoad.Get()) s->SetActive(false);
  // Stays unset when the request failed or the body could not be read, which is an error; a table
  // with no rows is a valid answer with its own text.
  std::optional<std::vector<PlayerElement>> players;
  if (response.ok()) players = ReadTableAnswer(response.body, amount);
  if (!players) {
    engine::Log::Warning("Highscores " + game + ": " +
                         (response.ok() ? std::string("the answer is not a table") : response.Describe()));
    showTextServer_ = ErrorText();
    showPlayers_.clear();
    if (showOnLoad) Show();
    onLoadError.Invoke();
    return;
  }
  showPlayers_ = std::move(*players);
  showTextServer_ = showPlayers_.empty() ? (russian ? "Пока нет результатов" : "No results yet") : "";
  engine::Log::Info("Highscores " + game + ": " + std::to_string(showPlayers_.size()) + " rows");
  if (showOnLoad) Show();
  onLoadCompleted.Invoke();
}

void Highscores::Show() {
  ResetList();
  engine::Text* statusText = status.Get();
  if (showPlayers_.empty()) {
    if (statusText) statusText->text = showTextServer_;
  } else {
    if (statusText) statusText->text.clear();
    ElementHighscores* templ = elementOfList.Get();
    std::vector<ElementHighscores*> rows = Rows();
    float rowHeight = 0;
    if (templ && templ->GetTransform()) {
      engine::RectTransform* t = templ->GetTransform();
      rowHeight = t->size().y;
      const engine::Vector2 first = t->anchoredPosition;
      engine::Transform* parent = templ->transform()->parent();
      // Clones are added until there are amount rows. With one row, amount 10 and height 40, nine
      // clones are made, and the one with index 3 sits 120 below the template.
      while (static_cast<int>(rows.size()) < amount) {
        const int index = static_cast<int>(rows.size());
        ElementHighscores* copy = engine::Instantiate(templ, parent);
        if (!copy) break;
        copy->gameObject()->set_name(templ->gameObject()->name() + "-" + std::to_string(index));
        if (engine::RectTransform* r = copy->GetTransform())
          r->anchoredPosition = {first.x, first.y - rowHeight * index};
        rows.push_back(copy);
      }
    }
    ElementHighscores* player = elementCurrentPlayer.Get();
    // The player's own row needs the same game mode, a known name and a score above 0.
    const bool showPlayerRow = player && currentGameMode == game && !currentPlayerName.empty() && scores() > 0;
    if (showPlayerRow) player->SetFields(std::string_view{}, currentPlayerName, std::to_string(scores()), true);
    const size_t n = std::min(rows.size(), showPlayers_.size());
    for (size_t i = 0; i < n; ++i) {
      const PlayerElement& e = showPlayers_[i];
      rows[i]->gameObject()->SetActive(true);
      const bool mine = showPlayerRow && e.name == currentPlayerName && e.scores == scores();
      rows[i]->SetFields(e.position, e.name, std::to_string(e.scores), mine);
      // The player was found in the table, so the separate row is emptied to avoid showing the
      // score twice.
      if (mine && player) player->Clear();
    }
    if (engine::RectTransform* list = containerList.Get()) {
      list->anchoredPosition = {0, 0};
      // Sized by the players received, with the row height rounded down: 10 players at 40.5 give
      // 400.
      list->SetSize({list->size().x, std::floor(rowHeight) * static_cast<float>(showPlayers_.size())});
      if (auto* scroll = list->gameObject()->GetComponentInParent<engine::ScrollView>()) scroll->ScrollToTop();
    }
  }
  // Disabled buttons mark the table on view; ShowAsInsert and ShowAsGroup read that state.
  if (buttonShow.Get() != buttonGroup.Get()) {
    SetClickable(buttonShow, false);
    SetClickable(buttonGroup, false);
  }
  for (Highscores* h : Siblings()) h->showOnLoad = h == this;
}

void Highscores::ShowAsInsert() {
  // Tables of a set can share buttons, each table having its own pair. A press on a show button
  // reaches the tables bound to it, and only one whose group button is already disabled, meaning
  // chosen, draws itself.
  engine::Button* g = buttonGroup.Get();
  if (buttonShow.Get() != g && g && !g->interactable()) Show();
}

void Highscores::ShowAsGroup() {
  // The mirror case: the group button was pressed, so the show button must be the disabled one.
  engine::Button* s = buttonShow.Get();
  if (buttonGroup.Get() != s && s && !s->interactable()) Show();
}

void Highscores::ShowHighscores() { Show(); }

void Highscores::ShowHighscores(const std::string& id, const std::string& playerName) {
  // Set first, because Show() compares the rows with it.
  currentPlayerName = playerName;
  for (Highscores* h : engine::FindObjectsOfType<Highscores>(true))
    if (h->ID == id) h->Show();
}

}  // namespace game
