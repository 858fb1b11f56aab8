// Listeners bound inside an object tree keep their identity in a copy: the copy's owner removes
// and finds them exactly as the original's owner does.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class ClickCounter : public Component {
  ENGINE_COMPONENT(ClickCounter)
 public:
  int clicks = 0;
  void OnClick() { ++clicks; }
};

class Holder : public Component {
  ENGINE_COMPONENT(Holder)
 public:
  Event<> ev;
};

class CopyListeners : public uitest::UiFixture {};

TEST_F(CopyListeners, CopiedButtonRemovesItsOwnersListener) {
  Button* b = ui::CreateButton("b", root(), "b", {200, 100});
  auto* counter = b->gameObject()->AddComponent<ClickCounter>();
  b->onClick.AddListener(counter, &ClickCounter::OnClick);

  Button* copy = Instantiate(b, root());
  auto* copyCounter = copy->GetComponent<ClickCounter>();
  ASSERT_NE(copyCounter, counter);
  copy->Press();
  EXPECT_EQ(copyCounter->clicks, 1);  // the copied listener calls the copy's owner
  EXPECT_EQ(counter->clicks, 0);

  copy->onClick.RemoveListener(copyCounter, &ClickCounter::OnClick);
  EXPECT_EQ(copy->onClick.listenerCount(), 0u);
  copy->Press();
  EXPECT_EQ(copyCounter->clicks, 1);
  b->Press();  // the original keeps its own
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(CopyListeners, CopiedEventFindsTheCopysOwnerOnly) {
  auto* go = GameObject::Create("holder");
  auto* counter = go->AddComponent<ClickCounter>();
  auto* holder = go->AddComponent<Holder>();
  holder->ev.Add(counter, &ClickCounter::OnClick);
  auto* copy = Instantiate(go);
  auto* copyCounter = copy->GetComponent<ClickCounter>();
  auto& ev = copy->GetComponent<Holder>()->ev;
  EXPECT_TRUE(ev.Contains(copyCounter, &ClickCounter::OnClick));
  EXPECT_FALSE(ev.Contains(counter, &ClickCounter::OnClick));
  ev.AddUnique(copyCounter, &ClickCounter::OnClick);  // already there
  EXPECT_EQ(ev.size(), 1u);
  ev.Invoke();
  EXPECT_EQ(copyCounter->clicks, 1);
  EXPECT_TRUE(ev.Remove(copyCounter, &ClickCounter::OnClick));
  EXPECT_TRUE(ev.empty());
}

}  // namespace
