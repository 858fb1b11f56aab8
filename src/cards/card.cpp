/*
 * Turns a card between its two sides and carries out what a flip means for the duel. StartFlip
 * runs FlipCard, which turns the face up, waits, then acts on the type; a Tool goes on to
 * TurnBackCard, which hides it and draws a new type. The duel may end during a wait, so the
 * routines ask LiveDuel again before they act on it.
 */
#include "cards/card.h"

#include <algorithm>

#include "cards/card_manager.h"
#include "cards/flip_blend.h"
#include "cards/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

const char* CardTypeName(CardType type) {
  switch (type) {
    case CardType::Tool:
      return "Tool";
    case CardType::Again:
      return "Again";
    case CardType::Fire:
      return "Fire";
  }
  return "?";
}

namespace {
// Once the duel is decided, nothing a card still has pending may change it.
GameManager* LiveDuel() {
  GameManager* gm = GameManager::instance.Get();
  return gm && !gm->isGameOver ? gm : nullptr;
}
}  // namespace

// Applies the stored angle so that both renderers match it from the start.
void Card::Awake() { SetAngle(angle_); }

void Card::SetCardData(CardType type, int id) {
  cardType = type;
  cardId = id;
}

void Card::SetFace(engine::Sprite* sprite) {
  if (engine::SpriteRenderer* r = face.Get()) r->set_sprite(sprite);
}

void Card::SetAngle(float degrees) {
  angle_ = degrees;
  const CardView view = CardViewAt(degrees);
  for (engine::SpriteRenderer* side : {back.Get(), face.Get()}) {
    if (!side) continue;
    const bool shown = (side == face.Get()) == view.faceShown;
    // At zero width neither side is drawn.
    side->set_enabled(shown && view.widthScale > 0);
    engine::Vector3 s = side->transform()->localScale();
    side->transform()->SetLocalScale({view.widthScale, s.y, s.z});
  }
}

void Card::SetColliderEnabled(bool on) {
  if (engine::Collider2D* c = cardCollider.Get()) c->set_enabled(on);
}

bool Card::IsNotInEnemyCardsList() const {
  CardManager* cm = CardManager::instance.Get();
  if (!cm) return true;
  return std::none_of(cm->EnemyCars.begin(), cm->EnemyCars.end(),
                      [&](const engine::Ref<Card>& c) { return c.Get() == this; });
}

void Card::RandomInit() {
  // Only these two types are drawn here; a redraw never gives Fire.
  cardType = engine::Random::RangeInt(0, 2) == 0 ? CardType::Tool : CardType::Again;
  if (CardManager* cm = CardManager::instance.Get()) SetFace(cm->GetMaterialForCardType(cardType));
  engine::Log::Info("替换材质！");
}

void Card::StartFlip() { StartRoutine(FlipCard()); }

engine::Routine Card::TurnTo(float degrees) {
  turning_ = true;
  if (CardManager* cm = CardManager::instance.Get()) cm->PlayFlipSound();
  // Kept apart because SetAngle overwrites angle_ on each pass of the loop.
  const float from = angle_;
  // The blend factor grows by the frame's share of the turn and is applied once per frame.
  float t = 0;
  while (t < 1) {
    t += engine::Time::deltaTime() / kTurnSeconds;
    SetAngle(FlipBlendAngle(from, degrees, t));
    co_await engine::Wait::NextFrame();
  }
  turning_ = false;
}

engine::Routine Card::FlipCard() {
  // Of these routines only TurnBackCard turns the collider on again, so a card left face up keeps
  // it off.
  SetColliderEnabled(false);
  if (GameManager* gm = LiveDuel()) gm->canClick = false;
  co_await TurnTo(kFaceUp);
  if (!LiveDuel()) co_return;
  if (cardType == CardType::Tool) {
    co_await engine::Wait::Seconds(kShowSeconds);
    if (!LiveDuel()) co_return;
    // Started rather than awaited, so the end check below does not wait for the card to turn back.
    StartRoutine(TurnBackCard());
    if (CardManager* cm = CardManager::instance.Get()) cm->CheckGameEnd();
    co_return;
  }
  isFlipped = true;
  co_await engine::Wait::Seconds(kShowSeconds);
  GameManager* gm = LiveDuel();
  CardManager* cm = CardManager::instance.Get();
  if (!gm || !cm) co_return;
  if (cardType == CardType::Again) {
    // Again does not change the turn: clicks are allowed once more, and when it is not my turn the
    // AI is asked to flip.
    gm->canClick = true;
    if (!gm->isMyTurn()) cm->AIFlipCard();
  } else {
    gm->ChangeTurn();
  }
  cm->CheckGameEnd();
}

engine::Routine Card::TurnBackCard() {
  co_await TurnTo(kFaceDown);
  if (!LiveDuel()) co_return;
  // The new type and face are set after the turn, when the face is hidden.
  RandomInit();
  co_await engine::Wait::Seconds(kBackSeconds);
  GameManager* gm = LiveDuel();
  if (!gm) co_return;
  // Ids up to kLastEnemyOnly keep their collider off.
  if (cardId > CardManager::kLastEnemyOnly) SetColliderEnabled(true);
  gm->ChangeTurn();
}

}  // namespace game
