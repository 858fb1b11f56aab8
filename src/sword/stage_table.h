// StageTable: the sword mode's course as data ("sword/stages.json"): for each 30-unit section its
// solid blocks, swinging bars and checkpoints, in the section's own coordinates (x from 0 to 30,
// the floor's top at y = 0), and for each stage end the dragon's line and eye picture. Parsing is
// defensive: a bad entry is logged and skipped, a bad number falls back, and a file without one
// usable section gives a single flat section so the mode still plays.
#pragma once

#include <string>
#include <vector>

namespace game {

struct StageBlock {
  float x = 0, y = 0, w = 1, h = 1;  // bottom-left corner and size
};

// A bar hung from a pivot that a motor swings back and forth.
struct StagePendulum {
  float x = 0, y = 0;  // pivot
  float length = 3;    // pivot to the bar's far end
  float width = 0.4f;
  float speed = 60;  // degrees per second
  float swing = 60;  // limit either side of hanging straight down, degrees
};

struct StageCheckpoint {
  float x = 0, y = 0;
};

struct StageSection {
  std::vector<StageBlock> blocks;
  std::vector<StagePendulum> pendulums;
  std::vector<StageCheckpoint> checkpoints;
};

struct StageEnding {
  std::string dialog;
  int eye = 1;
};

struct StageTable {
  std::vector<StageSection> sections;
  std::vector<StageEnding> endings;

  // Parses a table text; never fails (falls back as described above).
  static StageTable Parse(const std::string& text, const std::string& source = "stage table");
  // Loads "sword/stages.json" (or the fallback when it is missing).
  static StageTable Load();
  static StageTable Fallback();
};

}  // namespace game
