// LoadingShow: the loading overlay that covers every scene change but the load of "Main". One
// overlay lives for the whole process (a second one destroys itself). When the active scene's name
// changes it shows the overlay with a random picture and runs the bar from 0 past 1 in steps of
// 0.04 every 0.03 s (counted in 32-bit floats, so the bar shows 25 values: 0 … 0.96), waits 0.5 s
// and hides again.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Sprite;
}  // namespace engine

namespace game {

class LoadingShow : public engine::Component {
  ENGINE_COMPONENT(LoadingShow)
 public:
  static inline engine::Ref<LoadingShow> instance;
  static constexpr const char* kUncoveredScene = "Main";

  engine::Ref<engine::GameObject> objectToActivate;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Image> imageToReplace;
  std::vector<engine::Ref<engine::Sprite>> randomSprites;

  void Awake() override;
  void Start() override;
  void Update() override;
  void ActivateAndHideWithProgress();
  bool running() const { return running_; }
  // Whether the overlay covers the screen now: it takes every press until it lifts.
  static bool Covering() {
    const LoadingShow* show = instance.Get();
    return show && show->running();
  }

  // The values the bar shows during one run, in order.
  static std::vector<float> ProgressSteps();
  static void ResetStatics() { instance = nullptr; }

 private:
  engine::Routine Run();
  std::string nowLevel = " ";
  bool running_ = false;
};

// LoadingShow_Button: a button's way to run the live overlay.
class LoadingShow_Button : public engine::Component {
  ENGINE_COMPONENT(LoadingShow_Button)
 public:
  void OpenLoding();
  static void DeclareMethods(engine::MethodTable& m) { m.Add("OpenLoding", &LoadingShow_Button::OpenLoding); }
};

}  // namespace game
