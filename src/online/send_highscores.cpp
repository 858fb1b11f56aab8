/*
 * Collects add-on text during a run, turns it into a pending score at game over, and posts that
 * score from a form. GameOver names the form that may send; a form with another id ignores
 * Refresh, OnEnterName and SendResult. Start prepares the form, and later enables refresh it.
 * SendResult signs and posts the fields, and OnAnswer then chooses between the error panel and the
 * score tables. The pending score itself is held by Highscores, while its form id and add-on text
 * are static strings here.
 */
#include "online/send_highscores.h"

#include <algorithm>
#include <limits>

#include "online/highscores.h"
#include "online/online_settings.h"
#include "online/score_answer.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/host/application.h"
#include "platform/net/md5.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "save/save_text.h"

namespace game {

namespace {
// The comma ends an item in the add-on text, so one inside a name or value would split it: " 1,5 "
// becomes "1.5".
std::string Clean(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  std::string out(s);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}
// Characters as a phone's text field counts them: UTF-16 units (a character past U+FFFF is two).
size_t Utf16Length(std::string_view utf8) {
  // Continuation bytes (10xxxxxx) are skipped, and each other byte counts one, or two when it
  // leads a four-byte sequence. Three Cyrillic letters take six bytes but give 3, enough to send;
  // a single emoji past U+FFFF gives 2, which is not.
  size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;
    units += (c & 0xF8) == 0xF0 ? 2 : 1;
  }
  return units;
}
}  // namespace

void SendHighscores::AddonInfo(std::string_view name, std::string_view value) {
  std::string n = Clean(name), v = Clean(value);
  if (n.empty() || v.empty()) return;
  addonInfoTemp += n + ": " + v + ",";
}

void SendHighscores::AddonInfo(std::string_view name, int value) { AddonInfo(name, save_text::FormatInt(value)); }

void SendHighscores::AddonInfo(std::string_view name, float value) { AddonInfo(name, save_text::FormatFloat(value)); }

void SendHighscores::AddonInfo(std::string_view name, std::string_view value, std::string_view remove) {
  if (value == remove) return;
  AddonInfo(name, value);
}

void SendHighscores::AddonInfo(std::string_view value) { addonInfoTemp += value; }

// Moves the collected text into the pending slot. The explicit clear matters because a moved-from
// string has no guaranteed content, and the next run must start collecting from nothing.
void SendHighscores::GameOver(int scores, std::string_view form) {
  idForm = std::string(form);
  Highscores::set_scores(scores);
  addonInfo = std::move(addonInfoTemp);
  addonInfoTemp.clear();
}

std::string SendHighscores::GetHashMD5(std::string_view text) { return engine::Md5Hex(text); }

std::string SendHighscores::ScoreHash(std::string_view game, std::string_view version, int64_t timeGame, int scores,
                                      int64_t secret) {
  // The sum is made in 64 bits because timeGame is int64_t, and it is joined as decimal text: game
  // "a", version "1", time 100, score 50 and secret 7 hash "a1157".
  return GetHashMD5(std::string(game) + std::string(version) + std::to_string(timeGame + scores + secret));
}

void SendHighscores::DeclareMethods(engine::MethodTable& m) {
  m.Add("SendResult", &SendHighscores::SendResult);
  m.Add("OnEnterName", &SendHighscores::OnEnterName);
  m.Add("ShowScreenForm", &SendHighscores::ShowScreenForm);
  m.Add("ShowScreenError", &SendHighscores::ShowScreenError);
}

void SendHighscores::Show(const engine::Ref<engine::GameObject>& panel, bool on) {
  if (engine::GameObject* p = panel.Get()) p->SetActive(on);
}

void SendHighscores::StoreTimeGame() {
  // Adds the game clock to the stored total and writes the total back, so a second call would
  // count the clock again. The sum is 64-bit and clamped to the int range before it is stored.
  const int64_t sum = engine::Time::GameClock() + engine::Prefs::GetInt(kTimeGameKey, 0);
  timeGame_ = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  engine::Prefs::SetInt(kTimeGameKey, timeGame_);
}

void SendHighscores::RefreshScore() {
  if (engine::Text* t = scoresDisplay.Get()) t->text = std::to_string(Highscores::scores());
}

void SendHighscores::Start() {
  StoreTimeGame();
  if (engine::Button* b = buttonSend.Get()) {
    b->onClick.AddPersistent(this, "SendResult");
    // A form without a pending score of its own has nothing to send.
    if (!IsCurrentForm()) b->SetInteractable(false);
  }
  if (engine::InputField* field = playerName.Get()) {
    // The saved name is set before the change handler is connected, so OnEnterName is called by
    // hand to set the send button's state.
    field->SetTextWithoutNotify(engine::Prefs::GetString(kPlayerNameKey));
    OnEnterName(field->text());
    field->onValueChanged.AddPersistent(this, "OnEnterName");
  }
  RefreshScore();
  if (engine::Text* t = errorDisplay.Get()) t->text.clear();
  if (engine::GameObject* error = screenError.Get())
    if (auto* back = error->GetComponentInChildren<engine::Button>(true))
      back->onClick.AddPersistent(this, "ShowScreenForm");
  ShowScreenForm();
  // Set last, so an OnEnable that comes before Start does not refresh a form that is not yet
  // prepared.
  started_ = true;
}

void SendHighscores::OnEnable() {
  if (started_) Refresh();
}

void SendHighscores::Refresh() {
  if (!IsCurrentForm()) return;
  RefreshScore();
  if (engine::InputField* field = playerName.Get()) OnEnterName(field->text());
  ShowScreenForm();
}

void SendHighscores::OnDestroy() {
  // The answer callback captures this, so a running request must not outlive the form.
  if (request_)
    if (auto* http = engine::Http::Find()) http->Abort(request_);
  request_ = 0;
  // Zero means that no time has been stored yet, as when Start never ran; otherwise the clock
  // would be added twice.
  if (timeGame_ == 0) StoreTimeGame();
  engine::Prefs::Flush();
}

void SendHighscores::OnEnterName(const std::string& value) {
  if (!IsCurrentForm()) return;
  if (engine::Button* b = buttonSend.Get()) b->SetInteractable(Utf16Length(value) > 2 && Highscores::scores() > 0);
}

void SendHighscores::ShowScreenForm() {
  Show(screenSending, false);
  Show(screenError, false);
  Show(screenFrom, true);
}

void SendHighscores::ShowScreenError(const std::string& text) {
  if (engine::Text* t = errorDisplay.Get()) t->text = text;
  Show(screenSending, false);
  Show(screenFrom, false);
  Show(screenError, true);
}

void SendHighscores::SendResult() {
  if (!IsCurrentForm()) return;
  engine::Log::Info("SendResult:" + id);
  Show(screenFrom, false);
  Show(screenError, false);
  Show(screenSending, true);
  Highscores::currentGameMode = game;

  engine::InputField* field = playerName.Get();
  sentName_ = field ? field->text() : std::string();
  const int score = Highscores::scores();
  const std::string version = engine::Application::version();
  // The first submission derives the player id from its own data and stores it. Later ones reuse
  // the stored id, so a changed name or score keeps the same player.
  idPlayer_ = engine::Prefs::HasKey(kPlayerIdKey) ? engine::Prefs::GetString(kPlayerIdKey)
                                                  : GetHashMD5(game + sentName_ + std::to_string(score) + addonInfo);
  engine::Prefs::SetString(kPlayerIdKey, idPlayer_);

  const OnlineSettings& settings = OnlineSettings::Get();
  // The hash is built from the same game, version, time and score that are posted beside it, and
  // hash_data from the same add-on text. Changing a field without its hash input makes the two
  // disagree.
  const std::vector<engine::HttpField> form = {
      {"game", game},
      {"version", version},
      {"player", idPlayer_},
      {"name", sentName_},
      {"scores", std::to_string(score)},
      {"time_game", std::to_string(timeGame_)},
      {"hash", ScoreHash(game, version, timeGame_, score, settings.scoreSecret)},
      {"russian", Highscores::russian ? "True" : "False"},
      {"data", addonInfo},
      {"hash_data", GetHashMD5(game + version + addonInfo)},
  };
  auto* http = engine::Http::Module();
  if (!http) return;
  // A new send replaces one still running, so request_ tracks a single request and OnDestroy has
  // just that one to abort.
  if (request_) http->Abort(request_);
  engine::HttpOptions options;
  options.timeoutSeconds = settings.requestTimeoutSeconds;
  request_ = http->PostForm(
      URL.empty() ? settings.scoreUrl : URL, form, this, [this](const engine::HttpResponse& r) { OnAnswer(r); },
      options);
}

void SendHighscores::OnAnswer(const engine::HttpResponse& response) {
  // Cleared before anything else, so sending() is already false for the code run below and the
  // finished request is not aborted later.
  request_ = 0;
  const SubmitAnswer answer = ReadSubmitAnswer(response);
  serverText_ = answer.text;
  switch (answer.kind) {
    case SubmitAnswer::Kind::NetworkError:
      engine::Log::Warning("SendResult: " + answer.text);
      if (errorDisplay.Get()) ShowScreenError(Highscores::ErrorText());
      break;
    case SubmitAnswer::Kind::Refused:
      engine::Log::Info("SendResult: the server answered " + answer.text);
      if (errorDisplay.Get()) ShowScreenError(answer.text);
      break;
    // The button is disabled and hidden and the name locked, since this result is now stored and
    // should not be sent twice from here.
    case SubmitAnswer::Kind::Added: {
      engine::Log::Info("SendResult: added");
      if (engine::Button* b = buttonSend.Get()) {
        b->SetInteractable(false);
        b->gameObject()->SetActive(false);
      }
      if (engine::InputField* field = playerName.Get()) field->readOnly = true;
      Show(screenSending, false);
      Show(screenFrom, true);
      Show(screenHighscores, true);
      if (Highscores* h = highscores.Get()) h->LoadHighscores();
      // Uses the name captured when sending, not the field's present text, so the tables and the
      // saved name match what was posted.
      Highscores::ShowHighscores(showHighscores, sentName_);
      engine::Prefs::SetString(kPlayerNameKey, sentName_);
      // Fired last, when the panels, tables and saved name are already up to date for the
      // listeners.
      onResultAdded.Invoke();
      break;
    }
  }
}

}  // namespace game
