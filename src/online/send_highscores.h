// SendHighscores: hands a finished run's score to the score submission form. This file holds the
// process-wide part: the add-on text collected while a run ends ("name: value," items) and the
// hand-over of the pending score (GameOver).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/statics.h"

namespace game {

class SendHighscores {
 public:
  static inline std::string idForm;              // the form that may send the pending score
  static inline std::string showHigscoresScene;  // kept, not read
  static inline std::string addonInfo;           // add-on text of the pending score
  static inline std::string addonInfoTemp;       // add-on text being collected

  // Adds "name: value," after trimming both and turning "," into "."; an empty name or value adds nothing.
  static void AddonInfo(std::string_view name, std::string_view value);
  static void AddonInfo(std::string_view name, const char* value) { AddonInfo(name, std::string_view(value)); }
  static void AddonInfo(std::string_view name, int value);
  static void AddonInfo(std::string_view name, float value);
  // Left out when `value` equals `remove` (the caller's "nothing to report").
  static void AddonInfo(std::string_view name, std::string_view value, std::string_view remove);
  // Appends `value` unchanged.
  static void AddonInfo(std::string_view value);

  static void GameOver(int scores) { GameOver(scores, ""); }
  static void GameOver(int scores, std::string_view idForm);

  static void ResetStatics() {
    idForm.clear();
    showHigscoresScene.clear();
    addonInfo.clear();
    addonInfoTemp.clear();
  }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
