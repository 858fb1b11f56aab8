// IScreenLoadingGame: one step of a loading screen. The screen calls OnStartLoad once, then
// OnStepLoad once per frame until it answers true, and shows Progress() and the loader's
// current-object text meanwhile. ScreenLoader is what a step may tell the screen.
#pragma once

#include <string>

namespace game {

struct ScreenLoader {
  std::string currentObject;  // the text under the progress bar
};

class IScreenLoadingGame {
 public:
  virtual ~IScreenLoadingGame() = default;
  virtual void OnStartLoad(ScreenLoader& loader) = 0;
  // True when the step is done.
  virtual bool OnStepLoad(ScreenLoader& loader) = 0;
  // 0 before the first step, 1 when done.
  virtual float Progress() const = 0;
};

}  // namespace game
