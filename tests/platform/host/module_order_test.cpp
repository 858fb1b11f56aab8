// The main-thread queue drains before input: a key that a host callback posts as pressed is down
// for the whole frame, whichever module was made first.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/host/main_thread_queue.h"
#include "platform/input/input.h"

namespace {

class KeyWatcher : public engine::Component {
  ENGINE_COMPONENT(KeyWatcher)
 public:
  bool sawDown = false;
  void Update() override { sawDown = sawDown || engine::Input::GetKeyDown(engine::KeyCode::Space); }
};

TEST(ModuleOrder, PostedCallsRunBeforeInputWhicheverModuleCameFirst) {
  for (bool inputFirst : {true, false}) {
    engine::Engine eng;
    engine::InputModule* input = nullptr;
    engine::MainThreadQueue* queue = nullptr;
    if (inputFirst) input = &eng.GetModule<engine::InputModule>();
    queue = &eng.GetModule<engine::MainThreadQueue>();
    if (!inputFirst) input = &eng.GetModule<engine::InputModule>();
    auto* w = engine::GameObject::Create("w")->AddComponent<KeyWatcher>();
    eng.Frame(1.0 / 60);
    queue->Post([input] { input->InjectKey(engine::KeyCode::Space, true); });
    eng.Frame(1.0 / 60);
    EXPECT_TRUE(w->sawDown) << (inputFirst ? "input made first" : "queue made first");
  }
}

}  // namespace
