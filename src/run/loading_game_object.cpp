/*
 * Walks the list of loading steps with one index, which also serves as the progress count. Start
 * hands the shared loader to each valid step, and Update then asks the current step for one piece
 * of work per frame. Once Current finds no step left, Finish swaps the progress widgets for the
 * completion object, and a short countdown leads to the next scene.
 */
#include "run/loading_game_object.h"

#include <cmath>

#include "online/gdpr.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/constant.h"

namespace game {

void loading::Start() { engine::SceneManager::LoadScene(GDPR::Answered() ? kAdsScene : kConsentScene); }

namespace {
IScreenLoadingGame* AsStep(const engine::Ref<engine::Component>& ref) {
  return dynamic_cast<IScreenLoadingGame*>(ref.Get());
}
}  // namespace

void LoadingGameObject::Start() {
  if (engine::RectTransform* bar = progressBar.Get()) {
    // The layout's width is the full length of the bar and must be read before the bar is emptied,
    // since Update scales from it.
    barWidth_ = bar->sizeDelta.x;
    bar->sizeDelta.x = 0;
  }
  if (engine::GameObject* done = objectComplete.Get()) done->SetActive(false);
  for (const auto& ref : objects) {
    if (IScreenLoadingGame* step = AsStep(ref))
      step->OnStartLoad(loader_);
    else
      engine::Log::Warning("LoadingGameObject: an entry of objects is not a loading step");
  }
}

IScreenLoadingGame* LoadingGameObject::Current() {
  while (index_ < objects.size()) {
    if (IScreenLoadingGame* step = AsStep(objects[index_])) return step;
    ++index_;  // gone or not a step: nothing to wait for
  }
  return nullptr;
}

void LoadingGameObject::Update() {
  if (IScreenLoadingGame* step = Current()) {
    if (step->OnStepLoad(loader_)) ++index_;
    if (engine::Text* t = textCurrentObject.Get()) t->text = loader_.currentObject;
    // A returned step means the list is not empty, so the divisor is not zero. Skipped entries
    // count as done: with 4 entries and index 2 the share is 0.5, and a 300 wide bar shows 150.
    percent_ = static_cast<float>(index_) / static_cast<float>(objects.size());
    if (engine::RectTransform* bar = progressBar.Get()) bar->sizeDelta.x = std::floor(percent_ * barWidth_);
    return;
  }
  if (!complete_) Finish();
  if (opened_) return;
  timerRunScene_ -= engine::Time::deltaTime();
  if (timerRunScene_ > 0) return;
  // Set before loading so that a further Update cannot open the scene twice.
  opened_ = true;
  set_enabled(false);
  if (openScene == kMainMenuScene) Constant::ChangeState(1);
  engine::SceneManager::LoadScene(openScene);
}

void LoadingGameObject::Finish() {
  complete_ = true;
  percent_ = 1;
  if (engine::GameObject* done = objectComplete.Get()) done->SetActive(true);
  if (engine::Text* t = textCurrentObject.Get()) t->gameObject()->SetActive(false);
  if (engine::RectTransform* bar = progressBar.Get()) bar->gameObject()->SetActive(false);
}

}  // namespace game
