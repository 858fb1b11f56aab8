/*
 * Sets up the main menu when it starts and turns its buttons' calls into scene loads. Start fills
 * the version text, hooks up the quit button and shows the first screen before it moves the result
 * container, so the result ends up as the last sibling. A static flag tells the first menu of the
 * process from later ones.
 */
#include "run/game_menu.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "run/game_result.h"
#include "run/screen_menu.h"
#include "save/player_prefs_file.h"

namespace game {

void GameMenu::DeclareMethods(engine::MethodTable& m) {
  m.Add("Quit", &GameMenu::Quit);
  m.Add("SceneReset", &GameMenu::SceneReset);
}

void GameMenu::Start() {
  if (engine::Text* t = textVersionGame.Get()) t->text = "Threefold " + version;
  // The flag outlives the scene: the first menu skips restartScene and later ones fire it, until
  // ResetStatics clears the flag.
  if (restartMainMenu) restartScene.Invoke();
  restartMainMenu = true;
  if (engine::Button* b = quitGameButton.Get()) b->onClick.AddListener(this, &GameMenu::Quit);
  if (ScreenMenu* s = screenMainMenu.Get()) s->Show();
  // The result screen stands in front of the menu's screens.
  if (GameResult* r = gameResult.Get(); r && r->container.Get()) r->container.Get()->transform()->SetAsLastSibling();
}

void GameMenu::OnDestroy() { PlayerPrefsFile::Save(); }

void GameMenu::Quit() { engine::SceneManager::LoadScene(kStartMenuScene); }

void GameMenu::LoadScene(const std::string& name) { engine::SceneManager::LoadScene(name); }

void GameMenu::SceneReset() { engine::SceneManager::ReloadActiveScene(); }

void GameMenu::OpenURL(const std::string& url) { engine::Log::Info("GameMenu: link " + url + " (nothing to open)"); }

}  // namespace game
