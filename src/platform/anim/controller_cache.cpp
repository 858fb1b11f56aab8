#include "platform/anim/controller_cache.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace engine {

std::shared_ptr<const Controller> ControllerCache::Load(std::string_view resourcePath) {
  Engine* e = Engine::Current();
  if (!e) {
    Log::Error("ControllerCache: no engine");
    return nullptr;
  }
  return e->GetModule<ControllerCache>().Get(resourcePath);
}

std::shared_ptr<const Controller> ControllerCache::Get(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::optional<std::string> text = Resources::LoadText(resourcePath);
  if (!text) return nullptr;
  std::shared_ptr<const Controller> c = Controller::Parse(*text, resourcePath, sprites_);
  if (c) cache_.emplace(std::move(key), c);
  return c;
}

}  // namespace engine
