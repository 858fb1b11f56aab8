#include "content/zombies/crowd_scenes.h"

#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/house_stage.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/waves_scene.h"
#include "encounters/manager_zombies.h"
#include "encounters/zombie_stage.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/game_saving_people.h"
#include "run/screen_title_level.h"
#include "run/zombies_crowd.h"

namespace game::content {

namespace {

using engine::Vector2;

// The spawn points ride along with the player, just out of sight ahead of him.
const std::vector<Vector2> kCrowdSpawnPoints = {{8.6f, 0}, {9.4f, 0}};

// The crowd: a steady stream of the quick kinds, then the heavy ones join from the twelfth second.
const GroupTable kCrowdStream{{{"common", 3}, {"runner", 1}}, 12, 4, 3.0f, 1, 0.9f, 1.3f};
const GroupTable kCrowdHeavy{{{"woman", 2}, {"heavy", 1}}, 4, 2, 6.0f, 12, 0.8f, 1.1f};
constexpr float kCrowdStartX = -7, kCrowdRightEnd = 34;
// Where the walk stops: the spawn points then still stand inside the hall.
constexpr float kCrowdStopX = kCrowdRightEnd - 10;

// The rescue: people come first and in between, faster than the zombies that press on behind
// them (no runners: they would overtake the people and draw the fire onto them).
const GroupTable kRescuePeople{{{"person", 1}}, 5, 2, 6.0f, 0, 1.4f, 1.6f};
const GroupTable kRescueZombies{{{"common", 3}, {"woman", 1}}, 8, 3, 4.5f, 6, 0.9f, 1.1f};
constexpr float kRescueStartX = -2.5f, kRescueRightEnd = 14;

// The stage: a mixed crowd, and a runner now and then once the show is under way.
const GroupTable kStageCrowd{{{"common", 2}, {"woman", 1}, {"heavy", 1}}, 10, 4, 3.5f, 2, 0.9f, 1.2f};
const GroupTable kStageRunners{{{"runner", 1}}, 4, 1, 7.0f, 15, 1.0f, 1.3f};
constexpr float kStageStartX = -2.5f, kStageRightEnd = 14;

// The level's titles on the player's canvas: its name at the start, "complete" at the end.
ScreenTitleLevel* AddModeTitle(const Player* player, const char* name) {
  engine::GameObject* canvas = player ? player->canvas.Get() : nullptr;
  if (!canvas) return nullptr;
  engine::RectTransform* root = engine::ui::CreateRect("LevelTitle", canvas->transform(), {1280, 720});
  engine::Text* start = engine::ui::CreateText("TitleStart", root->transform(), name, 72, {0.95f, 0.85f, 0.3f, 1},
                                               engine::TextAnchor::MiddleCenter, {700, 110});
  engine::Text* complete = engine::ui::CreateText("TitleComplete", root->transform(), "уровень пройден", 64,
                                                  {0.6f, 0.95f, 0.5f, 1}, engine::TextAnchor::MiddleCenter, {800, 110});
  PlaceAt(start, {0, 230});
  PlaceAt(complete, {0, 120});
  complete->set_enabled(false);
  auto* title = root->gameObject()->AddComponent<ScreenTitleLevel>();
  title->titleStart = start;
  title->titleComplete = complete;
  title->titleObject = root->gameObject();
  return title;
}

// A counter over the player's score: the zombies left, or the people saved.
engine::Text* AddCounter(const Player* player, const char* name, engine::Color colour) {
  engine::Text* scores = player ? player->textScores.Get() : nullptr;
  if (!scores) return nullptr;
  engine::Text* count = engine::ui::CreateText(name, scores->transform()->parent(), "0", 34, colour,
                                               engine::TextAnchor::MiddleCenter, {260, 40});
  return PlaceAt(count, {0, 300});
}

// The mode's object on the floor under the player, with its spawners.
engine::GameObject* ModeObject(const char* name, const Player* player) {
  engine::GameObject* go = engine::GameObject::Create(name);
  const float x = player ? player->transform()->position().x : 0;
  go->transform()->SetPosition({x, kHouseFloorY, 0});
  return go;
}

// The level's own bot: the fight bot, and for a walking level the walk bot beside it.
FightBot* AddLevelBot(const Player* player, bool walk, float stopX) {
  if (!engine::GetLaunchOptions().autoplay || !player) return nullptr;
  engine::GameObject* botGo = engine::GameObject::Create("Bot");
  botGo->AddComponent<LevelTallyLog>();
  auto* fight = botGo->AddComponent<FightBot>();
  fight->player = player->transform();
  fight->keepMiddle = !walk;
  if (walk) {
    auto* walker = botGo->AddComponent<WaveWalkBot>();
    walker->player = player->transform();
    walker->stopX = stopX;
  }
  return fight;
}

void BuildCrowd(engine::Scene&) {
  HouseLook look{{0.78f, 0.74f, 0.7f, 1}, {0.7f, 0.66f, 0.62f, 1}, kHouseLeftWall, kCrowdRightEnd};
  ShooterPlayer shooter = BuildHouseStage(look, kCrowdStartX);
  const Player* player = shooter.player.Get();
  // Barriers knocked over along the hall, a poster between them.
  for (int i = 0; i < 4; ++i) {
    const float x = kCrowdStartX + 6 + static_cast<float>(i) * 8;
    HousePicture("Barrier" + std::to_string(i + 1), SpriteOf("art/crowd/barrier.png", {0.5f, 0}), {x, kHouseFloorY},
                 "Background", 3);
    HousePicture("Poster" + std::to_string(i + 1),
                 SpriteOf(("art/crowd/poster" + std::to_string(i % 3 + 1) + ".png").c_str()),
                 {x + 4, kHouseFloorY + 2.6f}, "Background", 2);
  }

  engine::GameObject* go = ModeObject("Crowd", player);
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  AddHouseSpawner(go, kCrowdStream, templates, kCrowdSpawnPoints);
  AddHouseSpawner(go, kCrowdHeavy, templates, kCrowdSpawnPoints);
  auto* mode = go->AddComponent<ZombiesCrowd>();
  mode->timeCrowd = 100;
  mode->wallRoom = 24;
  mode->sceneComplete = kZombieMainMenuScene;
  mode->titleLevel = AddModeTitle(player, "толпа");
  mode->numZombies = AddCounter(player, "ZombiesLeft", {1, 0.5f, 0.45f, 1});
  if (player) mode->playerContainer = player->transform();
  LocalizeLevelTexts();
  AddLevelBot(player, true, kCrowdStopX);
}

void BuildRescue(engine::Scene&) {
  HouseLook look{{0.7f, 0.8f, 0.86f, 1}, {0.66f, 0.68f, 0.72f, 1}, kHouseLeftWall, kRescueRightEnd};
  ShooterPlayer shooter = BuildHouseStage(look, kRescueStartX);
  const Player* player = shooter.player.Get();
  // The way out the people run to, at the far left.
  HousePicture("Exit", SpriteOf("art/world/door.png", {0.5f, 0}), {kHouseLeftWall + 1.2f, kHouseFloorY}, "Background",
               2);
  HousePicture("ExitSign", SpriteOf("art/crowd/exit_sign.png"), {kHouseLeftWall + 1.2f, kHouseFloorY + 3.3f},
               "Background", 3);

  engine::GameObject* go = ModeObject("Rescue", player);
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  AddHouseSpawner(go, kRescuePeople, templates, kCrowdSpawnPoints);
  AddHouseSpawner(go, kRescueZombies, templates, kCrowdSpawnPoints);
  auto* mode = go->AddComponent<GameSavingPeople>();
  mode->timeCrowd = 120;
  mode->wallRoom = 10;
  mode->sceneComplete = kZombieMainMenuScene;
  mode->titleLevel = AddModeTitle(player, "спасение");
  mode->scoresCurrent = AddCounter(player, "PeopleSaved", {0.5f, 0.95f, 0.6f, 1});
  // The level's view is 3.6 high: the close-up comes in to two thirds of it.
  mode->targetCameraSize = 2.4f;
  mode->closeUpOffset = {0, 1.1f};
  if (player) {
    mode->playerContainer = player->transform();
    mode->canvas = player->canvas;
  }
  LocalizeLevelTexts();
  if (FightBot* bot = AddLevelBot(player, false, 0)) bot->sparePeople = true;
}

// The stage's set: the curtains, two posters and two lights, drawn at random; the zombie stage
// puts back the look of the first visit.
void BuildStageSet() {
  std::vector<engine::Ref<engine::SpriteRenderer>> set;
  for (float x : {-7.5f, 7.5f})
    set.emplace_back(HousePicture(x < 0 ? "CurtainLeft" : "CurtainRight", SpriteOf("art/crowd/curtain.png", {0.5f, 0}),
                                  {x, kHouseFloorY}, "Background", 2));
  const engine::Color tints[] = {{1, 0.55f, 0.5f, 1}, {0.6f, 0.7f, 1, 1}, {0.75f, 1, 0.6f, 1}};
  for (engine::Ref<engine::SpriteRenderer>& curtain : set) curtain->set_color(tints[engine::Random::RangeInt(0, 3)]);
  for (float x : {-3.5f, 3.5f}) {
    const std::string poster = "art/crowd/poster" + std::to_string(engine::Random::RangeInt(1, 4)) + ".png";
    set.emplace_back(HousePicture("Poster", SpriteOf(poster.c_str()), {x, kHouseFloorY + 2.7f}, "Background", 2));
  }
  for (float x : {-5.0f, 0.5f, 6.0f}) {
    engine::SpriteRenderer* light =
        HousePicture("Spotlight", SpriteOf("art/crowd/spotlight.png", {0.5f, 0}), {x, kHouseFloorY}, "Background", 3);
    light->set_enabled(engine::Random::RangeInt(0, 3) != 0);
    set.emplace_back(light);
  }
  engine::GameObject* keeper = engine::GameObject::Create("StageSet");
  auto* stage = keeper->AddComponent<ZombieStage>();
  stage->action = ZombieStage::Operation::read;
  stage->renders = std::move(set);
  // Once the set is shown, its look is kept for the next visit.
  stage->Invoke("Save", 0.1f);
}

void BuildZombieStage(engine::Scene&) {
  HouseLook look{{0.55f, 0.45f, 0.5f, 1}, {0.62f, 0.48f, 0.36f, 1}, kHouseLeftWall, kStageRightEnd};
  ShooterPlayer shooter = BuildHouseStage(look, kStageStartX);
  const Player* player = shooter.player.Get();
  BuildStageSet();

  engine::GameObject* go = ModeObject("Stage", player);
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  AddHouseSpawner(go, kStageCrowd, templates, kCrowdSpawnPoints);
  AddHouseSpawner(go, kStageRunners, templates, kCrowdSpawnPoints);
  auto* mode = go->AddComponent<ZombiesCrowd>();
  mode->timeCrowd = 90;
  mode->wallRoom = 6;
  mode->sceneComplete = kZombieMainMenuScene;
  mode->titleLevel = AddModeTitle(player, "сцена");
  mode->numZombies = AddCounter(player, "ZombiesLeft", {1, 0.5f, 0.45f, 1});
  if (player) mode->playerContainer = player->transform();
  LocalizeLevelTexts();
  AddLevelBot(player, false, 0);
}

}  // namespace

void LevelTallyLog::LateUpdate() {
  const int kills = ManagerZombies::kills, left = ManagerZombies::aliveSceneTotal;
  // The first frame only notes the start; a new wave raising the count is no news.
  const bool news = left_ >= 0 && (kills != kills_ || left < left_);
  kills_ = kills;
  left_ = left;
  if (news) engine::Log::Info("Level tally: " + std::to_string(kills) + " down, " + std::to_string(left) + " left");
}

void RegisterCrowdScenes() {
  engine::SceneManager::Register(kCrowdScene, BuildCrowd);
  engine::SceneManager::Register(kRescueScene, BuildRescue);
  engine::SceneManager::Register(kZombieStageScene, BuildZombieStage);
}

}  // namespace game::content
