// CardManager: the deck of the duel, the deal onto the 7 × 7 table, the computer's move and the
// end test. One per scene: the first becomes `instance`, a second one destroys itself.
//
// Deal index i = row · 7 + column. Rows 0–2 (0–20) are the computer's part and cannot be touched,
// row 3 (21–27) is shared and counts for both sides, rows 4–6 (28–48) are the player's part. Cards
// 3 and 45 are the two sides' live cards: face up from the start and never opened.
#pragma once

#include <vector>

#include "cards/card.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class CardManager : public engine::Component {
  ENGINE_COMPONENT(CardManager)
 public:
  static inline engine::Ref<CardManager> instance;

  static constexpr int kSide = 7;
  static constexpr int kCards = kSide * kSide;
  static constexpr int kToolCards = 22, kAgainCards = 13, kFireCards = 14;
  static constexpr int kLastEnemyOnly = 20;  // rows 0–2
  static constexpr int kLastShared = 27;     // row 3
  static constexpr int kEnemyLive = 3, kPlayerLive = 45;
  // A side loses when more than this many cards of its part (28, one a live card) are open.
  static constexpr int kOpenToLose = 26;
  // Steps between neighbouring cards in the table's plane (the start transform's local space).
  static constexpr float kColumnStep = -0.0979f, kRowStep = 0.1005f;
  static constexpr float kDealPause = 0.01f;

  engine::Ref<engine::GameObject> cardPrefab;
  // The face pictures of the card types and of the live cards.
  engine::Ref<engine::Sprite> toolMaterial, againMaterial, fireMaterial, liveMaterial;
  engine::Ref<engine::Transform> startPosition;
  std::vector<CardType> cardDeck;
  std::vector<engine::Ref<Card>> dealtCards;
  std::vector<engine::Ref<Card>> PlayerCars;
  std::vector<engine::Ref<Card>> EnemyCars;

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> dealClip, flipClip;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitializeDeck();
  // Fisher–Yates with the engine's generator.
  static void ShuffleDeck(std::vector<CardType>& deck);
  engine::Routine DealCards();
  engine::Sprite* GetMaterialForCardType(CardType type) const;
  void AIFlipCard();
  void CheckGameEnd();
  void PlayFlipSound();

  static int CountOpen(const std::vector<engine::Ref<Card>>& cards);
  // Where deal index `index` lies in the table's plane, before the start transform.
  static engine::Vector2 GridOffset(int index);

  static void ResetStatics() { instance = nullptr; }
};

}  // namespace game
