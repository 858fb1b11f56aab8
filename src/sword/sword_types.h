// The sword mode's enumerations: game states, views, pop-ups and the sound manager's clips.
#pragma once

namespace game {

enum class MAIN_STATE { NONE = 0, MENU = 1, GAME = 2, RESULT = 3 };
enum class MAIN_VIEW { MENU = 0, GAME = 1 };
enum class MAIN_POPUP { PAUSED = 0, RESULT = 1, TRANSFER = 2, NONE = 3 };
// BGM is the menu's music and GAME_BGM the course's; after the first three come the extra cues.
enum class Clips {
  BGM = 0,
  CLICK = 1,
  SWORD_HIT = 2,
  STEP = 3,
  GROW = 4,
  CHECKPOINT = 5,
  ROAR = 6,
  FIRE = 7,
  WIN = 8,
  GAME_BGM = 9
};

}  // namespace game
