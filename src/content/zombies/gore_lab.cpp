#include "content/zombies/gore_lab.h"

#include <map>
#include <string>

#include "animation/animator_sprite.h"
#include "content/art_sprite.h"
#include "damage/blood.h"
#include "damage/cloud_blood.h"
#include "damage/source_of_blood.h"
#include "damage/sprite_holes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/holes_program.h"
#include "platform/render/sorting.h"
#include "platform/render/texture_io.h"

namespace game::content {

namespace {

using engine::Vector2;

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

// The lab's sprites are made once per engine and found again by every later load, so the damage
// list finds its copies made and reloading the scene does not grow the registry or the assets.
engine::Sprite* Art(const std::string& path) {
  static std::map<std::string, engine::Ref<engine::Sprite>> made;
  engine::Ref<engine::Sprite>& ref = made[path];
  if (!ref) ref = SpriteOf(path.c_str()).get();
  return ref.Get();
}

std::vector<engine::Sprite*> Frames(const std::string& stem, int n) {
  std::vector<engine::Sprite*> out;
  for (int i = 0; i < n; ++i) out.push_back(Art("art/gore/" + stem + std::to_string(i) + ".png"));
  return out;
}

AnimatorSprite* AddFlipBook(engine::GameObject* go, const char* name, const std::vector<engine::Sprite*>& frames,
                            int speed, bool loop) {
  auto* a = go->AddComponent<AnimatorSprite>();
  a->animations.push_back(MakeAnimationSprite(name, frames));
  a->initialAnimation = name;
  a->speed = speed;
  a->loop = loop;
  a->playStart = false;
  return a;
}

// A plain board of one colour with a darker top edge.
engine::Sprite* Floor() {
  static engine::Ref<engine::Sprite> made;
  if (made) return made.Get();
  auto t = engine::Texture2D::Create(128, 12, "GoreLabFloor");
  t->Fill({70, 58, 52, 255});
  for (int x = 0; x < 128; ++x) t->SetPixel32(x, 11, {40, 32, 30, 255});
  made = engine::Sprite::Create(t, {0, 0, 128, 12}, {0.5f, 1}, 10).get();
  return made.Get();
}

Blood* BuildDrop(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("BloodDrop", parent);
  const auto frames = Frames("drop_", 4);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(frames.front());
  r->set_sortingLayerName("Effects");
  AddFlipBook(go, "Drop", frames, 12, true);
  engine::SpriteRenderer* splat = AddSprite("Splat", go->transform(), nullptr, {0, 0}, 1.6f, "Effects", -1);
  auto* blood = go->AddComponent<Blood>();
  blood->renderOnFloor = splat;
  for (engine::Sprite* s : Frames("splat_", 4)) blood->sprites.push_back(s);
  blood->angleHit = 110;
  blood->angleScatter = 50;
  blood->speedOnHit = 2.2f;
  blood->maxDistSpeed = 0.12f;
  go->SetActive(false);
  return blood;
}

CloudBlood* BuildCloud(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("CloudBlood", parent);
  go->transform()->SetLocalScale({1.6f, 1.6f, 1});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sortingLayerName("Effects");
  r->set_sortingOrder(2);
  AddFlipBook(go, "Puff", Frames("cloud_blood_", 6), 14, false);
  auto* c = go->AddComponent<CloudBlood>();
  c->direction = 150;
  c->directionRange = 25;
  c->speed = 0.3f;
  c->maxSpeed = 0.4f;
  c->gravity = {0, -0.6f};
  go->SetActive(false);
  return c;
}

void BuildGoreLab(engine::Scene&) {
  engine::SortingLayers::Set({"Background", "Default", "Characters", "Effects"});
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->set_orthographicSize(3.6f);
  camera->set_backgroundColor({0.16f, 0.17f, 0.2f, 1});

  AddSprite("Floor", nullptr, Floor(), {0, kGoreLabFloorTop}, 1, "Default", 0);
  engine::GameObject* feet = engine::GameObject::Create("Feet");
  feet->transform()->SetPosition({0, kGoreLabFloorTop - 0.08f, 0});

  engine::Sprite* torsoSprite = Art("art/zombie/skin1/torso.png");
  engine::Sprite* headSprite = Art("art/zombie/skin2/head.png");
  engine::SpriteRenderer* torso = AddSprite("Тело", nullptr, torsoSprite, {-2.6f, -0.3f}, 3, "Characters", 0);
  engine::SpriteRenderer* head = AddSprite("Голова", nullptr, headSprite, {2.6f, 0.2f}, 3, "Characters", 0);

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
  for (const auto& d : headDamages) {
    ParametersDamageSprites p;
    p.idDamage = d.id;
    p.hole = Art("art/gore/hole_large.png");
    p.blood = Art("art/gore/hole_blood_0.png");
    p.positionPixels = d.at;
    list->damages.push_back(p);
  }

  engine::GameObject* effects = engine::GameObject::Create("Effects");
  Blood* drop = BuildDrop(effects->transform());
  Blood::Pool::max = 48;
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
  volley->drop = drop;
  volley->cloud = BuildCloud(effects->transform());
  volley->wound = wound;
  volley->feet = feet->transform();
  volley->shots = {
      {4, false, {-0.08f, 0.16f}, "", 1},    {10, false, {0.09f, 0.05f}, "", 2},
      {16, true, {-0.1f, 0.07f}, "eye", 3},  {22, false, {0.02f, -0.14f}, "", 4},
      {28, false, {-0.12f, -0.04f}, "", 5},  {34, true, {0.09f, -0.09f}, "cheek", 6},
      {40, false, {0.13f, 0.22f}, "", 7},    {40, false, {0.16f, 0.19f}, "", 7},
      {46, true, {0.03f, 0.19f}, "brow", 8}, {52, false, {-0.02f, 0.28f}, "", 9},
  };
}

}  // namespace

void GoreLabVolley::Start() {
  if (headList) headList->OnStartLoad(loader_);
  if (SourceOfBlood* w = wound.Get()) w->OnStartArea(nullptr);
}

void GoreLabVolley::Update() {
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
  engine::SpriteRenderer* part = s.head ? head.Get() : torso.Get();
  if (!part) return;
  const Vector2 world = part->transform()->TransformPoint(s.local);
  if (s.head) {
    if (headList) part->set_sprite(headList->GetSprite(part->sprite(), s.damageId));
  } else {
    SpriteHoles::AddHole(part, world, holes.Get());
    if (fired_ >= 1)
      if (SourceOfBlood* w = wound.Get(); w && !w->enabled()) w->Activation(nullptr);
  }
  BloodHit hit;
  hit.point = world;
  hit.normal = {1, 0};
  hit.collider = part->transform();
  hit.entity = feet;
  hit.idShot = s.idShot;
  for (int i = 0; i < 3; ++i)
    if (BloodBase* d = SourceOfBlood::GetDropsList(drop.Get())) d->OnEffectHitBullet(hit);
  if (BloodBase* c = cloud.Get()) {
    // One puff per hit, a copy of the template; a finished puff hides itself (the lab fires ten).
    CloudBlood* puff = static_cast<CloudBlood*>(engine::Instantiate(c, c->transform()->parent()));
    if (puff) {
      puff->gameObject()->SetActive(true);
      puff->OnEffectHitBullet(hit);
    }
  }
  ++fired_;
}

void RegisterGoreLabScene() { engine::SceneManager::Register(kGoreLabScene, BuildGoreLab); }

}  // namespace game::content
