// The start scene "Main": the sword mode's managers and every screen (start menu, game view with
// the control pad, pause, result and transfer pop-ups, the fade), the host bridge and, under
// --autoplay, the bot. The course itself is the scene "Stage", which the manager loads next to it.
#include <string>

#include "content/art_sprite.h"
#include "content/demos.h"
#include "content/shell/shell_scenes.h"
#include "content/sword/sword_scenes.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/launch_options.h"
#include "platform/render/sorting.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/constant.h"
#include "shell/localization_text.h"
#include "shell/reward_node.h"
#include "sword/cheat_mgr.h"
#include "sword/control_ui.h"
#include "sword/main_mgr.h"
#include "sword/main_ui.h"
#include "sword/pad_button.h"
#include "sword/sound_mgr.h"
#include "sword/sword_bot.h"
#include "sword/transition_item.h"

namespace game::content::sword {
namespace {

using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

constexpr Color kInk{0.16f, 0.12f, 0.1f, 1};
constexpr Color kPaper{1, 0.96f, 0.86f, 1};

// Pins a widget to one point of its parent. Equal minimum and maximum anchors keep the widget's
// own size when the parent changes, and `at` is the offset from the anchor to the pivot. For
// example, anchor {1, 1}, pivot {1, 1} and {-16, -16} put the top-right corner 16 units inside the
// parent's. A widget without a RectTransform is left as it is. The widget is returned so that
// calls can be nested.
template <class W>
W* Place(W* widget, Vector2 anchor, Vector2 at, Vector2 pivot = {0.5f, 0.5f}) {
  if (auto* r = widget->gameObject()->template GetComponent<engine::RectTransform>()) {
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = at;
  }
  return widget;
}

// The text comes from the table key, which is why callers create the widget with an empty string.
// Returning the same widget lets the result go straight into Place.
engine::Text* Localized(engine::Text* t, const std::string& key) {
  LocalizationText::Attach(t->gameObject(), key);
  return t;
}

// A full-size parent for one screen, so that the screen can be switched as a unit. The zero size
// does not matter, because Stretch ties the rect to its parent's edges.
engine::GameObject* Group(const std::string& name, engine::Transform* parent) {
  engine::RectTransform* r = ui::CreateRect(name, parent, {0, 0});
  r->Stretch();
  return r->gameObject();
}

// `label` is the text table key of the button's label.
engine::Button* SkinnedButton(const std::string& name, engine::Transform* parent, const std::string& label,
                              Vector2 size, int fontSize) {
  // The caption starts empty and is supplied through the key. The caller still has to add a click
  // listener and a position.
  engine::Button* b = ui::CreateButton(name, parent, "", size, fontSize);
  LocalizationText::Attach(b->gameObject(), label);
  if (auto* face = b->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf("art/ui/button.png", {0.5f, 0.5f}, 20).get();
    // Slicing keeps the corners of the picture unstretched, so one image serves sizes from 64 by
    // 56 up to 320 by 76.
    face->type = engine::Image::Type::Sliced;
    face->color = Color::White();
  }
  return b;
}

// A button that goes through MainUI.Button_Clicked with its own name.
engine::Button* NamedButton(MainUI* mainUI, const std::string& name, engine::Transform* parent,
                            const std::string& label, Vector2 size = {260, 64}, int fontSize = 28) {
  engine::Button* b = SkinnedButton(name, parent, label, size, fontSize);
  // The object name doubles as the command sent to MainUI, so renaming a button here also changes
  // what Button_Clicked receives. The repeated names are deliberate in effect: "Home" and
  // "NewGame" on the result pop-up send the same command as their namesakes on the other screens.
  b->onClick.AddPersistent(mainUI, "Button_Clicked", name);
  return b;
}

// The panel is returned unplaced; LengthBadge and Tutorial are positioned by their builder
// afterwards.
engine::Image* Panel(const std::string& name, engine::Transform* parent, Vector2 size) {
  engine::Image* p =
      ui::CreateImage(name, parent, size, Color::White(), SpriteOf("art/ui/panel.png", {0.5f, 0.5f}, 24).get());
  p->type = engine::Image::Type::Sliced;
  return p;
}

// A pop-up: a dimmed screen that catches every touch, with a panel, an icon and a title.
engine::Transform* Popup(const std::string& name, engine::Transform* parent, const char* icon, const std::string& title,
                         engine::GameObject** out) {
  // Two different objects go back to the caller: `out` receives the whole screen including the
  // dimming, which is what has to be shown or hidden, while the returned transform is the panel,
  // to which the caller adds its texts and buttons. The dimming is created before the panel so
  // that it lies behind it.
  engine::GameObject* root = Group(name, parent);
  ui::CreateImage("Dim", root->transform(), {0, 0}, {0, 0, 0, 0.55f})->GetComponent<engine::RectTransform>()->Stretch();
  engine::Image* panel = Panel("Panel", root->transform(), {560, 420});
  engine::Transform* p = panel->transform();
  // The icon straddles the panel's top edge: 128 high and centred 10 above it, it reaches 54 below
  // the edge. The title, 50 high and centred at -90, starts at -65 and so stays clear of it.
  Place(ui::CreateImage("Icon", p, {128, 128}, Color::White(), SpriteOf(icon).get()), {0.5f, 1}, {0, 10});
  Place(Localized(ui::CreateText("Title", p, "", 34, kPaper, engine::TextAnchor::MiddleCenter, {500, 50}), title),
        {0.5f, 1}, {0, -90});
  *out = root;
  return p;
}

void BuildMenuView(MainUI* mainUI, engine::Transform* root, engine::GameObject** out) {
  // The whole menu hangs under this one object, which BuildMain puts first in MainUI's list of
  // views.
  engine::GameObject* view = Group("MenuView", root);
  engine::Transform* v = view->transform();
  engine::Image* title =
      ui::CreateImage("Title", v, {620, 230}, Color::White(), SpriteOf("art/sword/ui/title.png").get());
  Place(title, {0.5f, 1}, {0, -140});
  Place(ui::CreateText("Name", title->transform(), "Threefold", 64, {1, 0.92f, 0.7f, 1},
                       engine::TextAnchor::MiddleCenter, {560, 90}),
        {0.5f, 0.5f}, {0, 28});
  Place(Localized(ui::CreateText("Subtitle", v, "", 26, kPaper, engine::TextAnchor::MiddleCenter, {620, 40}),
                  "menu.subtitle"),
        {0.5f, 1}, {0, -270});
  // The buttons stand in a column on the right, leaving the blacksmith and the hero in view.
  Place(NamedButton(mainUI, "Start", v, "menu.start", {320, 76}, 34), {0.5f, 0.5f}, {340, 10});
  // The three lower buttons are 58 high and 70 apart, which leaves gaps of 12. A new entry needs
  // another step of 70, and the last button already ends 241 below the centre of a screen whose
  // half height is 360.
  Place(NamedButton(mainUI, "NewGame", v, "menu.newgame", {300, 58}, 26), {0.5f, 0.5f}, {340, -72});
  // The two other modes have MainUI methods of their own and do not pass through Button_Clicked,
  // so the names "Zombies" and "Cards" are just object names.
  engine::Button* zombies = SkinnedButton("Zombies", v, "menu.zombies", {300, 58}, 24);
  zombies->onClick.AddPersistent(mainUI, "mode2");
  Place(zombies, {0.5f, 0.5f}, {340, -142});
  engine::Button* cards = SkinnedButton("Cards", v, "menu.cards", {300, 58}, 24);
  cards->onClick.AddPersistent(mainUI, "mode3");
  Place(cards, {0.5f, 0.5f}, {340, -212});
  engine::Button* demos = ui::CreateButton("Demos", v, "", {120, 40}, 20);
  LocalizationText::Attach(demos->gameObject(), "menu.demos");
  // This listener needs nothing from MainUI, so a lambda without captures is enough and no object
  // has to outlive it.
  demos->onClick.AddListener([] { engine::SceneManager::LoadScene(kDemosScene); });
  Place(demos, {1, 0}, {-16, 16}, {1, 0});
  // This also puts a MusicManager on the menu view's object, so it should be called once per view.
  AddMenuSwitches(v);
  Place(Localized(
            ui::CreateText("Keys", v, "", 20, {0.95f, 0.95f, 0.9f, 0.9f}, engine::TextAnchor::MiddleLeft, {700, 30}),
            "menu.keys"),
        {0, 0}, {16, 16}, {0, 0});
  *out = view;
}

// Makes one hold button of the control pad. `method` names the ControlUI method bound to onHold,
// so it has to match the name that class exposes.
PadButton* Pad(const std::string& name, engine::Transform* parent, const char* art, Vector2 anchor, Vector2 at,
               ControlUI* control, const char* method) {
  engine::Image* img = ui::CreateImage(name, parent, {132, 132}, Color::White(), SpriteOf(art).get());
  Place(img, anchor, at);
  auto* pad = img->gameObject()->AddComponent<PadButton>();
  pad->image = img;
  // The starting tint is read from the component, so the component must be added first. Setting it
  // here makes the first frame look the same as a released button.
  img->color = pad->idleColor;
  pad->onHold.AddPersistent(control, method);
  return pad;
}

void BuildGameView(MainUI* mainUI, engine::Transform* root, engine::GameObject** out) {
  engine::GameObject* view = Group("GameView", root);
  engine::Transform* v = view->transform();

  // The pad has its own group inside the game view, so MainUI can switch the controls without
  // touching the top row, the length badge or the tutorial.
  engine::GameObject* controls = Group("Controls", v);
  auto* control = controls->AddComponent<ControlUI>();
  engine::Transform* c = controls->transform();
  // Walking is under the left thumb and turning the sword under the right. The centres in each
  // pair are 150 apart and the pads 132 wide, which leaves 18 units between them; the right pair
  // mirrors the left with negative offsets from the right corner.
  control->pad_MoveLeft =
      Pad("MoveLeft", c, "art/sword/ui/pad_left.png", {0, 0}, {110, 110}, control, "MoveLeft_Pressed");
  control->pad_MoveRight =
      Pad("MoveRight", c, "art/sword/ui/pad_right.png", {0, 0}, {260, 110}, control, "MoveRight_Pressed");
  control->pad_SwordLeft =
      Pad("SwordLeft", c, "art/sword/ui/pad_ccw.png", {1, 0}, {-260, 110}, control, "SwordLeft_Pressed");
  control->pad_SwordRight =
      Pad("SwordRight", c, "art/sword/ui/pad_cw.png", {1, 0}, {-110, 110}, control, "SwordRight_Pressed");
  mainUI->controls = controls;

  // With the pivot at the left edge, x is where a button begins: 16, 196 and 376. At a width of
  // 170 that leaves 10 units between neighbours.
  Place(NamedButton(mainUI, "Home", v, "sword.home", {170, 56}, 22), {0, 1}, {16, -16}, {0, 1});
  Place(NamedButton(mainUI, "Reset", v, "sword.retry", {170, 56}, 22), {0, 1}, {196, -16}, {0, 1});
  Place(NamedButton(mainUI, "Transfer", v, "sword.skip", {170, 56}, 22), {0, 1}, {376, -16}, {0, 1});
  // Pause has its own listeners, one for the sound and one for the pop-up, because Show_Popup
  // takes an int and not a button name.
  engine::Button* pause = SkinnedButton("Pause", v, "sword.pause", {64, 56}, 26);
  pause->onClick.AddPersistent(mainUI, "Play_Sound");
  pause->onClick.AddPersistent(mainUI, "Show_Popup", static_cast<int>(MAIN_POPUP::PAUSED));
  Place(pause, {1, 1}, {-16, -16}, {1, 1});
  engine::Image* badge = Panel("LengthBadge", v, {220, 60});
  // The pause button covers 80 units from the right edge, so -96 leaves a gap of 16. The badge is
  // 60 high and the button 56; offsets of -14 and -16 bring both centres to -44.
  Place(badge, {1, 1}, {-96, -14}, {1, 1});
  Place(ui::CreateImage("Icon", badge->transform(), {40, 40}, Color::White(),
                        SpriteOf("art/sword/ui/sword_icon.png").get()),
        {0, 0.5f}, {34, 0});
  Place(Localized(ui::CreateText("Label", badge->transform(), "", 24, kPaper, engine::TextAnchor::MiddleLeft, {80, 40}),
                  "sword.length"),
        {0, 0.5f}, {60, 0}, {0, 0.5f});
  // A number needs no translation, so this text has no table key. It starts at 1, the shortest
  // sword, and MainUI holds the reference for later changes.
  engine::Text* length = ui::CreateText("Length", badge->transform(), "1", 30, {1, 0.85f, 0.35f, 1},
                                        engine::TextAnchor::MiddleRight, {60, 40});
  Place(length, {1, 0.5f}, {-20, 0}, {1, 0.5f});
  mainUI->text_Length = length;

  engine::Image* tutorial = Panel("Tutorial", v, {640, 300});
  engine::Transform* t = tutorial->transform();
  Place(Localized(ui::CreateText("Text", t, "", 24, kPaper, engine::TextAnchor::MiddleCenter, {600, 190}),
                  "sword.tutorial"),
        {0.5f, 1}, {0, -120});
  engine::Button* ok = SkinnedButton("TutorialClose", t, "sword.ok", {160, 56}, 26);
  ok->onClick.AddPersistent(mainUI, "Close_Tutorial");
  Place(ok, {0.5f, 0}, {0, 50});
  Place(tutorial, {0.5f, 0.5f}, {0, 40});
  // MainUI gets the whole panel, so closing the tutorial can take its text and button away
  // together.
  mainUI->tutorial = tutorial->gameObject();
  *out = view;
}

void BuildPopups(MainUI* mainUI, engine::Transform* root) {
  // Resuming is expressed as showing no pop-up, which lets the same Show_Popup method open and
  // close. The cast is needed because the listener argument is an int.
  const int resume = static_cast<int>(MAIN_POPUP::NONE);
  engine::GameObject* paused = nullptr;
  engine::Transform* p = Popup("PausePopup", root, "art/sword/ui/pause.png", "sword.paused", &paused);
  engine::Button* cont = SkinnedButton("Resume", p, "sword.resume", {300, 60}, 26);
  cont->onClick.AddPersistent(mainUI, "Play_Sound");
  cont->onClick.AddPersistent(mainUI, "Show_Popup", resume);
  Place(cont, {0.5f, 0.5f}, {0, -20});
  engine::Button* retry = SkinnedButton("PauseReset", p, "sword.retry", {300, 60}, 26);
  // The pop-up is dismissed before the reset is requested, so the listeners should stay in this
  // order.
  retry->onClick.AddPersistent(mainUI, "Show_Popup", resume);
  // The explicit std::string matches what NamedButton passes; a bare literal would reach
  // AddPersistent as a character pointer.
  retry->onClick.AddPersistent(mainUI, "Button_Clicked", std::string("Reset"));
  Place(retry, {0.5f, 0.5f}, {0, -95});
  engine::Button* home = SkinnedButton("PauseHome", p, "sword.home", {300, 60}, 26);
  home->onClick.AddPersistent(mainUI, "Button_Clicked", std::string("Home"));
  // The last button is 60 high and centred at -170, so it ends at -200, just 10 units inside the
  // panel's lower edge at -210. Another row needs a taller panel.
  Place(home, {0.5f, 0.5f}, {0, -170});

  engine::GameObject* result = nullptr;
  p = Popup("ResultPopup", root, "art/sword/ui/trophy.png", "sword.win", &result);
  Place(ui::CreateText("Text", p, "Your sword has grown to its full length.", 22, kPaper,
                       engine::TextAnchor::MiddleCenter, {500, 40}),
        {0.5f, 0.5f}, {0, 20});
  Place(NamedButton(mainUI, "NewGame", p, "menu.newgame", {300, 60}, 26), {0.5f, 0.5f}, {0, -60});
  Place(NamedButton(mainUI, "Home", p, "sword.home", {300, 60}, 26), {0.5f, 0.5f}, {0, -135});

  engine::GameObject* transfer = nullptr;
  p = Popup("TransferPopup", root, "art/sword/ui/portal.png", "sword.skipahead", &transfer);
  Place(ui::CreateText("Text", p, "Watch a video to jump to the next checkpoint.", 22, kPaper,
                       engine::TextAnchor::MiddleCenter, {500, 40}),
        {0.5f, 0.5f}, {0, 20});
  Place(NamedButton(mainUI, "TransferReward", p, "sword.watch", {300, 60}, 26), {0.5f, 0.5f}, {0, -60});
  Place(NamedButton(mainUI, "TransferCancel", p, "sword.cancel", {300, 60}, 26), {0.5f, 0.5f}, {0, -135});

  // No key is stored with a pop-up, so its place in this list is its identity. Reordering the
  // entries, or adding one in the middle, changes which screen a given position means.
  mainUI->popups = {paused, result, transfer};
}

void BuildCheats(engine::Transform* root) {
  // The list gets its own group, while the toggle is attached to the root beside it, so the toggle
  // does not vanish if the group is switched off.
  engine::GameObject* panel = Group("Cheats", root);
  auto* mgr = panel->AddComponent<CheatMgr>();
  engine::RectTransform* list = ui::CreateRect("List", panel->transform(), {240, 200});
  Place(list, {0.5f, 1}, {0, -90}, {0.5f, 1});
  engine::Button* tmpl = ui::CreateButton("CheatButton", list->transform(), "cheat", {220, 52}, 22);
  // This button is a pattern for the manager and not an entry of its own, so it is kept inactive.
  tmpl->gameObject()->SetActive(false);
  mgr->cheats = list->gameObject();
  mgr->button = tmpl;
  engine::Button* toggle = ui::CreateButton("CheatToggle", root, "调试", {90, 40}, 20);
  toggle->onClick.AddPersistent(mgr, "Click");
  Place(toggle, {0.5f, 1}, {0, -16}, {0.5f, 1});
}

void BuildSound() {
  engine::GameObject* go = engine::GameObject::Create("SoundMgr");
  auto* mgr = go->AddComponent<SoundMgr>();
  // Music and effects have separate sources so that each keeps its own loop and volume settings
  // and a click does not have to take over the music's source. Both have playOnAwake off, so
  // nothing sounds until it is asked for.
  auto* bgm = go->AddComponent<engine::AudioSource>();
  bgm->set_loop(true);
  bgm->set_playOnAwake(false);
  bgm->set_volume(0.6f);
  auto* sfx = go->AddComponent<engine::AudioSource>();
  sfx->set_playOnAwake(false);
  mgr->source_Bgm = bgm;
  mgr->source_Sfx = sfx;
  // In the order of Clips.
  for (const char* path : {"music/menu.wav", "sfx/ui/click.wav", "sfx/sword/hit.wav", "sfx/sword/step.wav",
                           "sfx/sword/grow.wav", "sfx/sword/checkpoint.wav", "sfx/sword/dragon_roar.wav",
                           "sfx/sword/fire.wav", "sfx/sword/win.wav", "music/sword.wav"})
    mgr->clips.emplace_back(engine::AudioClip::Load(path).get());
}

void BuildMain(engine::Scene&) {
  // The order runs from back to front. The stage scene sets the same list, so the two must be
  // changed together.
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  // The notice scene makes this object too. It is repeated here because a launch option can start
  // the app directly in this scene.
  engine::GameObject::Create("Constant")->AddComponent<Constant>()->isTest = false;
  RewardNode::Ensure();
  BuildSound();

  engine::Canvas* canvas = ui::CreateCanvas("Canvas", {1280, 720}, 0.5f, 10);
  engine::Transform* root = canvas->transform();
  auto* mainUI = canvas->gameObject()->AddComponent<MainUI>();
  engine::GameObject* menu = nullptr;
  engine::GameObject* game = nullptr;
  BuildMenuView(mainUI, root, &menu);
  BuildGameView(mainUI, root, &game);
  // The menu comes first and the game view second, and their places in the list are all that tells
  // them apart. Nothing in this builder hides a view or a pop-up; that is left to the components
  // that receive the references.
  mainUI->views = {menu, game};
  BuildPopups(mainUI, root);
  if (CheatMgr::CheatsWanted()) BuildCheats(root);

  // The fade is created after the views, pop-ups and cheats, which makes it the canvas's last
  // child and places it in front of them. Screens added later in this function would end up above
  // the fade.
  engine::Image* mask = ui::CreateImage("Transition", root, {0, 0}, Color::Black());
  mask->GetComponent<engine::RectTransform>()->Stretch();
  auto* transition = mask->gameObject()->AddComponent<TransitionItem>();
  transition->mask = mask;
  mainUI->transition = transition;

  // The manager is created once the interface is complete, so the MainUI it receives already has
  // its views, pop-ups and transition.
  auto* mgr = engine::GameObject::Create("MainMgr")->AddComponent<MainMgr>();
  mgr->mainUI = mainUI;

  if (engine::GetLaunchOptions().autoplay) engine::GameObject::Create("SwordBot")->AddComponent<SwordBot>();
}

}  // namespace

// The definition is in the stage scene's source file. It must stay outside that file's unnamed
// namespace, or linking fails.
void RegisterStageScene();

}  // namespace game::content::sword

namespace game::content {

// Registration stores just the builders under their names; the objects come into being when a
// scene is loaded. Both are registered together because the start scene relies on the course scene
// being available.
void RegisterSwordScenes() {
  engine::SceneManager::Register(kMainScene, sword::BuildMain);
  sword::RegisterStageScene();
}

}  // namespace game::content
