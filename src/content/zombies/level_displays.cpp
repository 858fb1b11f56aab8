/*
 * Builds the HUD parts that sit on the player's canvas and wires them to the components that run
 * them. The functions offered to levels reach the canvas through the player and do nothing when
 * either is gone, so they must be called after the player is built. The pause menu is driven by
 * GamePause and the chooser by SelectWeapons; the code here creates their widgets, hands over the
 * references and sets the starting state. The score is polled each frame by a small feed
 * component, so the player needs no knowledge of the flashing text.
 */
#include "content/zombies/level_displays.h"

#include <cmath>

#include "content/art_sprite.h"
#include "content/ui_place.h"
#include "content/zombies/store_grid.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/weapon_table.h"
#include "run/display_fps.h"
#include "run/game_pause.h"
#include "run/select_weapons.h"
#include "run/text_scores.h"
#include "shell/localization.h"
#include "store/weapon_element_list.h"
#include "store/weapon_of_store.h"

namespace game::content {

namespace {
using engine::Color;
namespace ui = engine::ui;

constexpr Color kChooserPanel{0.12f, 0.12f, 0.14f, 0.96f};
constexpr Color kChooserTile{0.28f, 0.28f, 0.3f, 1};
constexpr int kChooserColumns = 4;

// Hands the player's score to its flashing text as it grows.
class ScoreTextFeed : public engine::Component {
  ENGINE_COMPONENT(ScoreTextFeed)
 public:
  engine::Ref<Player> player;
  engine::Ref<TextScores> text;
  void Update() override {
    const Player* p = player.Get();
    TextScores* t = text.Get();
    if (!p || !t) return;
    // Only whole points count: a rise from 12.2 to 12.9 stays at 12 and causes no new flash, while
    // reaching 13.0 does.
    const int now = static_cast<int>(std::floor(p->scores()));
    if (now != t->currentValue) t->SetValue(now);
  }
};

// P presses the pause button, or the pause menu's resume button while paused.
class PauseKey : public engine::Component {
  ENGINE_COMPONENT(PauseKey)
 public:
  engine::Ref<engine::Button> pause, resume;
  void Update() override {
    if (!engine::Input::GetKeyDown(engine::KeyCode::P)) return;
    for (const auto& ref : {pause, resume})
      if (engine::Button* b = ref.Get(); b && b->gameObject()->activeInHierarchy()) {
        // Leaving right after the press matters. Pressing pause brings up the menu with its resume
        // button, and going on with the loop would find that button active and resume in the same
        // frame.
        b->Press();
        return;
      }
  }
};

// The pause button at the top right and the menu it shows in its place.
void AddPauseMenu(engine::Transform* canvas, const std::string& menuScene) {
  engine::Button* button = PlaceAt(ui::CreateButton("Pause", canvas, "Пауза", {160, 50}), {-120, 318});
  engine::Image* menu = PlaceAt(ui::CreateImage("PauseMenu", canvas, {420, 260}, kChooserPanel), {0, 0});
  PlaceAt(ui::CreateText("Title", menu->transform(), "Пауза", 34), {0, 80});
  // The pause itself sits beside its menu, which it shows and hides.
  GamePause* pause = engine::GameObject::Create("PauseControl", canvas)->AddComponent<GamePause>();
  pause->resumeButton = PlaceAt(ui::CreateButton("Resume", menu->transform(), "Продолжить", {280, 56}), {0, 0});
  pause->exitInMenu = PlaceAt(ui::CreateButton("ExitInMenu", menu->transform(), "В меню", {280, 56}), {0, -80});
  pause->sceneMenu = menuScene;
  // These two take turns: the menu starts hidden and the button shown, so switching both at once
  // leaves just one of them visible.
  pause->switchingActive = {menu->gameObject(), button->gameObject()};
  // The click is bound by method name, so renaming the method in GamePause means changing this
  // string too.
  button->onClick.AddPersistent(pause, "SwitchPause");
  // The key listener sits on the canvas because the button and the menu are each inactive part of
  // the time, and an inactive object gets no updates.
  PauseKey* key = canvas->gameObject()->AddComponent<PauseKey>();
  key->pause = button;
  key->resume = pause->resumeButton;
  menu->gameObject()->SetActive(false);
}

// Null when the player is gone or has no canvas; callers must check before building on it.
engine::Transform* CanvasOf(const ShooterPlayer& shooter) {
  const Player* p = shooter.player.Get();
  engine::GameObject* canvas = p ? p->canvas.Get() : nullptr;
  return canvas ? canvas->transform() : nullptr;
}

void AddChooserTile(engine::Transform* panel, const WeaponSpec& desc, const CartridgeSpec* cartridge, int slot) {
  // Tiles fill rows from the left, four to a row, with gaps of 10 between tiles of 220 by 80. Slot
  // 5 is column 1 of row 1, so it lands at x = -115, y = 60. Four rows, or 16 weapons, fit above
  // the closing button at y = -235; a fifth row at -210 would overlap it.
  const float x = -345.0f + 230.0f * static_cast<float>(slot % kChooserColumns);
  const float y = 150.0f - 90.0f * static_cast<float>(slot / kChooserColumns);
  engine::Image* tile = PlaceAt(ui::CreateImage("Weapon " + desc.id, panel, {220, 80}, kChooserTile), {x, y});
  WeaponElementList* w = tile->gameObject()->AddComponent<WeaponElementList>();
  w->id = desc.id;
  // A weapon without a store name shows its label instead.
  w->nameFull = LocalizationManager::GetInstance().SceneText(desc.storeName.empty() ? desc.label : desc.storeName);
  // Damage of a whole shot, not of one bullet: 8 bullets of 10 each show as 80. A weapon whose
  // cartridge is not in the table shows 0.
  w->damage = cartridge ? cartridge->damage * static_cast<float>(cartridge->bullets) : 0;
  w->magazineSize = static_cast<float>(desc.magazine);
  w->speedShot = static_cast<float>(desc.shotsInMinute);
  const std::string art = "art/weapons/" + desc.art + "/idle.png";
  w->icon = SpriteOf(art.c_str()).get();
  engine::Image* icon =
      PlaceAt(ui::CreateImage("Icon", tile->transform(), {100, 56}, Color::White(), w->icon.Get()), {-50, 4});
  icon->preserveAspect = true;
  PlaceAt(ui::CreateText("Name", tile->transform(), w->nameFull, 18, Color::White(), engine::TextAnchor::MiddleLeft,
                         {110, 60}),
          {55, 0});
}
}  // namespace

void AddLevelDisplays(const ShooterPlayer& shooter, const std::string& menuScene) {
  engine::Transform* canvas = CanvasOf(shooter);
  Player* p = shooter.player.Get();
  if (!canvas || !p) return;
  AddPauseMenu(canvas, menuScene);
  if (engine::Text* score = p->textScores.Get()) {
    // The flash and its feed live on the score text's own object, so they go away together with
    // it.
    TextScores* flash = score->gameObject()->AddComponent<TextScores>();
    flash->colorAdd = {1, 0.85f, 0.2f, 1};
    ScoreTextFeed* feed = score->gameObject()->AddComponent<ScoreTextFeed>();
    feed->player = p;
    feed->text = flash;
  }
  if (DisplayFPS::Wanted()) {
    engine::Text* fps =
        ui::CreateText("Fps", canvas, "", 20, {0.7f, 1, 0.7f, 1}, engine::TextAnchor::MiddleLeft, {200, 30});
    // Anchored to the top left corner, so the offset means 20 to the right and 100 down at any
    // screen size.
    fps->rectTransform()->SetAnchorPoint({0, 1});
    fps->rectTransform()->anchoredPosition = {20, -100};
    fps->gameObject()->AddComponent<DisplayFPS>();
  }
}

void AddLevelPause(const ShooterPlayer& shooter, const std::string& menuScene) {
  if (engine::Transform* canvas = CanvasOf(shooter)) AddPauseMenu(canvas, menuScene);
}

void AddWeaponChooser(const ShooterPlayer& shooter, const WeaponTable& table, const std::string& mainWeapon,
                      const std::string& backupWeapon) {
  engine::Transform* canvas = CanvasOf(shooter);
  if (!canvas) return;
  LocalizeStoreLabels();
  engine::Button* open = PlaceAt(ui::CreateButton("Weapons", canvas, "Оружие", {160, 50}), {-300, 318});
  engine::Image* panel = PlaceAt(ui::CreateImage("WeaponChooser", canvas, {960, 560}, kChooserPanel), {0, 0});
  engine::Transform* p = panel->transform();
  PlaceAt(ui::CreateText("Title", p, "Оружие", 32), {0, 240});
  SelectWeapons* chooser = panel->gameObject()->AddComponent<SelectWeapons>();
  // These ids are the selection the chooser starts from, so they should match the weapons the
  // player was built with, as BuildHouseStage ensures by passing the same settings to both.
  chooser->mainWeapon = mainWeapon;
  chooser->backupWeapon = backupWeapon;
  // The opening button is a child of the canvas, not of the panel, so it can still be pressed
  // while the panel is hidden.
  chooser->showScreen = open;
  int slot = 0;
  // Tiles follow the order of the table.
  for (const WeaponSpec& desc : table.weapons) AddChooserTile(p, desc, table.FindCartridge(desc.cartridge), slot++);
  chooser->closeAndSave = PlaceAt(ui::CreateButton("CloseAndSave", p, "Готово", {220, 52}), {0, -235});

  // The selection window is a child of the chooser panel, so it disappears whenever the panel is
  // hidden.
  engine::Image* pop = PlaceAt(ui::CreateImage("SelectScreen", p, {640, 380}, {0.08f, 0.08f, 0.1f, 0.98f}), {0, 0});
  engine::Transform* s = pop->transform();
  chooser->screenSelect = pop->gameObject();
  // The icons and texts of this window are created blank; the chooser gets references to them
  // because their content depends on the weapon picked.
  chooser->iconSelectedWeapon = PlaceAt(ui::CreateImage("Icon", s, {200, 110}), {-170, 90});
  chooser->iconSelectedWeapon->preserveAspect = true;
  chooser->textNameWpn =
      PlaceAt(ui::CreateText("Name", s, "", 28, Color::White(), engine::TextAnchor::MiddleLeft, {300, 40}), {110, 140});
  chooser->textPropertiesWpn = PlaceAt(
      ui::CreateText("Properties", s, "", 20, Color::White(), engine::TextAnchor::UpperLeft, {300, 120}), {110, 50});
  PlaceAt(ui::CreateText("MainLabel", s, "Основное", 20, {0.75f, 0.75f, 0.75f, 1}), {-170, -20});
  chooser->iconMainWeapon = PlaceAt(ui::CreateImage("MainIcon", s, {120, 60}), {-170, -60});
  PlaceAt(ui::CreateText("BackupLabel", s, "Запасное", 20, {0.75f, 0.75f, 0.75f, 1}), {170, -20});
  chooser->iconBackupWeapon = PlaceAt(ui::CreateImage("BackupIcon", s, {120, 60}), {170, -60});
  for (engine::Image* i : {chooser->iconMainWeapon.Get(), chooser->iconBackupWeapon.Get()}) i->preserveAspect = true;
  // Three buttons of 190 placed 205 apart leave gaps of 15 and end at 300, inside the window's
  // half width of 320.
  chooser->buttonMainWpn = PlaceAt(ui::CreateButton("SelectMain", s, "Основное", {190, 52}), {-205, -150});
  chooser->buttonBackupWpn = PlaceAt(ui::CreateButton("SelectBackup", s, "Запасное", {190, 52}), {0, -150});
  chooser->buttonCloseSelect = PlaceAt(ui::CreateButton("CloseSelect", s, "Отмена", {190, 52}), {205, -150});
}

}  // namespace game::content
