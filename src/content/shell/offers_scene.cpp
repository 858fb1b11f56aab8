// The scene "ShellOffers": every rewarded offer on one screen — the offer pop-up (coins, strong
// weapons, double money or score, an extra health point), the unlock-key gift, a lock overlay with
// the age picture, the tap gauge and the host buttons of the channel. Under --autoplay a bot takes
// the coin and katana offers, watches the videos, opens the store and goes back to the demos.
#include "content/demos.h"
#include "content/shell/offer_popup.h"
#include "content/shell/shell_scenes.h"
#include "content/ui_place.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/launch_options.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/button_mgr.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "shell/localization_text.h"
#include "shell/reward_node.h"
#include "shell/rewards.h"
#include "shell/shell_art.h"
#include "shell/shell_bot.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"

namespace game::content {
namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kPaper{0.98f, 0.95f, 0.88f, 1};

// An empty path leaves the image without a sprite, as for the age picture, whose ButtonMgr is
// added by the caller. The path is dereferenced, so it must not be null.
engine::Image* Picture(const char* name, engine::Transform* parent, const char* path, Vector2 size, Vector2 at) {
  engine::Image* img = PlaceAt(ui::CreateImage(name, parent, size), at);
  if (*path) img->sprite = ShellSprite(path);
  img->preserveAspect = true;
  return img;
}

// A small weapon store holding the three strong weapons the offers give away; its button opens it.
StoreWeapons* BuildStore(engine::Transform* root) {
  // Made before the panel and at nearly the same spot, so the open store, 300 by 260, lies over
  // its own button.
  engine::Button* open = OfferKeyButton("OpenStore", root, "offers.store", {470, -160}, {200, 50});
  engine::Image* panel = PlaceAt(ui::CreateImage("Store", root, {300, 260}, {0.1f, 0.09f, 0.14f, 0.97f}), {470, -150});
  auto* store = panel->gameObject()->AddComponent<StoreWeapons>();
  store->idStore = "offersStore.";
  store->buttonShow = open;
  engine::RectTransform* list = ui::CreateRect("Weapons", panel->transform(), {280, 180}, {0, 20});
  store->container = list->gameObject();
  struct Item {
    const char* id;
    const char* key;
    int cost;
  };
  // The ids have to equal the strings BuildOffers puts into the RewardManager's weapon fields; the
  // keys only choose the displayed names.
  const Item items[] = {
      {"katana", "offers.katana", 900}, {"ARES_16", "offers.ares", 1200}, {"SCAR_SSR", "offers.scar", 1500}};
  // Rows are centred at 60, 0 and -60. Being 50 high, they reach from 85 to -85 and fit the list's
  // 180; a fourth row would fall outside it.
  float y = 60;
  for (const Item& it : items) {
    engine::Image* row = PlaceAt(ui::CreateImage(it.id, list->gameObject()->transform(), {270, 50}), {0, y});
    auto* w = row->gameObject()->AddComponent<WeaponOfStore>();
    w->id = it.id;
    w->cost = it.cost;
    w->background = row;
    // The name is left-aligned from -120 and the price right-aligned to 125, so both stay inside a
    // row that spans -135 to 135.
    engine::Text* name = PlaceAt(
        ui::CreateText("Name", row->transform(), "", 22, Color::Black(), engine::TextAnchor::MiddleLeft, {160, 40}),
        {-40, 0});
    LocalizationText::Attach(name->gameObject(), it.key);
    w->price = PlaceAt(
        ui::CreateText("Price", row->transform(), "", 20, Color::Black(), engine::TextAnchor::MiddleRight, {100, 40}),
        {75, 0});
    y -= 60;
  }
  engine::Button* close = OfferKeyButton("CloseStore", panel->transform(), "offers.close", {0, -100}, {160, 44});
  store->buttonClose = close;
  return store;
}

// The RewardManager is created before the widgets that bind to it, and the pop-up comes last so
// that it is drawn over everything else on the canvas.
void BuildOffers(engine::Scene&) {
  // Makes the bridge directly instead of through EnsureHostBridge, so a call to that later in this
  // scene finds this one and adds nothing.
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
  engine::Canvas* canvas = ui::CreateCanvas("Canvas", {1280, 720}, 0.5f, 10);
  engine::Transform* root = canvas->transform();
  engine::Image* bg = ui::CreateImage("Background", root, {0, 0});
  bg->GetComponent<engine::RectTransform>()->Stretch();
  bg->sprite = ShellSprite("art/shell/overlay_bg.png");
  engine::Text* title =
      PlaceAt(ui::CreateText("Title", root, "", 40, kPaper, engine::TextAnchor::MiddleCenter, {800, 60}), {0, 320});
  LocalizationText::Attach(title->gameObject(), "offers.title");

  auto* rm = canvas->gameObject()->AddComponent<RewardManager>();
  // These ids link the weapon offers to the rows of BuildStore and must be spelled the same there.
  rm->katana = "katana";
  rm->aRES_16 = "ARES_16";
  rm->sCAR_SSR = "SCAR_SSR";
  Picture("Coin", root, "art/shell/coin.png", {48, 48}, {-560, 250});
  // The caption is translated once, while the scene is built, and joined to a starting amount of
  // 0.
  rm->moneyDisplay = PlaceAt(ui::CreateText("Money", root, LocalizationManager::GetInstance().Translate("金币:") + "0",
                                            28, kPaper, engine::TextAnchor::MiddleLeft, {200, 48}),
                             {-430, 250});
  rm->storeWeapons = BuildStore(root);

  struct Offer {
    const char* name;
    const char* key;
    const char* method;
  };
  // The third column holds RewardManager method names that are looked up as strings, so renaming a
  // method means changing its entry. Both gun offers share one caption key and differ only in
  // object name and method.
  const Offer offers[] = {
      {"GetCoin", "offers.coin", "GetCoin"},          {"GetKatana", "offers.katana", "GetKatana"},
      {"GetARES_16", "offers.weapon", "GetARES_16"},  {"GetSCAR_SSR", "offers.weapon", "GetSCAR_SSR"},
      {"DoubleMoney", "offers.money", "DoubleMoney"}, {"DoubleScore", "offers.score", "DoubleScore"},
      {"AddHealth", "offers.health", "AddHealth"}};
  // Seven buttons go down in steps of 62, from 180 to -192. At 50 high they keep gaps of 12 and
  // end at -217, clear of the host row, whose top is at -285.
  float y = 180;
  for (const Offer& o : offers) {
    engine::Button* b = OfferKeyButton(o.name, root, o.key, {-470, y});
    // The coin offer alone passes an argument, the amount 100. The std::string makes this compare
    // the text; two const char pointers would compare addresses.
    if (std::string(o.method) == "GetCoin")
      b->onClick.AddPersistent(rm, o.method, 100);
    else
      b->onClick.AddPersistent(rm, o.method);
    y -= 62;
  }

  // The unlock-key gift: the closed hand is the padlock, the open one the key.
  engine::Transform* gift = PlaceAt(ui::CreateRect("Gift", root, {300, 250}), {-90, 110})->gameObject()->transform();
  auto* sr = gift->gameObject()->AddComponent<ShowReward>();
  sr->ShowRewardPanel = gift->gameObject();
  sr->HandClose = Picture("HandClose", gift, "art/shell/padlock.png", {110, 110}, {0, 40})->gameObject();
  // Lies on the same spot as the closed hand and starts hidden, so one picture shows at first;
  // ShowReward holds both objects to swap them.
  engine::GameObject* open = Picture("HandOpen", gift, "art/shell/key.png", {160, 80}, {0, 40})->gameObject();
  open->SetActive(false);
  sr->HandOpen = open;
  OfferKeyButton("OpenReward", gift, "offers.gift", {0, -70})->onClick.AddPersistent(sr, "OpenReward");

  // A lock overlay over a mode: a video takes it away (until the next scene).
  engine::Image* lock =
      PlaceAt(ui::CreateImage("ModeLock", root, {300, 250}, {0.05f, 0.04f, 0.07f, 0.85f}), {250, 110});
  // Sits on the overlay image itself, so the component and the padlock, age picture and button
  // belong to one object tree.
  auto* unlock = lock->gameObject()->AddComponent<ModeUnLock>();
  engine::Transform* lt = lock->transform();
  Picture("Padlock", lt, "art/shell/padlock.png", {90, 90}, {-50, 45});
  engine::Image* age = Picture("Age", lt, "", {72, 90}, {70, 45});
  // The kind tells the ButtonMgr that this is the age picture; no sprite is set here.
  age->gameObject()->AddComponent<ButtonMgr>()->name = BTN::AGE;
  OfferKeyButton("UnLock", lt, "offers.unlock", {0, -70})->onClick.AddPersistent(unlock, "UnLockMode");

  // The tap gauge, opened by its own button.
  engine::Image* tapPanel =
      PlaceAt(ui::CreateImage("TapPanel", root, {420, 160}, {0.1f, 0.09f, 0.14f, 0.95f}), {60, -160});
  auto* gauge = tapPanel->gameObject()->AddComponent<ClickRewardPanel>();
  engine::Image* track =
      PlaceAt(ui::CreateImage("Track", tapPanel->transform(), {440, 26}, {0.25f, 0.22f, 0.3f, 1}), {0, 40});
  engine::Image* fill =
      PlaceAt(ui::CreateImage("Fill", track->transform(), {360, 26}, {0.95f, 0.75f, 0.25f, 1}), {0, 0});
  fill->type = engine::Image::Type::Filled;
  // The gauge starts empty. ClickRewardPanel gets this image as sliderValue, and the fill amount
  // has an effect because the type is Filled.
  fill->SetFillAmount(0);
  gauge->sliderValue = fill;
  gauge->clickBtn = OfferKeyButton("Tap", tapPanel->transform(), "offers.tap", {0, -30});
  // Parented to the root, not to the panel: children of an inactive panel are hidden with it, and
  // then nothing could open it.
  OfferKeyButton("OpenTap", root, "offers.opentap", {-90, -160})->onClick.AddPersistent(gauge, "OpenPanel");
  // Hidden only after the gauge has its image and button, so it is complete when OpenPanel is
  // called.
  tapPanel->gameObject()->SetActive(false);

  // The host buttons; each shows only where its channel has it.
  struct Host {
    const char* name;
    const char* key;
    BTN kind;
  };
  const Host hosts[] = {{"Reward", "offers.reward", BTN::REWARD},   {"MoreGame", "offers.moregame", BTN::MOREGAME},
                        {"Privacy", "offers.privacy", BTN::YINSI},  {"Service", "offers.service", BTN::KEFU},
                        {"Language", "offers.language", BTN::LANG}, {"Exit", "offers.exit", BTN::EXIT}};
  // Six buttons 200 wide, 210 apart, run from -525 to 525. Their outer edges at -625 and 625 stay
  // within the 1280 units of the canvas, so a seventh would need a smaller step.
  float x = -525;
  for (const Host& h : hosts) {
    engine::Button* b = OfferKeyButton(h.name, root, h.key, {x, -310}, {200, 50});
    auto* mgr = b->gameObject()->AddComponent<ButtonMgr>();
    mgr->name = h.kind;
    // Click handlers are bound here for the reward and language buttons; the other kinds get just
    // a ButtonMgr with their kind set.
    if (h.kind == BTN::REWARD) b->onClick.AddPersistent(mgr, "clickReward");
    if (h.kind == BTN::LANG) b->onClick.AddPersistent(mgr, "changeLang");
    x += 210;
  }

  // A lambda is enough here, as loading a scene needs no component to act on.
  OfferKeyButton("Back", root, "offers.back", {540, 320}, {160, 50})->onClick.AddListener([] {
    engine::SceneManager::LoadScene(kDemosScene);
  });

  BuildOfferPopup(rm, root);
  // The presses are object names in the order wanted: each of the two offers is followed by "Yes"
  // from the pop-up. Renaming one of these buttons, here or in BuildOfferPopup, breaks the run.
  if (engine::GetLaunchOptions().autoplay)
    engine::GameObject::Create("ShellBot")->AddComponent<ShellBot>()->presses = {"GetCoin", "Yes",       "GetKatana",
                                                                                 "Yes",     "OpenStore", "Back"};
}

}  // namespace

void RegisterOffersScene() { engine::SceneManager::Register(kShellOffersScene, BuildOffers); }

}  // namespace game::content
