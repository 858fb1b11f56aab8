// DialogController: the card mode's one-time story dialog before the first duel, and the turn
// label of the duel. One per scene: the first becomes `instance`, a second one destroys itself.
//
// The preference "Dialoged" remembers the dialog: 1 once it was read to its end. Any other value —
// absent, or 0 when the app was closed in the middle of it — replays it, so the duel can always
// start.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class DialogController : public engine::Component {
  ENGINE_COMPONENT(DialogController)
 public:
  static inline engine::Ref<DialogController> instance;
  static constexpr const char* kDialogedKey = "Dialoged";

  engine::Ref<engine::GameObject> dialogImage, dialogBox, dialogNextButton;
  engine::Ref<engine::Text> dialogText;
  // The turn label of the duel, on its own small panel.
  engine::Ref<engine::Text> whoseTurn;
  engine::Ref<engine::GameObject> whoseTurnPanel;
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::GameObject> gamePanel;
  int currentLine = 0;
  std::vector<std::string> dialogLines;
  std::vector<engine::Ref<engine::Sprite>> dialogBackgroundSprite;

  void GameStart();
  void ShowNextDialog();
  void ChangeBackgroundImage(int index);
  void StartGame();
  void ShowTurn(const std::string& text);
  void HideTurn();

  void Awake() override;
  void OnDestroy() override;
  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { instance = nullptr; }

 private:
  void ShowDialog(bool on);
  bool started_ = false;
};

}  // namespace game
