/*
 * Watches the active scene's name on each update and plays the overlay when it changes. Update
 * starts Run through ActivateAndHideWithProgress, which LoadingShow_Button also uses. Run moves
 * the bar on real-time waits and keeps running_ true until the overlay is hidden, which is what
 * Covering reads.
 */
#include "shell/loading_show.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace game {

namespace {
constexpr float kStep = 0.04f;
constexpr float kStepSeconds = 0.03f;
constexpr float kHoldSeconds = 0.5f;
}  // namespace

std::vector<float> LoadingShow::ProgressSteps() {
  std::vector<float> steps;
  for (float p = 0; p <= 1; p += kStep) steps.push_back(p);
  return steps;
}

void LoadingShow::Awake() {
  if (LoadingShow* live = instance.Get(); live && live != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

// Taking the current name here keeps the starting scene from counting as a change in the first
// Update.
void LoadingShow::Start() { nowLevel = engine::SceneManager::GetActiveSceneName(); }

void LoadingShow::Update() {
  std::string active = engine::SceneManager::GetActiveSceneName();
  if (active == nowLevel) return;
  if (active != kUncoveredScene) ActivateAndHideWithProgress();
  nowLevel = active;
  engine::Log::Info("LoadingShow: " + active);
}

void LoadingShow::ActivateAndHideWithProgress() {
  // An earlier run is stopped first; otherwise two would move the same bar, and the older one
  // would hide the overlay too early.
  StopAllRoutines();
  StartRoutine(Run());
}

engine::Routine LoadingShow::Run() {
  running_ = true;
  if (engine::GameObject* o = objectToActivate.Get()) o->SetActive(true);
  if (engine::Image* img = imageToReplace.Get(); img && !randomSprites.empty()) {
    int i = engine::Random::RangeInt(0, static_cast<int>(randomSprites.size()));
    img->sprite = randomSprites[static_cast<size_t>(i)];
  }
  // The same float sum as ProgressSteps, one value per wait.
  for (float p = 0; p <= 1; p += kStep) {
    // The reference is looked up again on each step, since its object may be destroyed while the
    // routine is suspended.
    if (engine::Slider* bar = progressBar.Get()) bar->SetValue(p);
    co_await engine::Wait::Realtime(kStepSeconds);
  }
  // With the 25 waits of 0.03 s before it, this hold keeps the overlay up for about 1.25 s or
  // more.
  co_await engine::Wait::Realtime(kHoldSeconds);
  if (engine::GameObject* o = objectToActivate.Get()) o->SetActive(false);
  if (engine::Slider* bar = progressBar.Get()) bar->SetValue(0);
  running_ = false;
}

void LoadingShow_Button::OpenLoding() {
  if (LoadingShow* live = LoadingShow::instance.Get()) live->ActivateAndHideWithProgress();
}

}  // namespace game
