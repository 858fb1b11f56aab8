// Transient<T>: a run-time handle a widget makes for itself (an open list, a caret), which a copy
// of the widget must not share: copying gives an empty handle.
#pragma once

#include "platform/core/ref.h"

namespace engine {

template <class T>
struct Transient {
  Ref<T> ref;
  Transient() = default;
  Transient(const Transient&) {}
  Transient& operator=(const Transient&) { return *this; }
  T* Get() const { return ref.Get(); }
};

}  // namespace engine
