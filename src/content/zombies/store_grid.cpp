/*
 * Turns the weapon table into a store panel. One pass over the table groups the weapons into
 * category pages and adds a tile for each, then the tabs, the select pop-up and the rewarded
 * offers are built on the same panel. StoreWeapons is the hub: the builders put the balance text,
 * the page container, the buttons and the pop-up's widgets into its fields, and the reward manager
 * gets a pointer back to it. The balance text has to exist before the offers are built, and the
 * tabs wait until the number of categories is known. The property captions are static, so one set
 * serves every tile.
 */
#include "content/zombies/store_grid.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/shell/offer_popup.h"
#include "content/ui_place.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/weapon_table.h"
#include "shell/localization.h"
#include "shell/rewards.h"
#include "shell/shell_bot.h"
#include "store/store_tabs.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"

namespace game::content {

namespace {
using engine::Color;
namespace ui = engine::ui;

constexpr Color kStoreLabel{0.75f, 0.75f, 0.75f, 1};
// Raising this number alone does not add a column, because AddStoreTile knows only two x
// positions: with 3, slots 1 and 2 would land on the same spot.
constexpr int kStoreGridColumns = 2;

// The tab captions of the known categories; any other category shows its own name.
std::string CategoryCaption(const std::string& category) {
  struct Caption {
    const char* id;
    const char* text;
  };
  static const Caption kCaptions[] = {
      {"pistols", "Пистолеты"}, {"automatic", "Автоматы"}, {"shotguns", "Дробовики"}, {"special", "Особое"}};
  for (const Caption& c : kCaptions)
    if (category == c.id) return c.text;
  // An id without a caption is returned unchanged, so a new category in the weapon table still
  // gets a readable tab.
  return category;
}

// One tile of the grid at `slot` of its page.
void AddStoreTile(engine::Transform* page, const WeaponSpec& desc, const CartridgeSpec* cartridge, int slot) {
  // Slots fill left to right, then down. Slot 3 is column 1 of row 1, so it goes to x = 175, y =
  // 90 - 100 = -10. Three rows, at 90, -10 and -110, fit in a page 330 tall, which makes six
  // tiles; a seventh would be centred at -210, below the page's edge.
  const float x = slot % kStoreGridColumns == 0 ? -175.0f : 175.0f;
  const float y = 90.0f - 100.0f * static_cast<float>(slot / kStoreGridColumns);
  engine::Image* background = ui::CreateImage("Weapon " + desc.id, page, {330, 90}, {0.3f, 0.3f, 0.3f, 1});
  PlaceAt(background, {x, y});
  WeaponOfStore* w = background->gameObject()->AddComponent<WeaponOfStore>();
  w->id = desc.id;
  w->nameFull = LocalizationManager::GetInstance().SceneText(desc.storeName);
  w->cost = desc.price;
  w->background = background;
  // Damage of a whole shot, not of one bullet: a cartridge with 8 bullets of 12 damage counts as
  // 96. A weapon whose cartridge is not found counts as 0.
  w->damage = cartridge ? cartridge->damage * static_cast<float>(cartridge->bullets) : 0;
  w->magazineSize = static_cast<float>(desc.magazine);
  w->speedShot = static_cast<float>(desc.shotsInMinute);
  const std::string art = "art/weapons/" + desc.art + "/idle.png";
  // Set before the icon image is created, because that image takes its sprite from this field.
  w->icon = SpriteOf(art.c_str()).get();
  engine::Image* icon = ui::CreateImage("Icon", background->transform(), {110, 64}, Color::White(), w->icon.Get());
  icon->preserveAspect = true;
  PlaceAt(icon, {-100, 0});
  w->iconImage = icon;
  PlaceAt(ui::CreateText("Name", background->transform(), desc.storeName, 20, Color::White(),
                         engine::TextAnchor::MiddleLeft, {190, 40}),
          {60, 16});
  engine::Text* price = ui::CreateText("Price " + desc.id, background->transform(), "", 20, {1, 0.85f, 0.3f, 1},
                                       engine::TextAnchor::MiddleLeft, {190, 36});
  PlaceAt(price, {60, -20});
  w->price = price;
}

// The pop-up of a tapped weapon: its picture, name and properties, the current main and backup
// weapons, and the buttons that take it as either.
void BuildStoreSelectPopup(engine::Transform* panel, StoreWeapons& store) {
  engine::Image* pop = PlaceAt(ui::CreateImage("SelectScreen", panel, {480, 400}, {0.2f, 0.2f, 0.24f, 0.98f}), {0, 0});
  engine::Transform* p = pop->transform();
  // The field holds the pop-up's root object, so switching that one object hides or shows
  // everything built below.
  store.screenSelect = pop->gameObject();
  store.iconNewWpn = PlaceAt(ui::CreateImage("Icon", p, {140, 80}), {-140, 120});
  store.textNameWpn = PlaceAt(ui::CreateText("Name", p, "", 28), {80, 140});
  store.textPropertiesWpn = PlaceAt(
      ui::CreateText("Properties", p, "", 20, kStoreLabel, engine::TextAnchor::UpperLeft, {260, 110}), {80, 50});
  PlaceAt(ui::CreateText("MainLabel", p, "Основное", 18, kStoreLabel), {-120, -40});
  PlaceAt(ui::CreateText("BackupLabel", p, "Запасное", 18, kStoreLabel), {120, -40});
  store.iconMainWeapon = PlaceAt(ui::CreateImage("MainIcon", p, {96, 56}), {-120, -90});
  store.iconBackupWeapon = PlaceAt(ui::CreateImage("BackupIcon", p, {96, 56}), {120, -90});
  // The picture boxes have fixed sizes, 140 by 80 and 96 by 56, so the aspect is kept to stop
  // weapons of other proportions from being stretched.
  for (engine::Image* icon : {store.iconNewWpn.Get(), store.iconMainWeapon.Get(), store.iconBackupWeapon.Get()})
    icon->preserveAspect = true;
  store.buttonMainWpn = PlaceAt(ui::CreateButton("SelectMain", p, "Основное", {200, 50}), {-120, -160});
  store.buttonBackupWpn = PlaceAt(ui::CreateButton("SelectBackup", p, "Запасное", {200, 50}), {120, -160});
  store.buttonCloseSelect = PlaceAt(ui::CreateButton("CloseSelect", p, "×", {50, 50}), {210, 170});
}
// The rewarded offers of the store: coins, and the two dearest weapons of the table for free.
void BuildStoreOffers(engine::Transform* canvas, StoreWeapons& store, const WeaponTable& table) {
  EnsureHostBridge();
  engine::Transform* p = store.transform();
  auto* rm = store.gameObject()->AddComponent<RewardManager>();
  rm->storeWeapons = &store;
  // Copied from the store, so BuildWeaponStore has to create the balance text before it calls this
  // function.
  rm->moneyDisplay = store.moneyDisplay;
  // Sorting pointers leaves the table's own order alone. They point into the caller's table and
  // are used only while this function runs; what the reward manager gets is the weapon's id.
  std::vector<const WeaponSpec*> dearest;
  for (const WeaponSpec& w : table.weapons) dearest.push_back(&w);
  // Highest price first. Weapons of equal price may come out in either order, so a tie for the top
  // places does not promise which one is offered.
  std::sort(dearest.begin(), dearest.end(),
            [](const WeaponSpec* a, const WeaponSpec* b) { return a->price > b->price; });
  OfferKeyButton("OfferCoins", p, "offers.coin", {-255, 200}, {160, 40})->onClick.AddPersistent(rm, "GetCoin", 100);
  // Each weapon offer is labelled with the weapon it gives.
  auto weaponOffer = [&](const char* name, const WeaponSpec& w, float x, const char* method) {
    const LocalizationManager& lm = LocalizationManager::GetInstance();
    engine::Button* b = PlaceAt(
        ui::CreateButton(name, p, lm.GetValue("offers.free") + lm.SceneText(w.storeName), {210, 44}, 20), {x, -235});
    b->onClick.AddPersistent(rm, method);
  };
  // An empty table gives no weapon offer and a table with one weapon gives only this one. The
  // field takes the id of whichever weapon is dearest, whatever the field's name suggests.
  if (dearest.size() > 0) {
    rm->sCAR_SSR = dearest[0]->id;
    weaponOffer("OfferWeapon1", *dearest[0], -235, "GetSCAR_SSR");
  }
  if (dearest.size() > 1) {
    rm->aRES_16 = dearest[1]->id;
    weaponOffer("OfferWeapon2", *dearest[1], 235, "GetARES_16");
  }
  BuildOfferPopup(rm, canvas);
  // Started straight in a screen with the store under --autoplay (not walked to by the mode's bot),
  // a bot opens the store and takes the coin offer.
  const engine::LaunchOptions& launch = engine::GetLaunchOptions();
  // The scene check holds the bot back when the game was launched into another scene and reached
  // this one later. The presses are listed in order, and "OfferCoins" is the name given to the
  // button above, so renaming that button means changing this list.
  if (launch.autoplay && launch.scene == engine::SceneManager::GetActiveSceneName())
    engine::GameObject::Create("StoreBot")->AddComponent<ShellBot>()->presses = {"StoreButton", "OfferCoins", "Yes"};
}
}  // namespace

void LocalizeStoreLabels() {
  const LocalizationManager& lm = LocalizationManager::GetInstance();
  // Translation starts from a fresh default set and not from the current labels, so calling this
  // again after a language change does not try to translate text that is already translated.
  const StorePropertyLabels russian;
  WeaponOfStore::labels = {lm.SceneText(russian.damage), lm.SceneText(russian.magazine), lm.SceneText(russian.rate),
                           lm.SceneText(russian.reload)};
}

StoreWeapons* BuildWeaponStore(engine::Transform* canvas) {
  engine::Image* panel =
      ui::CreateImage("Store", canvas, {780, 560}, Color::White(), SpriteOf("art/menus/store_panel.png").get());
  engine::Transform* p = panel->transform();
  StoreWeapons* store = panel->gameObject()->AddComponent<StoreWeapons>();
  store->idStore = "corridorsStore.";
  store->mainDefault = kDefaultWeaponId;  // the free weapon every run starts with
  LocalizeStoreLabels();
  PlaceAt(ui::CreateText("Title", p, "Магазин", 30), {0, 240});
  // Needed by BuildStoreOffers, which copies this reference to the reward manager.
  store->moneyDisplay = PlaceAt(ui::CreateText("Money", p, "", 24), {0, 200});

  // The pages first, grouped by category in the table's order; the tabs over them after.
  engine::RectTransform* container = ui::CreateRect("Weapons", p, {720, 330}, {0, -20});
  store->container = container->gameObject();
  const WeaponTable table = LoadWeaponTable();
  // Three parallel lists share the index k: the category, its page, and the next free slot on that
  // page.
  std::vector<std::string> categories;
  std::vector<engine::Transform*> pages;
  std::vector<int> filled;
  for (const WeaponSpec& desc : table.weapons) {
    // Looks for the weapon's category; k ends at the list's size when it is new. Weapons in the
    // order pistols, shotguns, pistols go to pages 0, 1, 0 and take slots 0, 0, 1, so a category
    // need not be contiguous in the table.
    size_t k = 0;
    while (k < categories.size() && categories[k] != desc.category) ++k;
    if (k == categories.size()) {
      categories.push_back(desc.category);
      pages.push_back(ui::CreateRect("Page " + desc.category, container->transform(), {720, 330})->transform());
      filled.push_back(0);
    }
    AddStoreTile(pages[k], desc, table.FindCartridge(desc.cartridge), filled[k]++);
  }
  StoreTabs* tabs = engine::GameObject::Create("Tabs", p)->AddComponent<StoreTabs>();
  const float tabWidth = 170;
  // Centres the row of tabs. Four categories give -0.5 * 170 * 3 = -255, so the tabs stand at
  // -255, -85, 85 and 255, each 160 wide with a gap of 10. With no categories the loop below does
  // not run and this value goes unused.
  const float left = -0.5f * tabWidth * static_cast<float>(categories.size() - 1);
  for (size_t k = 0; k < categories.size(); ++k) {
    engine::Button* tab =
        ui::CreateButton("Tab " + categories[k], p, CategoryCaption(categories[k]), {tabWidth - 10, 46});
    PlaceAt(tab, {left + tabWidth * static_cast<float>(k), 150});
    // Each tab is stored with the page of the same index, which is how StoreTabs knows what a tab
    // opens.
    tabs->tabs.push_back({tab, pages[k]->gameObject()});
  }

  store->buttonClose = PlaceAt(ui::CreateButton("Close", p, "Закрыть"), {0, -235});
  BuildStoreSelectPopup(p, *store);
  BuildStoreOffers(canvas, *store, table);
  return store;
}

}  // namespace game::content
