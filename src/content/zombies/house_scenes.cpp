#include "content/zombies/house_scenes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/house_bot.h"
#include "content/zombies/house_stage.h"
#include "content/zombies/level_offers.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/player_prefab.h"
#include "content/zombies/range_components.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/shooter_materials.h"
#include "content/zombies/zombie_prefab.h"
#include "content/zombies/zombie_wiring.h"
#include "encounters/door.h"
#include "encounters/door_locks.h"
#include "encounters/interaction_area.h"
#include "encounters/manager_zombies.h"
#include "encounters/sprite_room.h"
#include "platform/anim/controller_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"
#include "player/camera_game.h"
#include "player/weapon_cartridge.h"
#include "run/render_detail.h"
#include "run/result_clearing_room.h"
#include "run/settings_start_game.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"
#include "zombies/zombie_kind.h"

namespace game::content {

namespace {

using engine::Vector2;

// The corridor's doors, left to right, and its passage at the far end.
constexpr float kDoorX[kHouseDoors] = {-5.5f, -2, 1.5f, 5};
constexpr float kPassageX = 8.2f, kEntranceX = -8.2f;
// A room's exit stands where the fight bot keeps the player.
constexpr float kRoomExitX = -2;

// Wall and floor tints: one skin per corridor.
constexpr HouseLook kLooks[kHouseCorridors] = {
    {{1, 1, 1, 1}, {1, 1, 1, 1}},
    {{0.72f, 0.86f, 0.78f, 1}, {0.85f, 0.8f, 0.75f, 1}},
    {{0.85f, 0.62f, 0.6f, 1}, {0.6f, 0.55f, 0.55f, 1}},
};

// The difficulty curve: corridor 1 meets a few slow common zombies, one at a time or two; corridor
// 3 mixes runners and heavies, more of them and faster. Later rooms of a corridor hold a little more.
GroupTable Table(int corridor, int door, int group) {
  const int extra = door / 2;
  switch (corridor) {
    case 0:
      return {{{"common", 1}}, 2 + extra, 2, 3.0f, 1.0f, 0.8f, 0.9f};
    case 1:
      return {group == 0 ? std::vector<KindWeight>{{"common", 3}, {"runner", 1}}
                         : std::vector<KindWeight>{{"common", 2}, {"woman", 1}},
              4 + extra,
              3,
              2.4f,
              1.0f,
              0.9f,
              1.1f};
    default:
      return {{{"common", 2}, {"runner", 2}, {"heavy", 1}}, 6 + door, 4, 1.8f, 0.5f, 1.0f, 1.3f};
  }
}

std::string CorridorName(int c) { return "Corridor" + std::to_string(c + 1); }
std::string RoomName(int c, int d) { return "Room" + std::to_string(c + 1) + "_" + std::to_string(d + 1); }

std::shared_ptr<engine::AudioClip> DoorSound(const char* what) {
  return engine::AudioClip::Load(std::string("sfx/house/") + what + ".wav");
}

// A door object with its picture, area and the mark shown once its room is cleared.
// A passage's corridor change runs before its door leaves, so the door's arrival spot survives it.
Door* MakeDoor(const std::string& name, float x, const std::string& scene, bool withArea, bool passage = false) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({x, kHouseFloorY, 0});
  auto* picture = HousePicture("Picture", SpriteOf("art/world/door.png", {0.5f, 0}), {x, kHouseFloorY}, "Background", 2,
                               go->transform());
  (void)picture;
  if (withArea) go->AddComponent<InteractionArea>()->radius = 0.9f;
  if (passage) go->AddComponent<ResultNextCorridor>();
  Door* door = go->AddComponent<Door>();
  door->sceneName = scene;
  door->soundCurrentDoor = DoorSound("door_open");
  door->soundLocked = DoorSound("door_locked");
  return door;
}

// Furniture and decoration are scenery detail: the settings' detail switch leaves them out.
constexpr const char* kHouseDetailTag = "furniture";

// A room's furniture: three pieces of the house's five, chosen and ordered by the room's number,
// standing (or hanging) at the given places.
void Furnish(int room, const std::vector<float>& places) {
  struct Piece {
    const char* name;
    const char* path;
    float height;  // above the floor: hanging pieces
  };
  static constexpr Piece kPieces[] = {{"Cupboard", "art/house/cupboard.png", 0},
                                      {"Table", "art/house/table.png", 0},
                                      {"Chair", "art/house/chair.png", 0},
                                      {"Lamp", "art/house/lamp.png", 0},
                                      {"Painting", "art/house/painting.png", 1.7f}};
  constexpr int n = static_cast<int>(std::size(kPieces));
  for (size_t i = 0; i < places.size(); ++i) {
    const Piece& piece = kPieces[(room * 3 + static_cast<int>(i) * 2) % n];
    engine::SpriteRenderer* r = HousePicture(piece.name, SpriteOf(piece.path, {0.5f, 0}),
                                             {places[i], kHouseFloorY + piece.height}, "Background", 2);
    r->gameObject()->AddComponent<RenderDetail>()->tagRender = kHouseDetailTag;
  }
}

// A decoration sprite dressed at random by SpriteRoom: one of `paths`, or none in the remaining
// cases of `outcomes`; a little shift, and `turn` degrees of tilt at most. `unique` is one more
// choice that stands in one place of the house only per run.
void Decoration(const std::string& name, std::initializer_list<const char*> paths, int outcomes, Vector2 at, int turn,
                const char* unique = nullptr) {
  engine::SpriteRenderer* r = HousePicture(name, nullptr, at, "Background", 2);
  auto* dress = r->gameObject()->AddComponent<SpriteRoom>();
  for (const char* path : paths) dress->sprites.push_back(SpriteOf(path, {0.5f, 0}));
  if (unique) dress->onceSprites.push_back(dress->sprites.emplace_back(SpriteOf(unique, {0.5f, 0})));
  dress->modeSelect = SpriteRoom::ModeSelectSprite::Random;
  dress->rangeRandom = outcomes;
  dress->destroy = true;
  dress->slideX = 0.3f;
  dress->rotateRandom = turn;
  dress->flipX = turn == 0;
  r->gameObject()->AddComponent<RenderDetail>()->tagRender = kHouseDetailTag;
}

void HouseBotFor(const ShooterPlayer& shooter, bool room) {
  if (!engine::GetLaunchOptions().autoplay) return;
  engine::GameObject* go = engine::GameObject::Create("Bot");
  Player* p = shooter.player.Get();
  auto* bot = go->AddComponent<HouseBot>();
  bot->room = room;
  if (p) bot->player = p->transform();
  if (room) {
    auto* fight = go->AddComponent<FightBot>();
    if (p) fight->player = p->transform();
  }
}

void BuildCorridor(int c) {
  ShooterPlayer shooter = BuildHouseStage(kLooks[c], kEntranceX);
  // Between the doors: a picture on the wall and something standing below it, drawn once per
  // corridor and remembered, so the corridor looks the same each time the player comes back; the
  // house has a single cupboard, in the first place that draws it.
  for (int i = 0; i + 1 < kHouseDoors; ++i) {
    const float x = (kDoorX[i] + kDoorX[i + 1]) / 2;
    Decoration("Hanging" + std::to_string(i + 1), {"art/house/painting.png"}, 2, {x, kHouseFloorY + 1.6f}, 3);
    Decoration("Standing" + std::to_string(i + 1), {"art/house/lamp.png", "art/house/chair.png", "art/house/table.png"},
               5, {x, kHouseFloorY}, 0, "art/house/cupboard.png");
  }
  // Where the player appears coming from the previous corridor (no area: it cannot be used).
  MakeDoor("Entrance", kEntranceX, {}, false);
  for (int d = 0; d < kHouseDoors; ++d) {
    Door* door = MakeDoor("Door" + std::to_string(d + 1), kDoorX[d], RoomName(c, d), true);
    door->positionName = "Exit";
    door->positionPlayerIsDoor = true;
    door->blockDoor = true;
    // The cleared room's mark: the door closed with a dark board across.
    // The cleared room's mark: the door shut, with boards nailed across.
    engine::SpriteRenderer* mark = HousePicture("Cleared", SpriteOf("art/world/door.png", {0.5f, 0}),
                                                {kDoorX[d], kHouseFloorY}, "Background", 2, door->transform());
    HousePicture("Boards", SpriteOf("art/house/boards.png", {0.5f, 0}), {kDoorX[d], kHouseFloorY}, "Background", 3,
                 mark->transform());
    mark->gameObject()->SetActive(false);
    door->markClearRoom = mark->gameObject();
  }
  const bool last = c + 1 >= kHouseCorridors;
  Door* passage = MakeDoor("Passage", kPassageX, last ? kRunStartScene : CorridorName(c + 1), true, true);
  passage->positionName = "Entrance";
  LocalizeLevelTexts();
  HouseBotFor(shooter, false);
}

void BuildRoom(int c, int d) {
  ShooterPlayer shooter = BuildHouseStage(kLooks[c], kRoomExitX);
  Furnish(c * kHouseDoors + d, {3.5f, -6.5f, 6.5f});
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  engine::GameObject* groups = engine::GameObject::Create("Groups");
  const std::vector<Vector2> points = {{kHouseRightWall - 0.4f, kHouseFloorY}, {kHouseRightWall - 1.2f, kHouseFloorY}};
  AddHouseSpawner(engine::GameObject::Create("GroupA", groups->transform()), Table(c, d, 0), templates, points);
  AddHouseSpawner(engine::GameObject::Create("GroupB", groups->transform()), Table(c, d, 1), templates, points);

  Door* exit = MakeDoor("Exit", kRoomExitX, CorridorName(c), true);
  exit->positionName = "";  // back at the door the player came in by
  auto* result = exit->gameObject()->AddComponent<ResultClearingRoom>();
  result->sceneStart = kRunStartScene;
  result->sceneGameOver = RunMainMenuScene();
  if (Player* p = shooter.player.Get(); p && p->canvas)
    BuildLevelOffers(p->canvas->transform(), shooter.player, {.autoplayTakesMoney = true},
                     [room = engine::Ref<ResultClearingRoom>(result)] { return room && room->cleared(); });
  LocalizeLevelTexts();
  HouseBotFor(shooter, true);
}

// The run's entrance: the remembered scene of this corridor, or the run's corridor.
void BuildHouse(engine::Scene&) {
  std::string scene = DoorLocks::RememberedScene();
  if (scene.empty()) {
    const int corridor = std::max(0, SettingsStartGame::currentCorridor) % kHouseCorridors;
    scene = CorridorName(corridor);
  }
  engine::Log::Info("House: entering " + scene);
  engine::SceneManager::LoadScene(scene);
}

}  // namespace

void RegisterHouseScenes() {
  engine::SceneManager::Register(kHouseScene, BuildHouse);
  for (int c = 0; c < kHouseCorridors; ++c) {
    engine::SceneManager::Register(CorridorName(c), [c](engine::Scene&) { BuildCorridor(c); });
    for (int d = 0; d < kHouseDoors; ++d)
      engine::SceneManager::Register(RoomName(c, d), [c, d](engine::Scene&) { BuildRoom(c, d); });
  }
}

}  // namespace game::content
