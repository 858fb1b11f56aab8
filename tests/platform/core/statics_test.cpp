// Classes register the reset of their process-wide state once; one call resets them all.
#include <gtest/gtest.h>

#include "platform/core/statics.h"

namespace {

struct Counter {
  static inline int hits = 0;
  static void ResetStatics() { hits = 0; }
  ENGINE_STATIC_RESET(ResetStatics);
};

struct Singleton {
  static inline const char* name = "first";
  static void Reset() { name = "first"; }
  ENGINE_STATIC_RESET(Reset);
};

TEST(Statics, OneCallResetsEveryRegisteredClassOnce) {
  const int before = engine::RegisteredStaticResets();
  engine::StaticReset again(&Counter::ResetStatics);  // a second registration of the same reset
  EXPECT_EQ(engine::RegisteredStaticResets(), before);
  Counter::hits = 5;
  Singleton::name = "changed";
  engine::ResetAllStatics();
  EXPECT_EQ(Counter::hits, 0);
  EXPECT_STREQ(Singleton::name, "first");
}

// The test program resets before every test: what one test leaves behind the next never sees.
TEST(Statics, ATestLeavesStateBehind) { Counter::hits = 7; }
TEST(Statics, TheNextTestStartsFresh) { EXPECT_EQ(Counter::hits, 0); }

}  // namespace
