// Process-wide state that outlives an engine (singletons, caches, counters kept in statics)
// registers how to reset itself once, beside its declaration:
//   static void ResetStatics() { instance = nullptr; }
//   ENGINE_STATIC_RESET(ResetStatics);
// and ResetAllStatics() puts every registered one back to its first value: tests call it before
// each test, so a class added later cannot leak state between tests by being left off a list.
#pragma once

namespace engine {

class StaticReset {
 public:
  explicit StaticReset(void (*reset)());
  StaticReset(const StaticReset&) = delete;
  StaticReset& operator=(const StaticReset&) = delete;
};

// Runs every registered reset, in the order they were registered.
void ResetAllStatics();
// How many resets are registered (each at most once, however many files include its class).
int RegisteredStaticResets();

}  // namespace engine

// Inside a class, after the static reset function it names. The registration is an inline static
// member, so it exists in every program that includes the class.
#define ENGINE_STATIC_RESET(fn) \
  static inline const ::engine::StaticReset engineStaticReset_ { &fn }
