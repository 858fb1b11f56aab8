// The user's data folder, where preferences and other saved files live:
// $THREEFOLD_DATA_DIR when set (tests point it at a temp folder), otherwise the platform's
// per-user folder for the game (on Linux ~/.local/share/Threefold/Threefold/).
#pragma once

#include <filesystem>

namespace engine {

// Empty (with a log line) when the platform has no such folder.
std::filesystem::path DataFolder();

}  // namespace engine
