/*
 * Dresses a corpse once at start, and moves a thrown club step by step. The corpse settles its
 * colours first, then gathers its body and leg sprites into one list, from which the wounds are
 * drawn. The club keeps its own position and speed and writes the transform from them, so it needs
 * no rigid body here.
 */
#include "zombies/dead_zombie.h"

#include <algorithm>
#include <cmath>

#include "damage/area_reactions.h"
#include "damage/sprite_holes.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "zombies/zombie_characteristic.h"

namespace game {

namespace {
void TintDeadParts(const std::vector<engine::Ref<engine::SpriteRenderer>>& list, engine::Color color) {
  for (const auto& ref : list)
    if (engine::SpriteRenderer* r = ref.Get()) r->set_color(color);
}

// A colour of the list at random, or `keep` when the list is empty.
engine::Color AnyDeadColour(const std::vector<engine::Color>& colors, engine::Color keep) {
  if (colors.empty()) return keep;
  return colors[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(colors.size())))];
}
}  // namespace

// The look of the kind's first colours, so the decoration matches its kind before the draw below.
void DeadZombie::Tint() {
  const engine::SpriteRenderer* body = spritesOfBody.empty() ? nullptr : spritesOfBody.front().Get();
  const engine::SpriteRenderer* legs = spritesOfLegs.empty() ? nullptr : spritesOfLegs.front().Get();
  if (!enabled() || !body || !legs) return;
  // Only the first sprite of each list is compared. If both already show the stored colours, these
  // are kept and the kind's first colours are not taken.
  if (legs->color() == colorLegs && body->color() == colorBody) return;
  if (character) {
    if (!character->colorsBody.empty()) colorBody = character->colorsBody.front();
    if (!character->colorsLegs.empty()) colorLegs = character->colorsLegs.front();
  }
  TintDeadParts(spritesOfBody, colorBody);
  TintDeadParts(spritesOfLegs, colorLegs);
}

void DeadZombie::Start() {
  Tint();
  if (character) {
    // The current colour is passed as the fallback, so a kind with an empty list keeps what Tint
    // left.
    colorBody = AnyDeadColour(character->colorsBody, colorBody);
    colorLegs = AnyDeadColour(character->colorsLegs, colorLegs);
    character->ChangeSprite(*gameObject(), colorBody, colorLegs, spritesOfBody, spritesOfLegs);
  }
  renders_ = spritesOfBody;
  renders_.insert(renders_.end(), spritesOfLegs.begin(), spritesOfLegs.end());
  if (!DamageOfSprite::enabledComponents || renders_.empty()) return;

  std::vector<int> picked;
  // A repeated draw is skipped, not redrawn, so fewer than five parts may be picked: draws 2, 0,
  // 2, 4, 0 pick only parts 2, 0 and 4.
  for (int pick = 0; pick < kWounds; ++pick) {
    const int i = engine::Random::RangeInt(0, static_cast<int>(renders_.size()));
    if (std::find(picked.begin(), picked.end(), i) != picked.end()) continue;
    picked.push_back(i);
    engine::SpriteRenderer* r = renders_[static_cast<size_t>(i)].Get();
    if (!r) continue;
    const engine::Bounds b = r->bounds();
    // The point is drawn in hundredths of a unit and scaled back: bounds from -0.5 to 0.5 give a
    // draw from -50 to 50.
    const engine::Vector2 point{engine::Random::RangeFloat(b.min().x * 100, b.max().x * 100) / 100,
                                engine::Random::RangeFloat(b.min().y * 100, b.max().y * 100) / 100};
    Wound(*r, point);
    // The joined part that covers the same spot is torn there too.
    const engine::Transform* t = r->transform();
    for (const auto& ref : renders_) {
      engine::SpriteRenderer* other = ref.Get();
      if (!other || other == r || !other->bounds().Contains(point)) continue;
      const engine::Transform* o = other->transform();
      // Joined means direct parent or direct child; overlapping siblings are passed over. Only the
      // first match is torn, and it is not added to picked, so a later draw can wound it again.
      if (o != t->parent() && o->parent() != t) continue;
      Wound(*other, point);
      break;
    }
  }
}

void DeadZombie::Wound(engine::SpriteRenderer& sprite, engine::Vector2 point) {
  // The hole needs the skin material, but the wound sprite is shown without it too.
  if (materialHolesSkin) SpriteHoles::AddHole(&sprite, point, materialHolesSkin.get());
  ShowWoundSprite(sprite);
}

void DeadZombie::ShowWoundSprite(const engine::SpriteRenderer& part) {
  // The list is gathered on the first wound and includes inactive objects, because the sprites
  // sought are hidden ones. A second wound on the same part finds the first sprite active and
  // shows the next, or none when all are shown.
  if (allRenders_.empty())
    for (engine::SpriteRenderer* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
      allRenders_.emplace_back(r);
  for (const auto& ref : allRenders_) {
    engine::SpriteRenderer* r = ref.Get();
    if (r && !r->gameObject()->activeSelf() && r->transform()->parent() == part.transform()) {
      r->gameObject()->SetActive(true);
      return;
    }
  }
}

void DeadZombie::OnDestroy() {
  renders_.clear();
  allRenders_.clear();
}

// --- CudgelZombie ---

void CudgelZombie::Start() { position_ = transform()->position(); }

void CudgelZombie::SetSpeed(float speed, float angle) {
  // Detaching keeps the world position, which is then read again as the start of the flight. Speed
  // 10 at 60 degrees gives about (5, 8.66).
  transform()->SetParent(nullptr, true);
  position_ = transform()->position();
  const float a = angle * engine::mathf::kDeg2Rad;
  speed_ = {std::cos(a) * speed, std::sin(a) * speed, 0};
}

void CudgelZombie::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // Speed changes before position, so each step moves with the new speed: at 5 up, gravity -10,
  // scale 1 and a 0.02 s step, speed becomes 4.8 and the club rises 0.096.
  speed_.y += dt * scaleGravity * engine::Physics2D::gravity().y;
  position_.x += speed_.x * dt;
  position_.y += speed_.y * dt;
  engine::Transform* t = transform();
  t->SetPosition(position_);
  t->Rotate(dt * static_cast<float>(speedRotate));
  // Disabling the component stops further steps, leaving the club where this one put it, slightly
  // under the line.
  if (position_.y < floor) set_enabled(false);
}

}  // namespace game
