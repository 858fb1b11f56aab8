/*
 * Builds the pieces of a training yard in code: a jointed target dummy, a lying dead zombie, a
 * thrown cudgel and the backdrop with its sky, fence, props and snow. They share one helper that
 * creates a sprite object, and colliders, joints or behaviour components are added on top of it.
 * The dummy is returned as a template, while the body, the cudgel and the backdrop are created
 * directly in the scene. What moves or changes later is left to the attached components, which get
 * their settings here. The camera object has to exist before the backdrop is built if the sky is
 * to follow it.
 */
#include "content/zombies/training_prefabs.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/art_sprite.h"
#include "content/zombies/shooter_materials.h"
#include "damage/background_random.h"
#include "encounters/background_dressing.h"
#include "encounters/background_scroll.h"
#include "encounters/showfall.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/joints.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture_io.h"
#include "zombies/dead_zombie.h"
#include "zombies/test_dummy.h"
#include "zombies/zombie_characteristic.h"

namespace game::content {

namespace {

using engine::Vector2;

// With a null parent the object stands at the scene's root, so `local` is then a world position;
// the cudgel and the ground snow are placed this way.
engine::SpriteRenderer* YardSprite(const std::string& name, engine::Transform* parent,
                                   std::shared_ptr<engine::Sprite> s, Vector2 local, const char* layer, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({local.x, local.y, 0});
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(std::move(s));
  r->set_sortingLayerName(layer);
  r->set_sortingOrder(order);
  return r;
}

// One part of the dummy: its sprite, a solid wooden collider and a body that starts kinematic.
engine::Rigidbody2D* DummyPart(engine::GameObject* root, TestDummy* dummy, const char* name, const char* art,
                               Vector2 at, Vector2 box, int order) {
  engine::SpriteRenderer* r = YardSprite(name, root->transform(), SpriteOf(art), at, "Characters", order);
  engine::GameObject* go = r->gameObject();
  // The tag and layer are repeated on each part because the colliders are here and not on the
  // root. The layer is one of those in kBulletLayers, so bullets can meet the part.
  go->set_tag(kDummyTag);
  go->set_layer(kTargetLayer);
  auto* rb = go->AddComponent<engine::Rigidbody2D>();
  // A kinematic body ignores gravity and joint forces, so the dummy stands still until its bodies
  // are made dynamic.
  rb->set_isKinematic(true);
  auto* c = go->AddComponent<engine::BoxCollider2D>();
  c->set_size(box);
  c->set_sharedMaterial(ShooterMaterial("wood"));
  // Sprite and body are appended together, so the same index in both lists means the same part: 0
  // is the post, 1 the body and 2 the head.
  dummy->spritesRigidbodies.emplace_back(r);
  dummy->rigidbodies.emplace_back(rb);
  return rb;
}

// The anchor is in the local space of `part`, the body that carries the joint, and not in that of
// `onto`. The limits let the part swing 35 degrees either way.
void DummyHinge(engine::Rigidbody2D* part, engine::Rigidbody2D* onto, Vector2 anchor) {
  auto* joint = part->gameObject()->AddComponent<engine::HingeJoint2D>();
  joint->set_connectedBody(onto);
  joint->set_anchor(anchor);
  joint->set_useLimits(true);
  joint->set_limits({-35, 35});
}

// The lying body: parts by their standing centre from the pelvis, nested so that a wound's
// neighbour (parent or child) is the joined part.
struct LyingPart {
  const char* name;
  const char* file;
  // Has to name an earlier row of the table, or be null for the root part. BuildDeadZombie looks
  // parents up among the parts already placed, and a name it has not met yet would yield a null
  // transform.
  const char* parent;
  Vector2 center;
  // Degrees relative to the parent, so turns add up along the chain: the lower arm ends at 0 + 4 +
  // 70 + 100 = 174 before the whole body is laid down. A parent's turn also swings the positions
  // of its children.
  float turn;
  int order;
  // Chooses which of the dead zombie's two sprite lists the part joins, legs or body.
  bool legs;
};
// The names also serve as lookup keys, so a parent has to be spelled exactly as in its own row.
// The sorting orders put the back leg (3) behind the pelvis (5), and the arm and front leg (8)
// over the torso (6) and head (7).
constexpr LyingPart kLyingParts[] = {
    {"Pelvis", "pelvis", nullptr, {0, 0}, 0, 5, true},
    {"Тело", "torso", "Pelvis", {0, 0.47f}, 4, 6, false},
    {"Голова", "head", "Тело", {0.05f, 1.10f}, 18, 7, false},
    {"UpperArm", "upper_arm", "Тело", {0.25f, 0.62f}, 70, 8, false},
    {"LowerArm", "lower_arm", "UpperArm", {0.55f, 0.75f}, 100, 8, false},
    {"ThighBack", "thigh", "Pelvis", {-0.06f, -0.32f}, -8, 3, true},
    {"ShinBack", "shin", "ThighBack", {-0.14f, -0.78f}, -12, 3, true},
    {"ThighFront", "thigh", "Pelvis", {0.1f, -0.3f}, 14, 8, true},
    {"ShinFront", "shin", "ThighFront", {0.22f, -0.74f}, 6, 8, true},
};

}  // namespace

engine::GameObject* BuildDummyTemplate(std::shared_ptr<engine::Material> holes) {
  engine::GameObject* root = engine::GameObject::CreateTemplate("Dummy");
  root->set_tag(kDummyTag);
  root->set_layer(kTargetLayer);
  auto* dummy = root->AddComponent<TestDummy>();
  dummy->health = 1;
  dummy->materialHolesSkin = std::move(holes);
  // The box is centred on the part, so the post reaches from 0.95 - 0.93 = 0.02 to 1.88 above the
  // root, which makes the root's origin the dummy's foot.
  engine::Rigidbody2D* post =
      DummyPart(root, dummy, "Post", "art/training/dummy_post.png", {0, 0.95f}, {0.16f, 1.86f}, 4);
  engine::Rigidbody2D* body =
      DummyPart(root, dummy, "Body", "art/training/dummy_body.png", {0, 1.3f}, {0.78f, 1.1f}, 5);
  engine::Rigidbody2D* head =
      DummyPart(root, dummy, "Head", "art/training/dummy_head.png", {0, 2.12f}, {0.5f, 0.5f}, 6);
  // The anchors are offsets from each part's centre. The body turns about 1.3 + 0.45 = 1.75, near
  // the top of the post, and the head about 2.12 - 0.26 = 1.86, just over the body's upper edge at
  // 1.85.
  DummyHinge(body, post, {0, 0.45f});
  DummyHinge(head, body, {0, -0.26f});
  // It leans a little, so once let go it topples rather than balancing on its foot.
  root->transform()->SetEulerZ(-3);
  return root;
}

engine::GameObject* BuildDeadZombie(Vector2 at, std::shared_ptr<ZombieCharacteristic> kind,
                                    std::shared_ptr<engine::Material> holes) {
  engine::GameObject* root = engine::GameObject::Create("DeadZombie");
  auto* dead = root->AddComponent<DeadZombie>();
  dead->character = std::move(kind);
  dead->materialHolesSkin = std::move(holes);
  // Both maps are filled row by row: one gives later parts their parent transform, the other the
  // parent's standing centre.
  std::map<std::string, engine::Transform*> placed;
  std::map<std::string, Vector2> centres;
  int wound = 0;
  for (const LyingPart& p : kLyingParts) {
    engine::Transform* parent = p.parent ? placed[p.parent] : root->transform();
    // The table measures centres from the pelvis, but a child needs its offset from its parent.
    // The head, at {0.05, 1.10} on a torso at {0, 0.47}, gets {0.05, 0.63}.
    const Vector2 local = p.parent ? p.center - centres[p.parent] : p.center;
    const std::string art = std::string("art/zombie/skin1/") + p.file + ".png";
    engine::SpriteRenderer* r = YardSprite(p.name, parent, SpriteOf(art.c_str()), local, "Characters", p.order);
    r->transform()->SetLocalEulerZ(p.turn);
    (p.legs ? dead->spritesOfLegs : dead->spritesOfBody).emplace_back(r);
    placed[p.name] = r->transform();
    centres[p.name] = p.center;
    // The wound a pick uncovers, hidden until then.
    const std::string wound_art = "art/fx/wound_" + std::to_string(wound++ % 3) + ".png";
    // The three wound pictures are used in turn, so the nine parts take numbers 0, 1, 2, 0 and so
    // on. As a child of its part, the wound moves and turns with it.
    YardSprite("Wound", r->transform(), SpriteOf(wound_art.c_str()), {0.02f, 0}, "Characters", p.order)
        ->gameObject()
        ->SetActive(false);
  }
  // On its back, head to the left, just above the floor.
  root->transform()->SetPosition({at.x, at.y + 0.18f, 0});
  // A quarter turn anticlockwise sends the body's up direction to the left: a point at {0, 0.47}
  // from the root moves to {-0.47, 0}. Turning the root lays down all the nested parts at once.
  root->transform()->SetEulerZ(90);
  return root;
}

engine::GameObject* ThrowCudgel(Vector2 from, float speed, float angle, float floorY) {
  engine::SpriteRenderer* r = YardSprite("Cudgel", nullptr, SpriteOf("art/training/cudgel.png"), from, "Characters", 9);
  auto* club = r->gameObject()->AddComponent<CudgelZombie>();
  club->speedRotate = 420;
  // The height given to the cudgel is 0.14 above the yard's floor line: a floor at -3 becomes
  // -2.86.
  club->floor = floorY + 0.14f;
  club->SetSpeed(speed, angle);
  return r->gameObject();
}

void BuildYardBackdrop(float floorY, float left, float right) {
  // The sky rides with the camera and slides across the view once along the level.
  // Found by its tag: the main camera answers only once the scene runs.
  engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
  // Without a tagged camera the sky is still made, but it stands at the scene's root and does not
  // follow the view.
  engine::Transform* holder = cam ? cam->transform() : nullptr;
  // Half of a view 12.8 units wide. The sky's pivot is its top left corner, so placing it at -6.4
  // lines its left edge up with the left edge of the view.
  const float halfView = 6.4f;
  engine::SpriteRenderer* sky =
      YardSprite("Sky", holder, SpriteOf("art/training/sky_0.png", {0, 1}), {-halfView, 3.7f}, "Background", -5);
  // As a child of the camera, the sky would lie at the camera's own depth with a local z of 0; 10
  // moves it away along the view axis.
  if (holder) {
    const engine::Vector3 at = sky->transform()->localPosition();
    sky->transform()->SetLocalPosition({at.x, at.y, 10});
  }
  sky->gameObject()->AddComponent<BackgroundMoveSky>()->skin = {SpriteOf("art/training/sky_0.png", {0, 1}),
                                                                SpriteOf("art/training/sky_1.png", {0, 1})};

  // Four pieces of fence wider than the view together: each jumps ahead as the view passes it.
  engine::GameObject* fence = engine::GameObject::Create("Fence");
  fence->transform()->SetPosition({left, floorY, 0});
  auto* strip = fence->AddComponent<BackgroundRepeat>();
  // The pivot is the lower left corner, so a piece's position gives its left end and its bottom
  // stands on the floor line.
  auto fenceArt = SpriteOf("art/training/fence_0.png", {0, 0});
  // Pieces are 5.12 apart, at 0, 5.12, 10.24 and 15.36, and cover 20.48 units. With one of them on
  // its way ahead, the other three still span 15.36, more than the 12.8 of the view.
  for (int i = 0; i < 4; ++i)
    strip->renders.emplace_back(YardSprite("Fence" + std::to_string(i), fence->transform(), fenceArt,
                                           {5.12f * static_cast<float>(i), 0}, "Background", 1));
  // The yard's fence and night colour, drawn once and kept until the run ends.
  auto* skin = fence->AddComponent<BackgroundRandom>();
  skin->ID = "training.yard";
  skin->currentSprite = {fenceArt};
  skin->skins = {{"birch", {0.16f, 0.15f, 0.22f, 1}, {SpriteOf("art/training/fence_1.png", {0, 0})}}};

  // Snow over the floor boards, a little over the floor line, wider than the yard.
  const int snowTiles = static_cast<int>(std::ceil((right - left + 4) / 1.28f));
  // The tile count is rounded up so the strip never falls short. A yard from -10 to 14 needs 28
  // units with 2 spare at each end; 28 / 1.28 = 21.875 becomes 22 tiles, or 28.16 units.
  YardSprite("SnowGround", nullptr, TiledSpriteOf("art/training/snow_ground.png", snowTiles, 1, {0, 0.9f}),
             {left - 2, floorY + 0.02f}, "Background", 2);

  // One corner of the yard holds a snowman or crates (one, or a stack), drawn once per visit.
  engine::GameObject* props = engine::GameObject::Create("Props");
  auto* corner = engine::GameObject::Create("Corner", props->transform());
  corner->transform()->SetPosition({right - 3, floorY, 0});
  YardSprite("Snowman", corner->transform(), SpriteOf("art/training/snowman.png", {0.5f, 0.05f}), {0, 0}, "Background",
             3);
  engine::GameObject* crates = engine::GameObject::Create("Crates", corner->transform());
  crates->transform()->SetLocalPosition({0, 0, 0});
  YardSprite("Crate", crates->transform(), SpriteOf("art/training/crate.png", {0.5f, 0.05f}), {0, 0}, "Background", 3);
  YardSprite("Stack", crates->transform(), SpriteOf("art/training/crates.png", {0.5f, 0.03f}), {0, 0}, "Background", 3);
  // Snowman and Crates are siblings on the same spot, and so are Crate and Stack inside Crates, so
  // each level of this tree is one choice between alternatives. The component is added once the
  // tree is complete.
  props->AddComponent<BackgroundGenerator>();

  engine::GameObject* snow = engine::GameObject::Create("Snow");
  snow->transform()->SetPosition({0, floorY + 7.2f, 0});
  // This renderer gets no sprite of its own; it only carries a sorting layer and order, while the
  // flake pictures are given to Showfall.
  auto* template_ = snow->AddComponent<engine::SpriteRenderer>();
  template_->set_sortingLayerName("Effects");
  template_->set_sortingOrder(5);
  auto* fall = snow->AddComponent<Showfall>();
  fall->quantity = 70;
  fall->gravity = {0.25f, -0.9f};
  // Left, bottom, width and height: a band reaching 2 units past the yard at both ends and 0.3
  // above and below the floor line. A yard from -10 to 14 gives a band from -12 to 16.
  fall->ground = {left - 2, floorY - 0.3f, right - left + 4, 0.6f};
  fall->sprities = {SpriteOf("art/training/flake_0.png"), SpriteOf("art/training/flake_1.png")};
}

}  // namespace game::content
