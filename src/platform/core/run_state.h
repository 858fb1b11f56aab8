// RunState<T>: what a component makes for itself while it runs (caches, scratch lists, callbacks
// hooked at run time, flags of work done). Kept in one member of this type, it lets the component
// use its default copy: every setting is copied, and a copy starts with a fresh T, whatever
// fields either gains later.
#pragma once

namespace engine {

template <class T>
class RunState {
 public:
  RunState() = default;
  RunState(const RunState&) {}
  RunState& operator=(const RunState&) {
    value_ = T{};
    return *this;
  }
  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace engine
