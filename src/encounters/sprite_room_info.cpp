#include "encounters/sprite_room_info.h"

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/scene.h"

namespace game {

int SpriteRoomInfo::HashOf(std::string_view name) {
  return static_cast<int>(static_cast<unsigned>(std::hash<std::string_view>()(name)));
}

void SpriteRoomInfo::ResetCurrentScene() {
  int scene = HashOf(engine::SceneManager::GetActiveSceneName());
  std::erase_if(objects, [&](const SpriteRoomInfo& r) { return r.sceneHashCode == scene; });
}

void SpriteRoomInfo::Remove(const SpriteRoomInfo& info) {
  auto it = std::find_if(objects.begin(), objects.end(), [&](const SpriteRoomInfo& r) { return r.hash == info.hash; });
  if (it == objects.end()) return;
  *it = objects.back();
  objects.pop_back();
}

}  // namespace game
