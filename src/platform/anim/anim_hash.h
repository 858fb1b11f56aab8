// The stable name hash of the animation system: FNV-1a (32 bit) of the UTF-8 bytes, read as a
// signed int. State, tag, layer and parameter names are compared through it, so a name hashed in
// game code matches the one hashed when a controller was loaded, on every machine and build.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t AnimHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace engine
