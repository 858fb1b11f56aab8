/*
 * Builds the player's object tree and the on-screen controls in code, from the settings and the
 * weapon table it is given. BuildShooterPlayer makes the rig first, then the weapons under the
 * shoulder, then the mover and the Player component, because the later steps look up or point at
 * what the earlier ones made. BuildControls comes near the end: it fills the Player's widget
 * references and returns the controls, from which the mover gets its three buttons. The layout
 * editor draws its pictures from the same table of places, so both screens agree on names, sizes
 * and default positions.
 */
#include "content/zombies/player_prefab.h"

#include "content/art_sprite.h"
#include "content/zombies/shooter_materials.h"
#include "platform/anim/controller_cache.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/controls_layout.h"
#include "shell/localization.h"
#include "store/store_weapons.h"

#include <initializer_list>
#include <string>

namespace game::content {

namespace {

// The position is relative to the parent and the pivot is a fraction of the picture, so the part
// turns about that point. The orders used here stack the figure from back to front: back leg 4,
// spare weapon 6, torso 10, front leg 12, head 15.
engine::SpriteRenderer* RigPart(const char* name, engine::Transform* parent, const char* picture, engine::Vector2 pivot,
                                engine::Vector2 at, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(SpriteOf(picture, pivot));
  r->set_sortingLayerName("Characters");
  r->set_sortingOrder(order);
  return r;
}

// Setting both anchors to one point keeps the widget's size fixed and makes the position an offset
// from that point. The kick button, with anchor {1, 0} and offset {-90, 90}, has its centre 90
// left of and 90 above the bottom right corner. The widget must already have a RectTransform, as
// the result is used unchecked.
void Place(engine::Component* widget, engine::Vector2 anchor, engine::Vector2 pivot, engine::Vector2 at) {
  auto* rect = widget->gameObject()->GetComponent<engine::RectTransform>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->anchoredPosition = at;
}

// The design layout of the controls, shared by the levels and the layout editor.
struct ControlPlace {
  const char* name;
  const char* picture;
  engine::Vector2 size, anchor, at;
};
// Offsets are to the centre of the picture: at 120 wide, this button spans 30 to 150 and the next
// one 170 to 290, which leaves a gap of 20 between them.
constexpr ControlPlace kMoveLeft{"MoveLeft", "art/ui/btn_left.png", {120, 120}, {0, 0}, {90, 90}};
constexpr ControlPlace kMoveRight{"MoveRight", "art/ui/btn_right.png", {120, 120}, {0, 0}, {230, 90}};
constexpr ControlPlace kKick{"StrikeLeg", "art/ui/btn_kick.png", {120, 120}, {1, 0}, {-90, 90}};
constexpr ControlPlace kReload{"Reload", "art/ui/btn_reload.png", {96, 96}, {1, 0}, {-220, 80}};
// Both switch buttons share one place (only one shows at a time), so they share one save key.
constexpr ControlPlace kMain{"SwitchWeapon", "art/ui/btn_switch.png", {96, 96}, {1, 1}, {-80, -120}};
constexpr ControlPlace kAddon{"SwitchWeapon", "art/ui/btn_switch.png", {96, 96}, {1, 1}, {-80, -120}};
constexpr ControlPlace kUse{"Use", "art/ui/btn_use.png", {96, 96}, {1, 1}, {-200, -120}};
// BuildControlsEditor picks the second switch button by its position here, index 5, so a new or
// moved entry means adjusting that index too.
constexpr ControlPlace kAllControls[] = {kMoveLeft, kMoveRight, kKick, kReload, kMain, kAddon, kUse};
// This catches a change in the number of entries but not a change in their order.
static_assert(std::size(kAllControls) == 7);

engine::Image* ControlImage(const ControlPlace& c, engine::Transform* canvas) {
  engine::Image* img = engine::ui::CreateImage(c.name, canvas, c.size, {1, 1, 1, 0.85f}, SpriteOf(c.picture).get());
  Place(img, c.anchor, {0.5f, 0.5f}, c.at);
  return img;
}

// The touch component goes on the same object as the picture, so the RectTransform that places the
// picture also places the control.
template <class T>
T* TouchImage(const ControlPlace& c, engine::Transform* canvas) {
  return ControlImage(c, canvas)->gameObject()->template AddComponent<T>();
}

engine::Button* IconButton(const ControlPlace& c, engine::Transform* canvas) {
  engine::Button* b = engine::ui::CreateButton(c.name, canvas, "", c.size, 20);
  if (auto* face = b->gameObject()->GetComponent<engine::Image>()) {
    face->sprite = SpriteOf(c.picture).get();
    face->color = {1, 1, 1, 0.85f};
  }
  Place(b, c.anchor, {0.5f, 0.5f}, c.at);
  return b;
}

// Besides returning the controls, this writes the canvas, the labels, the health bar and the
// weapon, reload and use buttons straight into the player. The move and kick buttons are only
// returned, since they belong to the mover, which the caller wires up.
ShooterControls BuildControls(Player& player) {
  ShooterControls c;
  engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
  engine::Transform* root = canvas->transform();
  player.canvas = canvas->gameObject();

  // The aim pad lies under everything else and covers the screen.
  engine::Image* pad = engine::ui::CreateImage("AimPad", root, {1280, 720}, {1, 1, 1, 0});
  // Stretching makes the pad follow the canvas instead of the 1280 by 720 it was created with; its
  // zero alpha keeps it from being seen.
  pad->rectTransform()->Stretch();
  c.aim = pad->gameObject()->AddComponent<TouchButton>();

  c.left = TouchImage<TouchButtonPointer>(kMoveLeft, root);
  c.right = TouchImage<TouchButtonPointer>(kMoveRight, root);
  c.kick = TouchImage<TouchButtonPointer>(kKick, root);
  c.reload = IconButton(kReload, root);
  c.mainWeapon = IconButton(kMain, root);
  c.addonWeapon = IconButton(kAddon, root);
  c.use = IconButton(kUse, root);
  // The player's own layout, when it was saved for this version of the controls.
  auto* layout = canvas->gameObject()->AddComponent<ButtonsControll>();
  // The editor is given the same constant, so a layout arranged there and the controls built here
  // carry the same version.
  layout->version = kControlsLayoutVersion;
  for (engine::Component* control :
       std::initializer_list<engine::Component*>{c.left.Get(), c.right.Get(), c.kick.Get(), c.reload.Get(),
                                                 c.mainWeapon.Get(), c.addonWeapon.Get(), c.use.Get()})
    layout->buttons.emplace_back(control->gameObject()->GetComponent<engine::RectTransform>());

  // Health bar (hidden at full health), money and score.
  engine::Image* back = engine::ui::CreateImage("Health", root, {260, 26}, {0.1f, 0.1f, 0.1f, 0.8f});
  // Anchor and pivot are both the top left corner, so the offset runs from corner to corner. The
  // frame covers 20 to 46 below the top edge, and the money label at 56 starts 10 below it.
  Place(back, {0, 1}, {0, 1}, {20, -20});
  // The bar leaves a border of 4 on each side: 260 - 8 = 252 wide and 26 - 8 = 18 high. Its pivot
  // is on the left edge, so when it is narrowed it shrinks towards the left.
  engine::Image* bar = engine::ui::CreateImage("Bar", back->transform(), {252, 18}, {1, 1, 0, 1});
  Place(bar, {0, 0.5f}, {0, 0.5f}, {4, 0});
  player.displayHealth = bar->rectTransform();
  // The store's money label takes the chosen language once the text switch has been read.
  LocalizationManager::GetInstance();
  engine::Text* cash = engine::ui::CreateText("Money", root, StoreWeapons::MoneyText(0), 30, {1.0f, 0.86f, 0.35f, 1},
                                              engine::TextAnchor::MiddleLeft, {300, 40});
  Place(cash, {0, 1}, {0, 1}, {20, -56});
  player.textMoney = cash;
  engine::Text* score = engine::ui::CreateText("Score", root, "0", 34, engine::Color::White(),
                                               engine::TextAnchor::MiddleRight, {300, 40});
  Place(score, {1, 1}, {1, 1}, {-20, -20});
  player.textScores = score;

  player.buttonAimShot = c.aim;
  player.buttonMainWeapon = c.mainWeapon;
  player.buttonAddonWeapon = c.addonWeapon;
  player.buttonReload = c.reload;
  player.buttonUse = c.use;
  return c;
}

}  // namespace

// Only pictures are made here, without touch components or buttons, and their rectangles are
// handed to the editor.
void BuildControlsEditor(engine::Transform* canvas, EditorControlls& editor) {
  for (const ControlPlace& c : kAllControls) {
    // The comparison is by address, which works only because the loop variable is a reference into
    // the array; a copy would match nothing. Six of the seven entries therefore reach the editor.
    if (&c == &kAllControls[5]) continue;  // the second switch button shares the first one's place
    engine::Image* img = ControlImage(c, canvas);
    editor.buttons.emplace_back(img->rectTransform());
  }
  editor.version = kControlsLayoutVersion;
}

// A missing weapon table is allowed: the figure, mover and controls are still built, and the
// weapon references are simply not set here. The root stands at floor height, so the rig's heights
// are measured from the floor.
ShooterPlayer BuildShooterPlayer(const ShooterPlayerSettings& s, WeaponBuildContext& weapons) {
  ShooterPlayer out;
  engine::GameObject* root = engine::GameObject::Create("Player");
  root->set_tag("Player");
  root->set_layer(kPlayerLayer);
  root->transform()->SetPosition({s.x, s.floorY, 0});
  auto* source = root->AddComponent<engine::AudioSource>();
  source->set_playOnAwake(false);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(engine::ControllerCache::Load("player/player.json"));

  engine::Transform* rig = engine::GameObject::Create("Rig", root->transform())->transform();
  // The pivot near the top of the picture puts the turning point at the hip. The grey tint sets
  // the far leg apart from the near one, which uses the same picture.
  RigPart("LegBack", rig, "art/player/leg.png", {0.5f, 0.93f}, {-0.07f, 0.84f}, 4)->set_color({0.8f, 0.8f, 0.8f, 1});
  RigPart("LegFront", rig, "art/player/leg.png", {0.5f, 0.93f}, {0.07f, 0.84f}, 12);
  // The head and the shoulder hang from the torso, so they and the weapons follow when it leans.
  // Their heights add up: the shoulder is at 0.8 + 0.55 = 1.35 above the floor while the torso is
  // upright.
  engine::SpriteRenderer* body = RigPart("Body", rig, "art/player/torso.png", {0.5f, 0.06f}, {0, 0.8f}, 10);
  engine::SpriteRenderer* head =
      RigPart("Head", body->transform(), "art/player/head.png", {0.45f, 0.08f}, {0.02f, 0.66f}, 15);
  engine::Transform* shoulder = engine::GameObject::Create("Shoulder", body->transform())->transform();
  shoulder->SetLocalPosition({0.03f, 0.55f, 0});

  if (weapons.table)
    for (const WeaponSpec& desc : weapons.table->weapons) {
      WeaponHands* w = BuildWeapon(desc, shoulder, weapons);
      // An entry that yields no weapon gets no spare picture either, and the rest of the table is
      // still built.
      if (!w) continue;
      // The spare picture: slung across the back while another weapon is in hand.
      engine::SpriteRenderer* spare =
          RigPart(("Spare " + desc.id).c_str(), body->transform(), ("art/weapons/" + desc.art + "/idle.png").c_str(),
                  {0.5f, 0.5f}, {-0.12f, 0.42f}, 6);
      spare->transform()->SetLocalEulerZ(-60);
      // The spare starts hidden, and the link on the next line lets the weapon's own code reach
      // it.
      spare->gameObject()->SetActive(false);
      w->renderInSpare = spare;
    }

  auto* mover = root->AddComponent<PlayerMove>();
  mover->leftWall = s.leftWall;
  mover->rightWall = s.rightWall;
  // Walking forward and walking freely share one animation state; only walking backwards has its
  // own.
  mover->stateMove = "Walk";
  mover->stateMoveFree = "Walk";
  mover->stateMoveBack = "WalkBack";
  mover->stateStand = "Stand";
  mover->modeMove = MoveModePlayer::AIM;
  mover->sound = source;
  mover->animator = animator;
  mover->soundLeg = engine::AudioClip::Load("sfx/player/kick.wav").get();
  mover->soundHitLeg = engine::AudioClip::Load("sfx/player/kick_hit.wav").get();
  mover->soundStep1 = engine::AudioClip::Load("sfx/player/step1.wav").get();
  mover->soundStep2 = engine::AudioClip::Load("sfx/player/step2.wav").get();

  auto* player = root->AddComponent<Player>();
  player->head = head->transform();
  player->body = body->transform();
  player->mover = mover;
  player->sound = source;
  player->animator = animator;
  // The flag is inverted: a scene that asks to keep all weapons, such as the Range, turns the
  // clearing off.
  player->clearOtherWeapon = !s.keepAllWeapons;
  if (weapons.table)
    for (const WeaponSpec& desc : weapons.table->weapons)
      if (desc.swingBody > 0) player->rotateBodyShot.push_back({desc.id, desc.swingBody});
  player->recoveryHealth = 4;
  player->soundDamage = engine::AudioClip::Load("sfx/player/pain1.wav").get();
  player->soundDeath = engine::AudioClip::Load("sfx/player/death.wav").get();
  player->soundSwitch = engine::AudioClip::Load("sfx/weapons/switch.wav").get();
  // Passing true includes inactive objects, so a weapon that is switched off is found as well. An
  // ID that matches nothing leaves its reference untouched, and an empty backup name is skipped
  // before any comparison.
  for (WeaponHands* w : root->GetComponentsInChildren<WeaponHands>(true)) {
    if (w->ID == s.mainWeapon) player->mainWeapon = w;
    if (!s.backupWeapon.empty() && w->ID == s.backupWeapon) player->backupWeapon = w;
  }

  // This has to follow the creation of the Player, whose references it fills, and come before the
  // mover's buttons are assigned from the result.
  out.controls = BuildControls(*player);
  mover->buttonMoveLeft = out.controls.left;
  mover->buttonMoveRight = out.controls.right;
  mover->buttonStrikeLeg = out.controls.kick;
  out.player = player;
  out.mover = mover;
  return out;
}

}  // namespace game::content
