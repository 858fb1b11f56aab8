#include "content/demos/test_scenes.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game::content {

namespace {
// Logs once a second of game time, so a headless run shows that frames advance.
class FrameCounter : public engine::Component {
  ENGINE_COMPONENT(FrameCounter)
 public:
  void Update() override {
    ++frames_;
    if (engine::Time::time() >= nextReport_) {
      engine::Log::Info("Empty scene: frame " + std::to_string(frames_));
      nextReport_ += 1.0;
    }
  }

 private:
  int frames_ = 0;
  double nextReport_ = 0;
};
}  // namespace

void RegisterTestScenes() {
  engine::SceneManager::Register(
      "Empty", [](engine::Scene&) { engine::GameObject::Create("FrameCounter")->AddComponent<FrameCounter>(); });
}

}  // namespace game::content
