/*
 * Builds a fixed scene with a torso, a head, a concrete pillar and a hinged shin, then strikes
 * them from a table of shots keyed by frame number. The builder makes the sprites, bodies, wound
 * and effect records and hands them to one GoreLabVolley component. Its Start hooks up the cut
 * listener and opens the head's damage list; Update steps that list until it reports done and only
 * then counts frames. Fire turns a table row into a sprite swap, a hole or a cut, followed by the
 * hit effects.
 */
#include "content/zombies/gore_lab.h"

#include <string>

#include "content/zombies/hit_effects.h"
#include "damage/blood.h"
#include "damage/source_of_blood.h"
#include "damage/splice_body.h"
#include "damage/sprite_holes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/camera.h"
#include "platform/render/holes_program.h"
#include "platform/render/sorting.h"
#include "platform/render/texture_io.h"

namespace game::content {

namespace {

using engine::Vector2;

// Position and scale are local to the parent; with a null parent they are world values.
engine::SpriteRenderer* AddSprite(const char* name, engine::Transform* parent, engine::Sprite* s, Vector2 at,
                                  float scale, const char* layer, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({at.x, at.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(s);
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  return r;
}

// A plain board of one colour with a darker top edge.
engine::Sprite* Floor() {
  // Painted on first use and handed out again while the reference holds. At 10 pixels per unit the
  // 128 by 12 picture is 12.8 by 1.2 units, and the pivot on its top edge puts the walking surface
  // exactly at the object's position.
  static engine::Ref<engine::Sprite> made;
  if (made) return made.Get();
  auto t = engine::Texture2D::Create(128, 12, "GoreLabFloor");
  t->Fill({70, 58, 52, 255});
  for (int x = 0; x < 128; ++x) t->SetPixel32(x, 11, {40, 32, 30, 255});
  made = engine::Sprite::Create(t, {0, 0, 128, 12}, {0.5f, 1}, 10).get();
  return made.Get();
}

// A grey block of concrete with a few darker specks.
engine::Sprite* Pillar() {
  static engine::Ref<engine::Sprite> made;
  if (made) return made.Get();
  auto t = engine::Texture2D::Create(40, 200, "GoreLabPillar");
  t->Fill({128, 126, 122, 255});
  // The fixed steps scatter the specks without a random generator, so the picture is the same each
  // time: i = 1 lands on (37, 71), i = 2 on (34, 142), i = 3 on (31, 13). The pair repeats only
  // after 200 steps, so the 160 specks fall on different pixels.
  for (int i = 0; i < 160; ++i) t->SetPixel32((i * 37) % 40, (i * 71) % 200, {98, 96, 92, 255});
  // 0.4 by 2 units with the pivot at the bottom, so the pillar stands on the floor and a local hit
  // height must lie between 0 and 2.
  made = engine::Sprite::Create(t, {0, 0, 40, 200}, {0.5f, 0}, 100).get();
  return made.Get();
}

void BuildGoreLab(engine::Scene&) {
  // Layers draw in this order, later ones on top; the sprites and effects below refer to them by
  // name.
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  // Half the visible height: the view spans y from -3.6 to 3.6, which keeps the floor at -2.4 in
  // the picture.
  camera->set_orthographicSize(3.6f);
  camera->set_backgroundColor({0.16f, 0.17f, 0.2f, 1});

  AddSprite("Floor", nullptr, Floor(), {0, kGoreLabFloorTop}, 1, "Default", 0);
  engine::GameObject* feet = engine::GameObject::Create("Feet");
  feet->transform()->SetPosition({0, kGoreLabFloorTop - 0.08f, 0});

  engine::Sprite* torsoSprite = GoreArt("art/zombie/skin1/torso.png");
  engine::Sprite* headSprite = GoreArt("art/zombie/skin2/head.png");
  engine::SpriteRenderer* torso = AddSprite("Тело", nullptr, torsoSprite, {-2.6f, -0.3f}, 3, "Characters", 0);
  engine::SpriteRenderer* head = AddSprite("Голова", nullptr, headSprite, {2.6f, 0.2f}, 3, "Characters", 0);

  // Shared by later builds of the scene too; the textures are set only when the material is made.
  static engine::Ref<engine::Material> holes;
  if (!holes) {
    auto made = engine::Material::Create(engine::HolesProgram::kName16, "GoreLabHoles");
    made->SetTexture("_HoleTex", engine::LoadTexture("art/gore/hole_medium.png"));
    made->SetTexture("_BloodTex", engine::LoadTexture("art/gore/hole_blood_0.png"));
    holes = made.get();
  }

  auto list = std::make_shared<ListDamagesSprites>();
  list->spriteSource = headSprite;
  list->group = "GoreLab";
  const struct {
    const char* id;
    Vector2 at;  // pixels, y from the top edge
  } headDamages[] = {{"eye", {19, 24}}, {"cheek", {36, 40}}, {"brow", {30, 12}}};
  // The ids here must match the damageId of the head shots in the table below, since Fire asks the
  // list for a sprite by that id.
  for (const auto& d : headDamages) {
    ParametersDamageSprites p;
    p.idDamage = d.id;
    p.hole = GoreArt("art/gore/hole_large.png");
    p.blood = GoreArt("art/gore/hole_blood_0.png");
    p.positionPixels = d.at;
    list->damages.push_back(p);
  }

  engine::SpriteRenderer* pillar = AddSprite("Pillar", nullptr, Pillar(), {0, kGoreLabFloorTop}, 1, "Default", 1);
  // The floor holds what falls; a shin hangs from a hinge, to be cut at its middle.
  engine::GameObject* floorBody = engine::GameObject::Create("FloorBody");
  // The box is 1 unit high and centred on its object, so half a unit down its top edge meets the
  // drawn floor: -2.9 + 0.5 = -2.4.
  floorBody->transform()->SetPosition({0, kGoreLabFloorTop - 0.5f, 0});
  floorBody->AddComponent<engine::Rigidbody2D>()->set_bodyType(engine::RigidbodyType2D::Static);
  floorBody->AddComponent<engine::BoxCollider2D>()->set_size({20, 1});
  engine::GameObject* hook = engine::GameObject::Create("Hook");
  hook->transform()->SetPosition({5.0f, 1.55f, 0});
  auto* hookBody = hook->AddComponent<engine::Rigidbody2D>();
  hookBody->set_bodyType(engine::RigidbodyType2D::Static);
  engine::GameObject* shin = engine::GameObject::Create("Голень");
  shin->transform()->SetPosition({5.0f, 0.8f, 0});
  shin->transform()->SetLocalScale({3, 3, 1});
  engine::SpriteRenderer* shinRender =
      AddSprite("ShinSprite", shin->transform(), GoreArt("art/zombie/skin1/shin.png"), {0, 0}, 1, "Characters", 0);
  auto* shinBody = shin->AddComponent<engine::Rigidbody2D>();
  shin->AddComponent<engine::BoxCollider2D>()->set_size({0.22f, 0.5f});
  auto* hinge = shin->AddComponent<engine::HingeJoint2D>();
  // The anchor is in the shin's local space, scaled by 3: 0.8 + 0.25 * 3 = 1.55, the hook's
  // height. The joint therefore starts without strain; moving the hook, the shin or its scale
  // means adjusting this too.
  hinge->set_anchor({0, 0.25f});
  hinge->set_connectedBody(hookBody);
  auto* splice = shin->AddComponent<SpliceBody>();
  splice->body = shinBody;
  splice->parentRenders = shinRender->transform();
  splice->lineSplice = 0;
  splice->impulse = 0.4f;
  splice->angleImpulse = 0.3f;
  splice->massBody2 = 0.5f;
  splice->jointsBody1 = {hookBody};
  splice->blood = GoreArt("art/gore/cut_decal_0.png");
  splice->hole = GoreArt("art/gore/hole_large.png");
  splice->groupDamage = "GoreLab";
  splice->renders = {shinRender};

  engine::GameObject* effects = engine::GameObject::Create("Effects");
  Blood* drop = BuildBloodDrop(effects->transform());
  Blood::Pool::max = 48;
  // The pool is static and outlives a scene, so entries left by an earlier build are dropped
  // before new drops are made.
  Blood::Pool::list.clear();

  auto* wound = torso->gameObject()->AddComponent<SourceOfBlood>();
  wound->drops = drop;
  wound->entity = feet->transform();
  wound->localPosition = {0.12f, 0.08f};
  wound->angle = 25;
  wound->deviationAngle = 12;
  wound->speedMin = 1.2f;
  wound->speedMax = 2.4f;
  wound->elementsInSeconds = 14;
  wound->totalElements = 40;
  wound->timePulse = 0.35f;
  wound->scale = 1.4f;

  auto* volley = engine::GameObject::Create("Volley")->AddComponent<GoreLabVolley>();
  volley->headList = list;
  volley->head = head;
  volley->torso = torso;
  volley->holes = holes;
  volley->effects = BuildHitEffects(effects->transform());
  volley->pillar = pillar;
  volley->wound = wound;
  volley->feet = feet->transform();
  volley->splice = splice;
  using T = GoreLabVolley::Target;
  // Update scans the whole table each frame, so the rows need not be sorted: the shin's row comes
  // last but fires at frame 30, between 28 and 34. The two rows at frame 40 fire together in table
  // order and share an idShot, as pellets of one shot.
  volley->shots = {
      {4, T::Torso, {-0.08f, 0.16f}, "", 1},     {8, T::Pillar, {0.05f, 1.3f}, "", 2},
      {10, T::Torso, {0.09f, 0.05f}, "", 3},     {16, T::Head, {-0.1f, 0.07f}, "eye", 4},
      {22, T::Torso, {0.02f, -0.14f}, "", 5},    {26, T::Pillar, {-0.08f, 0.7f}, "", 6},
      {28, T::Torso, {-0.12f, -0.04f}, "", 7},   {34, T::Head, {0.09f, -0.09f}, "cheek", 8},
      {40, T::Torso, {0.13f, 0.22f}, "", 9},     {40, T::Torso, {0.16f, 0.19f}, "", 9},
      {46, T::Head, {0.03f, 0.19f}, "brow", 10}, {52, T::Torso, {-0.02f, 0.28f}, "", 11},
      {60, T::Pillar, {0.1f, 1.75f}, "", 12},    {30, T::Shin, {0.02f, 0.01f}, "", 13},
  };
}

}  // namespace

// Called by the splice's activation listener once Start has added it. A cut that made no new body
// leaves everything as it was.
void GoreLabVolley::OnCut(SpliceBody* cut) {
  engine::Rigidbody2D* lower = cut ? cut->newBody.Get() : nullptr;
  if (!lower) return;
  // The copied body brought a copy of the whole sprite along; the cut piece replaces it.
  if (engine::Transform* whole = lower->transform()->Find("ShinSprite")) engine::Destroy(whole->gameObject());
  // Passing true keeps the piece's world pose while its parent changes, so it does not jump; from
  // then on it moves with the falling body.
  if (engine::SpriteRenderer* piece = cut->newRenderBody.Get()) piece->transform()->SetParent(lower->transform(), true);
}

// The listener is in place before any shot can fire, as shots wait for Update to finish the list.
// OnStartLoad has to come before the first OnStepLoad and uses the same loader.
void GoreLabVolley::Start() {
  if (SpliceBody* s = splice.Get()) s->onActivationListener->Add(this, &GoreLabVolley::OnCut);
  if (headList) headList->OnStartLoad(loader_);
  if (SourceOfBlood* w = wound.Get()) w->OnStartArea(nullptr);
}

void GoreLabVolley::Update() {
  // A missing list counts as loaded. The frame that finishes loading also returns, so frame_ is 0
  // on the next Update and a shot with frame 4 fires on the fifth Update after loading.
  if (!loaded_) {
    // The loading screen's way: one damage of the list per frame.
    loaded_ = !headList || headList->OnStepLoad(loader_);
    return;
  }
  for (const Shot& s : shots)
    if (s.frame == frame_) Fire(s);
  ++frame_;
}

void GoreLabVolley::Fire(const Shot& s) {
  // The pillar is the default, replaced when another target is named. If the chosen renderer is
  // gone, the shot has no effect and is not counted in fired_.
  engine::SpriteRenderer* part = pillar.Get();
  if (s.target == Target::Head) part = head.Get();
  if (s.target == Target::Torso) part = torso.Get();
  if (s.target == Target::Shin) part = splice && !splice->renders.empty() ? splice->renders.front().Get() : nullptr;
  if (!part) return;
  // Taken before the part is swapped or cut, so the effects appear where it was struck. The first
  // torso shot, local (-0.08, 0.16) on a part at (-2.6, -0.3) scaled by 3, gives (-2.84, 0.18).
  const Vector2 world = part->transform()->TransformPoint(s.local);
  if (s.target == Target::Head) {
    // The sprite passed in is the one now shown, which after the first head shot is already a
    // swapped copy.
    if (headList) part->set_sprite(headList->GetSprite(part->sprite(), s.damageId));
  } else if (s.target == Target::Shin) {
    if (SpliceBody* cut = splice.Get()) cut->Activation(nullptr);
  } else if (s.target == Target::Torso) {
    SpriteHoles::AddHole(part, world, holes.Get());
    // The very first shot does not open the wound: at frame 4 fired_ is 0, while the torso shot at
    // frame 10 sees 2. The enabled check keeps a running wound from being activated again.
    if (SourceOfBlood* w = wound.Get(); w && fired_ >= 1 && !w->enabled()) w->Activation(nullptr);
  }
  BloodHit hit;
  hit.point = world;
  hit.normal = {1, 0};
  hit.collider = part->transform();
  hit.entity = feet;
  hit.idShot = s.idShot;
  const bool body = s.target != Target::Pillar;
  // A body hit throws two drops and two puffs (the second shifted, as for one shot's pellets).
  for (int i = 0; i < (body ? 2 : 1); ++i) PlayHitEffects(effects, HitMaterial(body ? "flesh" : "concrete"), hit);
  ++fired_;
}

void RegisterGoreLabScene() { engine::SceneManager::Register(kGoreLabScene, BuildGoreLab); }

}  // namespace game::content
