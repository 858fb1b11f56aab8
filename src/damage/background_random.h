// BackgroundRandom: a remembered random skin per room, and the corridor counter the room
// decoration draws its sprites by. This file holds the process-wide part.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/statics.h"
#include "save/player_prefs_file.h"

namespace game {

class BackgroundRandom : public engine::Component {
  ENGINE_COMPONENT(BackgroundRandom)
 public:
  static inline int selectedSkin = -1;
  // The corridor counter, starting at 1.
  static inline int corridor = 1;
  static inline std::string lastID;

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
