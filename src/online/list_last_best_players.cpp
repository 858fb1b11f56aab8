/*
 * Drives the Highscores component on the same object through one load at a time. Start connects
 * both result events before the first Load, so either outcome finds its handler. Success destroys
 * the table component and this driver, while failure destroys the whole object.
 */
#include "online/list_last_best_players.h"

#include "online/highscores.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace game {

void ListLastBestPlayers::DeclareMethods(engine::MethodTable& m) {
  m.Add("OnLoaded", &ListLastBestPlayers::OnLoaded);
  m.Add("OnFailed", &ListLastBestPlayers::OnFailed);
}

void ListLastBestPlayers::Start() {
  // The flag is static, so the first Start in the process sets it and gives up its own object,
  // while later instances go on.
  if (!restart) {
    restart = true;
    engine::Destroy(gameObject());
    return;
  }
  highscores_ = gameObject()->GetComponent<Highscores>();
  if (Highscores* h = highscores_.Get()) {
    h->onLoadCompleted.AddPersistent(this, "OnLoaded");
    h->onLoadError.AddPersistent(this, "OnFailed");
  }
  started_ = true;
  Load();
}

void ListLastBestPlayers::OnEnable() {
  if (started_) Load();
}

void ListLastBestPlayers::Load() {
  Highscores* h = highscores_.Get();
  if (!h || games.empty()) return;
  // currentGame is static too, so the next instance continues the cycle: with three games, 2 is
  // followed by 0.
  if (currentGame < 0 || currentGame >= static_cast<int>(games.size())) currentGame = 0;
  const HighscoresIconGameMode& mode = games[static_cast<size_t>(currentGame)];
  h->game = mode.game;
  h->LoadList();
  if (engine::Image* icon = imageIcon.Get()) icon->sprite = mode.icon;
  currentGame = (currentGame + 1) % static_cast<int>(games.size());
}

void ListLastBestPlayers::OnLoaded() {
  engine::Destroy(highscores_.Get());
  engine::Destroy(this);
}

void ListLastBestPlayers::OnFailed() { engine::Destroy(gameObject()); }

}  // namespace game
