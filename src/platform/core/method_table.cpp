/*
 * Keeps a component type's callable methods in a list searched by name, and converts the optional
 * argument to what the method takes. An argument of an unsuitable kind becomes zero or empty
 * instead of raising an error.
 */
#include "platform/core/method_table.h"

#include <cmath>

namespace engine {

int MethodTable::Find(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

void MethodTable::Put(std::string name, Call call) {
  int i = Find(name);
  if (i >= 0) {
    // A derived type that declares a name again replaces the base's entry.
    entries_[static_cast<size_t>(i)].call = std::move(call);
    // The replaced entry keeps its place, so an index found earlier still leads to the same name.
    return;
  }
  entries_.push_back({std::move(name), std::move(call)});
}

int MethodTable::AsInt(const MethodArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  // Truncates towards zero, so 2.9 becomes 2. Methods taking a bool come through here too, so 0.5
  // counts as false.
  if (auto* f = std::get_if<float>(&a)) return std::isfinite(*f) ? static_cast<int>(*f) : 0;
  return 0;
}
float MethodTable::AsFloat(const MethodArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  return 0.0f;
}
std::string MethodTable::AsString(const MethodArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return {};
}
Ref<Object> MethodTable::AsObject(const MethodArg& a) {
  if (auto* o = std::get_if<Ref<Object>>(&a)) return *o;
  return {};
}

}  // namespace engine
