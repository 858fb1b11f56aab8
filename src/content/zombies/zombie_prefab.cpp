#include "content/zombies/zombie_prefab.h"

#include <map>
#include <vector>

#include "content/art_sprite.h"
#include "content/zombies/shooter_materials.h"
#include "damage/animation_area_damage.h"
#include "damage/area_damage.h"
#include "damage/area_reactions.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sorting.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "zombies/zombie_in_home.h"

namespace game::content {
namespace {

using engine::Vector2;

enum class Shape { None, Box, Circle, Capsule };

struct Part {
  const char* name;
  const char* file;          // under art/zombie/<skin>/
  const char* parent;        // nullptr for the pelvis
  Vector2 center;            // sprite centre, standing, from the pelvis
  Vector2 joint;             // where it hangs from its parent
  int order;                 // back limbs behind the body, front limbs before it
  bool back;                 // drawn darker, as the far side
  bool legs;                 // tinted with the legs' colour
  Shape shape;               // None: no body of its own (hands and feet ride on the forearm and shin)
  Vector2 size;              // collider size, or the radius in x for circles
  Vector2 offset;            // collider offset from the centre
  float limitMin, limitMax;  // hinge limits, degrees (facing right)
  float health;              // the part's toughness: bullet damage to the zombie is 10 / health
  float density;
};

// The head and the torso carry the names that scores and saves know them by. Sizes follow the generated textures at 100
// pixels per unit. A hinge's angle is the part's rotation less its parent's: knees bend one way and elbows the other.
// clang-format off
const Part kParts[] = {
  // name            file         parent          centre            joint             ord back  legs   shape           size            offset        limits      hp  density
  {"Pelvis",        "pelvis",    nullptr,        {0, 0},           {0, 0},           5,  false, true,  Shape::Box,     {0.46f, 0.24f}, {},           0, 0,       10, 1.4f},
  {"Тело",          "torso",     "Pelvis",       {0, 0.47f},       {0, 0.12f},       6,  false, false, Shape::Box,     {0.5f, 0.66f},  {},           -25, 25,    10, 1.2f},
  {"Голова",        "head",      "Тело",        {0.02f, 1.10f},   {0, 0.85f},       7,  false, false, Shape::Circle,  {0.25f, 0},     {0, 0.02f},   -40, 40,    4,  1.0f},
  {"UpperArmBack",  "upper_arm", "Тело",         {-0.06f, 0.61f},  {-0.06f, 0.74f},  2,  true,  false, Shape::Capsule, {0.2f, 0.46f},  {},           -120, 120,  14, 1.0f},
  {"LowerArmBack",  "lower_arm", "UpperArmBack", {-0.06f, 0.35f},  {-0.06f, 0.48f},  1,  true,  false, Shape::Capsule, {0.18f, 0.6f},  {0, -0.06f},  -140, 5,    16, 1.0f},
  {"HandBack",      "hand",      "LowerArmBack", {-0.06f, 0.05f},  {-0.06f, 0.14f},  1,  true,  false, Shape::None,    {},             {},           0, 0,       0,  0},
  {"ThighBack",     "thigh",     "Pelvis",       {-0.08f, -0.16f}, {-0.08f, -0.03f}, 3,  true,  true,  Shape::Capsule, {0.24f, 0.5f},  {},           -100, 30,   12, 1.2f},
  {"ShinBack",      "shin",      "ThighBack",    {-0.08f, -0.42f}, {-0.08f, -0.29f}, 3,  true,  true,  Shape::Capsule, {0.22f, 0.6f},  {0, -0.05f},  -5, 130,    14, 1.2f},
  {"FootBack",      "foot",      "ShinBack",     {0.0f, -0.72f},   {-0.08f, -0.64f}, 3,  true,  true,  Shape::None,    {},             {},           0, 0,       0,  0},
  {"ThighFront",    "thigh",     "Pelvis",       {0.06f, -0.16f},  {0.06f, -0.03f},  8,  false, true,  Shape::Capsule, {0.24f, 0.5f},  {},           -100, 30,   12, 1.2f},
  {"ShinFront",     "shin",      "ThighFront",   {0.06f, -0.42f},  {0.06f, -0.29f},  8,  false, true,  Shape::Capsule, {0.22f, 0.6f},  {0, -0.05f},  -5, 130,    14, 1.2f},
  {"FootFront",     "foot",      "ShinFront",    {0.14f, -0.72f},  {0.06f, -0.64f},  8,  false, true,  Shape::None,    {},             {},           0, 0,       0,  0},
  {"UpperArmFront", "upper_arm", "Тело",         {0.02f, 0.61f},   {0.02f, 0.74f},   10, false, false, Shape::Capsule, {0.2f, 0.46f},  {},           -120, 120,  14, 1.0f},
  {"LowerArmFront", "lower_arm", "UpperArmFront",{0.02f, 0.35f},   {0.02f, 0.48f},   11, false, false, Shape::Capsule, {0.18f, 0.6f},  {0, -0.06f},  -140, 5,    16, 1.0f},
  {"HandFront",     "hand",      "LowerArmFront",{0.02f, 0.05f},   {0.02f, 0.14f},   11, false, false, Shape::None,    {},             {},           0, 0,       0,  0},
};
// clang-format on

// The area events and the states (or injuries) they call for.
constexpr const char* kLame = "Хромать";
constexpr const char* kCrawl = "Ползти";
constexpr const char* kPain = "Боль";

const Part* FindPart(const char* name) {
  for (const Part& p : kParts)
    if (std::string_view(p.name) == name) return &p;
  return nullptr;
}

// Shared by every zombie of every scene (see CachedSprite): the damaged copies prepared for a part
// serve all of them.
std::shared_ptr<engine::Sprite> PartSprite(const std::string& skin, const Part& part) {
  return CachedSprite("zombie " + skin + "/" + part.name + "/" + part.file, [&]() -> std::shared_ptr<engine::Sprite> {
    auto texture = engine::LoadTexture("art/zombie/" + skin + "/" + part.file + ".png");
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const Vector2 pivot{0.5f + (part.joint.x - part.center.x) * 100.0f / w,
                        0.5f + (part.joint.y - part.center.y) * 100.0f / h};
    return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.0f, {}, skin + "/" + part.file);
  });
}

std::shared_ptr<engine::Sprite> WoundSprite(int variant) {
  const std::string path = "art/fx/wound_" + std::to_string(variant % 3) + ".png";
  return CachedSprite(path, [&]() -> std::shared_ptr<engine::Sprite> {
    auto texture = engine::LoadTexture(path);
    return texture ? engine::Sprite::FromTexture(texture) : nullptr;
  });
}

engine::Collider2D* AddCollider(engine::GameObject& go, const Part& part, Vector2 offset) {
  engine::Collider2D* c = nullptr;
  switch (part.shape) {
    case Shape::Box: {
      // Capsules stand in for boxes on mirrored skins too: both are symmetric about their axis.
      auto* box = go.AddComponent<engine::CapsuleCollider2D>();
      box->set_size(part.size);
      c = box;
      break;
    }
    case Shape::Circle: {
      auto* circle = go.AddComponent<engine::CircleCollider2D>();
      circle->set_radius(part.size.x);
      c = circle;
      break;
    }
    case Shape::Capsule: {
      auto* capsule = go.AddComponent<engine::CapsuleCollider2D>();
      capsule->set_size(part.size);
      c = capsule;
      break;
    }
    case Shape::None:
      return nullptr;
  }
  c->set_offset(offset);
  c->set_density(part.density);
  c->set_sharedMaterial(ShooterMaterial("flesh"));
  return c;
}

}  // namespace

int ZombieLayer() { return kTargetLayer; }

engine::GameObject* BuildZombieTemplate(const ZombieTemplateSettings& settings) {
  const float mirror = settings.faceLeft ? -1.0f : 1.0f;
  engine::GameObject* root = engine::GameObject::CreateTemplate("Zombie");
  root->set_layer(ZombieLayer());
  root->transform()->SetPosition({0, settings.floorY, 0});
  auto* zombie = root->AddComponent<ZombieInHome>();
  root->AddComponent<engine::Animator>();
  root->AddComponent<engine::AudioSource>();
  root->AddComponent<engine::SortingGroup>()->set_sortingLayerName("Characters");
  zombie->floor = settings.floorY;
  zombie->materialBody = ShooterMaterial("flesh");

  engine::GameObject* skin = engine::GameObject::Create("Skin", root->transform());
  skin->transform()->SetLocalPosition({0, kZombiePelvisHeight, 0});
  skin->transform()->SetLocalScale({mirror, 1, 1});
  engine::GameObject* ragdoll = engine::GameObject::Create("Ragdoll", root->transform());

  std::map<std::string, engine::GameObject*> sprites, bodies;
  for (const Part& part : kParts) {
    const Part* parent = part.parent ? FindPart(part.parent) : nullptr;
    engine::GameObject* holder = parent ? sprites[parent->name] : skin;
    engine::GameObject* go = engine::GameObject::Create(part.name, holder->transform());
    go->set_layer(ZombieLayer());
    const Vector2 local = parent ? part.joint - parent->joint : part.joint;
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->set_sprite(PartSprite(settings.skin, part));
    r->set_sortingLayerName("Characters");
    r->set_sortingOrder(part.order);
    (part.legs ? zombie->spritesOfLegs : zombie->spritesOfBody).emplace_back(r);
    sprites[part.name] = go;
    if (part.shape == Shape::None) continue;

    // Two hidden wounds a hit can uncover (ShowMeat), along the part.
    for (int w = 0; w < 2; ++w) {
      engine::GameObject* wound = engine::GameObject::Create("Wound", go->transform());
      const Vector2 at = part.joint + (part.center - part.joint) * (0.7f + 0.6f * static_cast<float>(w));
      wound->transform()->SetLocalPosition({at.x - part.joint.x + (w ? -0.04f : 0.05f), at.y - part.joint.y, 0});
      auto* wr = wound->AddComponent<engine::SpriteRenderer>();
      wr->set_sprite(WoundSprite(static_cast<int>(std::string_view(part.name).size()) + w));
      wr->set_sortingLayerName("Characters");
      wr->set_sortingOrder(part.order);
      wound->SetActive(false);
    }

    // The living part: a flesh trigger and its damage area, posed by the animation.
    const Vector2 toCenter = part.center - part.joint + part.offset;
    engine::Collider2D* trigger = AddCollider(*go, part, toCenter);
    trigger->set_isTrigger(true);
    trigger->set_enabled(false);
    auto* area = go->AddComponent<AreaDamage>();
    area->areaName = part.name;
    area->position = part.center - part.joint;
    area->radius = part.shape == Shape::Circle ? part.size.x : part.size.x * 0.5f + 0.05f;
    area->health = part.health * 2;
    area->reuse = true;
    zombie->triggetHealth.push_back({trigger, part.health, 1});
    if (part.name == std::string_view("Тело")) {
      // A worn torso shows its damaged copy (the gore work supplies it).
      auto* torn = go->AddComponent<DamageOfSprite>();
      torn->idDamage = "torn";
      torn->list = {r};
      area->listComps.emplace_back(torn);
    }
    // Worn-out thighs lame the zombie, worn-out shins break its legs, the torso and head hurt.
    const std::string_view n = part.name;
    if (n.starts_with("Thigh")) area->events.push_back(kLame);
    if (n.starts_with("Shin")) area->events.push_back(kCrawl);
    if (n == "Тело" || n == "Голова") area->events.push_back(kPain);

    // The sleeping body that mirrors it.
    engine::GameObject* b = engine::GameObject::Create(part.name, ragdoll->transform());
    b->set_layer(ZombieLayer());
    b->transform()->SetLocalPosition({part.joint.x * mirror, kZombiePelvisHeight + part.joint.y, 0});
    auto* rb = b->AddComponent<engine::Rigidbody2D>();
    rb->set_collisionGroup(-1);
    rb->set_angularDrag(2.0f);
    rb->set_drag(0.2f);
    AddCollider(*b, part, {toCenter.x * mirror, toCenter.y});
    bodies[part.name] = b;
    zombie->rigidbodies.emplace_back(rb);
    zombie->spritesRigidbodies.emplace_back(r);
    if (parent) {
      auto* hinge = b->AddComponent<engine::HingeJoint2D>();
      hinge->set_connectedBody(bodies[parent->name]->GetComponent<engine::Rigidbody2D>());
      hinge->set_anchor({0, 0});
      hinge->set_autoConfigureConnectedAnchor(false);
      const Vector2 along = part.joint - parent->joint;
      hinge->set_connectedAnchor({along.x * mirror, along.y});
      if (settings.faceLeft)
        hinge->set_limits({-part.limitMax, -part.limitMin});
      else
        hinge->set_limits({part.limitMin, part.limitMax});
      hinge->set_useLimits(true);
      if (part.name != std::string_view("Тело")) zombie->muscleJoints.emplace_back(hinge);
      // A worn-out neck breaks (and kills); a worn-out forearm comes off and the zombie walks on.
      if (part.name == std::string_view("Голова")) {
        auto* cut = go->AddComponent<DestroyJoint>();
        cut->body = rb;
        cut->connectedBody = hinge->connectedBody();
        cut->impulse = 120;
        cut->torque = 15 * mirror;
        area->listComps.emplace_back(cut);
      } else if (part.name == std::string_view("LowerArmFront")) {
        auto* off = go->AddComponent<DestroyBodyJoints>();
        off->body = rb;
        off->impulse = 60;
        area->listComps.emplace_back(off);
      }
    }
  }
  zombie->body = sprites["Тело"]->transform();
  using Method = AnimationAreaDamage::MethodToPlay;
  zombie->playAnimationArea = {
      {kLame, Method::SwitchMoveLame}, {kCrawl, Method::SwitchBreakLeg}, {kPain, Method::AnimatorPlayStand}};
  for (engine::GameObject* leg : {sprites["ShinFront"], sprites["ShinBack"]})
    for (engine::Collider2D* c : leg->GetComponents<engine::Collider2D>()) zombie->triggersBreakLegs.emplace_back(c);
  // The raised arm of a strike catches bullets only in its own pose.
  if (auto* arm = sprites["UpperArmFront"]) {
    auto* reach = arm->AddComponent<engine::CircleCollider2D>();
    reach->set_radius(0.18f);
    reach->set_offset({0, -0.55f});
    reach->set_isTrigger(true);
    reach->set_enabled(false);
    reach->set_sharedMaterial(ShooterMaterial("flesh"));
    zombie->animationTriggers.push_back({"Удар", {reach}});
  }
  return root;
}

}  // namespace game::content
