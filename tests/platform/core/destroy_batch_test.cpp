// Destroying many objects in one frame: nested roots, order of the survivors, and objects that
// game code hangs under a dying object from its destroy callbacks.
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using namespace coretest;

namespace {

// Moves a fresh object under its own dying object from OnDestroy, and adds a component there.
class Adopter : public Component {
  ENGINE_COMPONENT(Adopter)
 public:
  static inline Ref<GameObject> adopted;
  void OnDestroy() override {
    GameObject* g = GameObject::Create("adopted");
    g->transform()->SetParent(transform());
    g->AddComponent<Recorder>()->label = "adopted";
    adopted = g;
  }
};

TEST(DestroyBatch, NestedRootsAndSurvivorsKeepTheirOrder) {
  Engine eng;
  std::vector<GameObject*> roots;
  for (int i = 0; i < 6; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i)));
  GameObject* child = GameObject::Create("child", roots[1]->transform());
  GameObject* grandchild = GameObject::Create("grandchild", child->transform());
  GameObject* keep = GameObject::Create("keep", roots[3]->transform());
  eng.Frame(0.02);
  Destroy(grandchild);  // inside another destroyed root: freed once, with it
  Destroy(roots[1]);
  Destroy(child);
  Destroy(roots[4]);
  Destroy(roots[0]);
  eng.Frame(0.02);
  std::vector<std::string> names;
  for (GameObject* g : roots[2]->scene()->roots()) names.push_back(g->name());
  EXPECT_EQ(names, (std::vector<std::string>{"r2", "r3", "r5"}));
  EXPECT_EQ(eng.liveObjectCount(), 4u);
  EXPECT_EQ(keep->transform()->parent(), roots[3]->transform());
  Destroy(keep);
  eng.Frame(0.02);
  EXPECT_EQ(roots[3]->transform()->childCount(), 0);
}

TEST(DestroyBatch, WhatOnDestroyHangsUnderTheDyingObjectDiesWithIt) {
  Engine eng;
  Journal().clear();
  GameObject* go = GameObject::Create("dying");
  go->AddComponent<Adopter>();
  eng.Frame(0.02);
  Destroy(go);
  eng.Frame(0.02);
  ASSERT_NE(Adopter::adopted.raw_id(), 0);
  EXPECT_TRUE(Adopter::adopted.IsNull());
  eng.Frame(0.02);  // nothing of the adopted object is left in the engine's lists
  EXPECT_EQ(eng.liveObjectCount(), 0u);
  EXPECT_EQ(CountOf("adopted.Start"), 0);
}

}  // namespace
