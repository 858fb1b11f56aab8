// GameManager: the turns of the duel, its start, its end and the panels around it. One per scene
// (`instance`, replaced by the next scene's).
//
// The duel ends once: the first Win or Lose sets isGameOver, and from then on clicks, the
// computer's moves, cards still turning and the end test change nothing, so the result text and
// the report to the host are never written twice.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  static inline engine::Ref<GameManager> instance;

  static constexpr const char* kWinText = "游戏胜利";
  static constexpr const char* kLoseText = "游戏失败";
  static constexpr const char* kMyTurnText = "我的回合";
  static constexpr const char* kTheirTurnText = "对方回合";
  // The text table keys of what the player sees.
  static constexpr const char* kWinKey = "cards.win";
  static constexpr const char* kLoseKey = "cards.lose";
  static constexpr const char* kMyTurnKey = "cards.myturn";
  static constexpr const char* kTheirTurnKey = "cards.theirturn";

  engine::Ref<engine::GameObject> tipsPanel, mainPanel, gamePanel, gameOverPanel;
  engine::Ref<engine::Text> winOrLose;
  // The picture of the result panel: one for a won duel, one for a lost one.
  engine::Ref<engine::Image> gameOverImage;
  engine::Ref<engine::Sprite> winSprite, loseSprite;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> winClip, loseClip;
  // Where the back button and Escape lead: `menuScene` when the game has it, else `fallbackScene`.
  std::string menuScene = "Main";
  std::string fallbackScene;

  bool isGameStart = false;
  bool isGameOver = false;
  bool ismyTurn = false;
  bool canClick = true;

  bool isMyTurn() const { return ismyTurn; }
  // Stores the turn, shows it on the turn label and gives the move to that side: the player may
  // touch again, the computer moves at once.
  void set_isMyTurn(bool mine);

  void GameStart();
  void Deal();
  void ChangeTurn();
  void Win();
  void Lose();
  void backMenu();
  // Starts a new duel: the scene again from its title.
  void PlayAgain();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { instance = nullptr; }

 private:
  void EndDuel(bool won);
};

}  // namespace game
