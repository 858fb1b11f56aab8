/*
 * Loads controllers by resource path and keeps the successful results. Load finds the current
 * engine's module and hands over to Get, which parses on a miss. The parse calls back into
 * FindSprite, so sprites are resolved while the controller is being built.
 */
#include "platform/anim/controller_cache.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_io.h"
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
  std::shared_ptr<const Controller> c =
      Controller::Parse(*text, resourcePath, [this](const std::string& name) { return FindSprite(name); });
  if (c) cache_.emplace(std::move(key), c);
  return c;
}

void ControllerCache::RegisterSprite(std::string name, std::shared_ptr<Sprite> sprite) {
  // Replaces an earlier sprite of that name, but controllers already parsed keep the one they
  // resolved.
  if (sprite) sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<Sprite> ControllerCache::FindSprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  // Registered names were tried first; an unknown name ends here, before LoadTexture is called.
  if (!Resources::IsValidPath(name) || !Resources::Resolve(name)) return nullptr;
  std::shared_ptr<Texture2D> tex = LoadTexture(name);
  std::shared_ptr<Sprite> s = tex ? Sprite::FromTexture(tex) : nullptr;
  if (s) sprites_.emplace(name, s);
  return s;
}

}  // namespace engine
