/*
 * Plays one pass through the score screens by injected input: it ends the run, types a name,
 * presses send and logs what comes back. The whole pass is one coroutine begun in Start, and it
 * waits between steps so that the screens can react. Objects are fetched from their references
 * again after the waits, since a scene change may have destroyed them, and the pass stops quietly
 * when one it needs is gone.
 */
#include "content/zombies/score_bot.h"

#include "online/highscores.h"
#include "online/score_answer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game::content {

namespace {
engine::InputModule* InputOf() {
  engine::Engine* e = engine::Engine::Current();
  return e ? &e->GetModule<engine::InputModule>() : nullptr;
}
}  // namespace

void ScoreBot::Start() { StartRoutine(Play()); }

// Presses the middle of the target, found from two opposite corners: (100, 50) and (300, 110) give
// (200, 80). Press and release fall in different frames so that the interface sees each of them.
// Without a rect or an input module nothing is pressed.
engine::Routine ScoreBot::Click(engine::Ref<engine::GameObject> target) {
  engine::GameObject* go = target.Get();
  engine::InputModule* input = InputOf();
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !input) co_return;
  engine::Vector2 c[4];
  rect->GetWorldCorners(c);
  const engine::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  input->InjectMouseMove(at);
  input->InjectMouseButton(0, true, at);
  co_await engine::Wait::NextFrame();
  input->InjectMouseButton(0, false, at);
  co_await engine::Wait::NextFrame();
}

engine::Routine ScoreBot::Play() {
  co_await engine::Wait::Seconds(0.3);
  engine::Button* end = endRun.Get();
  if (!end) co_return;
  co_await Click(end->gameObject());
  engine::Log::Info("ScoreBot: ended the run with " + std::to_string(Highscores::scores()) + " points");
  co_await engine::Wait::Seconds(0.3);

  engine::InputField* field = nameField.Get();
  if (!field) co_return;
  co_await Click(field->gameObject());
  // Clear what the field remembers from an earlier name, then type.
  for (int i = 0; i < 40; ++i) {
    // One Backspace a frame, at most 40, ending as soon as the field is empty or gone.
    if (engine::InputModule* input = InputOf()) {
      input->InjectKey(engine::KeyCode::Backspace, true);
      input->InjectKey(engine::KeyCode::Backspace, false);
    }
    co_await engine::Wait::NextFrame();
    if (!nameField.Get() || nameField.Get()->text().empty()) break;
  }
  if (engine::InputModule* input = InputOf()) input->InjectText(name);
  co_await engine::Wait::NextFrame();
  engine::Log::Info("ScoreBot: typed the name " + name);
  co_await engine::Wait::Seconds(0.3);

  engine::Button* sendButton = send.Get();
  if (!sendButton) co_return;
  co_await Click(sendButton->gameObject());
  engine::Log::Info("ScoreBot: pressed send");

  // Waits for an outcome: an error panel on screen, a destroyed table, or a loaded table with
  // rows. Asking for rows matters because a table that has not begun to load is not loading
  // either.
  co_await engine::Wait::Until([this] {
    engine::GameObject* err = errorPanel.Get();
    Highscores* t = table.Get();
    return (err && err->activeInHierarchy()) || !t || (!t->loading() && !t->showPlayers().empty());
  });
  if (engine::GameObject* err = errorPanel.Get(); err && err->activeInHierarchy()) {
    std::string text;
    if (auto* t = err->GetComponentInChildren<engine::Text>()) text = t->text;
    for (char& ch : text)
      if (ch == '\n') ch = ' ';
    engine::Log::Info("ScoreBot: the error panel shows: " + text);
    co_return;
  }
  Highscores* t = table.Get();
  if (!t) co_return;
  // Name and score must both match, so an older row with the same name but another score does not
  // count.
  for (const PlayerElement& e : t->showPlayers())
    if (e.name == name && e.scores == Highscores::scores()) {
      engine::Log::Info("ScoreBot: the table shows " + e.name + " with " + std::to_string(e.scores) + " at " +
                        std::to_string(e.position) + ".");
      co_return;
    }
  engine::Log::Info("ScoreBot: the table does not show " + name);
}

}  // namespace game::content
