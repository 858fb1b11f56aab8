/*
 * Checks how scenes are loaded, replaced, added and unloaded. Each scene is a builder function
 * registered under a name, and a load call only files a request, so the tests run a frame before
 * they look for the scene's objects. Objects made by a builder get Awake only after their fields
 * have been set. Names found through GameObject::Find and the shared callback journal show what
 * was kept and what was destroyed.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using coretest::CountOf;
using coretest::Journal;
using coretest::Recorder;

namespace {

class Scenes : public testing::Test {
 protected:
  // The order of registration fixes the build indexes used below: "A" is 0 and "B" is 1.
  void SetUp() override {
    Journal().clear();
    SceneManager::Register("A", [](Scene&) {
      auto* r = GameObject::Create("inA")->AddComponent<Recorder>();
      r->label = "a";
      r->value = 7;  // set by the builder after AddComponent: Awake must see it
    });
    SceneManager::Register("B", [](Scene&) { GameObject::Create("inB")->AddComponent<Recorder>()->label = "b"; });
  }
  Engine eng;
};

// Records the value its Awake saw.
class AwakeProbe : public Component {
  ENGINE_COMPONENT(AwakeProbe)
 public:
  int value = 0;
  // Starts at -1 so that an Awake that never ran differs both from the field's default of 0 and
  // from the 5 set by the builder.
  static inline int seen = -1;
  void Awake() override { seen = value; }
};

TEST_F(Scenes, LoadHappensAtFrameEndAndBuildersConfigureBeforeAwake) {
  SceneManager::Register("Probe", [](Scene&) { GameObject::Create("p")->AddComponent<AwakeProbe>()->value = 5; });
  SceneManager::LoadScene("Probe");
  EXPECT_EQ(GameObject::Find("p"), nullptr);
  eng.Frame(0.02);
  EXPECT_NE(GameObject::Find("p"), nullptr);
  EXPECT_EQ(AwakeProbe::seen, 5);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Probe");
}

TEST_F(Scenes, SingleUnloadsWithCallbacksAdditiveKeeps) {
  SceneManager::LoadScene("A");
  eng.Frame(0.02);
  // An additive load leaves the active scene name unchanged, so it still reads "A" afterwards.
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  eng.Frame(0.02);
  EXPECT_NE(GameObject::Find("inA"), nullptr);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  SceneManager::LoadScene("B");
  eng.Frame(0.02);
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_EQ(CountOf("a.OnDestroy"), 1);
  EXPECT_EQ(CountOf("b.OnDestroy"), 1);  // the additive copy of B went too
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
}

TEST_F(Scenes, SurvivorsStayAcrossLoads) {
  SceneManager::LoadScene("A");
  eng.Frame(0.02);
  GameObject* keep = GameObject::Create("keeper");
  GameObject::Create("child", keep->transform());
  // The child is passed, yet its parent "keeper" is what must survive: the mark goes to the root
  // of the hierarchy.
  DontDestroyOnLoad(keep->transform()->GetChild(0)->gameObject());  // marks the whole root
  SceneManager::LoadScene("B");
  eng.Frame(0.02);
  EXPECT_EQ(GameObject::Find("keeper"), keep);
  SceneManager::ReloadActiveScene();
  eng.Frame(0.02);
  EXPECT_EQ(GameObject::Find("keeper"), keep);
  // One Awake from loading B and one from reloading it, since a reload builds the scene's objects
  // anew.
  EXPECT_EQ(CountOf("b.Awake"), 2);
}

TEST_F(Scenes, UnknownNameOrIndexLogsAndLoadsNothing) {
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  EXPECT_FALSE(SceneManager::LoadScene(99));
  eng.Frame(0.02);
  EXPECT_TRUE(log.Contains("Scene 'Missing' couldn't be loaded"));
  // No scene had been loaded before the refused requests, so the active name is still empty.
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "");
}

TEST_F(Scenes, ByBuildIndexAndFirstLoadHookOnce) {
  int hooks = 0;
  SceneManager::SetFirstSceneLoadedHook([&] { ++hooks; });
  EXPECT_TRUE(SceneManager::LoadScene(1));  // "B" registered second
  eng.Frame(0.02);
  SceneManager::LoadScene(0);
  eng.Frame(0.02);
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
}

TEST_F(Scenes, AdditiveSceneUnloadsAlone) {
  SceneManager::LoadScene("A");
  // Both requests are filed before any frame runs and are carried out in call order within one
  // frame. The other way round, the single load of A would remove B.
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  eng.Frame(0.02);
  SceneManager::UnloadScene("B");
  eng.Frame(0.02);
  EXPECT_NE(GameObject::Find("inA"), nullptr);
  EXPECT_EQ(GameObject::Find("inB"), nullptr);
}

}  // namespace
