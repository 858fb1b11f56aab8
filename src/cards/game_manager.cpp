/*
 * Keeps the state of the duel in a few flags that the click handler and the card manager read.
 * GameStart opens the tips panel, and Deal starts the dealing routine and gives out the first
 * turn. Deal and ChangeTurn both go through set_isMyTurn, which updates the label and has the
 * computer move on its turn. Win and Lose meet in EndDuel, which sets the flags before it shows
 * the result.
 */
#include "cards/game_manager.h"

#include "cards/camera_manager.h"
#include "cards/card_manager.h"
#include "cards/dialog_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/constant.h"
#include "shell/localization.h"

namespace game {

void GameManager::DeclareMethods(engine::MethodTable& m) {
  m.Add("GameStart", &GameManager::GameStart);
  m.Add("backMenu", &GameManager::backMenu);
  m.Add("PlayAgain", &GameManager::PlayAgain);
}

void GameManager::Awake() { instance = this; }

void GameManager::OnDestroy() {
  // The next scene's manager may already have taken `instance`, and its entry must stay.
  if (instance.Get() == this) instance = nullptr;
}

void GameManager::Start() { Constant::ChangeState(1); }

void GameManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) && !engine::Input::GetKeyDown(engine::KeyCode::AppBack))
    return;
  // Another handler of the same key may already have asked for a scene this frame.
  if (engine::Engine* e = engine::Engine::Current(); e && !e->pendingLoads().empty()) return;
  backMenu();
}

void GameManager::set_isMyTurn(bool mine) {
  ismyTurn = mine;
  // The label is shown before the computer moves because AIFlipCard can end the duel at once, and
  // EndDuel then hides the label. In the other order it would reappear over the result.
  if (DialogController* dc = DialogController::instance.Get()) dc->ShowTurn(Tr(mine ? kMyTurnKey : kTheirTurnKey));
  if (mine) {
    canClick = true;
  } else if (CardManager* cm = CardManager::instance.Get()) {
    cm->AIFlipCard();
  }
}

void GameManager::GameStart() {
  engine::Log::Info("开始游戏！");
  isGameStart = true;
  engine::SetActiveIfAlive(mainPanel, false);
  engine::SetActiveIfAlive(tipsPanel, true);
  Constant::ChangeState(4);
  if (CameraManager* cams = CameraManager::instance.Get()) cams->CameraChange(cams->MainCamera.Get());
}

void GameManager::Deal() {
  if (isGameOver) return;
  if (CardManager* cm = CardManager::instance.Get()) cm->StartRoutine(cm->DealCards());
  // ismyTurn starts as false, so this gives the player the first move. The deal is a routine with
  // pauses, so the turn begins while cards are still being laid out.
  set_isMyTurn(!ismyTurn);
}

void GameManager::ChangeTurn() {
  if (isGameOver) return;
  set_isMyTurn(!ismyTurn);
}

void GameManager::Win() { EndDuel(true); }
void GameManager::Lose() { EndDuel(false); }

void GameManager::EndDuel(bool won) {
  if (isGameOver) return;
  isGameOver = true;
  canClick = false;
  const char* text = won ? kWinText : kLoseText;
  engine::Log::Info(text);
  if (DialogController* dc = DialogController::instance.Get()) dc->HideTurn();
  engine::SetActiveIfAlive(gamePanel, false);
  // The player sees the translated text, while the log above gets the fixed one.
  if (engine::Text* t = winOrLose.Get()) t->text = Tr(won ? kWinKey : kLoseKey);
  if (engine::Image* image = gameOverImage.Get()) image->sprite = won ? winSprite : loseSprite;
  engine::SetActiveIfAlive(gameOverPanel, true);
  Constant::ChangeState(3);
  if (engine::AudioClip* clip = won ? winClip.Get() : loseClip.Get())
    if (audioSource) audioSource->PlayOneShot(clip);
}

void GameManager::backMenu() {
  const std::string& target = engine::SceneManager::IsRegistered(menuScene) ? menuScene : fallbackScene;
  // fallbackScene is empty unless it is set from outside. Without it and without a registered
  // menuScene, the current scene simply stays.
  if (target.empty()) {
    engine::Log::Warning("GameManager: no menu scene to go back to");
    return;
  }
  engine::SceneManager::LoadScene(target);
}

void GameManager::PlayAgain() { engine::SceneManager::ReloadActiveScene(); }

}  // namespace game
