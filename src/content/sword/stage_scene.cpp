// The course scene "Stage": the sections from the stage table, the dragon's room, the
// blacksmith, the player with its sword on the motor hinge, and the follow camera. It is loaded
// next to "Main" and links to the pad and the screens that "Main" has already built.
#include <string>
#include <vector>

#include "content/sword/sword_art.h"
#include "content/sword/sword_scenes.h"
#include "content/sword/sword_tuning.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_material_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "sword/black_smith.h"
#include "sword/camera_controller.h"
#include "sword/check_point_item.h"
#include "sword/control_ui.h"
#include "sword/dragon.h"
#include "sword/player_controller.h"
#include "sword/stage_mgr.h"
#include "sword/stage_table.h"
#include "sword/swinging_bar.h"

namespace game::content::sword {
namespace {

using engine::Vector2;
using engine::Vector3;

// The position is local to the parent, so a section's content follows the section. With a null
// parent the object stands at the root and the same numbers are world coordinates. Depth is fixed
// at 0; drawing order comes from the sorting layers.
engine::GameObject* Object(const std::string& name, engine::Transform* parent, Vector2 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  return go;
}

// Puts the picture on a child object of its own, so its offset does not shift the parent's
// colliders or scripts. `order` ranks pictures within the same layer; between layers the layer
// list decides.
engine::SpriteRenderer* Sprite(const std::string& name, engine::Transform* parent, engine::Sprite* s, Vector2 at,
                               const char* layer, int order) {
  engine::GameObject* go = Object(name, parent, at);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(s);
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  return r;
}

// A world-space speech bubble over a character; hidden until spoken.
engine::Text* Bubble(const std::string& name, engine::Transform* parent, Vector2 at, engine::GameObject** out) {
  engine::Canvas* canvas = engine::ui::CreateWorldCanvas(name, parent, {420, 120}, kPixelsPerUnit);
  // The canvas size is in pixels and becomes world units through kPixelsPerUnit; at 100 pixels per
  // unit, for instance, 420 would be 4.2 units wide.
  canvas->transform()->SetLocalPosition({at.x, at.y, 0});
  engine::Image* back = engine::ui::CreateImage("Back", canvas->transform(), {420, 120}, engine::Color::White(),
                                                Picture("art/sword/bubble.png").get());
  back->GetComponent<engine::RectTransform>()->Stretch();
  // The bubble is only for reading, so it must not take touches meant for the pad.
  back->raycastTarget = false;
  engine::Text* text = engine::ui::CreateText("Text", canvas->transform(), "", 26, {0.12f, 0.1f, 0.14f, 1},
                                              engine::TextAnchor::MiddleCenter);
  // The insets leave 20 at each side, 26 below and 14 above, so the text has 380 by 80 of the 420
  // by 120 bubble.
  text->GetComponent<engine::RectTransform>()->Stretch({20, 26}, {-20, -14});
  // The canvas as a whole is switched off, not just the text, and is returned through `out` so
  // that the speaker can switch it on again along with its background.
  canvas->gameObject()->SetActive(false);
  *out = canvas->gameObject();
  return text;
}

// Rock blocks and pendulum bars both come through here, so both carry the "Wall" tag and the given
// friction. A new kind of ground should use it too, or code that looks for the tag will pass it
// over.
void Solid(engine::GameObject* go, Vector2 size, engine::PhysicsMaterial2D* material) {
  go->set_tag("Wall");
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  box->set_sharedMaterial(material);
}

void BuildBlock(const StageBlock& b, engine::Transform* parent, engine::PhysicsMaterial2D* rock, int index) {
  // The table gives a block's lower-left corner, while the box is laid around the object's centre,
  // hence the half sizes. A block at x 2 with width 4 is centred at 4 and covers 2 to 6.
  engine::GameObject* go = Object("Block " + std::to_string(index), parent, {b.x + b.w / 2, b.y + b.h / 2});
  Solid(go, {b.w, b.h}, rock);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  // The picture is made for this width and height and not scaled, so the object keeps scale 1 and
  // the collider size stays in world units.
  r->set_sprite(TiledBlock("art/sword/rock.png", "art/sword/grass.png", b.w, b.h));
  r->set_sortingLayerName("Default");
}

void BuildPendulum(const StagePendulum& p, engine::Transform* parent, engine::PhysicsMaterial2D* rock, int index) {
  engine::GameObject* pivot = Object("Pendulum " + std::to_string(index), parent, {p.x, p.y});
  Sprite("Pivot", pivot->transform(), Picture("art/sword/pivot.png").get(), {0, 0}, "Default", 2);
  auto* body = pivot->AddComponent<engine::Rigidbody2D>();
  // A kinematic body is moved by its script and not by gravity or by hits, so the sword can push
  // off the bar without disturbing its swing.
  body->set_bodyType(engine::RigidbodyType2D::Kinematic);
  // The bar hangs from the pivot: with length 4 its centre is at -2 and it reaches from 0 down to
  // -4. Turning the pivot therefore swings the bar about its upper end.
  engine::GameObject* bar = Object("Bar", pivot->transform(), {0, -p.length / 2});
  Solid(bar, {p.width, p.length}, rock);
  engine::SpriteRenderer* r =
      Sprite("Picture", bar->transform(), TiledBlock("art/sword/chain.png", nullptr, p.width, p.length).get(), {0, 0},
             "Default", 1);
  (void)r;
  auto* swing = pivot->AddComponent<SwingingBar>();
  swing->body = body;
  swing->swing = p.swing;
  swing->speed = p.speed;
  // The phase keeps neighbouring pendulums out of step: numbers 0, 1 and 2 start at 0, 0.7 and
  // 1.4. The numbering begins again in each section, so the pattern does too.
  swing->phase = static_cast<float>(index) * 0.7f;
}

CheckPointItem* BuildCheckpoint(const StageCheckpoint& c, engine::Transform* parent, bool isStart, int index) {
  engine::GameObject* go = Object("CheckPoint " + std::to_string(index), parent, {c.x, c.y});
  auto* trigger = go->AddComponent<engine::BoxCollider2D>();
  trigger->set_size({1.4f, 3});
  // The box is 3 high and raised by 0.5, so it covers -1 to 2 around the checkpoint's position.
  // The flag's foot is set at -1 to match its lower edge.
  trigger->set_offset({0, 0.5f});
  trigger->set_isTrigger(true);
  Sprite("Flag", go->transform(), Picture("art/sword/flag.png", {0.5f, 0}).get(), {0, -1}, "Background", 5);
  engine::SpriteRenderer* glow =
      Sprite("Particle", go->transform(), Picture("art/sword/sparkle.png").get(), {0, 1.6f}, "Effects", 0);
  auto* item = go->AddComponent<CheckPointItem>();
  item->isStart = isStart;
  // The item gets the sparkle's object and not its renderer, so it can switch the effect as a
  // whole.
  item->particle = glow->gameObject();
  return item;
}

engine::Transform* BuildSection(const StageSection& s, int index, engine::PhysicsMaterial2D* rock,
                                std::vector<engine::Ref<CheckPointItem>>& checkPoints) {
  // Everything in a section is placed relative to this root, so table coordinates start from 0 in
  // each section. Section 2 begins at twice kSectionLength.
  engine::Transform* root =
      Object("Section " + std::to_string(index), nullptr, {kSectionLength * index, 0})->transform();
  int n = 0;
  for (const StageBlock& b : s.blocks) BuildBlock(b, root, rock, n++);
  // The counter restarts because pendulums are numbered apart from blocks; their number also sets
  // the swing's phase.
  n = 0;
  for (const StagePendulum& p : s.pendulums) BuildPendulum(p, root, rock, n++);
  for (const StageCheckpoint& c : s.checkpoints) {
    // This is tested before the new item is added, so it holds for the first checkpoint of section
    // 0 alone. Testing for an empty list is not enough: if section 0 had no checkpoint, a later
    // section's first one would become the start.
    const bool isStart = index == 0 && checkPoints.empty();
    // The number is the list's size before the insertion, so it runs on across sections and equals
    // the item's index in the shared list.
    checkPoints.emplace_back(BuildCheckpoint(c, root, isStart, static_cast<int>(checkPoints.size())));
  }
  return root;
}

// The blacksmith stands left of the start, under his bubble.
void BuildBlackSmith(engine::Transform* section0) {
  engine::GameObject* go = Object("BlackSmith", section0, {kSmithX, 0});
  // The pivot at the middle of the lower edge sets his feet at the object's height of 0. The anvil
  // is done the same way and has a higher order, so it appears in front of him.
  engine::SpriteRenderer* r =
      Sprite("Picture", go->transform(), Picture("art/sword/smith.png", {0.5f, 0}).get(), {0, 0}, "Characters", 0);
  go->AddComponent<LookAtPlayer>()->renderer = r;
  Sprite("Anvil", go->transform(), Picture("art/sword/anvil.png", {0.5f, 0}).get(), {1.3f, 0}, "Characters", 1);
  auto* smith = go->AddComponent<BlackSmith>();
  engine::GameObject* bubble = nullptr;
  smith->text_Dialog = Bubble("Dialog", go->transform(), {1.6f, 3.6f}, &bubble);
  smith->obj_Dialog = bubble;
}

engine::Transform* BuildDragonRoom(const StageTable& table, engine::PhysicsMaterial2D* rock) {
  // The room is built at the origin as a root of its own, not under a section, and BuildStage
  // hands it to StageMgr separately from the stages.
  engine::Transform* room = Object("DragonRoom", nullptr, {0, 0})->transform();
  int n = 0;
  for (const StageBlock& b : kRoomBlocks) BuildBlock(b, room, rock, n++);

  engine::GameObject* go = Object("Dragon", room, {kDragonX, 0});
  // The index in this list is the number in the picture's file name, so eyes[0] is dragon_0.png
  // and also the picture shown first.
  std::vector<engine::Ref<engine::Sprite>> eyes;
  for (int i = 0; i < kDragonEyes; ++i)
    eyes.emplace_back(Picture(("art/sword/dragon_" + std::to_string(i) + ".png").c_str(), {0.5f, 0}).get());
  engine::SpriteRenderer* r =
      Sprite("Picture", go->transform(), eyes.empty() ? nullptr : eyes[0].Get(), {0, 0}, "Characters", 0);
  go->AddComponent<LookAtPlayer>()->renderer = r;
  // The pivot is at the right edge, so the flame starts at this point in front of the dragon and
  // extends to the left.
  engine::SpriteRenderer* fire =
      Sprite("Fire", go->transform(), Picture("art/sword/fire.png", {1, 0.5f}).get(), {-2.4f, 3.1f}, "Effects", 0);

  // One trigger object serves every stage end in turn: its triggers are asked in order.
  engine::GameObject* end = Object("SwordTrigger", room, {kStageEndX, 2.5f});
  auto* endBox = end->AddComponent<engine::BoxCollider2D>();
  endBox->set_size({1.5f, 7});
  endBox->set_isTrigger(true);
  std::vector<engine::Ref<SwordTrigger>> triggers;
  for (size_t i = 0; i < table.sections.size(); ++i) {
    auto* t = end->AddComponent<SwordTrigger>();
    // There is one trigger for each section even when the table has fewer endings; the surplus
    // triggers keep their default dialog and eye scale. With five sections and three endings, the
    // last two stay at the defaults.
    if (i < table.endings.size()) {
      t->dialog = table.endings[i].dialog;
      t->eyeScale = table.endings[i].eye;
    }
    triggers.emplace_back(t);
  }
  engine::GameObject* greet = Object("DragonTrigger", room, {kGreetX, 2.5f});
  auto* greetBox = greet->AddComponent<engine::BoxCollider2D>();
  greetBox->set_size({1.5f, 9});
  greetBox->set_isTrigger(true);
  greet->AddComponent<DragonTrigger>();

  auto* dragon = go->AddComponent<Dragon>();
  dragon->dragon_Sprites = eyes;
  dragon->dragon_Renderer = r;
  dragon->dragon_Fire = fire->gameObject();
  // The triggers are in section order, so an entry's index is the number of the section it ends.
  dragon->triggers = triggers;
  engine::GameObject* bubble = nullptr;
  dragon->dialog = Bubble("Dialog", go->transform(), {-3.5f, 6.4f}, &bubble);
  dragon->dragon_Dialog = bubble;
  return room;
}

// The character: a box that keeps upright, feet that feel the walls, and the sword on its hinge.
PlayerController* BuildPlayer(engine::PhysicsMaterial2D* skin, engine::PhysicsMaterial2D* steel) {
  engine::GameObject* go = Object("Player", nullptr, {kStartX, 1});
  go->set_tag("Player");
  auto* body = go->AddComponent<engine::Rigidbody2D>();
  // Without this, the torque and impacts passed on through the sword's hinge would tip the
  // character over.
  body->set_freezeRotation(true);
  body->set_mass(kPlayerMass);
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(kPlayerSize);
  box->set_sharedMaterial(skin);
  engine::SpriteRenderer* picture =
      Sprite("Picture", go->transform(), Picture("art/sword/hero.png").get(), {0, 0.12f}, "Characters", 5);

  engine::GameObject* feet = Object("Feet", go->transform(), {0, -kPlayerSize.y / 2});
  auto* feetBox = feet->AddComponent<engine::BoxCollider2D>();
  // The sensor is centred on the soles and 0.16 high, so 0.08 of it reaches below the body to meet
  // the ground. At 80 percent of the body's width it stays clear of a wall that the character
  // merely stands against.
  feetBox->set_size({kPlayerSize.x * 0.8f, 0.16f});
  feetBox->set_isTrigger(true);

  auto* actor = go->AddComponent<PlayerActor>();
  actor->rigidBody = body;
  actor->collider = box;
  actor->renderer = picture;
  // The trigger script has to be on the object with the feet's box, so it is given the actor to
  // report to.
  feet->AddComponent<PlayerTrigger>()->actor = actor;

  engine::GameObject* swordGo = Object("Sword", go->transform(), {0, 0});
  // The sword is a child of the player but has a body of its own, so it can turn while the
  // player's rotation is frozen.
  auto* swordBody = swordGo->AddComponent<engine::Rigidbody2D>();
  swordBody->set_mass(kSwordBaseMass);
  swordBody->set_angularDrag(kSwordAngularDrag);
  engine::GameObject* blade = Object("Blade", swordGo->transform(), {0, 0});
  auto* bladeBox = blade->AddComponent<engine::BoxCollider2D>();
  bladeBox->set_size({kBladeWidth, kBladeLength});
  // Raising the box by half its length puts its lower end at the hinge, so it covers 0 to
  // kBladeLength and the sword turns about the grip, not about its middle.
  bladeBox->set_offset({0, kBladeLength / 2});
  bladeBox->set_sharedMaterial(steel);
  // The tip is a child of the blade, so stretching the blade's transform carries the tip along and
  // keeps it at the end of the box.
  engine::GameObject* tip = Object("Tip", blade->transform(), {0, kBladeLength});
  // The picture hangs from the sword and not from the blade, so scaling the collider does not
  // distort it. It starts without a sprite because Sword holds one for each length. Order 4 puts
  // it behind the hero, who has 5.
  engine::SpriteRenderer* bladePicture = Sprite("Picture", swordGo->transform(), nullptr, {0.03f, 0}, "Characters", 4);
  engine::SpriteRenderer* sparks =
      Sprite("Sparks", swordGo->transform(), Picture("art/sword/spark.png").get(), {0, 0}, "Effects", 1);
  sparks->gameObject()->SetActive(false);
  auto* hinge = swordGo->AddComponent<engine::HingeJoint2D>();
  hinge->set_connectedBody(body);
  // Both objects share the same origin, so the zero anchor places the hinge at the player's
  // centre.
  hinge->set_anchor({0, 0});

  auto* sword = swordGo->AddComponent<Sword>();
  // Lengths count from 1 but the list from 0, so length 3 is found at index 2.
  for (int len = 1; len <= kSwordLengths; ++len) sword->sword_Sprites.emplace_back(BladeSprite(len).get());
  sword->sword_Joint = hinge;
  sword->sword_Renderer = bladePicture;
  sword->sword_Collider = blade->transform();
  sword->sword_End = tip->transform();
  sword->sword_Particle = sparks->gameObject();

  engine::GameObject* controller = Object("PlayerController", nullptr, {0, 0});
  auto* pc = controller->AddComponent<PlayerController>();
  pc->player = actor;
  pc->sword = sword;
  // The control pad belongs to the start scene's canvas, so that scene has to be built before this
  // one for the lookup to find it.
  pc->control = engine::FindObjectOfType<ControlUI>(true);
  pc->move_Speed = kMoveSpeed;
  pc->sword_Torque = kSwordTorque;
  return pc;
}

void BuildCamera(engine::Transform* target, float courseEnd) {
  // The rig carries the follow script and the camera is its child, so kCameraLift stays a fixed
  // offset while the rig moves.
  engine::GameObject* rig = Object("CameraRig", nullptr, {kStartX, 2});
  engine::GameObject* camGo = Object("Main Camera", rig->transform(), {0, kCameraLift});
  camGo->set_tag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographicSize(kViewHalfHeight);
  cam->set_backgroundColor({0.53f, 0.72f, 0.86f, 1});
  // As a child of the camera the sky moves with it and always fills the same part of the view;
  // order -10 keeps it behind the checkpoint flags, which share its layer.
  Sprite("Sky", camGo->transform(), Picture("art/sword/background.png").get(), {0, 0}, "Background", -10);
  auto* follow = rig->AddComponent<CameraController>();
  follow->camera = camGo->transform();
  follow->follow_Target = target;
  follow->lookAhead_Offset = kLookAhead;
  follow->minBounds = {kCameraMinX, kCameraMinY, 0};
  // The right limit comes from the caller, because it depends on the number of sections.
  follow->maxBounds = {courseEnd, 200, 0};
}

void BuildStage(engine::Scene&) {
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  const StageTable table = StageTable::Load();
  // Each material is made once and shared, so all blocks and bars have the same friction and a
  // change to it applies to all of them.
  engine::PhysicsMaterial2D* rock = Material("Rock", kRockFriction);
  engine::PhysicsMaterial2D* skin = Material("Skin", kSkinFriction);
  engine::PhysicsMaterial2D* steel = Material("Steel", kSteelFriction);

  // BuildSection appends to this one list while it returns the section roots, so building the
  // sections in table order is what puts the checkpoints in course order.
  std::vector<engine::Ref<CheckPointItem>> checkPoints;
  std::vector<engine::Ref<engine::Transform>> sections;
  for (size_t i = 0; i < table.sections.size(); ++i)
    sections.emplace_back(BuildSection(table.sections[i], static_cast<int>(i), rock, checkPoints));
  if (engine::Transform* first = sections.front().Get()) BuildBlackSmith(first);
  engine::Transform* room = BuildDragonRoom(table, rock);

  PlayerController* pc = BuildPlayer(skin, steel);
  // The camera may go beyond the last section into the dragon's room. With six sections of 40 and
  // a room end of 12, for example, the limit would be 252.
  const float courseEnd = kSectionLength * static_cast<float>(table.sections.size()) + kRoomCameraEnd;
  // The camera needs the player's transform as its target, so the player has to be built first.
  BuildCamera(pc->player->transform(), courseEnd);

  auto* mgr = engine::GameObject::Create("StageMgr")->AddComponent<StageMgr>();
  // Sections and checkpoints are handed over in the order they were built, so their indices match
  // the table's and the start checkpoint, where there is one, is entry 0.
  mgr->stages = sections;
  mgr->DragonRoom = room;
  mgr->checkPoints = checkPoints;
}

}  // namespace

// BuildStage is local to its source file, so this function is the way for other files to make the
// course loadable.
void RegisterStageScene() { engine::SceneManager::Register(kStageScene, BuildStage); }

}  // namespace game::content::sword
