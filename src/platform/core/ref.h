// Ref<T>: the weak handle every component keeps to an object, a component or an asset.
// It reads as null from the moment its target is destroyed. Copying a Ref while a copy of an object
// tree is being made points it at the copy of its target when the target is inside that tree.
// T may also be an interface that engine objects implement (Ref<IZombieListener>): the handle then
// follows the object that implements it.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T>
class Ref {
  static_assert(!std::is_pointer_v<T>);

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts like a pointer
  Ref(T* p) {             // NOLINT: a live object converts like a pointer
    const Object* o = AsObject(p);
    if (o && !o->IsDestroyed() && o->GetInstanceID() != 0) {
      slot_ = o->slot();
      id_ = o->GetInstanceID();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : slot_(o.raw_slot()), id_(o.raw_id()) {  // NOLINT: upcast is implicit
    Remap();
  }
  Ref(const Ref& o) : slot_(o.slot_), id_(o.id_) { Remap(); }
  Ref& operator=(const Ref& o) {
    slot_ = o.slot_;
    id_ = o.id_;
    Remap();
    return *this;
  }
  Ref(Ref&& o) noexcept : slot_(o.slot_), id_(o.id_) { Remap(); }
  Ref& operator=(Ref&& o) noexcept {
    slot_ = o.slot_;
    id_ = o.id_;
    Remap();
    return *this;
  }

  T* Get() const {
    if (id_ == 0) return nullptr;
    ObjectRegistry* r = ObjectRegistry::Current();
    Object* o = r ? r->Lookup(slot_, id_) : nullptr;
    if constexpr (std::is_base_of_v<Object, T>)
      return static_cast<T*>(o);
    else
      return dynamic_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }

  // Checked downcast: null when the target is not a U.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  // Identity, even after the target is gone (two Refs to the same destroyed object stay equal).
  int32_t raw_id() const { return id_; }
  uint32_t raw_slot() const { return slot_; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return id_ == o.raw_id();
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  static const Object* AsObject(const T* p) {
    if constexpr (std::is_base_of_v<Object, T>)
      return p;
    else
      return dynamic_cast<const Object*>(p);
  }
  void Remap() {
    if (id_ == 0) return;
    if (RefRemap* m = RefRemap::Active()) {
      if (const RefRemap::Target* t = m->Find(id_)) {
        slot_ = t->slot;
        id_ = t->id;
      }
    }
  }
  uint32_t slot_ = 0;
  int32_t id_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<int32_t>()(r.raw_id()); }
};
