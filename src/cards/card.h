// Card: one dealt card of the duel (and, as a bare record, one entry of the deck). It turns itself
// over and back as timed routines and reports the outcome of a turn to the duel: a Tool goes back
// face down as a new card, Again gives the same side another move, Fire passes the turn.
//
// On the table the card is a "Back" and a "Face" picture (children of its object) drawn at the
// card's width × |cos θ| of its turn angle θ: 180° is face down, 0° face up.
#pragma once

#include "cards/card_type.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Sprite;
}  // namespace engine

namespace game {

class Card : public engine::Component {
  ENGINE_COMPONENT(Card)
 public:
  // Seconds a turn over or back takes, and the pauses after them.
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kShowSeconds = 1.7f;
  static constexpr float kBackSeconds = 1.0f;
  static constexpr float kFaceDown = 180.0f;
  static constexpr float kFaceUp = 0.0f;

  CardType cardType = CardType::Tool;
  int cardId = 0;
  // The card stays open (an Again or Fire card once turned).
  bool isFlipped = false;

  engine::Ref<engine::SpriteRenderer> back;
  engine::Ref<engine::SpriteRenderer> face;
  engine::Ref<engine::Collider2D> cardCollider;

  void SetCardData(CardType type, int id);
  // The picture on the face side.
  void SetFace(engine::Sprite* sprite);
  // Starts turning the card face up (the player's touch or the computer's move).
  void StartFlip();
  engine::Routine FlipCard();
  engine::Routine TurnBackCard();
  // The card becomes a Tool or an Again card with equal chance (never Fire), with the matching face.
  void RandomInit();
  bool IsNotInEnemyCardsList() const;
  // A turning card is between face down and face up.
  bool turning() const { return turning_; }

  float angle() const { return angle_; }
  void SetAngle(float degrees);
  void SetColliderEnabled(bool on);

  void Awake() override;

 private:
  engine::Routine TurnTo(float degrees);
  float angle_ = kFaceDown;
  bool turning_ = false;
};

}  // namespace game
