#include "content/demos/sandbox_zombie.h"

#include <map>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"

namespace game::content {
namespace {

using engine::Vector2;

enum class Shape { None, Box, Circle, Capsule };

struct SandboxPart {
  const char* name;
  const char* file;          // under art/zombie/<skin>/
  const char* parent;        // nullptr for the pelvis
  Vector2 center;            // sprite centre, standing
  Vector2 joint;             // where it hangs from its parent
  int order;                 // sorting order: back limbs behind the body, front limbs before it
  bool back;                 // drawn darker, as the far side
  Shape shape;               // collider; None: no body of its own (hands and feet ride on the forearm and shin)
  Vector2 size;              // collider size (capsules and boxes) or radius in x (circles)
  Vector2 offset;            // collider offset from the centre
  float limitMin, limitMax;  // hinge limits, degrees
};

// Sizes follow the generated textures at 100 pixels per unit. A hinge's angle is the parent's
// rotation less the part's (the zombie faces +x): knees and elbows bend to positive and negative
// angles respectively, so shins fold back and forearms fold forward.
// clang-format off
const SandboxPart kParts[] = {
  // name            file         parent          centre             joint              ord back   shape           size            offset        limits
  {"Pelvis",        "pelvis",    nullptr,        {0, 0},            {0, 0},            5,  false, Shape::Box,     {0.46f, 0.24f}, {},           0, 0},
  {"Torso",         "torso",     "Pelvis",       {0, 0.47f},        {0, 0.12f},        6,  false, Shape::Box,     {0.5f, 0.66f},  {},           -25, 25},
  {"Head",          "head",      "Torso",        {0.02f, 1.10f},    {0, 0.85f},        7,  false, Shape::Circle,  {0.25f, 0},     {0, 0.02f},   -40, 40},
  {"UpperArmBack",  "upper_arm", "Torso",        {-0.06f, 0.61f},   {-0.06f, 0.74f},   2,  true,  Shape::Capsule, {0.2f, 0.46f},  {},           -120, 120},
  {"LowerArmBack",  "lower_arm", "UpperArmBack", {-0.06f, 0.35f},   {-0.06f, 0.48f},   1,  true,  Shape::Capsule, {0.18f, 0.6f},  {0, -0.06f},  -140, 5},
  {"HandBack",      "hand",      "LowerArmBack", {-0.06f, 0.05f},   {-0.06f, 0.14f},   1,  true,  Shape::None,    {},             {},           0, 0},
  {"ThighBack",     "thigh",     "Pelvis",       {-0.08f, -0.16f},  {-0.08f, -0.03f},  3,  true,  Shape::Capsule, {0.24f, 0.5f},  {},           -100, 30},
  {"ShinBack",      "shin",      "ThighBack",    {-0.08f, -0.42f},  {-0.08f, -0.29f},  3,  true,  Shape::Capsule, {0.22f, 0.6f},  {0, -0.05f},  -5, 130},
  {"FootBack",      "foot",      "ShinBack",     {0.0f, -0.72f},    {-0.08f, -0.64f},  3,  true,  Shape::None,    {},             {},           0, 0},
  {"ThighFront",    "thigh",     "Pelvis",       {0.06f, -0.16f},   {0.06f, -0.03f},   8,  false, Shape::Capsule, {0.24f, 0.5f},  {},           -100, 30},
  {"ShinFront",     "shin",      "ThighFront",   {0.06f, -0.42f},   {0.06f, -0.29f},   8,  false, Shape::Capsule, {0.22f, 0.6f},  {0, -0.05f},  -5, 130},
  {"FootFront",     "foot",      "ShinFront",    {0.14f, -0.72f},   {0.06f, -0.64f},   8,  false, Shape::None,    {},             {},           0, 0},
  {"UpperArmFront", "upper_arm", "Torso",        {0.02f, 0.61f},    {0.02f, 0.74f},    10, false, Shape::Capsule, {0.2f, 0.46f},  {},           -120, 120},
  {"LowerArmFront", "lower_arm", "UpperArmFront",{0.02f, 0.35f},    {0.02f, 0.48f},    11, false, Shape::Capsule, {0.18f, 0.6f},  {0, -0.06f},  -140, 5},
  {"HandFront",     "hand",      "LowerArmFront",{0.02f, 0.05f},    {0.02f, 0.14f},    11, false, Shape::None,    {},             {},           0, 0},
};
// clang-format on

const SandboxPart* FindPart(const char* name) {
  for (const SandboxPart& p : kParts)
    if (std::string_view(p.name) == name) return &p;
  return nullptr;
}

// One sprite per texture and pivot, shared by every zombie built from it.
std::shared_ptr<engine::Sprite> PartSprite(const std::string& skin, const SandboxPart& part, Vector2 pivotWorld) {
  auto texture = engine::LoadTexture("art/zombie/" + skin + "/" + part.file + ".png");
  if (!texture) return nullptr;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  Vector2 pivot{0.5f + (pivotWorld.x - part.center.x) * 100.0f / w, 0.5f + (pivotWorld.y - part.center.y) * 100.0f / h};
  return engine::Sprite::Create(texture, {0, 0, w, h}, pivot, 100.0f, {}, skin + "/" + part.name);
}

void AddRenderer(engine::GameObject& go, const std::string& skin, const SandboxPart& part, Vector2 pivotWorld) {
  auto* r = go.AddComponent<engine::SpriteRenderer>();
  r->set_sprite(PartSprite(skin, part, pivotWorld));
  r->set_sortingLayerName("Characters");
  r->set_sortingOrder(part.order);
  if (part.back) r->set_color({0.72f, 0.72f, 0.72f, 1});
}

void AddCollider(engine::GameObject& go, const SandboxPart& part) {
  engine::Collider2D* c = nullptr;
  switch (part.shape) {
    case Shape::Box: {
      auto* box = go.AddComponent<engine::BoxCollider2D>();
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
      return;
  }
  c->set_offset(part.offset);
}

}  // namespace

engine::GameObject* BuildZombieRagdoll(const std::string& skin, Vector2 pelvis, float tiltDegrees) {
  engine::GameObject* root = engine::GameObject::Create("Zombie");
  std::map<std::string, engine::GameObject*> made;
  for (const SandboxPart& part : kParts) {
    const SandboxPart* parent = part.parent ? FindPart(part.parent) : nullptr;
    // Bodies hang straight under the root; hands and feet ride on their forearm or shin.
    engine::GameObject* holder = part.shape == Shape::None && parent ? made[parent->name] : root;
    engine::GameObject* go = engine::GameObject::Create(part.name, holder->transform());
    go->set_layer(kZombieLayer);
    Vector2 local = holder == root ? part.center : part.center - parent->center;
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    AddRenderer(*go, skin, part, part.center);
    if (part.shape != Shape::None) {
      go->AddComponent<engine::Rigidbody2D>();
      AddCollider(*go, part);
      if (parent) {
        auto* hinge = go->AddComponent<engine::HingeJoint2D>();
        hinge->set_anchor(part.joint - part.center);
        hinge->set_connectedBody(made[parent->name]->GetComponent<engine::Rigidbody2D>());
        hinge->set_limits({part.limitMin, part.limitMax});
        hinge->set_useLimits(true);
      }
    }
    made[part.name] = go;
  }
  PoseRagdoll(*root, pelvis, tiltDegrees);
  return root;
}

void PoseRagdoll(engine::GameObject& root, Vector2 pelvis, float tiltDegrees) {
  root.transform()->SetPosition({pelvis.x, pelvis.y, 0});
  root.transform()->SetLocalEulerZ(tiltDegrees);
  for (engine::Transform* child : root.transform()->children()) {
    engine::GameObject* go = child->gameObject();
    const SandboxPart* part = go ? FindPart(go->name().c_str()) : nullptr;
    if (!part) continue;
    child->SetLocalPosition({part->center.x, part->center.y, 0});
    child->SetLocalEulerZ(0);
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) {
      body->set_velocity({0, 0});
      body->set_angularVelocity(0);
    }
  }
}

engine::GameObject* BuildPosedZombie(const std::string& skin, Vector2 pelvis) {
  engine::GameObject* root = engine::GameObject::Create("PosedZombie");
  root->transform()->SetPosition({pelvis.x, pelvis.y, 0});
  std::map<std::string, engine::GameObject*> made;
  for (const SandboxPart& part : kParts) {
    const SandboxPart* parent = part.parent ? FindPart(part.parent) : nullptr;
    engine::GameObject* holder = parent ? made[parent->name] : root;
    engine::GameObject* go = engine::GameObject::Create(part.name, holder->transform());
    Vector2 local = parent ? part.joint - parent->joint : part.joint;
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    AddRenderer(*go, skin, part, part.joint);
    made[part.name] = go;
  }
  return root;
}

}  // namespace game::content
