/*
 * Shuffles a deck at Start, deals it as a timed routine, then picks the computer's cards and tests
 * for the end of the duel. DealCards fills dealtCards in deal order, so an index there is also a
 * place on the table, and AIFlipCard relies on this to stay within the rows it may use. The shared
 * row goes into both side lists, so an open card there counts for each side. The move and the end
 * test do nothing without a GameManager, which receives the result.
 */
#include "cards/card_manager.h"

#include <string>
#include <utility>

#include "cards/game_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/render/sprite.h"

namespace game {

void CardManager::Awake() {
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void CardManager::OnDestroy() {
  // The test keeps a duplicate that destroys itself in Awake from clearing the first manager's
  // entry.
  if (instance.Get() == this) instance = nullptr;
}

void CardManager::Start() { InitializeDeck(); }

void CardManager::InitializeDeck() {
  cardDeck.clear();
  // The counts add up to 22 + 13 + 14 = 49, just enough for kCards. With a smaller sum DealCards
  // would refuse to deal.
  cardDeck.insert(cardDeck.end(), kToolCards, CardType::Tool);
  cardDeck.insert(cardDeck.end(), kAgainCards, CardType::Again);
  cardDeck.insert(cardDeck.end(), kFireCards, CardType::Fire);
  ShuffleDeck(cardDeck);
}

void CardManager::ShuffleDeck(std::vector<CardType>& deck) {
  const int n = static_cast<int>(deck.size());
  for (int k = 0; k < n; ++k) std::swap(deck[k], deck[engine::Random::RangeInt(k, n)]);
}

engine::Vector2 CardManager::GridOffset(int index) {
  // Index 30 is row 4, column 2, which gives the offset (-0.1958, 0.402). The column step is
  // negative, so higher columns lie towards negative x.
  const int row = index / kSide, column = index % kSide;
  return {column * kColumnStep, row * kRowStep};
}

engine::Sprite* CardManager::GetMaterialForCardType(CardType type) const {
  switch (type) {
    case CardType::Tool:
      return toolMaterial.Get();
    case CardType::Again:
      return againMaterial.Get();
    case CardType::Fire:
      return fireMaterial.Get();
  }
  return nullptr;
}

engine::Routine CardManager::DealCards() {
  const engine::GameObject* prefab = cardPrefab.Get();
  engine::Transform* start = startPosition.Get();
  if (!prefab || !start || static_cast<int>(cardDeck.size()) < kCards) {
    engine::Log::Error("CardManager: no card template, grid origin or full deck to deal");
    co_return;
  }
  if (audioSource && dealClip) audioSource->PlayOneShot(dealClip.Get());
  for (int i = 0; i < kCards; ++i) {
    // The template, the origin and this manager may go with the scene while the deal waits.
    prefab = cardPrefab.Get();
    start = startPosition.Get();
    if (!prefab || !start) co_return;
    const engine::Vector2 at = start->TransformPoint(GridOffset(i));
    engine::GameObject* copy = engine::Instantiate(prefab, {at.x, at.y, start->position().z}, 0);
    Card* card = copy ? copy->GetComponent<Card>() : nullptr;
    if (!card) {
      engine::Log::Error("CardManager: the card template has no Card");
      co_return;
    }
    copy->set_name("Card " + std::to_string(i));
    card->SetCardData(cardDeck[i], i);
    card->SetAngle(Card::kFaceDown);
    dealtCards.emplace_back(card);
    if (i <= kLastEnemyOnly) card->SetColliderEnabled(false);
    // Index 10 goes to EnemyCars alone, 24 to both lists and 40 to PlayerCars alone. After a full
    // deal each list holds 28 cards.
    if (i <= kLastShared) EnemyCars.emplace_back(card);
    if (i > kLastEnemyOnly) PlayerCars.emplace_back(card);
    // A live card still uses up its deck entry, but shows the live picture instead of that type's
    // face.
    if (i == kEnemyLive || i == kPlayerLive) {
      card->SetFace(liveMaterial.Get());
      card->SetColliderEnabled(false);
      card->SetAngle(Card::kFaceUp);
    } else {
      card->SetFace(GetMaterialForCardType(cardDeck[i]));
    }
    engine::Log::Info("替换材质！");
    // The pause after each card spreads the deal over several frames, so other code can run while
    // the table is only partly filled.
    co_await engine::Wait::Seconds(kDealPause);
  }
}

void CardManager::AIFlipCard() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->isGameOver) return;
  std::vector<Card*> candidates;
  // The size test keeps the loop within the cards dealt so far.
  for (int i = 0; i <= kLastShared && i < static_cast<int>(dealtCards.size()); ++i) {
    Card* card = dealtCards[i].Get();
    if (i == kEnemyLive || !card || card->isFlipped) continue;
    candidates.push_back(card);
    engine::Log::Info("可选牌：" + std::to_string(i));
  }
  // With no card left to turn, the computer has lost and the player wins.
  if (candidates.empty()) {
    engine::Log::Info("牌抽完游戏结束");
    gm->Win();
    return;
  }
  Card* chosen = candidates[engine::Random::RangeInt(0, static_cast<int>(candidates.size()))];
  engine::Log::Info("电脑翻牌：" + chosen->objectName());
  chosen->StartFlip();
}

int CardManager::CountOpen(const std::vector<engine::Ref<Card>>& cards) {
  int open = 0;
  for (const auto& c : cards)
    if (c && c->isFlipped) ++open;
  return open;
}

void CardManager::CheckGameEnd() {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->isGameOver) return;
  // The live card of a part is never opened, so 27 open cards, the first count above 26, means all
  // the others are open. The player's part is tested first: if one shared card takes both sides
  // over the limit, the player loses.
  if (CountOpen(PlayerCars) > kOpenToLose)
    gm->Lose();
  else if (CountOpen(EnemyCars) > kOpenToLose)
    gm->Win();
}

void CardManager::PlayFlipSound() {
  if (audioSource && flipClip) audioSource->PlayOneShot(flipClip.Get());
}

}  // namespace game
