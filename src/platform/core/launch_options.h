// LaunchOptions: how the executable was started, for the few scenes that care (the autoplay bot,
// headless runs). Set once by main() before the first scene loads; plain values, no engine objects.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

struct LaunchOptions {
  bool headless = false;
  bool autoplay = false;  // a bot drives the controls
  std::string scene;      // the scene asked for on the command line, if any
  long frames = -1;       // -1: until quit
};

inline LaunchOptions& MutableLaunchOptions() {
  static LaunchOptions options;
  return options;
}
inline const LaunchOptions& GetLaunchOptions() { return MutableLaunchOptions(); }

}  // namespace engine
