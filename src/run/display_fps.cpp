/*
 * Counts its own updates against real time and writes a whole number to the Text component each
 * time an interval fills.
 */
#include "run/display_fps.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "save/player_prefs_file.h"

namespace game {

bool DisplayFPS::Wanted() { return PlayerPrefsFile::GetBool("displayFps", false); }

void DisplayFPS::Start() {
  text_ = GetComponent<engine::Text>();
  if (engine::Text* t = text_.Get()) t->text = "- -";
}

void DisplayFPS::Update() {
  // An interval of 0 or less never gets here, which also keeps the division below from a zero
  // divisor.
  if (intervalUpdate > 0 && elapsed_ >= intervalUpdate) {
    // 30 frames in an interval of 0.5 s show as 60.
    currentSpeed_ = std::floor(static_cast<float>(frames_) / intervalUpdate);
    if (engine::Text* t = text_.Get()) t->text = prefix + std::to_string(static_cast<int>(currentSpeed_));
    elapsed_ = 0;
    frames_ = 0;
  }
  elapsed_ += engine::Time::unscaledDeltaTime();
  ++frames_;
}

}  // namespace game
