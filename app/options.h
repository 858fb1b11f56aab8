// Command-line options of the threefold executable.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool help = false;
  bool listScenes = false;
  bool autoplay = false;
  // Set by --scene, even to a name no scene has (the caller checks it against the registry).
  std::optional<std::string> scene;
  long frames = -1;  // -1: until quit
  // Any 64-bit integer; a negative seed is taken as its two's complement.
  std::optional<uint64_t> seed;
  double fixedDt = 0;  // > 0: every frame advances exactly this much
  std::string screenshot;
  bool logMemory = false;  // log the resident memory every 10 000 frames
};

// False with a message for an unknown flag or a bad value.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* Usage();
// The line that tells a player how to see the scene names.
std::string UnknownSceneMessage(const std::string& scene);

}  // namespace app
