// SceneEvent: an event as scenes bind it (a button's click, a slider's change): a list of calls
// by method name on target components, set by the scene builders, followed by the listeners that
// code adds at run time. The calls go through the targets' named-method tables.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace engine {

struct PersistentCall {
  Ref<Component> target;
  std::string method;
  MethodArg arg;  // none: the event's own argument, if it has one, is passed
};

template <class... Args>
class SceneEvent {
 public:
  void AddPersistent(Component* target, std::string method, MethodArg arg = {}) {
    calls_.push_back({Ref<Component>(target), std::move(method), std::move(arg)});
  }
  template <class C>
  void AddListener(C* owner, void (C::*fn)(Args...)) {
    listeners_.Add(owner, fn);
  }
  // A plain callback; the key lets RemoveListener find it again.
  void AddListener(std::function<void(Args...)> fn, typename Event<Args...>::Key key = {}) {
    listeners_.Add(key, std::move(fn));
  }
  template <class C>
  void RemoveListener(C* owner, void (C::*fn)(Args...)) {
    listeners_.Remove(owner, fn);
  }
  void RemoveAllListeners() { listeners_.Clear(); }
  size_t persistentCount() const { return calls_.size(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    auto calls = calls_;
    for (auto& c : calls) {
      Component* t = c.target.Get();
      if (!t) continue;
      MethodArg a = c.arg;
      if constexpr (sizeof...(Args) == 1) {
        if (std::holds_alternative<std::monostate>(a)) a = ToArg(args...);
      }
      t->CallMethod(c.method, a);
    }
    listeners_.Invoke(args...);
  }

 private:
  template <class A>
  static MethodArg ToArg(const A& v) {
    if constexpr (std::is_same_v<A, bool> || std::is_integral_v<A>)
      return static_cast<int>(v);
    else if constexpr (std::is_floating_point_v<A>)
      return static_cast<float>(v);
    else if constexpr (std::is_convertible_v<A, std::string>)
      return std::string(v);
    else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<A>>>)
      return Ref<Object>(const_cast<Object*>(static_cast<const Object*>(v)));
    else
      return {};
  }
  std::vector<PersistentCall> calls_;
  Event<Args...> listeners_;
};

}  // namespace engine
