// CardBot: the card mode's autoplay player (--autoplay). It plays duel after duel through the same
// pointer a player uses: it presses the title's start button, the tips panel's button, the dialog's
// next button until the story is read, and then, on its turns, a face-down card of its part of the
// table, picked with the engine's generator. It reads only what a player sees (the panels on the
// screen, the turn label, which cards lie face down) and logs plain lines:
//   "Bot: duel 1 move 4: card 33 (row 4, column 5)"
//   "Bot: duel 1 result: win after 21 moves"
// After a result it presses the result panel's again button and plays the next duel.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CardBot : public engine::Component {
  ENGINE_COMPONENT(CardBot)
 public:
  // Seconds between two presses: a quick but human pace.
  static constexpr float kThinkSeconds = 0.25f;

  engine::Ref<engine::Button> titleStart, tipsStart, dialogNext, again;
  engine::Ref<engine::Text> whoseTurn, result;
  engine::Ref<engine::GameObject> resultPanel;

  // Duels counted over the whole process (the scene is built anew for each duel).
  static inline int duel = 0;

  void Start() override;
  void Update() override;
  static void ResetStatics() { duel = 0; }

 private:
  bool PressButton(const engine::Ref<engine::Button>& button);
  bool PressCard();
  void CheckMove();
  void Press(engine::Vector2 screen);

  bool held_ = false;
  engine::Vector2 heldAt_;
  float wait_ = 0;
  int moves_ = 0;
  bool reported_ = false;
  // The card last pressed, until it is seen turning (or the press came to nothing).
  int pressedCard_ = -1;
  float pressedFor_ = 0;
};

}  // namespace game
