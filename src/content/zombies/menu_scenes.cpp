/*
 * Builds the scenes that lead up to play in the zombie mode: entry, advertising consent, loading
 * and main menu. The scene manager is given one builder per scene name; a builder creates objects,
 * wires up component fields and leaves the behaviour to the components. The loading scene gets a
 * list of preload steps and the main menu as its next scene. In the main menu, the other screens
 * share a canvas and the group "menu" with the main screen, which collects their back buttons and
 * so must exist first. Builders with a canvas translate their Russian texts last.
 */
#include "content/zombies/menu_scenes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/fight_scene.h"
#include "content/zombies/menu_bot.h"
#include "content/zombies/range_scene.h"
#include "content/zombies/run_scenes.h"
#include "content/zombies/score_scenes.h"
#include "content/zombies/store_grid.h"
#include "content/zombies/zombie_ads.h"
#include "content/zombies/zombie_damage_lists.h"
#include "online/gdpr.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"
#include "run/game_menu.h"
#include "run/game_result.h"
#include "run/loading_game_object.h"
#include "run/mode_help.h"
#include "run/screen_apperance.h"
#include "run/screen_menu.h"
#include "run/settings_game.h"
#include "run/slider_value_text.h"
#include "shell/localization.h"
#include "shell/localization_text.h"
#include "store/store_weapons.h"
#include "zombies/zombie_kind.h"

namespace game::content {

namespace {
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kMenuPanel{0.12f, 0.12f, 0.14f, 0.95f};
constexpr Color kDim{0.75f, 0.75f, 0.75f, 1};

// Gives a scene its canvas with a full 1280x720 picture and returns the canvas transform as the
// parent for the rest. The object name "Canvas" is part of the paths the menu bot searches, such
// as "Canvas/MainScreen/Modes", so renaming it breaks the autoplay run.
engine::Transform* Backdrop(const char* art) {
  engine::Canvas* canvas = ui::CreateCanvas("Canvas");
  ui::CreateImage("Background", canvas->transform(), {1280, 720}, Color::White(), SpriteOf(art).get());
  return canvas->transform();
}

engine::Button* LoadButton(const char* name, engine::Transform* parent, const char* label, const char* scene,
                           Vector2 at) {
  engine::Button* b = PlaceAt(ui::CreateButton(name, parent, label, {300, 52}), at);
  // The listener runs long after this call, so it captures its own copy of the scene name instead
  // of a pointer the caller may not keep alive.
  std::string target = scene;
  b->onClick.AddListener([target] { engine::SceneManager::LoadScene(target); });
  return b;
}

// Prepares `perFrame` pictures or sounds (".wav") a frame, writing its progress into the loader's
// text. Both stay cached in the engine, so the levels find them ready. A fixed count rather than a
// time budget, so the screen takes the same frames on every machine and bot runs repeat.
class PreloadArt : public engine::Component, public IScreenLoadingGame {
  ENGINE_COMPONENT(PreloadArt)
 public:
  std::string title;
  // Worked through in order, one entry at a time; an entry ending in ".wav" is loaded as a sound
  // and anything else as a picture.
  std::vector<std::string> paths;
  // Values below 1 count as 1 when stepping, so a step with paths left always moves forward.
  int perFrame = 1;
  // Starting again goes through the whole list from the beginning.
  void OnStartLoad(ScreenLoader&) override { next_ = 0; }
  // Handles up to perFrame entries, reports the count and returns true once the list is used up.
  // With 47 paths at 12 a call, next_ goes 12, 24, 36, 47, and the fourth call returns true. An
  // empty list is finished on its first call.
  bool OnStepLoad(ScreenLoader& loader) override {
    for (int i = 0; i < std::max(1, perFrame) && next_ < paths.size(); ++i) {
      const std::string& path = paths[next_];
      if (path.ends_with(".wav")) {
        if (!engine::AudioClip::Load(path)) engine::Log::Warning("PreloadArt: no sound " + path);
      } else if (!SpriteOf(path.c_str())) {
        engine::Log::Warning("PreloadArt: no picture " + path);
      }
      // Also counts an entry that failed to load: a missing file costs a warning but cannot hold
      // up the loading screen.
      ++next_;
    }
    // Reads like "title: 1 / 2". The title has to be in the chosen language already, because this
    // line is put together while loading, after the scene's texts were translated.
    loader.currentObject = title + ": " + std::to_string(next_) + " / " + std::to_string(paths.size());
    return next_ >= paths.size();
  }
  float Progress() const override {
    // An empty list reports full progress, which also avoids dividing zero by zero. One of two
    // paths done gives 0.5.
    return paths.empty() ? 1.0f : static_cast<float>(next_) / static_cast<float>(paths.size());
  }

 private:
  // Index of the next path to load, and so also the number already handled; it never passes
  // paths.size().
  size_t next_ = 0;
};

// The sounds every zombie level asks for at its first visit: the zombies' sets, the player's and
// the weapons'. Decoding them here keeps that off the levels' loads.
std::vector<std::string> LevelSoundPaths() {
  std::vector<std::string> paths;
  // Adds a path only if it is not in the list yet and keeps the order of first mention. Zombie
  // kinds that name the same sound set would otherwise bring in the same five files again and
  // inflate the total the player sees.
  auto add = [&](std::string path) {
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
  };
  // Five files for each distinct sound set. The lists below add 6 player, 21 weapon and 5 impact
  // sounds, so three distinct sets make 15 + 32 = 47 paths.
  for (const ZombieKind& kind : LoadZombieKinds())
    for (const char* what : {"rage", "pain", "strike", "eat", "death"})
      add("sfx/zombie/" + kind.sounds + "/" + what + ".wav");
  for (const char* what : {"kick", "kick_hit", "step1", "step2", "pain1", "death"})
    add(std::string("sfx/player/") + what + ".wav");
  for (const char* what :
       {"pistol_shot", "revolver_shot", "smg_shot",    "rifle_shot", "shotgun_shot", "double_shot",  "sniper_shot",
        "bow_shot",    "flamer_shot",   "rocket_shot", "mag_out",    "mag_in",       "shell_insert", "pump",
        "bolt",        "dry_fire",      "switch",      "shell_drop", "mag_drop",     "explosion",    "arrow_hit"})
    add(std::string("sfx/weapons/") + what + ".wav");
  for (const char* what : {"flesh", "wood", "metal", "concrete", "glass"})
    add(std::string("sfx/impact/") + what + ".wav");
  return paths;
}

// The bot is created here only for an autoplay launch. The main menu makes the same call for a
// game started directly there; that is harmless after this one, since Ensure returns early when an
// object with the bot's tag exists.
void BuildEntry(engine::Scene&) {
  engine::GameObject::Create("loading")->AddComponent<loading>();
  if (engine::GetLaunchOptions().autoplay) MenuBot::Ensure();
}

// Builds the question panel and two hidden answer panels, all driven by one GDPR component on the
// canvas. The buttons name their handlers by string, so renaming a handler in that component means
// changing the string here too.
void BuildConsent(engine::Scene&) {
  engine::Transform* root = Backdrop("art/menus/consent.png");
  GDPR* gdpr = root->gameObject()->AddComponent<GDPR>();

  engine::Image* main = PlaceAt(ui::CreateImage("MainPanel", root, {900, 520}, kMenuPanel), {0, 0});
  engine::Transform* m = main->transform();
  PlaceAt(ui::CreateText("Title", m, "Персональная реклама", 34, Color::White(), engine::TextAnchor::MiddleCenter,
                         {800, 50}),
          {0, 215});
  // Created empty: the wording is not set in this builder, only the place and size it has to fit.
  gdpr->mainText = PlaceAt(
      ui::CreateText("MainText", m, "", 20, Color::White(), engine::TextAnchor::UpperLeft, {820, 300}), {0, 20});
  PlaceAt(ui::CreateButton("Yes", m, "Согласен", {240, 56}), {-150, -200})->onClick.AddPersistent(gdpr, "onYesClick");
  PlaceAt(ui::CreateButton("No", m, "Нет", {240, 56}), {150, -200})->onClick.AddPersistent(gdpr, "onNoClick");
  PlaceAt(ui::CreateButton("Privacy", m, "Политика конфиденциальности", {420, 40}), {0, -140})
      ->onClick.AddPersistent(gdpr, "onPLClick");
  gdpr->mainPanel = main->gameObject();

  // Makes one answer panel, hidden, at the same place as the question. Both have a button called
  // "Close" with the same handler, so whichever panel is showing is closed the same way; the menu
  // bot also looks for that name.
  auto answerPanel = [&](const char* name, const char* text) {
    engine::Image* panel = PlaceAt(ui::CreateImage(name, root, {700, 300}, kMenuPanel), {0, 0});
    PlaceAt(ui::CreateText("Text", panel->transform(), text, 26, Color::White(), engine::TextAnchor::MiddleCenter,
                           {640, 160}),
            {0, 50});
    PlaceAt(ui::CreateButton("Close", panel->transform(), "Продолжить", {260, 56}), {0, -90})
        ->onClick.AddPersistent(gdpr, "onCloseClick");
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
  };
  gdpr->yesPanel = answerPanel("YesPanel", "Спасибо! Реклама будет подобрана для вас.");
  gdpr->noPanel = answerPanel("NoPanel", "Вы будете видеть обычную рекламу.");
  // Called after the answer panels are made, so that their texts exist by then.
  LocalizeSceneTexts(root->gameObject());
}

// Sets up the progress display first, then queues the loading steps on the same LoadingGameObject.
// The component gets references to the bar, the text and the completion label, and the name of the
// scene to open.
void BuildLoadingScreen(engine::Scene&) {
  AddLoadingBanner();
  engine::Transform* root = Backdrop("art/menus/loading.png");
  LoadingGameObject* loader = root->gameObject()->AddComponent<LoadingGameObject>();
  loader->openScene = kZombieMainMenuScene;
  PlaceAt(ui::CreateText("Title", root, "Дом зомби", 64, {0.9f, 0.2f, 0.15f, 1}, engine::TextAnchor::MiddleCenter,
                         {800, 90}),
          {0, 250});
  PlaceAt(ui::CreateImage("BarFrame", root, {820, 40}, {0.25f, 0.22f, 0.2f, 1}), {0, -200});
  engine::Image* bar = PlaceAt(ui::CreateImage("ProgressBar", root, {800, 24}, {0.8f, 0.15f, 0.1f, 1}), {0, -200});
  if (auto* r = bar->GetComponent<engine::RectTransform>()) {
    // Grows to the right from the frame's left edge.
    r->pivot = {0, 0.5f};
    // PlaceAt centred the 800 wide bar on x 0, which puts its left edge at -400. With the pivot
    // moved to that edge, x must be -400 for the bar to stay where it was, 10 units inside the 820
    // wide frame. Changing the bar's width means changing this number to minus half of it.
    r->anchoredPosition = {-400, -200};
    loader->progressBar = r;
  }
  loader->textCurrentObject = PlaceAt(ui::CreateText("Current", root, "", 24, kDim), {0, -250});
  engine::Text* done = PlaceAt(ui::CreateText("Complete", root, "Готово", 30), {0, -200});
  loader->objectComplete = done->gameObject();

  struct Step {
    const char* title;
    std::vector<std::string> paths;
    // Steps that leave the count out load one file a call; only the sound step, with its long
    // list, sets a higher one.
    int perFrame = 1;
  };
  // The order here is the order in which the steps are queued on the loader.
  const Step steps[] = {
      {"Меню", {"art/menus/main_menu.png", "art/menus/store_panel.png"}},
      {"Интерфейс", {"art/ui/panel.png", "art/ui/coin.png", "art/ui/heart.png"}},
      {"Оружие", {"art/weapons/pistol.png"}},
      {"Зомби", {"art/zombie/skin1/head.png", "art/zombie/skin1/torso.png"}},
      {"Звук", LevelSoundPaths(), 12},
  };
  for (const Step& s : steps) {
    PreloadArt* step = engine::GameObject::Create(std::string("Load ") + s.title)->AddComponent<PreloadArt>();
    // Translated right here because the step objects are not under the canvas, and their titles
    // reach the screen only later as part of the progress text.
    step->title = LocalizationManager::GetInstance().SceneText(s.title);
    step->paths = s.paths;
    step->perFrame = s.perFrame;
    loader->objects.emplace_back(step);
  }
  // The damage lists are a step of a different type; the loader's list takes it next to the
  // picture and sound steps, and it is queued last.
  loader->objects.emplace_back(engine::GameObject::Create("Load damage")->AddComponent<ZombieDamageLoading>());
  LocalizeSceneTexts(root->gameObject());
}

// The result screen of the last run: one row per figure the run leaves behind.
GameResult* BuildResultScreen(engine::Transform* root) {
  engine::Image* panel =
      PlaceAt(ui::CreateImage("ResultScreen", root, {560, 420}, {0.1f, 0.05f, 0.05f, 0.97f}), {0, 0});
  engine::Transform* p = panel->transform();
  GameResult* result = panel->gameObject()->AddComponent<GameResult>();
  result->container = panel->gameObject();
  PlaceAt(ui::CreateText("Title", p, "Итоги забега", 34), {0, 170});
  struct Row {
    const char* name;
    const char* label;
  };
  // The first field is both the key of the run's figure and the end of the object's name: "scores"
  // becomes "Result scores", which is what the menu bot reads. A key changed here has to change in
  // the bot's ResultRows too.
  const Row rows[] = {{"scores", "Очки: "},
                      {"timeLives", "Время: "},
                      {"kills", "Убито: "},
                      {kCorridorMode, "Коридор: "},
                      {"lastWave", "Волна: "}};
  // Rows go down in steps of 48 from 110: 110, 62, 14, -34, -82. The last one ends at -102, above
  // the close button, whose top is at -134; a sixth row at -130 would run into it.
  float y = 110;
  for (const Row& r : rows) {
    engine::Text* t = PlaceAt(ui::CreateText(std::string("Result ") + r.name, p, r.label, 26, Color::White(),
                                             engine::TextAnchor::MiddleLeft, {420, 40}),
                              {0, y});
    // Rows start hidden, so a label without a figure is not shown by default; the text is handed
    // to GameResult together with its key.
    t->gameObject()->SetActive(false);
    result->displayParameters.push_back({r.name, true, t});
    y -= 48;
  }
  result->buttonClose = PlaceAt(ui::CreateButton("CloseResult", p, "Закрыть", {220, 52}), {0, -160});
  return result;
}

// The settings screen of the menu group: the ragdoll limit, the sound volume and the effect,
// sound, detail, shell and frame-counter switches, applied and kept by its save button.
void BuildSettingsScreen(engine::Transform* root, ScreenMenu& main, engine::Button* show) {
  // The widgets live on this screen, but the SettingsGame component that uses them sits on an
  // object of its own directly under the root. The screen is switched off at the end of this
  // function, and a component placed on it would be switched off with it.
  engine::Image* screen = PlaceAt(ui::CreateImage("SettingsScreen", root, {560, 600}, kMenuPanel), {0, -20});
  engine::Transform* p = screen->transform();
  ScreenMenu* group = screen->gameObject()->AddComponent<ScreenMenu>();
  group->group = "menu";
  group->buttonShow = show;
  PlaceAt(ui::CreateText("Title", p, "Настройки", 34), {0, 255});
  // Applied when the menu is built, not only once the screen is opened.
  SettingsGame* settings = engine::GameObject::Create("SettingsGame", root)->AddComponent<SettingsGame>();
  auto label = [&](const char* name, const char* text, float y) {
    PlaceAt(ui::CreateText(name, p, text, 22, kDim, engine::TextAnchor::MiddleRight, {220, 40}), {-120, y});
  };
  label("RagdollsLabel", "Тела на полу", 190);
  settings->maxRagdollsDropdown =
      PlaceAt(ui::CreateDropdown("Ragdolls", p, {"1", "3", "5", "8"}, {160, 44}), {100, 190});
  label("VolumeLabel", "Громкость", 135);
  engine::Slider* volume = PlaceAt(ui::CreateSlider("Volume", p, {150, 26}), {90, 135});
  // Sets the starting position without running the slider's listeners, so building the menu does
  // not count as the player moving it.
  volume->SetValueWithoutNotify(1);
  SliderValueText* steps = volume->gameObject()->AddComponent<SliderValueText>();
  steps->text = PlaceAt(
      ui::CreateText("VolumeValue", p, "", 22, Color::White(), engine::TextAnchor::MiddleLeft, {80, 40}), {220, 135});
  settings->volume = volume;
  // Makes one switch with its starting state, again without notifying listeners. Damage, hit
  // effects and the frame counter start off; sound, detail and shells start on.
  auto toggle = [&](const char* name, const char* text, float y, bool on) {
    engine::Toggle* t = PlaceAt(ui::CreateToggle(name, p, text, {360, 40}), {0, y});
    t->SetIsOnWithoutNotify(on);
    return t;
  };
  settings->damageToggle = toggle("Damage", "Повреждения", 85, false);
  settings->effectsHitBulletToggle = toggle("EffectsHit", "Эффекты попаданий", 40, false);
  settings->playSound = toggle("Sound", "Звук", -5, true);
  settings->renderDetail = toggle("Detail", "Детали обстановки", -50, true);
  settings->shellWeaponToggle = toggle("Shells", "Гильзы", -95, true);
  settings->displayFps = toggle("Fps", "Счётчик кадров", -140, false);
  settings->buttonSave = PlaceAt(ui::CreateButton("Save", p, "Сохранить", {220, 52}), {-120, -240});
  // The button sits on this screen but is registered with the main screen, since that is the one
  // to return to. The modes and help screens do the same.
  main.buttonsBack.emplace_back(PlaceAt(ui::CreateButton("Back", p, "Назад", {220, 52}), {120, -240}));
  screen->gameObject()->SetActive(false);
}

// One mode of the modes screen: its button, the scene its play button starts, and its page.
struct MenuMode {
  // Names the button, the page's texts and the picture file: "Waves" gives the button "Waves", the
  // text "Title Waves" and "art/help/mode_Waves.png". The menu bot finds modes by this name as
  // well.
  const char* name;
  const char* label;
  // Doubles as the test for whether the mode is offered: a name the scene manager does not know
  // leaves the mode out.
  const char* scene;
  const char* text;
};
// Modes whose scene is not in the game are left off the screen.
constexpr MenuMode kMenuModes[] = {
    {"Corridors", "Коридоры", kRunStartScene,
     "Коридор за коридором, комната за комнатой.\nТри жизни; деньги за бои тратятся в магазине."},
    {"Waves", "Волны", "Waves",
     "Идите вперёд через зал: стены выпускают\nволну за волной. «Оружие» — любое, бесплатно."},
    {"Crowd", "Толпа", "Crowd", "Толпа напирает тем сильнее,\nчем дольше вы держитесь."},
    {"Rescue", "Спасение", "Rescue", "Выведите людей из дома\nи не попадите в них."},
    // The sword mode's course is already called "Stage".
    {"Stage", "Сцена", "ZombieStage", "Зомби со сцены: выстоять до конца."},
    {"Barricade", "Баррикада", "Barricade", "Держите баррикаду, чините её\nи ставьте мины."},
    {"Training", "Тренировка", "TrainingSettings", "Настройте манекены и стреляйте\nпо ним без риска."},
    {"Fight", "Бой", kFightScene, "Зомби идут с обеих сторон без конца."},
    {"Range", "Тир", kRangeScene, "Стреляйте по мишеням из любого оружия."},
};

// The modes screen: a button per mode beside the selected mode's picture and page, and one play
// button that starts the selected mode.
void BuildModesScreen(engine::Transform* root, ScreenMenu& main, engine::Button* show) {
  // Every mode gets its own GameModeHelp on this one screen object, while the picture and the play
  // button are shared among them. Changes to either therefore affect all modes.
  engine::Image* screen = PlaceAt(ui::CreateImage("ModesScreen", root, {1000, 620}, kMenuPanel), {0, -20});
  engine::Transform* p = screen->transform();
  ScreenMenu* group = screen->gameObject()->AddComponent<ScreenMenu>();
  group->group = "menu";
  group->buttonShow = show;
  PlaceAt(ui::CreateText("Title", p, "Режимы", 34), {0, 272});
  engine::Image* picture = PlaceAt(ui::CreateImage("Screenshot", p, {480, 270}), {180, 90});
  engine::Button* play = PlaceAt(ui::CreateButton("Play", p, "Играть", {220, 52}), {60, -255});
  main.buttonsBack.emplace_back(PlaceAt(ui::CreateButton("Back", p, "Назад", {220, 52}), {300, -255}));
  // Buttons go down in steps of 58 from 215. Nine modes end at 215 - 8 * 58 = -249, inside the 620
  // high panel, whose lower edge is at -310; a tenth at -307 would stick out below it.
  float y = 215;
  bool first = true;
  for (const MenuMode& mode : kMenuModes) {
    // Checked when the menu is built, so a mode's scene must be registered before the main menu
    // loads. Skipping happens before y and first change, so a missing mode leaves no gap and the
    // first mode that is present becomes the selected one.
    if (!engine::SceneManager::IsRegistered(mode.scene)) {
      engine::Log::Info(std::string("Main menu: no mode ") + mode.name + " in this game");
      continue;
    }
    engine::Button* button = PlaceAt(ui::CreateButton(mode.name, p, mode.label, {260, 50}), {-330, y});
    y -= 58;
    GameModeHelp* help = screen->gameObject()->AddComponent<GameModeHelp>();
    help->sceneName = mode.scene;
    help->buttonShow = button;
    help->buttonPlay = play;
    help->image = picture;
    const std::string art = std::string("art/help/mode_") + mode.name + ".png";
    help->screenshot = SpriteOf(art.c_str()).get();
    help->title = PlaceAt(ui::CreateText(std::string("Title ") + mode.name, p, mode.label, 30, {0.95f, 0.8f, 0.3f, 1},
                                         engine::TextAnchor::MiddleCenter, {560, 44}),
                          {180, -72});
    help->text = PlaceAt(ui::CreateText(std::string("Text ") + mode.name, p, mode.text, 22, Color::White(),
                                        engine::TextAnchor::UpperCenter, {560, 110}),
                         {180, -157});
    // The titles and texts of all modes lie on top of each other at the same two places, so they
    // start hidden.
    help->title->gameObject()->SetActive(false);
    help->text->gameObject()->SetActive(false);
    // The first mode's page is the one the screen opens with.
    if (first) button->SetInteractable(false);
    first = false;
  }
  screen->gameObject()->SetActive(false);
}

// The picture book: how to play, page by page.
void BuildHelpScreen(engine::Transform* root, ScreenMenu& main, engine::Button* show) {
  // Fills a HowToPlay component with two parallel lists, pictures and page texts, and gives it the
  // page number text and the button that turns the page.
  engine::Image* screen = PlaceAt(ui::CreateImage("HelpScreen", root, {760, 600}, kMenuPanel), {0, -20});
  engine::Transform* p = screen->transform();
  ScreenMenu* group = screen->gameObject()->AddComponent<ScreenMenu>();
  group->group = "menu";
  group->buttonShow = show;
  PlaceAt(ui::CreateText("Title", p, "Как играть", 34), {0, 265});
  HowToPlay* book = screen->gameObject()->AddComponent<HowToPlay>();
  book->imageFrame = PlaceAt(ui::CreateImage("Frame", p, {480, 270}), {0, 95});
  static constexpr const char* kPages[] = {
      "A/D или стрелки — идти, пробел — удар ногой.\nКнопки на экране делают то же самое.",
      "Мышь — целиться и стрелять, R — перезарядка,\nQ — сменить оружие.",
      "За попадания платят деньгами, за голову больше всего.\nВ магазине — оружие и жизни.",
      "E — войти в дверь; очищенная комната\nзаколачивается. P — пауза.",
  };
  // Raised before use, so file and object names count from 1: "art/help/page1.png" goes with "Page
  // 1". The menu bot's ReadHelp reads exactly four pages; adding or removing one means changing
  // its loop as well.
  int n = 0;
  for (const char* page : kPages) {
    ++n;
    const std::string art = "art/help/page" + std::to_string(n) + ".png";
    // One picture and one description are added per pass, so the same index in both lists belongs
    // to the same page.
    book->frames.emplace_back(SpriteOf(art.c_str()).get());
    engine::Text* t = PlaceAt(ui::CreateText("Page " + std::to_string(n), p, page, 22, Color::White(),
                                             engine::TextAnchor::UpperCenter, {700, 90}),
                              {0, -85});
    // All page texts share one place under the picture, so none may start visible.
    t->gameObject()->SetActive(false);
    book->description.emplace_back(t->gameObject());
  }
  book->textCurrentFrame = PlaceAt(ui::CreateText("PageNumber", p, "", 22, kDim), {0, -170});
  book->buttonNextFrame = PlaceAt(ui::CreateButton("Next", p, "Дальше", {220, 52}), {-120, -240});
  main.buttonsBack.emplace_back(PlaceAt(ui::CreateButton("Back", p, "Назад", {220, 52}), {120, -240}));
  screen->gameObject()->SetActive(false);
}

// The main screen and its buttons come first, because the builders of the other screens take the
// button that opens them and add their back buttons to the main ScreenMenu. Screens and buttons
// also keep the names the menu bot clicks through.
void BuildMainMenu(engine::Scene&) {
  if (engine::GetLaunchOptions().autoplay) MenuBot::Ensure();
  engine::Transform* root = Backdrop("art/menus/main_menu.png");
  GameMenu* menu = root->gameObject()->AddComponent<GameMenu>();
  PlaceAt(ui::CreateText("Title", root, "Дом зомби", 56, {0.9f, 0.2f, 0.15f, 1}, engine::TextAnchor::MiddleCenter,
                         {600, 80}),
          {-300, 310});
  menu->textVersionGame = PlaceAt(ui::CreateText("Version", root, "", 18, kDim), {540, -330});

  engine::Image* mainScreen = PlaceAt(ui::CreateImage("MainScreen", root, {380, 560}, kMenuPanel), {-300, -60});
  ScreenMenu* main = mainScreen->gameObject()->AddComponent<ScreenMenu>();
  main->group = "menu";
  engine::Transform* m = mainScreen->transform();
  engine::Button* modes = PlaceAt(ui::CreateButton("Modes", m, "Режимы", {300, 52}), {0, 220});
  LoadButton("Scores", m, "Рекорды", kScoreTablesScene, {0, 155});
  engine::Button* storeButton = PlaceAt(ui::CreateButton("StoreButton", m, "Магазин", {300, 52}), {0, 90});
  engine::Button* help = PlaceAt(ui::CreateButton("Help", m, "Как играть", {300, 52}), {0, 25});
  engine::Button* settings = PlaceAt(ui::CreateButton("Settings", m, "Настройки", {300, 52}), {0, -40});
  menu->quitGameButton = PlaceAt(ui::CreateButton("Quit", m, "Выход", {300, 52}), {0, -220});
  menu->screenMainMenu = main;

  BuildModesScreen(root, *main, modes);
  // Looks the modes screen up by name, so it has to follow BuildModesScreen and match the name
  // given there.
  AddModeInterstitials(root->Find("ModesScreen"));
  BuildHelpScreen(root, *main, help);
  BuildSettingsScreen(root, *main, settings);
  menu->gameResult = BuildResultScreen(root);
  // The store has no back button registered with the main screen here; only the button that opens
  // it is connected.
  BuildWeaponStore(root)->buttonShow = storeButton;

  // The menu fades in from black.
  engine::Image* fader = ui::CreateImage("Fader", root, {1280, 720}, {0, 0, 0, 1});
  fader->gameObject()->AddComponent<ScreenApperance>()->time = 0.2f;
  // Stays at the end: a screen added after this call would keep its Russian texts.
  LocalizeSceneTexts(root->gameObject());
}
}  // namespace

// Only ties names to builders; nothing is built until a scene is loaded. The main menu's name must
// be known by the time the loading screen finishes, as that is the scene it opens.
void RegisterMenuScenes() {
  engine::SceneManager::Register(kZombieEntryScene, BuildEntry);
  engine::SceneManager::Register(kConsentScene, BuildConsent);
  engine::SceneManager::Register(kZombieLoadingScene, BuildLoadingScreen);
  engine::SceneManager::Register(kZombieMainMenuScene, BuildMainMenu);
}

}  // namespace game::content
