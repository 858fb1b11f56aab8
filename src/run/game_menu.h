// GameMenu: the zombie main menu "SceneMainMenu". It shows its first screen, brings a waiting
// result screen forward, loads the scenes its buttons name, and Quit goes back to the start menu
// "Main". The save store is written when the menu goes away.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class GameResult;
class ScreenMenu;

class GameMenu : public engine::Component {
  ENGINE_COMPONENT(GameMenu)
 public:
  static constexpr const char* kStartMenuScene = "Main";
  // Set once the menu has been shown in this process.
  static inline bool restartMainMenu = false;

  engine::Ref<ScreenMenu> screenMainMenu;
  engine::Ref<GameResult> gameResult;
  engine::Ref<engine::Text> textVersionGame;
  engine::Event<> restartScene;
  engine::Ref<engine::Button> quitGameButton;
  std::string version = "0.0.9";

  void Start() override;
  void OnDestroy() override;
  void Quit();
  void LoadScene(const std::string& name);
  void SceneReset();
  // Links open nothing on this platform; the wish is logged.
  void OpenURL(const std::string& url);

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { restartMainMenu = false; }
};

}  // namespace game
