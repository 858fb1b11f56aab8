/*
 * Turns an exception that escaped a guarded call into one error line, and a type's runtime
 * information into a short readable name. Both functions are noexcept, so each swallows its own
 * failures, such as a failed allocation, instead of ending the process.
 */
#include "platform/core/guard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine {

void ReportCurrentException(std::string_view who, std::string_view method) noexcept {
  try {
    std::string line(who);
    line += '.';
    line += method;
    line += " threw";
    try {
      // Rethrows the exception the caller is handling, to learn its type; with none being handled
      // this would call std::terminate.
      throw;
    } catch (const std::exception& e) {
      line += ": ";
      line += e.what();
    } catch (...) {
    }
    Log::Error(line);
  } catch (...) {  // out of memory while reporting: nothing more can be said
  }
}

std::string_view ShortTypeName(const std::type_info& type) noexcept {
  // Demangled once per type; the names live as long as the process.
  static std::mutex lock;
  static std::unordered_map<const std::type_info*, std::string> names;
  try {
    std::lock_guard<std::mutex> hold(lock);
    auto it = names.find(&type);
    if (it == names.end()) {
      int status = 0;
      char* full = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
      std::string name = status == 0 && full ? full : type.name();
      std::free(full);
      // Template names stay whole, since the last "::" may lie inside the brackets: cutting
      // "a::Box<a::Item>" there would leave "Item>".
      if (size_t cut = name.rfind("::"); cut != std::string::npos && name.find('<') == std::string::npos)
        name.erase(0, cut + 2);
      it = names.emplace(&type, std::move(name)).first;
    }
    return it->second;
  } catch (...) {
    return type.name();
  }
}

}  // namespace engine
