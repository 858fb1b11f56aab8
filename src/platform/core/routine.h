// Routines: C++20 coroutines owned by a component, resumed by the engine at fixed moments.
//
//   engine::Routine Fade(float seconds) {           // a member function, data by value
//     co_await engine::Wait::Seconds(seconds);      // scaled time
//     co_await Other();                             // runs another routine to its end
//   }
//   StartRoutine(Fade(0.5f));
//
// A wait always lasts at least until the next frame (or the next fixed step), so a chain of short
// waits cannot run twice in one frame through float residue. Never start a routine from a
// capturing lambda temporary: the lambda dies before the routine resumes.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = uint64_t;  // 0 = none

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      if (auto c = h.promise().continuation) return c;
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    uint32_t entry = 0;  // the scheduler entry of the top routine this one runs under
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // co_await of a routine inside another: the child runs now and the parent resumes when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().entry = parent.promise().entry;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace Wait {

enum class Kind : uint8_t { Seconds, Realtime, NextFrame, EndOfFrame, FixedStep, Until };

struct Awaiter {
  Kind kind;
  double seconds = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline Awaiter Seconds(double t) { return {Kind::Seconds, t, {}}; }
inline Awaiter Realtime(double t) { return {Kind::Realtime, t, {}}; }
inline Awaiter NextFrame() { return {Kind::NextFrame, 0, {}}; }
inline Awaiter EndOfFrame() { return {Kind::EndOfFrame, 0, {}}; }
inline Awaiter FixedStep() { return {Kind::FixedStep, 0, {}}; }
inline Awaiter Until(std::function<bool()> pred) { return {Kind::Until, 0, std::move(pred)}; }

}  // namespace Wait

}  // namespace engine
