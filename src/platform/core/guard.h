// Guarded: the one way the engine calls into game code (lifecycle methods, delayed calls, events,
// UI handlers, material programs, module frame hooks). An exception that escapes the call is
// logged as an error naming the component (or module) and the method, "Type.Method threw: why",
// and the engine goes on with the next call.
#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Logs the exception being handled; call only from inside a catch block.
void ReportCurrentException(std::string_view who, std::string_view method) noexcept;
// A type's readable name without its namespaces ("IPointerClickHandler").
std::string_view ShortTypeName(const std::type_info& type) noexcept;

// Runs fn(); true when it returned normally. `who` is the caller's name, or something that gives
// it when called (asked only when there is an exception to report).
template <class Who, class F>
bool Guarded(Who&& who, std::string_view method, F&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<Who>)
      ReportCurrentException(who(), method);
    else
      ReportCurrentException(who, method);
    return false;
  }
}

}  // namespace engine
