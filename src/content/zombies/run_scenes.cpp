/*
 * Builds the scenes around a corridor run: the start screen with its stores, a small level that
 * ends at the press of a button, and a menu that lists the last result. Each builder makes its
 * widgets first and then hands them to a run component, which does the work from there. Scenes
 * pass data on through statics: the level reads the corridor and the lives from SettingsStartGame,
 * and the menu reads and empties GameResult. Scene names are given to the components during the
 * build, so the choice of main menu is settled at that moment.
 */
#include "content/zombies/run_scenes.h"
#include "content/ui_place.h"
#include "content/zombies/house_scenes.h"

#include <string>

#include "content/art_sprite.h"
#include "content/zombies/store_grid.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "run/game_pause.h"
#include "run/game_result.h"
#include "run/level_ending.h"
#include "run/screen_title_level.h"
#include "run/settings_start_game.h"
#include "run/store_lives.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/localization_text.h"
#include "shell/reward_node.h"
#include "store/store_weapons.h"

namespace game::content {

namespace {
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kPanel{0.12f, 0.12f, 0.14f, 0.95f};
constexpr Color kLabel{0.75f, 0.75f, 0.75f, 1};

// A label on the left and a value text on its right; returns the value text.
engine::Text* Row(engine::Transform* parent, const std::string& label, float y) {
  // Both texts are 260 wide and centered 150 from the middle, so the label ends at -20 and the
  // value begins at 20. Aligned toward each other, they keep a gap of 40 whatever their length.
  PlaceAt(ui::CreateText("Label", parent, label, 24, kLabel, engine::TextAnchor::MiddleRight, {260, 36}), {-150, y});
  engine::Text* value =
      ui::CreateText("Value", parent, "", 24, Color::White(), engine::TextAnchor::MiddleLeft, {260, 36});
  PlaceAt(value, {150, y});
  return value;
}

// The host bridge and the host's reward receiver every zombie-mode scene has. The bridge is live
// (not in test mode): off the phone it answers from its cached values, on the phone it asks the host.
void AddHostBridge() {
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
}

// The cash desk for lives: three life buttons with their price, the balance and a close button.
void BuildLivesDesk(engine::Transform* canvas, StoreWeapons* store, engine::Button* show) {
  engine::Image* panel =
      ui::CreateImage("LivesStore", canvas, {520, 320}, Color::White(), SpriteOf("art/menus/store_panel.png").get());
  engine::Transform* p = panel->transform();
  PlaceAt(ui::CreateText("Title", p, "Жизни", 30), {0, 120});
  // The component is on an object of its own, not on the panel, because the panel is switched off
  // at the end of this function and a component on it would go inactive too.
  StoreLives* desk = engine::GameObject::Create("LivesDesk", canvas)->AddComponent<StoreLives>();
  // The cost has to be set before the loop below, which writes it into the button labels. The
  // labels are plain text made once, so a later change of the cost would not show in them.
  desk->cost = 100;
  desk->panel = panel->gameObject();
  desk->storeWeapons = store;
  desk->buttonShow = show;
  desk->textMoney = PlaceAt(ui::CreateText("Money", p, "", 24), {0, 75});
  // The buttons stand for lives 2, 3 and 4 and are stored in that order, so index 0 is life 2.
  // They sit at -160, 0 and 160, and a width of 150 leaves gaps of 10. The word on the label is
  // translated here, before the number and the price are joined to it.
  for (int k = 0; k < 3; ++k) {
    engine::Button* b = ui::CreateButton("Life " + std::to_string(k + 2), p, "", {150, 80});
    PlaceAt(b, {-160.0f + 160.0f * k, -5});
    // The button's own label is its price.
    if (auto* label = b->gameObject()->GetComponentInChildren<engine::Text>())
      label->text = LocalizationManager::GetInstance().SceneText("Жизнь ") + std::to_string(k + 2) + "\n" +
                    StoreWeapons::MoneyText(desk->cost);
    desk->buttons.emplace_back(b);
  }
  desk->buttonClose = PlaceAt(ui::CreateButton("Close", p, "Закрыть"), {0, -110});
  panel->gameObject()->SetActive(false);
}

// Builds the start screen from the inside out: the widgets, then the weapon store, then the lives
// desk, then the run component that refers to them. Everything hangs under the canvas root, which
// the localization at the end is given.
void BuildRunStart(engine::Scene&) {
  AddHostBridge();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas");
  engine::Transform* root = canvas->transform();

  engine::Image* screen = ui::CreateImage("StartScreen", root, {640, 620}, kPanel);
  engine::Transform* s = screen->transform();
  PlaceAt(ui::CreateText("Title", s, "Коридоры", 36), {0, 270});

  // The widgets first: the run component reads them when it wakes at the end of the build.
  std::vector<engine::Ref<engine::Image>> lives;
  engine::Sprite* heart = SpriteOf("art/ui/heart.png").get();
  // The hearts are stored from left to right at -44, 0 and 44. There are three of them, the same
  // number as the lives a run starts with below.
  for (int i = 0; i < 3; ++i)
    lives.emplace_back(PlaceAt(ui::CreateImage("Life " + std::to_string(i), s, {40, 40}, Color::White(), heart),
                               {-44.0f + 44.0f * i, 215}));

  engine::Text* numLives = Row(s, "Жизни:", 170);
  engine::Text* corridor = Row(s, "Коридор:", 130);
  engine::Text* score = Row(s, "Очки:", 90);
  engine::Text* best = Row(s, "Рекорд:", 50);
  engine::Text* health = Row(s, "Здоровье:", 10);
  engine::Text* barricade = Row(s, "Баррикада:", -30);
  engine::Text* zombies = Row(s, "Зомби:", -70);
  engine::Text* money = PlaceAt(ui::CreateText("Money", s, "", 24), {0, -110});
  PlaceAt(ui::CreateImage("Coin", s, {36, 36}, Color::White(), SpriteOf("art/ui/coin.png").get()), {-70, -110});
  // The weapon icons show the store's selection; without one they show an empty panel.
  engine::Sprite* emptySlot = SpriteOf("art/ui/panel.png").get();
  engine::Image* mainWeapon = ui::CreateImage("MainWeapon", s, {96, 56}, Color::White(), emptySlot);
  PlaceAt(mainWeapon, {-210, -110});
  engine::Image* backupWeapon = ui::CreateImage("BackupWeapon", s, {96, 56}, Color::White(), emptySlot);
  PlaceAt(backupWeapon, {210, -110});
  // The slots are 96 by 56 while weapon pictures vary in shape; keeping the aspect stops a long or
  // short weapon from being stretched to fill the slot.
  for (engine::Image* slot : {mainWeapon, backupWeapon}) slot->preserveAspect = true;
  engine::Text* status = ui::CreateText("StatusSaved", s, "", 20, {0.4f, 1, 0.4f, 1});
  PlaceAt(status, {250, 270});
  // The saved notice starts hidden. The run component receives its text below and can reach it
  // although the object is inactive.
  status->gameObject()->SetActive(false);

  engine::Button* start = ui::CreateButton("Start", s, "Начать");
  PlaceAt(start, {0, -170});
  engine::Button* storeButton = ui::CreateButton("StoreButton", s, "Магазин");
  PlaceAt(storeButton, {-210, -250});
  engine::Button* menu = ui::CreateButton("MainMenu", s, "Главное меню");
  PlaceAt(menu, {210, -250});

  // The store must exist before the lives desk, which keeps a pointer to it. The button that opens
  // it belongs to the start screen, so it is connected here and not inside the store's builder.
  StoreWeapons* store = BuildWeaponStore(root);
  store->buttonShow = storeButton;
  engine::Button* livesButton = ui::CreateButton("LivesButton", s, "Жизни");
  PlaceAt(livesButton, {0, -250});
  BuildLivesDesk(root, store, livesButton);

  SettingsStartGame* run = screen->gameObject()->AddComponent<SettingsStartGame>();
  // The mode's name serves twice, for the run and for its high scores. Changing it would separate
  // players from what was saved under the old prefix.
  run->nameGameMode = kCorridorMode;
  run->formHigscores = kCorridorMode;
  run->versions = {"0.0.9"};
  run->startNumLives = 3;
  run->currentGameLevel = 0;
  // Start leads to the house scene, not to the small level built in this file, which is registered
  // under its own name.
  run->sceneGameLevel = kHouseScene;
  run->sceneMainMenu = RunMainMenuScene();
  run->buttonStartGame = start;
  run->buttonMainMenu = menu;
  run->imageMainWeapon = mainWeapon;
  run->imageBackupWeapon = backupWeapon;
  run->moneyDisplay = money;
  run->gameLevelDisplay = corridor;
  run->scoresDisplay = score;
  run->scoresBestText = best;
  run->healthPlayer = health;
  run->numLivesText = numLives;
  run->healthBarricade = barricade;
  run->numZombies = zombies;
  run->statusSaved = status;
  // The list is copied into the component, so hearts added to the local list after this line would
  // not reach it.
  run->showImageNumLives = lives;
  // This has to come last: the labels of the store and the lives desk are under the same root and
  // must exist by now.
  LocalizeSceneTexts(root->gameObject());
}

// A level without any play: its two buttons report a cleared corridor or a death to LevelEnding,
// so the way from a level to its result can be walked through quickly.
void BuildRunLevel(engine::Scene&) {
  AddHostBridge();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas");
  engine::Image* panel = ui::CreateImage("Level", canvas->transform(), {560, 360}, kPanel);
  engine::Transform* p = panel->transform();
  // The corridor and the lives are read from the statics once, while the scene is built. The texts
  // do not follow later changes; a new load of the scene shows the new values.
  PlaceAt(ui::CreateText("Title", p, "Коридор " + std::to_string(SettingsStartGame::currentCorridor), 34), {0, 130});
  PlaceAt(ui::CreateText("Lives", p, "Жизни: " + std::to_string(SettingsStartGame::numLives), 24), {0, 80});

  LevelEnding* ending = panel->gameObject()->AddComponent<LevelEnding>();
  // Fixed results stand in for what a played level would have counted, so each ending starts from
  // the same numbers. The score has a fraction, which also exercises the handling of values that
  // are not whole.
  ending->kills = 12;
  ending->scores = 250.5f;
  ending->money = 40;
  ending->healthLeft = 80;
  ending->sceneStart = kRunStartScene;
  ending->sceneGameOver = RunMainMenuScene();

  engine::Button* cleared = ui::CreateButton("Cleared", p, "Коридор пройден", {280, 56});
  PlaceAt(cleared, {0, 0});
  // The handler is named by a string, so the compiler does not check it. Renaming the method in
  // LevelEnding means changing the name here as well; the same holds for PlayerDied and
  // SwitchPause.
  cleared->onClick.AddPersistent(ending, "CorridorCleared");
  engine::Button* died = ui::CreateButton("Died", p, "Погибнуть", {280, 56});
  PlaceAt(died, {0, -90});
  died->onClick.AddPersistent(ending, "PlayerDied");

  // The corridor's number jitters in over the level for its first moments.
  engine::RectTransform* titleRoot = ui::CreateRect("LevelTitle", canvas->transform(), {1280, 720});
  engine::Text* title = ui::CreateText("TitleStart", titleRoot->transform(), "коридор", 72, {0.95f, 0.85f, 0.3f, 1},
                                       engine::TextAnchor::MiddleCenter, {700, 110});
  PlaceAt(title, {0, 230});
  ScreenTitleLevel* titleLevel = titleRoot->gameObject()->AddComponent<ScreenTitleLevel>();
  titleLevel->titleStart = title;
  titleLevel->titleObject = titleRoot->gameObject();
  ending->titleLevel = titleLevel;

  // The pause: its button, and the menu it shows in its place.
  engine::Button* pauseButton = PlaceAt(ui::CreateButton("Pause", canvas->transform(), "Пауза", {160, 50}), {540, 310});
  engine::Image* menu = PlaceAt(ui::CreateImage("PauseMenu", canvas->transform(), {420, 260}, kPanel), {0, 0});
  PlaceAt(ui::CreateText("Title", menu->transform(), "Пауза", 34), {0, 80});
  // The pause component is on the level panel, which stays active. On the menu it would be
  // switched off together with it before the first pause.
  GamePause* pause = panel->gameObject()->AddComponent<GamePause>();
  pause->resumeButton = PlaceAt(ui::CreateButton("Resume", menu->transform(), "Продолжить", {280, 56}), {0, 0});
  pause->exitInMenu = PlaceAt(ui::CreateButton("ExitInMenu", menu->transform(), "В меню", {280, 56}), {0, -80});
  pause->sceneMenu = RunMainMenuScene();
  // The two objects start in opposite states, the menu off and the button on, so that switching
  // both at once leaves exactly one of them visible. Anything added to this list needs the right
  // starting state too.
  pause->switchingActive = {menu->gameObject(), pauseButton->gameObject()};
  pauseButton->onClick.AddPersistent(pause, "SwitchPause");
  menu->gameObject()->SetActive(false);
}

// Shows the result parameters of the last run and empties them, as the result screen does.
class RunResultList : public engine::Component {
  ENGINE_COMPONENT(RunResultList)
 public:
  engine::Ref<engine::Text> list;
  // Writes one line for each named parameter and skips the empty ones; name "Kills", value "12"
  // and no unit give "Kills: 12". The unit follows the value without a space, so any space must be
  // part of it. The reset comes after the reading and happens even if the text object is gone, so
  // a second visit to the menu shows only the dash.
  void Start() override {
    std::string text;
    for (const auto& p : GameResult::parameters)
      if (!p.name.empty()) text += p.name + ": " + p.value + p.unit + "\n";
    if (engine::Text* t = list.Get()) t->text = text.empty() ? "—" : text;
    GameResult::ResetAll();
  }
};

void BuildRunMenu(engine::Scene&) {
  AddHostBridge();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas");
  engine::Image* panel = ui::CreateImage("MainMenu", canvas->transform(), {560, 460}, kPanel);
  engine::Transform* p = panel->transform();
  PlaceAt(ui::CreateText("Title", p, "Главное меню", 34), {0, 190});
  engine::Text* results =
      ui::CreateText("Results", p, "", 22, Color::White(), engine::TextAnchor::UpperCenter, {480, 220});
  PlaceAt(results, {0, 40});
  // Setting the list after AddComponent is early enough, because Start, which reads it, runs only
  // after the build.
  panel->gameObject()->AddComponent<RunResultList>()->list = results;
  engine::Button* corridors = ui::CreateButton("Corridors", p, "Коридоры", {280, 56});
  PlaceAt(corridors, {0, -170});
  corridors->onClick.AddListener([] { engine::SceneManager::LoadScene(kRunStartScene); });
}
}  // namespace

// Asks the registry on every call, so the answer depends on what is registered by then. The
// builders store the result, which means the real main menu must be registered before a scene that
// leads to it is built.
const char* RunMainMenuScene() {
  return engine::SceneManager::IsRegistered(kZombieMainMenuScene) ? kZombieMainMenuScene : kRunMenuScene;
}

void RegisterRunScenes() {
  // Registration only ties a name to its builder; the builder runs when the scene is loaded. The
  // order of these lines therefore does not matter.
  engine::SceneManager::Register(kRunStartScene, BuildRunStart);
  engine::SceneManager::Register(kRunLevelScene, BuildRunLevel);
  engine::SceneManager::Register(kRunMenuScene, BuildRunMenu);
}

}  // namespace game::content
