// Named methods of a component type: the table that delayed calls, animation events and
// scene-bound button and event calls go through. A component type declares its table once:
//
//   static void DeclareMethods(engine::MethodTable& m) {
//     Base::DeclareMethods(m);              // inherit the base's names
//     m.Add("DeadDelay", &Zombie::DeadDelay);   // void()
//     m.Add("SetSpeed", &Zombie::SetSpeed);     // void(float); int, string and object work too
//   }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

class Component;

// The optional argument of a named call.
using MethodArg = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

class MethodTable {
 public:
  using Call = std::function<void(Component&, const MethodArg&)>;
  struct Entry {
    std::string name;
    Call call;
  };

  template <class C>
  void Add(std::string name, void (C::*fn)()) {
    Put(std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<C&>(c).*fn)(); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(int)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsInt(a)); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(float)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsFloat(a)); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(bool)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsInt(a) != 0); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(const std::string&)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsString(a)); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(std::string)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsString(a)); });
  }
  template <class C>
  void Add(std::string name, void (C::*fn)(Ref<Object>)) {
    Put(std::move(name), [fn](Component& c, const MethodArg& a) { (static_cast<C&>(c).*fn)(AsObject(a)); });
  }
  // Any other shape, through a hand-written adapter.
  void AddCall(std::string name, Call call) { Put(std::move(name), std::move(call)); }

  // Index of a name or -1.
  int Find(std::string_view name) const;
  const Entry& At(int index) const { return entries_[static_cast<size_t>(index)]; }
  size_t size() const { return entries_.size(); }

  static int AsInt(const MethodArg& a);
  static float AsFloat(const MethodArg& a);
  static std::string AsString(const MethodArg& a);
  static Ref<Object> AsObject(const MethodArg& a);

 private:
  void Put(std::string name, Call call);
  std::vector<Entry> entries_;
};

}  // namespace engine
