// Command-line options of the threefold executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool autoplay = false;
  std::string scene;
  long frames = -1;  // -1: until quit
  std::optional<uint64_t> seed;
  double fixedDt = 0;  // > 0: every frame advances exactly this much
  std::string screenshot;
};

// False with a message for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();

}  // namespace app
