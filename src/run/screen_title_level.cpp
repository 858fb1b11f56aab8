/*
 * Runs the two level titles from countdowns that Update lowers each frame. ShowStart arms the
 * start countdown at once, while ShowCompelete stores a listener and leaves it to a delayed
 * ShowCompeleteScreen to arm the other. Both titles share one set of jitter fields, so only one
 * may be animated at a time.
 */
#include "run/screen_title_level.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/constant.h"

namespace game {

namespace {
void Shown(engine::Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}
}  // namespace

void ScreenTitleLevel::DeclareMethods(engine::MethodTable& m) {
  m.Add("ShowCompeleteScreen", &ScreenTitleLevel::ShowCompeleteScreen);
}

ScreenTitleLevel::StartPose ScreenTitleLevel::Remember(engine::Text* title) const {
  StartPose pose;
  // Without a title or rectangle the default pose is returned, with scale 1.
  if (auto* r = title ? title->GetComponent<engine::RectTransform>() : nullptr) {
    pose.position = r->anchoredPosition;
    pose.scale = r->transform()->localScale();
  }
  return pose;
}

void ScreenTitleLevel::ShowStart() {
  engine::Text* title = titleStart.Get();
  Shown(title, true);
  if (engine::GameObject* go = titleObject.Get()) go->SetActive(true);
  if (engine::Image* b = background.Get()) b->raycastTarget = true;
  // The pose is taken before the first Jitter call, which would otherwise have moved the title
  // already.
  startPose_ = Remember(title);
  Shown(titleComplete.Get(), false);
  timerStart_ = 1.75f;
  timeDisposeMark_ = -1;
}

void ScreenTitleLevel::ShowStart(int numLevel) {
  if (engine::Text* t = titleStart.Get()) t->text = std::to_string(numLevel) + " " + t->text;
  ShowStart();
}

void ScreenTitleLevel::ShowCompelete(std::function<void()> listener) {
  listener_ = std::move(listener);
  if (engine::Image* b = background.Get()) b->set_enabled(false);
  Shown(titleComplete.Get(), false);
  completePose_ = Remember(titleComplete.Get());
  // Ends a start countdown still running, which would otherwise hide titleObject when it ran out.
  timerStart_ = 0;
  if (engine::GameObject* go = titleObject.Get()) go->SetActive(true);
  Shown(titleStart.Get(), false);
  Invoke("ShowCompeleteScreen", 5);
}

void ScreenTitleLevel::ShowCompeleteScreen() {
  Constant::ChangeState(3);
  Constant::GetReward();
  if (engine::Image* b = background.Get()) b->set_enabled(true);
  Shown(titleComplete.Get(), true);
  timerComplete_ = 3;
  timeDisposeMark_ = -1;
}

void ScreenTitleLevel::Update() {
  const float scale = engine::Time::timeScale();
  // A stopped clock also has to leave here because the next line divides by the scale.
  if (scale == 0) return;
  const float dt = engine::Time::deltaTime() / scale;  // the titles keep real time
  if (timerStart_ > 0) {
    timerStart_ -= dt;
    Jitter(titleStart.Get(), startPose_, timerStart_, dt);
    if (timerStart_ <= 0)
      if (engine::GameObject* go = titleObject.Get()) go->SetActive(false);
    // The complete title's countdown waits until the start title's is over.
    return;
  }
  engine::Text* complete = titleComplete.Get();
  if (!complete || !complete->gameObject() || !complete->gameObject()->activeInHierarchy() || timerComplete_ <= 0)
    return;
  timerComplete_ -= dt;
  Jitter(complete, completePose_, timerComplete_, dt);
  if (timerComplete_ <= 0 && listener_) {
    // The listener is moved out and cleared before the call, so it runs once and may itself
    // register a new one through ShowCompelete.
    auto call = std::move(listener_);
    listener_ = nullptr;
    call();
  }
}

void ScreenTitleLevel::Jitter(engine::Text* title, const StartPose& pose, float timer, float dt) {
  auto* r = title ? title->GetComponent<engine::RectTransform>() : nullptr;
  if (!r) return;
  // A countdown only falls, so a timer above the last mark means a new one has begun. From mark
  // -1, a first timer of 1.73 starts the jitter; 1.71 on the next frame does not restart it.
  if (timer > timeDisposeMark_) {
    timerDispose_ = timeDispose;
    timeDisposeStep_ = 0;
  }
  timeDisposeMark_ = timer;
  if (timerDispose_ <= 0) return;
  timerDispose_ -= dt;
  if (timerDispose_ <= 0) {
    r->anchoredPosition = pose.position;
    // The turn is not part of the remembered pose, so it goes back to 0.
    r->transform()->SetLocalEulerZ(0);
    r->transform()->SetLocalScale(pose.scale);
    return;
  }
  // Numbers the 0.04 s slices: timer 1.73 gives step 44, while 1.71 and 1.70 both give 43, so the
  // title jumps once and then holds.
  const int step = static_cast<int>(std::ceil(timer / TIMESTEP));
  if (step == timeDisposeStep_) return;
  timeDisposeStep_ = step;
  engine::Random& rng = engine::Random::Current();
  r->transform()->SetLocalEulerZ(10.0f * static_cast<float>(rng.Range(-6, 6)));  // -60 to 50 degrees
  r->anchoredPosition = pose.position + engine::Vector2{rng.Range(-jitterRange.x, jitterRange.x),
                                                        rng.Range(-jitterRange.y, jitterRange.y)};
  const float k = rng.Range(0.0f, 1.0f);
  // One k drives both axes in opposite directions: 0 gives a narrow, tall title (0.4 by 4), 1 a
  // wide, flat one (1.5 by 0.5).
  r->transform()->SetLocalScale({0.4f + (1.5f - 0.4f) * k, 4 + (0.5f - 4) * k, 1});
}

}  // namespace game
