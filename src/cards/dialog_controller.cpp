/*
 * Shows the story line by line and then hands over to the duel. GameStart either goes straight to
 * StartGame or shows the first line. Each further ShowNextDialog writes one line and moves
 * currentLine on, and the call after the last line leads to StartGame, which hides the dialog,
 * stores that it was read and has GameManager deal. GameManager also uses ShowTurn and HideTurn
 * for the turn label.
 */
#include "cards/dialog_controller.h"

#include "cards/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/constant.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void DialogController::DeclareMethods(engine::MethodTable& m) {
  m.Add("GameStart", &DialogController::GameStart);
  m.Add("ShowNextDialog", &DialogController::ShowNextDialog);
  m.Add("ChangeBackgroundImage", &DialogController::ChangeBackgroundImage);
  m.Add("StartGame", &DialogController::StartGame);
}

void DialogController::Awake() {
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void DialogController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void DialogController::ShowDialog(bool on) {
  Show(dialogImage, on);
  Show(dialogBox, on);
  Show(dialogNextButton, on);
}

void DialogController::GameStart() {
  if (engine::Prefs::HasKey(kDialogedKey) && engine::Prefs::GetInt(kDialogedKey, 0) == 1) {
    engine::Log::Info("已经过教程，直接进入游戏");
    StartGame();
    return;
  }
  engine::Log::Info("进入教程");
  Constant::ChangeState(5);
  engine::Prefs::SetInt(kDialogedKey, 0);
  engine::Prefs::Flush();
  currentLine = 0;
  ShowDialog(true);
  ShowNextDialog();
  ChangeBackgroundImage(0);
}

void DialogController::ShowNextDialog() {
  const int count = static_cast<int>(dialogLines.size());
  if (currentLine < 0 || currentLine >= count) {
    StartGame();
    return;
  }
  if (engine::Text* t = dialogText.Get()) t->text = dialogLines[currentLine];
  if (currentLine == 3) ChangeBackgroundImage(1);
  if (currentLine == count - 1) ChangeBackgroundImage(0);
  ++currentLine;
}

void DialogController::ChangeBackgroundImage(int index) {
  engine::Image* image = backgroundImage.Get();
  if (!image || index < 0 || index >= static_cast<int>(dialogBackgroundSprite.size())) return;
  image->sprite = dialogBackgroundSprite[index];
}

void DialogController::StartGame() {
  // currentLine stays past the end after the last line, so another press of the next button comes
  // here again. Without this guard it would deal a second set of cards.
  if (started_) return;
  started_ = true;
  engine::Log::Info("教程结束!");
  ShowDialog(false);
  Show(gamePanel, true);
  engine::Prefs::SetInt(kDialogedKey, 1);
  engine::Prefs::Flush();
  if (GameManager* gm = GameManager::instance.Get()) gm->Deal();
  Constant::ChangeState(2);
}

void DialogController::ShowTurn(const std::string& text) {
  if (engine::Text* t = whoseTurn.Get()) t->text = text;
  Show(whoseTurnPanel, true);
}

void DialogController::HideTurn() { Show(whoseTurnPanel, false); }

}  // namespace game
