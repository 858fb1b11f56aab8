// ShellSettings: the publisher shell's settings, read once from the data file
// "settings/shell.json": the customer-service e-mail address the host's dialog shows, the
// software-registration holder named off the phone, and the name of the persistent object that
// receives the host's reward reports, and the channel the desktop stand-in host reports (the
// environment variable THREEFOLD_CHANNEL overrides it, so a channel's screens are reachable off the
// phone). The values live only in the file: a missing or damaged file leaves them empty (with a
// warning), and so does a field of the wrong type.
#pragma once

#include <string>

#include "platform/core/statics.h"

namespace game {

struct ShellSettings {
  std::string customerServiceEmail;
  std::string holderName;
  std::string rewardNodeObject;
  std::string channel;

  // The settings, loaded on first use.
  static const ShellSettings& Get();
  // Parses a settings text over the fallbacks; false when the text is not a JSON object.
  static bool Parse(const std::string& text, ShellSettings& out);
  // Forgets the loaded settings (tests).
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
