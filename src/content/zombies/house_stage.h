// What every level of the house shares: the sorting layers and collision rules, the camera that
// follows the player between the level's walls, the wallpaper and floor in the level's tints, the
// player with its desktop keys, and the spawner groups built from a table of zombie kinds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/zombies/player_prefab.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {
class ManagerZombies;
class ZombieCharacteristic;
}  // namespace game

namespace game::content {

inline constexpr float kHouseFloorY = -2.4f;
inline constexpr float kHouseLeftWall = -9.5f, kHouseRightWall = 9.5f;

// A level's wall and floor tints and the x range the player and the camera keep to; with
// `weaponChooser` the player carries every weapon and the level offers the price-free chooser.
struct HouseLook {
  engine::Color wall, floor;
  float left = kHouseLeftWall, right = kHouseRightWall;
  bool weaponChooser = false;
};

ShooterPlayer BuildHouseStage(const HouseLook& look, float playerX);

void HouseSolid(const char* name, engine::Vector2 center, engine::Vector2 size);
engine::SpriteRenderer* HousePicture(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                     engine::Vector2 at, const char* layer, int order,
                                     engine::Transform* parent = nullptr);

// One spawner's table: kinds by name with their weights, and its numbers.
struct KindWeight {
  const char* kind;
  float weight;
};
struct GroupTable {
  std::vector<KindWeight> kinds;
  int total, limit;
  float period, timeStart, speedMin, speedMax;
};

// The kinds of the zombie assets with left-facing templates.
struct KindTemplate {
  std::string name;
  engine::Ref<engine::GameObject> prototype;
  std::shared_ptr<ZombieCharacteristic> character;
};
std::vector<KindTemplate> HouseKindTemplates();

// A spawner on `go` filled from the table; unknown kinds log and are left out.
ManagerZombies* AddHouseSpawner(engine::GameObject* go, const GroupTable& table,
                                const std::vector<KindTemplate>& templates, std::vector<engine::Vector2> positions);

}  // namespace game::content
