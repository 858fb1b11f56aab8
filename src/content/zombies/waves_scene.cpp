/*
 * Lays a long hall out on the shared house stage, then puts two spawners and the ZombiesAreaWave
 * mode on one object and gives the mode its walls, finish line and player. The pictures and the
 * mode read the same position constants, so what the player sees matches where the rules apply.
 * With autoplay, a fight bot and WaveWalkBot share another object; the walker checks the living
 * zombies each frame and holds or releases D accordingly.
 */
#include "content/zombies/waves_scene.h"

#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/house_stage.h"
#include "content/zombies/level_offers.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/run_scenes.h"
#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/zombies_area_wave.h"
#include "zombies/zombie_in_home.h"

namespace game::content {

namespace {

using engine::Vector2;

// The positions have to rise from left to right: start -7, walls -3, 5 and 13, finish 22, hall end
// 32. A player walking right then meets them in that order.
constexpr float kWavesStartX = -7;
constexpr float kWavesRightEnd = 32;
constexpr float kWavesFinishX = 22;
constexpr float kWaveLines[] = {-3, 5, 13};
// The spawners stand this far ahead of the player, just out of sight.
constexpr float kWaveSpawnAhead = 8;

// The zombies of a full wave; the first wave brings a third of them, slower.
const GroupTable kWaveCommon{{{"common", 3}, {"runner", 1}}, 5, 3, 2.0f, 0, 0.9f, 1.2f};
// The weights make about two of three zombies here women and one heavy. This table has its own
// spawner beside the common one.
const GroupTable kWaveHeavy{{{"woman", 2}, {"heavy", 1}}, 2, 1, 3.0f, 0, 0.8f, 1.0f};

void BuildWaves(engine::Scene&) {
  HouseLook look{{0.8f, 0.8f, 0.92f, 1}, {0.75f, 0.72f, 0.8f, 1}, kHouseLeftWall, kWavesRightEnd};
  look.weaponChooser = true;
  ShooterPlayer shooter = BuildHouseStage(look, kWavesStartX);
  Player* player = shooter.player.Get();

  // Each wall line is drawn as a boarded frame across the hall, the finish as an open door.
  for (size_t i = 0; i < std::size(kWaveLines); ++i)
    HousePicture("Wall" + std::to_string(i + 1), SpriteOf("art/house/boards.png", {0.5f, 0}),
                 {kWaveLines[i], kHouseFloorY}, "Background", 3);
  HousePicture("Finish", SpriteOf("art/world/door.png", {0.5f, 0}), {kWavesFinishX + 1, kHouseFloorY}, "Background", 2);

  engine::GameObject* go = engine::GameObject::Create("Waves");
  // The object starts at -7 + 8 = 1, between the first wall and the second.
  go->transform()->SetPosition({kWavesStartX + kWaveSpawnAhead, 0, 0});
  const std::vector<KindTemplate> templates = HouseKindTemplates();
  const std::vector<Vector2> points = {{0, kHouseFloorY}, {0.9f, kHouseFloorY}};
  AddHouseSpawner(go, kWaveCommon, templates, points);
  AddHouseSpawner(go, kWaveHeavy, templates, points);
  auto* mode = go->AddComponent<ZombiesAreaWave>();
  mode->walls.assign(std::begin(kWaveLines), std::end(kWaveLines));
  mode->finishWall = kWavesFinishX;
  mode->waveTime = 12;
  mode->sceneComplete = kZombieMainMenuScene;
  if (player) {
    mode->player = player->transform();
    // The counter hangs beside the score text under the same parent, so it is made only when that
    // text exists.
    if (engine::Text* scores = player->textScores.Get()) {
      engine::Text* count = engine::ui::CreateText("ZombiesLeft", scores->transform()->parent(), "0", 34,
                                                   {1, 0.5f, 0.45f, 1}, engine::TextAnchor::MiddleCenter, {200, 40});
      mode->numZombies = PlaceAt(count, {0, 300});
    }
  }

  if (player && player->canvas)
    BuildLevelOffers(player->canvas->transform(), shooter.player, {.doubleMoney = true, .doubleScore = true},
                     [mode = engine::Ref<ZombiesAreaWave>(mode), p = shooter.player] {
                       // The offers hold only once the mode has ended with the player alive. Both
                       // are captured as Refs, so the answer is simply no when either is gone.
                       return mode && mode->ended() && p && !p->isDead;
                     });
  LocalizeLevelTexts();
  if (!engine::GetLaunchOptions().autoplay) return;
  engine::GameObject* botGo = engine::GameObject::Create("Bot");
  auto* fight = botGo->AddComponent<FightBot>();
  fight->keepMiddle = false;
  auto* walk = botGo->AddComponent<WaveWalkBot>();
  // The goal of 23.5 lies 1.5 beyond the finish at 22, so the bot really crosses the line, and
  // well short of the hall's end at 32.
  walk->stopX = kWavesFinishX + 1.5f;
  if (player) fight->player = walk->player = player->transform();
}

void KeyEvent(engine::KeyCode key, bool down) {
  if (auto* input = engine::Engine::Current()->FindModule<engine::InputModule>()) input->InjectKey(key, down);
}

}  // namespace

// Works out afresh each frame whether the way is clear, and sends a key event only when the answer
// changes.
void WaveWalkBot::Update() {
  const engine::Transform* me = player.Get();
  if (!me) return;
  const float px = me->position().x;
  bool clear = px < stopX;
  for (const auto& ref : ZombieInHome::entities()) {
    const ZombieInHome* z = ref.Get();
    // Zombies that are dead, have no body or are marked dieOnCutLoose do not hold up the walk.
    if (!z || z->isDead || !z->body.Get() || z->dieOnCutLoose) continue;
    const float dx = z->transform()->position().x - px;
    // The window reaches further ahead than behind. With the default reach and the player at x 4,
    // a zombie at 8.5 stops him, while one at 2 is already 2 behind and is ignored.
    if (dx > -1.5f && dx < reach) clear = false;
  }
  // D stays held between changes, so an unchanged answer needs no event. Reaching stopX also makes
  // the way not clear, which lets the key go.
  if (clear == walking_) return;
  walking_ = clear;
  KeyEvent(engine::KeyCode::D, clear);
  engine::Log::Info(std::string("Wave bot: ") + (clear ? "walk on" : "stop") + " at " +
                    std::to_string(static_cast<int>(px)));
}

void RegisterWavesScene() { engine::SceneManager::Register(kWavesScene, BuildWaves); }

}  // namespace game::content
