/*
 * Tests event listener lists and the random generator. Listeners record the values they receive,
 * so one vector shows who was called, in which order and with which argument. The generator tests
 * compare equally seeded generators and feed scripted values ahead of the seeded stream.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/scene_event.h"
#include "recorder.h"

using namespace engine;

namespace {

// OnOther stores the negated value to tell the two handlers apart. Only OnValue is declared by
// name, which is what persistent calls look up; OnOther is bound by pointer.
class Listener : public Component {
  ENGINE_COMPONENT(Listener)
 public:
  std::vector<int> got;
  void OnValue(int v) { got.push_back(v); }
  void OnOther(int v) { got.push_back(-v); }
  static void DeclareMethods(MethodTable& m) { m.Add("OnValue", &Listener::OnValue); }
};

TEST(EventTest, IdentityMeansOwnerPlusMethod) {
  Engine eng;
  auto* a = GameObject::Create()->AddComponent<Listener>();
  auto* b = GameObject::Create()->AddComponent<Listener>();
  Event<int> ev;
  ev.AddUnique(a, &Listener::OnValue);
  ev.AddUnique(a, &Listener::OnValue);  // already there
  ev.Add(a, &Listener::OnOther);
  ev.Add(b, &Listener::OnValue);
  ev.Add(a, &Listener::OnValue);  // plain add appends a duplicate
  EXPECT_EQ(ev.size(), 4u);
  // The list goes from OnValue, OnOther, b, OnValue to its first three entries. Removing the first
  // match instead would make a record -3 before 3.
  EXPECT_TRUE(ev.Remove(a, &Listener::OnValue));  // removes the last occurrence only
  ev.Invoke(3);
  EXPECT_EQ(a->got, (std::vector<int>{3, -3}));
  EXPECT_EQ(b->got, (std::vector<int>{3}));
  EXPECT_FALSE(ev.Remove(b, &Listener::OnOther));
}

TEST(EventTest, DestroyedOwnersAreSkipped) {
  Engine eng;
  auto* a = GameObject::Create()->AddComponent<Listener>();
  Event<int> ev;
  ev.Add(a, &Listener::OnValue);
  // No frame follows, so the event must skip the owner as soon as it is marked destroyed.
  Destroy(a->gameObject());
  EXPECT_NO_FATAL_FAILURE(ev.Invoke(1));
  EXPECT_TRUE(a->got.empty());
}

TEST(EventTest, SceneEventCallsByNameThenListeners) {
  Engine eng;
  auto* a = GameObject::Create()->AddComponent<Listener>();
  SceneEvent<int> ev;
  ev.AddPersistent(a, "OnValue");       // takes the event's argument
  ev.AddPersistent(a, "OnValue", 100);  // a fixed argument
  ev.AddListener(a, &Listener::OnOther);
  ev.Invoke(5);
  EXPECT_EQ(a->got, (std::vector<int>{5, 100, -5}));
  // Clears only the listeners added in code; the two persistent calls stay.
  ev.RemoveAllListeners();
  EXPECT_EQ(ev.persistentCount(), 2u);
  EXPECT_EQ(ev.listenerCount(), 0u);
}

TEST(RandomTest, IntRangesAreHalfOpenFloatRangesClosed) {
  Random r(123);
  std::set<int> seen;
  // Enough draws for all four possible values, 3 to 6, to turn up.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, SeedRepeatsAndScriptComesFirst) {
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  // Integers are taken as they are, floats as a fraction of the range: 0.5 of 0 to 4 gives 2.
  a.Script({2, 0.5f, 99});
  EXPECT_EQ(a.Range(0, 10), 2);
  EXPECT_FLOAT_EQ(a.Range(0.0f, 4.0f), 2.0f);
  EXPECT_EQ(a.Range(0, 10), 9);                   // clamped into the range
  // Still in step with b, so the three scripted draws took nothing from the seeded stream.
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));  // script used up: back to the seeded stream
}

TEST(RandomTest, EngineGeneratorIsSeedable) {
  Engine e1;
  e1.random().Seed(42);
  // The static call draws from the current engine's generator, which is e2's further down,
  // although e1 still exists.
  int x = Random::RangeInt(0, 1 << 30);
  Engine e2;
  e2.random().Seed(42);
  EXPECT_EQ(Random::RangeInt(0, 1 << 30), x);
}

}  // namespace
