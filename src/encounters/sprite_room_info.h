// SpriteRoomInfo: the remembered placement of the decoration sprites of the rooms a run has
// visited in the current corridor, so a room looks the same when the player comes back. This
// file holds the process-wide record list and the operations on it that do not need a renderer.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

struct SpriteRoomInfo {
  int sceneHashCode = 0;
  int hash = 0;
  engine::Vector3 position{};
  float rotationZ = 0;
  engine::Ref<engine::Sprite> sprite;  // none: the object showed no sprite
  bool flipX = false, flipY = false;

  SpriteRoomInfo() = default;
  // The renderer's look as it is now, in the active scene.
  explicit SpriteRoomInfo(const engine::SpriteRenderer& renderer);

  // Defined below the struct: a vector of the struct's own type needs it complete.
  static std::vector<SpriteRoomInfo> objects;

  // A hash of a name that stays stable while the process runs.
  static int HashOf(std::string_view name);
  // Forgets all records (a new run, game over, the next corridor).
  static void Reset() { objects.clear(); }
  ENGINE_STATIC_RESET(Reset);
  // Forgets the records of the active scene.
  static void ResetCurrentScene();
  // Removes the first record with info's hash; the last record takes its place.
  static void Remove(const SpriteRoomInfo& info);
  // hash(active scene name) + hash(object name), wrapping.
  static int GetHash(std::string_view objectName);
  // Restores the renderer's remembered look; false when none is remembered.
  static bool Load(engine::SpriteRenderer& renderer);
  static void Add(const engine::SpriteRenderer& renderer) { objects.emplace_back(renderer); }
};
inline std::vector<SpriteRoomInfo> SpriteRoomInfo::objects;

}  // namespace game
