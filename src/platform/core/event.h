// Event<Args...>: a callback list whose entries compare by identity (owner + method), so "add
// unless it is already there" and "remove its last occurrence" behave exactly. An entry whose
// owner has been destroyed is skipped. A key copied with its owner's object tree names the copy of
// the owner, so a copy's lists behave exactly as the original's. A throwing callback is logged with
// its owner's type and the list goes on with the next one.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <typeinfo>
#include <vector>

#include "platform/core/guard.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace engine {

template <class... Args>
class Event {
 public:
  struct Key {
    int32_t owner = 0;
    const std::type_info* type = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    const char* ownerType = nullptr;  // for the log, not part of the identity
    Key() = default;
    Key(const Key& o) : owner(RefRemap::RemapId(o.owner)), type(o.type), ownerType(o.ownerType) {
      std::memcpy(method, o.method, sizeof(method));
    }
    Key& operator=(const Key& o) {
      owner = RefRemap::RemapId(o.owner);
      type = o.type;
      ownerType = o.ownerType;
      std::memcpy(method, o.method, sizeof(method));
      return *this;
    }
    bool operator==(const Key& o) const {
      return owner == o.owner && type == o.type && std::memcmp(method, o.method, sizeof(method)) == 0;
    }
  };

  template <class C>
  static Key KeyOf(const C* owner, void (C::*fn)(Args...)) {
    static_assert(sizeof(fn) <= sizeof(Key::method));
    Key k;
    k.owner = owner ? owner->GetInstanceID() : 0;
    if constexpr (requires { owner->TypeName(); })
      k.ownerType = owner ? owner->TypeName() : nullptr;
    else
      k.ownerType = ShortTypeName(typeid(C)).data();
    k.type = &typeid(fn);
    std::memcpy(k.method, &fn, sizeof(fn));
    return k;
  }

  // One callback with its identity as a value, for operations that take a listener argument.
  // Equal when their identities are equal.
  struct Callback {
    Key key;
    std::function<void(Args...)> fn;
    bool operator==(const Callback& o) const { return key == o.key; }
  };
  // An owner's method as a value; it does nothing once the owner is destroyed.
  template <class C>
  static Callback Bind(C* owner, void (C::*fn)(Args...)) {
    Ref<C> ref(owner);
    return {KeyOf(owner, fn), [ref, fn](Args... a) {
              if (C* c = ref.Get()) (c->*fn)(a...);
            }};
  }

  // Adds an owner's method; with unique, only when it is not already in the list.
  template <class C>
  void Add(C* owner, void (C::*fn)(Args...), bool unique = false) {
    Add(Bind(owner, fn), unique);
  }
  void Add(const Callback& c, bool unique = false) { Add(c.key, c.fn, unique); }
  bool Remove(const Callback& c) { return Remove(c.key); }
  bool Contains(const Callback& c) const { return Contains(c.key); }
  template <class C>
  void AddUnique(C* owner, void (C::*fn)(Args...)) {
    Add(owner, fn, true);
  }
  // A free callback with an explicit identity (for example a lambda's owner and a tag).
  void Add(Key key, std::function<void(Args...)> fn, bool unique = false) {
    if (unique && Contains(key)) return;
    entries_.push_back({key, std::move(fn)});
  }
  // Removes the last occurrence of this owner's method; true when one was found.
  template <class C>
  bool Remove(const C* owner, void (C::*fn)(Args...)) {
    return Remove(KeyOf(owner, fn));
  }
  bool Remove(const Key& k) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
      if (it->key == k) {
        entries_.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  template <class C>
  bool Contains(const C* owner, void (C::*fn)(Args...)) const {
    return Contains(KeyOf(owner, fn));
  }
  bool Contains(const Key& k) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == k; });
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Calls a snapshot of the list, so callbacks may add or remove entries.
  void Invoke(Args... args) const {
    auto copy = entries_;
    for (auto& e : copy)
      if (e.fn) Guarded(e.key.ownerType ? e.key.ownerType : "Event", "listener", [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    Key key;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
