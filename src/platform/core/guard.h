// Guarded: the one way the engine calls into game code (lifecycle methods, delayed calls, events,
// UI handlers, material programs, module frame hooks). An exception that escapes the call is
// logged as an error naming the component (or module) and the method, "Type.Method threw: why",
// and the engine goes on with the next call.
#pragma once

#include <string_view>
#include <typeinfo>

namespace engine {

// Logs the exception being handled; call only from inside a catch block.
void ReportCurrentException(std::string_view who, std::string_view method) noexcept;
// A type's readable name without its namespaces ("IPointerClickHandler").
std::string_view ShortTypeName(const std::type_info& type) noexcept;

// Runs fn(); true when it returned normally.
template <class F>
bool Guarded(std::string_view who, std::string_view method, F&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    ReportCurrentException(who, method);
    return false;
  }
}

}  // namespace engine
