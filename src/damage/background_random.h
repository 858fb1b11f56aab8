// BackgroundRandom: a random skin for a room's background sprites (and the camera's background
// colour), drawn once and remembered in the save store under the room's ID until the run ends;
// one more outcome than there are skins leaves the room as built. Its statics also hold the
// corridor counter the room decoration draws its sprites by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/statics.h"
#include "save/player_prefs_file.h"

namespace engine {
class Sprite;
}

namespace game {

struct SkinBackgroundRandom {
  std::string name;
  engine::Color colorCamera;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // in the order of currentSprite
};

class BackgroundRandom : public engine::Component {
  ENGINE_COMPONENT(BackgroundRandom)
 public:
  static inline int selectedSkin = -1;
  // The corridor counter, starting at 1.
  static inline int corridor = 1;
  static inline std::string lastID;

  std::string ID;
  // The scene's own sprites that the skins replace, entry by entry.
  std::vector<std::shared_ptr<engine::Sprite>> currentSprite;
  std::vector<SkinBackgroundRandom> skins;

  // Draws or restores the skin, shows it, remembers it and removes itself.
  void Start() override;

  // A run ended: the next run draws a new skin for the last room.
  static void ResetSkin() {
    selectedSkin = -1;
    corridor = 1;
    PlayerPrefsFile::DeleteKey(lastID + ".selectedSkin");
  }

  static void ResetStatics() {
    selectedSkin = -1;
    corridor = 1;
    lastID.clear();
  }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
