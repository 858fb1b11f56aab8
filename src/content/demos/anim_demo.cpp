/*
 * Builds a scene with a two-bone arm whose pictures are drawn in code and whose movement comes
 * from an animator controller. BuildAnimDemo draws the sprites, registers the two hands by name,
 * joins the bones as parent and child, and puts an Animator and an ArmDemo on the same object.
 * ArmDemo sets the trigger on a timer and changes the speed parameter when OnWave or OnReach is
 * called.
 */
#include "content/demos/anim_demo.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/anim/animator.h"
#include "platform/anim/controller_cache.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace game::content {

namespace {

using engine::Color;

// Pulls the arm's trigger on a timer and answers the clip events: each wave makes the next one a
// little faster through the speed parameter, each grab resets it.
class ArmDemo : public engine::Component {
  ENGINE_COMPONENT(ArmDemo)
 public:
  // The method is given by name, so it must be listed in DeclareMethods. The first call comes
  // after 3 seconds, the next ones 3 seconds apart.
  void Start() override { InvokeRepeating("Reach", 3, 3); }
  void Reach() {
    if (auto* a = GetComponent<engine::Animator>()) a->SetTrigger("Reach");
  }
  void OnWave(int) {
    // From 1, four waves give 1.25, 1.5, 1.75 and 2; further ones stay at 2.
    speed_ = std::min(speed_ + 0.25f, 2.0f);
    if (auto* a = GetComponent<engine::Animator>()) a->SetFloat("Speed", speed_);
  }
  void OnReach(const std::string&) {
    speed_ = 1;
    if (auto* a = GetComponent<engine::Animator>()) a->SetFloat("Speed", speed_);
  }
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("Reach", &ArmDemo::Reach);
    m.Add("OnWave", &ArmDemo::OnWave);
    m.Add("OnReach", &ArmDemo::OnReach);
  }

 private:
  float speed_ = 1;
};

constexpr float kPixelsPerUnit = 100;

// A bone: a rounded bar whose pivot sits in the joint at its left end.
std::shared_ptr<engine::Sprite> BoneSprite(int length, int thickness, Color c, const char* name) {
  auto tex = engine::Texture2D::Create(length, thickness, name);
  const float r = thickness * 0.5f;
  for (int y = 0; y < thickness; ++y)
    for (int x = 0; x < length; ++x) {
      // The nearest point on the bar's middle line, kept r away from both ends so that they come
      // out round. This needs length >= thickness; at 36 x 36 the line shrinks to a point and the
      // bar is a disc.
      float cx = std::clamp(x + 0.5f, r, length - r), cy = r;
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      float shade = 0.8f + 0.2f * (y + 0.5f) / thickness;
      tex->SetPixel(x, y, {c.r * shade, c.g * shade, c.b * shade, engine::mathf::Clamp01(r - d + 0.5f)});
    }
  tex->Apply();
  // The pivot lies r pixels from the left, the centre of the rounded end: 17 / 160 for a bar of
  // 160 x 34.
  return engine::Sprite::Create(tex, {0, 0, static_cast<float>(length), static_cast<float>(thickness)},
                                {r / length, 0.5f}, kPixelsPerUnit, {}, name);
}

// A hand: an open one with four fingers, or a fist.
std::shared_ptr<engine::Sprite> HandSprite(bool open, const char* name) {
  constexpr int kSize = 64;
  auto tex = engine::Texture2D::Create(kSize, kSize, name);
  const Color skin{0.93f, 0.74f, 0.6f, 1};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float palm = open ? 16 : 20;
      float d = std::hypot(px - 24, py - 32) - palm;
      if (open)
        for (int f = 0; f < 4; ++f) {
          float fy = 14 + f * 12.0f;
          float fx = std::clamp(px, 30.0f, 56.0f);
          // d is negative inside the shape, and taking the smaller distance joins the fingers, at
          // heights 14, 26, 38 and 50, to the palm.
          d = std::min(d, std::hypot(px - fx, py - fy) - 4.5f);
        }
      tex->SetPixel(x, y, {skin.r, skin.g, skin.b, engine::mathf::Clamp01(0.5f - d)});
    }
  tex->Apply();
  return engine::Sprite::Create(tex, {0, 0, kSize, kSize}, {0.3f, 0.5f}, kPixelsPerUnit, {}, name);
}

engine::Transform* Bone(const char* name, engine::Transform* parent, engine::Vector3 at,
                        const std::shared_ptr<engine::Sprite>& sprite, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(sprite);
  r->set_sortingOrder(order);
  return go->transform();
}

void BuildAnimDemo(engine::Scene&) {
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->set_orthographicSize(3);
  camera->set_backgroundColor({0.1f, 0.12f, 0.16f, 1});

  auto& cache = engine::Engine::Current()->GetModule<engine::ControllerCache>();
  // The hands are drawn in memory and have no file, so they are registered by name before the
  // controller is loaded.
  cache.RegisterSprite("anim_demo/hand_open", HandSprite(true, "anim_demo/hand_open"));
  cache.RegisterSprite("anim_demo/hand_fist", HandSprite(false, "anim_demo/hand_fist"));

  engine::GameObject* arm = engine::GameObject::Create("Arm");
  arm->transform()->SetLocalPosition({-1.6f, -0.8f, 0});
  Bone("Shoulder", arm->transform(), {}, BoneSprite(36, 36, {0.45f, 0.5f, 0.6f, 1}, "anim_demo/shoulder"), 3);
  engine::Transform* upper =
      Bone("Upper", arm->transform(), {}, BoneSprite(160, 34, {0.55f, 0.62f, 0.75f, 1}, "anim_demo/upper"), 1);
  // The joint lies at the far end of the upper bone, (160 - 17) / 100 = 1.43 units from its pivot.
  // The hand's 1.26 is (140 - 14) / 100 in the same way.
  engine::Transform* lower =
      Bone("Lower", upper, {1.43f, 0, 0}, BoneSprite(140, 28, {0.85f, 0.85f, 0.9f, 1}, "anim_demo/lower"), 2);
  Bone("Hand", lower, {1.26f, 0, 0}, nullptr, 4);

  auto* animator = arm->AddComponent<engine::Animator>();
  animator->SetController(engine::ControllerCache::Load("anim/arm_demo.json"));
  // Has to be on the Animator's own object, since GetComponent looks there.
  arm->AddComponent<ArmDemo>();
}

}  // namespace

void RegisterAnimDemoScene() { engine::SceneManager::Register(kAnimDemoScene, BuildAnimDemo); }

}  // namespace game::content
