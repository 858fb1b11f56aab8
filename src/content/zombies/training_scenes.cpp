/*
 * Two scene builders put together widgets and world objects in code, then wire them into a
 * TrainingManager by filling in its public fields. Each builder sets up the shared host objects
 * first, translates the level's texts near the end and stops there unless autoplay is on. With
 * autoplay it adds a bot whose coroutine works the real widgets and keys through the input module.
 * A press spreads over several frames, so the bots await each one before starting the next.
 */
#include "content/zombies/training_scenes.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/fight_components.h"
#include "content/zombies/fight_gore.h"
#include "content/zombies/house_stage.h"
#include "content/zombies/level_setup.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/store_grid.h"
#include "content/zombies/training_prefabs.h"
#include "encounters/background_dressing.h"
#include "encounters/manager_zombies.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "run/training_manager.h"
#include "shell/constant.h"
#include "shell/loading_show.h"
#include "shell/localization.h"
#include "shell/reward_node.h"
#include "store/store_weapons.h"
#include "zombies/test_dummy.h"
#include "zombies/zombie_characteristic.h"
#include "zombies/zombie_in_home.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kTrainingPanel{0.08f, 0.1f, 0.16f, 0.88f};
constexpr Color kTrainingLabel{0.78f, 0.82f, 0.9f, 1};
// World x of the yard's two ends. The house look and the backdrop both take them, so the ground
// and the scenery behind it change together.
constexpr float kYardLeft = -9.5f, kYardRight = 18;
constexpr float kYardPlayerX = -4;

void TrainingSay(const std::string& line) { engine::Log::Info("Training bot: " + line); }

// Both builders call this before anything else, so the Constant object and the reward node exist
// by the time the managers and the stage are made.
void AddTrainingHostBridge() {
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
}

// Presses (down and up) at a point of a widget's rectangle, given as fractions of its size.
engine::Routine TrainingPressAt(engine::Component* widget, Vector2 fraction) {
  engine::Engine* e = engine::Engine::Current();
  auto* rect = widget ? widget->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !e) co_return;
  engine::InputModule& input = e->GetModule<engine::InputModule>();
  Vector2 c[4];
  rect->GetWorldCorners(c);
  // Corners 0 and 2 are taken as opposite ends of the diagonal, so the fraction counts from corner
  // 0. On a slider 400 wide, a fraction of 0.4 lands 160 along it, and {0.5, 0.5} is the middle of
  // any widget.
  const Vector2 at{c[0].x + (c[2].x - c[0].x) * fraction.x, c[0].y + (c[2].y - c[0].y) * fraction.y};
  // A button still held (the fight bot's trigger) is let go first, or this press would not start.
  input.InjectMouseButton(0, false, at);
  // The release gets a frame to itself. With the up and the down in one frame, the button would
  // not be seen to go from free to pressed.
  co_await engine::Wait::NextFrame();
  // The pointer moves in the same frame as the press, just before it, so the widget under the
  // pointer is already the right one when the button goes down.
  input.InjectMouseMove(at);
  input.InjectMouseButton(0, true, at);
  co_await engine::Wait::NextFrame();
  input.InjectMouseButton(0, false, at);
  // The release is read at the next frame's input; its click is seen a frame later.
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::NextFrame();
}

// Presses the middle of a widget, but first checks that it exists and is active with all its
// parents, and logs a line instead of clicking blindly at a hidden one. The name is taken by value
// so that the coroutine owns it while it is suspended.
engine::Routine TrainingPress(engine::Component* widget, std::string name) {
  if (!widget || !widget->gameObject()->activeInHierarchy()) {
    TrainingSay("cannot find \"" + name + "\"");
    co_return;
  }
  co_await TrainingPressAt(widget, {0.5f, 0.5f});
  TrainingSay("press \"" + name + "\"");
}

// A label, the slider and its value as the player reads it (whole zombies, tenths of seconds).
engine::Slider* TrainingSettingRow(engine::Transform* p, const char* name, const char* label, float y, float min,
                                   float max, bool whole) {
  // Taken as centres, the three positions keep the columns apart: the label covers x -470 to -50,
  // the slider -40 to 360 and the value 380 to 500, all within the panel's half width of 560.
  PlaceAt(ui::CreateText(std::string(name) + "Label", p, label, 26, kTrainingLabel, engine::TextAnchor::MiddleRight,
                         {420, 40}),
          {-260, y});
  engine::Slider* s = PlaceAt(ui::CreateSlider(name, p, {400, 30}), {160, y});
  // The range is set before the value is first shown below, so the text starts from a number
  // inside it.
  s->SetRange(min, max);
  engine::Text* value = PlaceAt(
      ui::CreateText(std::string(name) + "Value", p, "", 26, Color::White(), engine::TextAnchor::MiddleLeft, {120, 40}),
      {440, y});
  // The listener holds a Ref and not a bare pointer, because the slider may still report a change
  // after the text is gone; Get then gives null and the change is ignored.
  const engine::Ref<engine::Text> shown(value);
  auto show = [shown, whole](float v) {
    engine::Text* t = shown.Get();
    if (!t) return;
    char text[32];
    // Rounds down, so 3.4 shows as 3 and 6.9 as 6; 7 appears only at the very end of the limit
    // slider. The period keeps one decimal, so 1.5 shows as 1.5 with the unit after it.
    if (whole)
      std::snprintf(text, sizeof text, "%d", static_cast<int>(std::floor(v)));
    else
      std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    std::string label = text;
    // The unit is looked up on every change, because this text is written here again and again and
    // a single translation of the scene would be overwritten.
    if (!whole) label.append(" ").append(LocalizationManager::GetInstance().SceneText("с"));
    t->text = std::move(label);
  };
  s->onValueChanged.AddListener(show);
  // The listener runs on changes only, so this direct call fills in the text for the starting
  // value.
  show(s->value());
  return s;
}

void BuildTrainingSettings(engine::Scene&) {
  AddTrainingHostBridge();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas");
  engine::Transform* root = canvas->transform();
  engine::Image* back =
      ui::CreateImage("Backdrop", root, {1280, 720}, Color::White(), SpriteOf("art/training/backdrop.png").get());
  back->rectTransform()->Stretch();
  auto* wobble = back->gameObject()->AddComponent<BackgroundImage>();
  wobble->angleMax = 0.8f;
  wobble->scaleMax = 1.06f;
  engine::Image* panel = PlaceAt(ui::CreateImage("Panel", root, {1120, 620}, kTrainingPanel), {0, 0});
  engine::Transform* p = panel->transform();
  PlaceAt(ui::CreateText("Title", p, "Тренировка", 44, {0.95f, 0.85f, 0.4f, 1}), {0, 260});

  engine::Slider* limit = TrainingSettingRow(p, "LimitOnStage", "Зомби на сцене", 180, 1, 7, true);
  engine::Slider* period = TrainingSettingRow(p, "PeriodAdd", "Пауза между зомби", 120, 0, 5, false);
  engine::Toggle* god = PlaceAt(ui::CreateToggle("GodMode", p, "Бессмертие", {300, 40}), {0, 60});
  engine::Image* icon =
      ui::CreateImage("ZombieIcon", p, {64, 100}, Color::White(), SpriteOf("art/training/zombie_icon.png").get());
  PlaceAt(icon, {0, -90});
  engine::Button* start = PlaceAt(ui::CreateButton("Start", p, "Начать", {260, 60}), {-160, -240});
  engine::Button* menu = PlaceAt(ui::CreateButton("MainMenu", p, "Главное меню", {260, 60}), {160, -240});

  // Last: the manager makes its icon row from the widgets when it wakes.
  auto* manager = panel->gameObject()->AddComponent<TrainingManager>();
  manager->limitOnStage = limit;
  manager->periodAdd = period;
  manager->godMode = god;
  manager->zombieIcon = icon;
  manager->startButton = start;
  manager->mainMenuButton = menu;
  manager->sceneStart = kTrainingScene;
  manager->sceneMainMenu = RunMainMenuScene();
  LocalizeLevelTexts();

  // The screen is complete here for a human player; everything below serves the bot alone.
  if (!engine::GetLaunchOptions().autoplay) return;
  auto* bot = engine::GameObject::Create("TrainingSettingsBot")->AddComponent<TrainingSettingsBot>();
  bot->limit = limit;
  bot->period = period;
  bot->godMode = god;
  bot->start = start;
}

// The weapon menu's button over the player's controls, and the level's own pause button and menu
// (every house level has them) for the bot.
struct TrainingUi {
  engine::Button *weapons = nullptr, *closeWeapons = nullptr, *pause = nullptr, *exit = nullptr;
};

// Looks a button up by its path under the canvas. A missing object or one without a Button gives
// null, which the bot later logs as a widget it cannot find.
engine::Button* TrainingButtonAt(engine::Transform* canvas, const char* path) {
  engine::Transform* t = canvas->Find(path);
  return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// Makes the weapon store and the button that shows it, then collects the buttons the bot needs.
// Pause and ExitInMenu are not made here but found by name, so renaming them on the canvas would
// leave the bot without its way out.
TrainingUi BuildTrainingUi(engine::Transform* canvas) {
  TrainingUi out;
  StoreWeapons* store = BuildWeaponStore(canvas);
  // Its own store: the free weapons of the training are not the run's.
  store->idStore = "trainingStore.";
  out.weapons = PlaceAt(ui::CreateButton("Weapons", canvas, "Оружие", {180, 52}), {-320, 318});
  store->buttonShow = out.weapons;
  out.closeWeapons = store->buttonClose.Get();
  out.pause = TrainingButtonAt(canvas, "Pause");
  out.exit = TrainingButtonAt(canvas, "PauseMenu/ExitInMenu");
  return out;
}

// The kinds of the stream, with their weights: the numbers on stage and the pace are the player's.
const GroupTable kTrainingStream{{{"common", 3}, {"runner", 1}, {"woman", 1}}, 1000, 1, 1.0f, 1.0f, 0.9f, 1.1f};

// Builds the yard in order of need: the stage gives the player, the gore gives the holes material,
// and the player's canvas carries the weapon menu. The manager comes after the spawner it is
// given.
void BuildTraining(engine::Scene&) {
  AddTrainingHostBridge();
  const float floorY = kHouseFloorY;
  // The yard has no wallpaper: the sky and the fence show behind it.
  HouseLook look{{1, 1, 1, 0}, {0.86f, 0.9f, 0.98f, 1}, kYardLeft, kYardRight};
  ShooterPlayer shooter = BuildHouseStage(look, kYardPlayerX);
  // Must come before the dead zombie and the dummy template, which both take their holes material
  // from it.
  FightGore* gore = InstallFightGore();
  Player* player = shooter.player.Get();
  if (player) player->clearOtherWeapon = false;  // every weapon stays at hand for the weapon menu
  if (PlayerMove* mover = shooter.mover.Get())
    mover->strikeResolver = [](engine::Transform& character, int hits, const std::function<void()>& onHit) {
      const bool zombies = ZombieInHome::PlayerStrike(&character, hits, onHit);
      // The dummies' strike stands on the left of the || so that it runs every time. The other way
      // round, a kick that had already hit a zombie would skip the dummies. Only the zombies'
      // strike is given onHit.
      return TestDummy::PlayerStrike(character, hits) || zombies;
    };
  BuildYardBackdrop(floorY, kYardLeft, kYardRight);

  const std::vector<KindTemplate> templates = HouseKindTemplates();
  std::shared_ptr<ZombieCharacteristic> common;
  // The dead zombie uses the same character data as the stream's "common" kind. If no template
  // bore that name, null would be passed on.
  for (const KindTemplate& t : templates)
    if (t.name == "common") common = t.character;
  BuildDeadZombie({-5.4f, floorY}, common, gore->holes);
  // An angle of 150 degrees points left and up: a speed of 5 splits into about -4.3 across and 2.5
  // upward. The club therefore flies from x 3 toward the side where the player starts, at -4.
  ThrowCudgel({3.0f, floorY + 1.6f}, 5.0f, 150, floorY);

  engine::GameObject* dummies = engine::GameObject::Create("Dummies");
  dummies->transform()->SetPosition({3.5f, floorY, 0});
  auto* bringer = dummies->AddComponent<ManagerTestDummy>();
  bringer->timeStart = 1.0f;
  bringer->speed = -1.5f;
  bringer->lineStop = 1.2f;
  bringer->entities.emplace_back(BuildDummyTemplate(gore->holes));

  engine::GameObject* stream = engine::GameObject::Create("Stream");
  // The object stands at height 0 and the spawn points carry the floor height, so it is counted
  // once. Read as offsets, the points fall at x 9.5 and 10.7, inside the right end at 18.
  stream->transform()->SetPosition({9.5f, 0, 0});
  ManagerZombies* spawner = AddHouseSpawner(stream, kTrainingStream, templates, {{0, floorY}, {1.2f, floorY}});

  // Without a player or a canvas all four buttons stay null, and the bot's presses then end in a
  // log line.
  TrainingUi uiParts;
  if (player && player->canvas.Get()) uiParts = BuildTrainingUi(player->canvas.Get()->transform());
  auto* manager = engine::GameObject::Create("Training")->AddComponent<TrainingManager>();
  manager->manager = spawner;
  manager->sceneGameOver = RunMainMenuScene();
  manager->sceneMainMenu = RunMainMenuScene();
  LocalizeLevelTexts();

  if (!engine::GetLaunchOptions().autoplay) return;
  engine::GameObject* botGo = engine::GameObject::Create("Bot");
  auto* fight = botGo->AddComponent<FightBot>();
  if (player) fight->player = player->transform();
  auto* bot = botGo->AddComponent<TrainingFightBot>();
  // The training bot needs this reference to switch the fight bot off while it uses the menus, as
  // both work through the same injected input.
  bot->fight = fight;
  bot->weapons = uiParts.weapons;
  bot->closeWeapons = uiParts.closeWeapons;
  bot->pause = uiParts.pause;
  bot->exit = uiParts.exit;
}

}  // namespace

void TrainingSettingsBot::Start() { StartRoutine(Play()); }

engine::Routine TrainingSettingsBot::Play() {
  co_await engine::Wait::Seconds(0.3);
  // Opened from the menu, the screen starts under the loading overlay, which takes the presses.
  while (LoadingShow::Covering()) co_await engine::Wait::NextFrame();
  // Three zombies at once (3.4 on the slider), one every 1.5 seconds.
  co_await TrainingPressAt(limit.Get(), {0.4f, 0.5f});
  // Along the full width of a slider these fractions give 1 + 0.4 * 6 = 3.4 for the limit and 0.3
  // * 5 = 1.5 for the period. Changing a range in the settings builder changes what these presses
  // mean.
  co_await TrainingPressAt(period.Get(), {0.3f, 0.5f});
  // Logs the value the slider really took, so the log shows whether the press arrived.
  if (const engine::Slider* s = limit.Get()) TrainingSay("limit slider at " + std::to_string(s->value()));
  // A press flips the toggle, so it is made only while god mode is on; pressing regardless could
  // switch it on.
  if (engine::Toggle* t = godMode.Get(); t && t->isOn()) co_await TrainingPress(t, "GodMode");
  co_await TrainingPress(start.Get(), "Start");
}

void TrainingFightBot::Start() { StartRoutine(Play()); }

// Injects one key edge. The callers send the down and the up separately, which lets a key stay
// held over several frames.
void TrainingFightBot::Key(engine::KeyCode key, bool down) {
  if (auto* input = engine::Engine::Current()->FindModule<engine::InputModule>()) input->InjectKey(key, down);
}

// Walks up to the standing dummy (D) and kicks it over (Space), as a player tries the dummy out.
engine::Routine TrainingFightBot::KickDummy() {
  // The loop has no early exit, so with several dummies standing the last one in the list is
  // chosen.
  const TestDummy* dummy = nullptr;
  for (const auto& slot : TestDummy::entities())
    if (const TestDummy* d = slot.Get(); d && !d->isDead) dummy = d;
  const Player* p = Player::onStage.Get();
  if (!dummy) TrainingSay("the dummy is down already");
  if (!dummy || !p) co_return;
  // The goal is 2.5 short of the dummy on its left side and is worked out once: a dummy at x 1
  // gives -1.5. A player already past that point skips the walk and kicks from where he stands.
  const float target = dummy->transform()->position().x - 2.5f;
  Key(engine::KeyCode::D, true);
  // The limit of 200 frames ends the walk even if something blocks the player before the goal.
  for (int frame = 0; frame < 200 && p->transform()->position().x < target; ++frame) {
    co_await engine::Wait::NextFrame();
    // The player is looked up again after each wait, since he may have left the stage during that
    // frame.
    if (!(p = Player::onStage.Get())) co_return;
  }
  Key(engine::KeyCode::D, false);
  Key(engine::KeyCode::Space, true);
  // Space stays down over two frames, so the player's own update has time to see it before the
  // release.
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::NextFrame();
  Key(engine::KeyCode::Space, false);
  TrainingSay("kicks the dummy");
  // Gives the kick a second to play out before Play hands control back to the fight bot.
  co_await engine::Wait::Seconds(1);
}

engine::Routine TrainingFightBot::Play() {
  // A look into the weapon menu once the first zombie is down: the game waits meanwhile.
  while (ManagerZombies::kills < 1) co_await engine::Wait::NextFrame();
  // The fight bot is switched off first; its aiming and firing would otherwise pull the pointer
  // away from the menu's buttons.
  if (FightBot* f = fight.Get()) f->set_enabled(false);
  co_await TrainingPress(weapons.Get(), "Weapons");
  // Reports the time scale while the menu should be open. The presses wait in frames and not in
  // seconds, so a stopped clock does not keep the bot from closing the menu.
  TrainingSay(std::string("the game is ") + (engine::Time::timeScale() == 0 ? "frozen" : "running"));
  co_await TrainingPress(closeWeapons.Get(), "Close");
  co_await KickDummy();
  if (FightBot* f = fight.Get()) f->set_enabled(true);
  // Kills are counted from the start, including the one that led to the menu. With the default of
  // 2, one more is enough, and if it has already happened the bot leaves at once.
  while (ManagerZombies::kills < killsToLeave) {
    // A dead player can make no more kills, so the bot ends here and does not wait for a count
    // that may never come.
    if (const Player* p = Player::onStage.Get(); p && p->isDead) {
      TrainingSay("the player fell");
      co_return;
    }
    co_await engine::Wait::NextFrame();
  }
  TrainingSay("leaves after " + std::to_string(ManagerZombies::kills) + " kills");
  if (FightBot* f = fight.Get()) f->set_enabled(false);
  co_await TrainingPress(pause.Get(), "Pause");
  // The exit button sits inside the pause menu, so Pause has to be pressed first; TrainingPress
  // refuses a widget whose parent is hidden.
  co_await TrainingPress(exit.Get(), "ExitInMenu");
}

// Ties each builder to its scene name. The settings screen opens the fight by that name, so both
// have to be registered before either is used.
void RegisterTrainingScenes() {
  engine::SceneManager::Register(kTrainingSettingsScene, BuildTrainingSettings);
  engine::SceneManager::Register(kTrainingScene, BuildTraining);
}

}  // namespace game::content
