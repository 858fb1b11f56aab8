// ScreenTitleLevel: the level's title ("Коридор 3" at the start, the level-complete title at the
// end). A title shows for its time and jitters for its first 0.3 s: every 0.04 s it jumps to a
// random turn, place and squash, then settles back where it was placed. The countdowns stop while
// the game clock is stopped (pause). The complete title calls its listener when its time is up.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ScreenTitleLevel : public engine::Component {
  ENGINE_COMPONENT(ScreenTitleLevel)
 public:
  static constexpr float TIMESTEP = 0.04f;
  static constexpr float timeDispose = 0.3f;

  engine::Ref<engine::Text> titleStart, titleComplete;
  engine::Ref<engine::GameObject> titleObject;
  engine::Ref<engine::Image> background;
  // How far a jittering title may move from its place: (reference width / 3, height / 4).
  engine::Vector2 jitterRange{1280.0f / 3, 720 * 0.25f};

  void ShowStart();
  void ShowStart(int numLevel);
  void ShowCompelete(std::function<void()> listener);
  void ShowCompeleteScreen();
  void Update() override;

  bool jittering() const { return timerDispose_ > 0; }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  // The rectangle's place as it was set, to come back to.
  struct StartPose {
    engine::Vector2 position;
    engine::Vector3 scale{1, 1, 1};
  };
  StartPose Remember(engine::Text* title) const;
  void Jitter(engine::Text* title, const StartPose& pose, float timer, float dt);
  std::function<void()> listener_;
  float timerStart_ = 0, timerComplete_ = 0;
  StartPose startPose_, completePose_;
  int timeDisposeStep_ = 0;
  float timeDisposeMark_ = -1;
  float timerDispose_ = 0;
};

}  // namespace game
