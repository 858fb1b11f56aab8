/*
 * Takes a sprite renderer's placement and look into a record and writes it back on a later visit.
 * Load and Remove find a record by the hash of scene name plus object name and take the first
 * match, so an object needs a name of its own within its scene. The scene's hash is stored apart
 * from that sum, which lets the records of one scene be dropped together.
 */
#include "encounters/sprite_room_info.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

int SpriteRoomInfo::HashOf(std::string_view name) {
  return static_cast<int>(static_cast<unsigned>(std::hash<std::string_view>()(name)));
}

int SpriteRoomInfo::GetHash(std::string_view objectName) {
  // Summed as unsigned, since a signed overflow would be undefined while this one wraps.
  const unsigned sum = static_cast<unsigned>(HashOf(engine::SceneManager::GetActiveSceneName())) +
                       static_cast<unsigned>(HashOf(objectName));
  return static_cast<int>(sum);
}

SpriteRoomInfo::SpriteRoomInfo(const engine::SpriteRenderer& renderer)
    : sceneHashCode(HashOf(engine::SceneManager::GetActiveSceneName())),
      hash(GetHash(renderer.gameObject()->name())),
      position(renderer.transform()->position()),
      rotationZ(renderer.transform()->eulerZ()),
      sprite(renderer.sprite()),
      flipX(renderer.flipX()),
      flipY(renderer.flipY()) {}

bool SpriteRoomInfo::Load(engine::SpriteRenderer& renderer) {
  const int h = GetHash(renderer.gameObject()->name());
  auto it = std::find_if(objects.begin(), objects.end(), [&](const SpriteRoomInfo& r) { return r.hash == h; });
  if (it == objects.end()) return false;
  renderer.transform()->SetPosition(it->position);
  renderer.transform()->SetEulerZ(it->rotationZ);
  // A record without a sprite hands over null here, so a bare object comes back bare.
  renderer.set_sprite(it->sprite.Get());
  renderer.set_flipX(it->flipX);
  renderer.set_flipY(it->flipY);
  return true;
}

void SpriteRoomInfo::ResetCurrentScene() {
  int scene = HashOf(engine::SceneManager::GetActiveSceneName());
  std::erase_if(objects, [&](const SpriteRoomInfo& r) { return r.sceneHashCode == scene; });
}

void SpriteRoomInfo::Remove(const SpriteRoomInfo& info) {
  auto it = std::find_if(objects.begin(), objects.end(), [&](const SpriteRoomInfo& r) { return r.hash == info.hash; });
  // Covers an empty list too, on which back() below would be undefined.
  if (it == objects.end()) return;
  *it = objects.back();
  objects.pop_back();
}

}  // namespace game
