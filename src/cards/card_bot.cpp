/*
 * Plays the duel through injected mouse events, one small step per Update. Each Update first lets
 * go of a press made before, then follows up the card last pressed, then logs a result once. Only
 * when the wait has run out and no card is pending does it press something new: the again button
 * after a result, else a start, tips or dialog button, else a card. Presses leave held_ and
 * heldAt_ behind, which the next Update needs for the release.
 */
#include "cards/card_bot.h"

#include <vector>

#include "cards/card.h"
#include "cards/card_manager.h"
#include "cards/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"
#include "shell/localization.h"

namespace game {

namespace {
bool Visible(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
}  // namespace

void CardBot::Start() {
  ++duel;
  engine::Log::Info("Bot: duel " + std::to_string(duel) + " begins");
}

void CardBot::Press(engine::Vector2 screen) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  auto& input = e->GetModule<engine::InputModule>();
  input.InjectMouseMove(screen);
  input.InjectMouseButton(0, true, screen);
  held_ = true;
  heldAt_ = screen;
}

// Returns false without pressing when the button is missing, hidden or disabled, so Update can try
// one button after another.
bool CardBot::PressButton(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  if (!b || !Visible(b->gameObject()) || !b->isActiveAndEnabled()) return false;
  auto* rect = b->GetComponent<engine::RectTransform>();
  engine::Engine* e = engine::Engine::Current();
  auto* ui = e ? e->FindModule<engine::UiModule>() : nullptr;
  if (!rect || !ui) return false;
  // The rect's centre is in the button's local space, while the injected mouse works in screen
  // space, so the UI module's matrix converts it.
  const engine::Vector2 centre = ui->LocalToScreen(b->transform()).MultiplyPoint(rect->rect().center());
  engine::Log::Info("Bot: press \"" + b->objectName() + "\"");
  Press(centre);
  return true;
}

bool CardBot::PressCard() {
  CardManager* cm = CardManager::instance.Get();
  const engine::Camera* camera = engine::Camera::main();
  if (!cm || !camera) return false;
  // Face-down cards the player may touch; nothing moves while a card is turning.
  std::vector<Card*> faceDown;
  for (const auto& ref : cm->dealtCards) {
    Card* card = ref.Get();
    if (!card) continue;
    if (card->turning()) return false;
    const engine::Collider2D* collider = card->cardCollider.Get();
    // The collider test leaves out the computer's rows and the player's live card, whose colliders
    // the deal switches off.
    if (card->angle() == Card::kFaceDown && collider && collider->enabled()) faceDown.push_back(card);
  }
  if (faceDown.empty()) return false;
  Card* card = faceDown[engine::Random::RangeInt(0, static_cast<int>(faceDown.size()))];
  const engine::Vector3 at = camera->WorldToScreenPoint(card->transform()->position());
  // The id is the card's index in dealtCards, which is how CheckMove finds it again.
  pressedCard_ = card->cardId;
  pressedFor_ = 0;
  Press({at.x, at.y});
  return true;
}

// A pressed card that starts turning was a move; one that does not (the side was still waiting
// for its card to settle) is simply pressed again later.
void CardBot::CheckMove() {
  if (pressedCard_ < 0) return;
  CardManager* cm = CardManager::instance.Get();
  // The card is looked up anew in each Update instead of being kept as a pointer, so one that has
  // gone reads as null and the press is given up.
  Card* card =
      cm && pressedCard_ < static_cast<int>(cm->dealtCards.size()) ? cm->dealtCards[pressedCard_].Get() : nullptr;
  pressedFor_ += engine::Time::deltaTime();
  if (card && (card->turning() || card->angle() != Card::kFaceDown)) {
    ++moves_;
    // With 7 cards to a row, card 30 is logged as row 4, column 2 (30 / 7 and 30 % 7).
    engine::Log::Info("Bot: duel " + std::to_string(duel) + " move " + std::to_string(moves_) + ": card " +
                      std::to_string(card->cardId) + " (row " + std::to_string(card->cardId / CardManager::kSide) +
                      ", column " + std::to_string(card->cardId % CardManager::kSide) + ")");
    pressedCard_ = -1;
  } else if (!card || pressedFor_ > kThinkSeconds) {
    pressedCard_ = -1;
  }
}

void CardBot::Update() {
  // The release comes one Update after the press and at the same point, so button down and button
  // up fall in different frames.
  if (held_) {
    if (engine::Engine* e = engine::Engine::Current())
      e->GetModule<engine::InputModule>().InjectMouseButton(0, false, heldAt_);
    held_ = false;
    wait_ = kThinkSeconds;
    return;
  }
  CheckMove();
  if (!reported_ && resultPanel && Visible(resultPanel.Get())) {
    reported_ = true;
    const std::string text = result ? result->text : std::string();
    // The label holds translated text, so it is compared with the same lookups EndDuel used to
    // write it. A text that matches neither is logged as "?".
    const char* outcome = text == Tr(GameManager::kWinKey) ? "win" : text == Tr(GameManager::kLoseKey) ? "lose" : "?";
    engine::Log::Info("Bot: duel " + std::to_string(duel) + " result: " + outcome + " after " + std::to_string(moves_) +
                      " moves (frame " + std::to_string(engine::Time::frameCount()) + ")");
    wait_ = 1.0f;  // a look at the result before the next duel
    return;
  }
  wait_ -= engine::Time::deltaTime();
  // A pending card holds back new presses even when the wait is over, until CheckMove sees it turn
  // or gives it up.
  if (wait_ > 0 || pressedCard_ >= 0) return;
  if (reported_) {
    PressButton(again);
    return;
  }
  // The || chain stops at the first button that could be pressed, so one Update makes at most one
  // press.
  if (PressButton(titleStart) || PressButton(tipsStart) || PressButton(dialogNext)) return;
  if (whoseTurn && Visible(whoseTurn->gameObject()) && whoseTurn->text == Tr(GameManager::kMyTurnKey)) PressCard();
}

}  // namespace game
