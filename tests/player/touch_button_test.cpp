// Touch buttons: one press and one release per gesture over several fingers, and a hidden button
// that lets go.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "player/touch_button.h"

namespace {

// Feeds pointer events straight into touch buttons and counts the presses, releases and drags they
// raise. No frames are stepped, so every event must come out during the call that causes it.
struct Counts {
  int down = 0, up = 0, drag = 0;
};

TEST(TouchButton, TwoFingersGiveOnePressAndOneRelease) {
  engine::Engine eng;
  auto* b = engine::GameObject::Create("Move")->AddComponent<game::TouchButtonPointer>();
  Counts n;
  b->pointerDown.baseEvent.Add(engine::Event<>::Key{}, [&] { ++n.down; });
  b->pointerUp.baseEvent.Add(engine::Event<>::Key{}, [&] { ++n.up; });
  engine::PointerEventData one, two;
  one.pointerId = 1;
  two.pointerId = 2;
  // The second finger comes and goes while the first still holds, so neither its press nor its
  // release may add to the totals.
  b->OnPointerDown(one);
  b->OnPointerDown(two);
  b->OnPointerUp(two);
  b->OnPointerUp(one);
  EXPECT_EQ(n.down, 1);
  EXPECT_EQ(n.up, 1);
}

TEST(TouchButton, HidingAHeldButtonReleasesIt) {
  engine::Engine eng;
  auto* b = engine::GameObject::Create("Move")->AddComponent<game::TouchButtonPointer>();
  auto* pad = engine::GameObject::Create("Aim")->AddComponent<game::TouchButton>();
  Counts n, m;
  b->pointerUp.baseEvent.Add(engine::Event<>::Key{}, [&] { ++n.up; });
  pad->pointerUp.baseEvent.Add(engine::Event<>::Key{}, [&] { ++m.up; });
  pad->drag.event.Add(engine::Event<const engine::PointerEventData&>::Key{},
                      [&](const engine::PointerEventData& d) { m.drag = static_cast<int>(d.position.x); });
  engine::PointerEventData e;
  b->OnPointerDown(e);
  pad->OnPointerDown(e);
  pad->OnBeginDrag(e);
  e.position = {40, 0};
  pad->OnDrag(e);
  // The handler stores the position itself: 40 and then 90 gives 90, neither the step of 50 nor
  // the sum of 130.
  e.position = {90, 0};
  pad->OnDrag(e);
  EXPECT_EQ(m.drag, 90);  // each drag carries where the finger is now
  // No OnPointerUp follows, so hiding must raise the release itself; otherwise the held action
  // would never end.
  b->gameObject()->SetActive(false);
  pad->gameObject()->SetActive(false);
  EXPECT_EQ(n.up, 1);
  EXPECT_EQ(m.up, 1);
  EXPECT_FALSE(pad->pressed());
}

}  // namespace
