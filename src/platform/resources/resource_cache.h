// Loading an asset by resource path once per engine: the first call reads the file and decodes it,
// later calls for the same path get the same object while it lives. The cache belongs to the
// running engine, so a later engine never gets an asset whose Refs belong to an earlier one.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/module.h"
#include "platform/resources/resources.h"

namespace engine::Resources {

// "art/zombie/head.png" -> "head": the name an asset loaded from a path carries.
inline std::string NameOf(std::string_view resourcePath) {
  if (auto slash = resourcePath.find_last_of('/'); slash != std::string_view::npos)
    resourcePath.remove_prefix(slash + 1);
  if (auto dot = resourcePath.find_last_of('.'); dot != std::string_view::npos && dot > 0)
    resourcePath = resourcePath.substr(0, dot);
  return std::string(resourcePath);
}

template <class T>
class LoadedByPath : public Module {
 public:
  std::map<std::string, std::shared_ptr<T>, std::less<>> byPath;
};

// `decode(bytes, name)` turns the file's bytes into the asset (null when it cannot).
template <class T, class Decode>
std::shared_ptr<T> LoadCached(std::string_view resourcePath, Decode&& decode) {
  Engine* eng = Engine::Current();
  auto* cache = eng ? &eng->GetModule<LoadedByPath<T>>() : nullptr;
  if (cache) {
    auto it = cache->byPath.find(resourcePath);
    if (it != cache->byPath.end() && !it->second->IsDestroyed()) return it->second;
  }
  auto bytes = LoadBytes(resourcePath);
  if (!bytes) return nullptr;
  std::shared_ptr<T> asset = decode(*bytes, NameOf(resourcePath));
  if (asset && cache) cache->byPath[std::string(resourcePath)] = asset;
  return asset;
}

}  // namespace engine::Resources
