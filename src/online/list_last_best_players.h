// ListLastBestPlayers: the small banner of best players on the zombie main menu. It drives the
// table on its own object: each time the menu opens it shows the next game mode (with its icon),
// cycling through `games`; the very first menu after the app starts shows no banner. Once the
// rows are in, the table and this driver go and the rows stay; a failed load removes the banner.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class Highscores;

struct HighscoresIconGameMode {
  std::string game;
  engine::Ref<engine::Sprite> icon;
};

class ListLastBestPlayers : public engine::Component {
  ENGINE_COMPONENT(ListLastBestPlayers)
 public:
  static inline bool restart = false;
  static inline int currentGame = 0;
  static void ResetStatics() {
    restart = false;
    currentGame = 0;
  }

  engine::Ref<engine::Image> imageIcon;
  std::vector<HighscoresIconGameMode> games;

  void Start() override;
  void OnEnable() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void Load();
  void OnLoaded();
  void OnFailed();
  engine::Ref<Highscores> highscores_;
  bool started_ = false;
};

}  // namespace game
