/*
 * Checks what Instantiate carries over, how it redirects references and when the copy's callbacks
 * run. The tests build a small tree, copy it and compare both sides; where timing matters, they
 * read the journal that Recorder components write to. Awake and OnEnable are expected inside
 * Instantiate and Start in the next frame, so the caller can still set fields in between.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace engine;
using coretest::CountOf;
using coretest::Journal;
using coretest::Recorder;

namespace {

// Holds references to things inside and outside its own tree.
class Linker : public Component {
  ENGINE_COMPONENT(Linker)
 public:
  // The first three refer to a tree member as object, transform and component, as each kind has to
  // be redirected on its own.
  Ref<GameObject> inner;
  Ref<Transform> innerTransform;
  Ref<Recorder> innerComponent;
  Ref<GameObject> outer;
  std::vector<Ref<GameObject>> list;
  Ref<Linker> self;
};

// The journal is shared by all tests in the program, so it is emptied before each one.
class Copies : public testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine eng;
};

TEST_F(Copies, RefsIntoTheTreePointIntoTheCopyAndOthersStay) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root->transform());
  auto* rec = child->AddComponent<Recorder>();
  auto* link = root->AddComponent<Linker>();
  link->inner = child;
  link->innerTransform = child->transform();
  link->innerComponent = rec;
  link->outer = outside;
  // Mixes a child, an outsider and the root itself, so every element has to be decided separately.
  link->list = {child, outside, root};
  link->self = link;

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* cl = copy->GetComponent<Linker>();
  ASSERT_NE(cl, nullptr);
  GameObject* copyChild = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(cl->inner.Get(), copyChild);
  EXPECT_EQ(cl->innerTransform.Get(), copyChild->transform());
  EXPECT_EQ(cl->innerComponent.Get(), copyChild->GetComponent<Recorder>());
  EXPECT_EQ(cl->outer.Get(), outside);
  EXPECT_EQ(cl->list[0].Get(), copyChild);
  EXPECT_EQ(cl->list[1].Get(), outside);
  EXPECT_EQ(cl->list[2].Get(), copy);
  EXPECT_EQ(cl->self.Get(), cl);
  // The original is untouched.
  EXPECT_EQ(link->inner.Get(), child);
  EXPECT_EQ(link->self.Get(), link);
}

TEST_F(Copies, AwakeAtOnceStartNextFrameSeesCallerFields) {
  GameObject* tpl = GameObject::Create("tpl");
  tpl->AddComponent<Recorder>()->label = "tpl";
  // Lets the source object run its own Start first; after the clear, the journal holds only what
  // the copy writes.
  eng.Frame(0.02);
  Journal().clear();
  GameObject* copy = Instantiate(tpl);
  // The entries already say "tpl", so the label was copied before Awake ran.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tpl.Awake", "tpl.OnEnable"}));
  copy->GetComponent<Recorder>()->value = 42;
  // Renamed before the frame, so the count below can only come from the copy's Start.
  copy->GetComponent<Recorder>()->label = "copy";
  eng.Frame(0.02);
  EXPECT_EQ(copy->GetComponent<Recorder>()->seenAtStart, 42);
  EXPECT_EQ(CountOf("copy.Start"), 1);
}

TEST_F(Copies, TemplatesNeverRunAndCopiesOfThemDo) {
  GameObject* tpl = GameObject::CreateTemplate("Zombie");
  tpl->AddComponent<Recorder>()->label = "tpl";
  GameObject::Create("part", tpl->transform())->AddComponent<Recorder>()->label = "part";
  eng.Frame(0.02);
  // Neither the template nor its child has logged a thing, not even Awake.
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(tpl->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Zombie"), nullptr);
  GameObject* z = Instantiate(tpl);
  EXPECT_TRUE(z->activeInHierarchy());
  EXPECT_FALSE(z->isTemplate());
  eng.Frame(0.02);
  // The labels were copied too, so these entries come from the copy, though they carry the
  // template's names.
  EXPECT_EQ(CountOf("tpl.Start"), 1);
  EXPECT_EQ(CountOf("part.Start"), 1);
  EXPECT_EQ(GameObject::Find("Zombie"), z);
}

TEST_F(Copies, InactiveChildStaysInactiveAndKeepsOrderAndPose) {
  GameObject* root = GameObject::Create("root");
  root->transform()->SetPosition({1, 2, 0});
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  b->SetActive(false);
  a->transform()->SetLocalPosition({0.5f, 0, 0});
  a->transform()->SetLocalEulerZ(30);
  a->set_tag("Enemy");
  a->set_layer(9);
  // The given pose replaces the root's (1, 2, 0), while children keep their local pose: x is 5 +
  // 0.5 = 5.5 and the angle 0 + 30 = 30.
  GameObject* copy = Instantiate(root, Vector3{5, 5, 0}, 0);
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* ca = copy->transform()->GetChild(0)->gameObject();
  GameObject* cb = copy->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(ca->name(), "a");
  EXPECT_EQ(cb->name(), "b");
  EXPECT_FALSE(cb->activeSelf());
  EXPECT_EQ(ca->tag(), "Enemy");
  EXPECT_EQ(ca->layer(), 9);
  EXPECT_FLOAT_EQ(ca->transform()->position().x, 5.5f);
  EXPECT_NEAR(ca->transform()->eulerZ(), 30.0f, 1e-4);
}

TEST_F(Copies, CopyOfAComponentReturnsTheMatchingOne) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>()->label = "first";
  auto* second = root->AddComponent<Recorder>();
  second->label = "second";
  // Copies the whole object but returns the counterpart of the component passed in. With two
  // Recorders, a lookup by type alone would give "first".
  Recorder* copied = Instantiate(second);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->label, "second");
  EXPECT_NE(copied->gameObject(), root);
}

TEST_F(Copies, DestroyedPartsAreNotCopied) {
  GameObject* root = GameObject::Create("root");
  auto* r = root->AddComponent<Recorder>();
  // No frame runs before the copy, so a component must be left out from the moment Destroy is
  // called.
  Destroy(r);
  GameObject* copy = Instantiate(root);
  EXPECT_EQ(copy->GetComponent<Recorder>(), nullptr);
}

}  // namespace
