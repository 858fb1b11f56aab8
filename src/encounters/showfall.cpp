/*
 * Showfall creates its flakes once in Start and moves them in Update; a flake that passes its
 * ground line is put back at the top rather than replaced. Each flake keeps its drifting centre
 * line in startPosition and takes its height from its transform.
 */
#include "encounters/showfall.h"

#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

Showflake::Showflake(engine::Transform& container, const engine::SpriteRenderer* original, engine::Sprite* sprite,
                     engine::Vector2 gravity_, engine::Rect ground_)
    : gravity(gravity_), ground(ground_) {
  engine::GameObject* go = engine::GameObject::Create("Showflake" + std::to_string(container.childCount()), &container);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(sprite);
  if (original) {
    r->set_color(original->color());
    r->set_sortingLayerName(original->sortingLayerName());
    r->set_sortingOrder(original->sortingOrder());
  }
  renderer = r;
  gameObject = go;
  // Has to come last, since Reset does nothing until gameObject is set.
  Reset();
}

void Showflake::Reset() {
  engine::GameObject* go = gameObject.Get();
  if (!go) return;
  engine::Transform* t = go->transform();
  t->SetLocalPosition({engine::Random::RangeFloat(ground.min().x, ground.max().x), 0, 0});
  currentGround = engine::Random::RangeFloat(ground.min().y, ground.max().y);
  startPosition = t->position();
}

// Dividing by the scale turns game time back into real time: 0.008 s at scale 0.5 is 0.016 s, so a
// wind of 0.2 moves the flake 0.0032.
float Showflake::Drift(float wind, float deltaTime, float timeScale) {
  return timeScale > 0 ? wind * (deltaTime / timeScale) : 0.0f;
}

void Showflake::Update() {
  engine::GameObject* go = gameObject.Get();
  if (!go) return;
  engine::Transform* t = go->transform();
  const float dt = engine::Time::deltaTime();
  // Wind shifts the centre line, not the flake, because x is worked out afresh from it below.
  startPosition.x += Drift(gravity.x, dt, engine::Time::timeScale());
  // The sway follows the height the flake falls to, so a frozen flake stays exactly where it is.
  const float y = t->position().y + gravity.y * dt;
  // One full sway takes 2π, about 6.28 units of fall.
  t->SetPosition({startPosition.x + widthSlide * std::cos(y), y, 0});
  if (t->position().y < currentGround) Reset();
}

void Showfall::Awake() {
  if (!enable) gameObject()->SetActive(false);
}

void Showfall::Start() {
  render_ = GetComponent<engine::SpriteRenderer>();
  // Without sprites there would be nothing for the random index below to point at.
  if (sprities.empty()) {
    engine::Log::Warning("Showfall " + objectName() + ": no flake sprites, no snow");
    return;
  }
  showflakes_.clear();
  // A negative quantity cast to size_t would ask for an enormous reserve.
  showflakes_.reserve(static_cast<size_t>(std::max(0, quantity)));
  const float top = transform()->position().y;
  for (int i = 0; i < quantity; ++i) {
    engine::Sprite* s =
        sprities[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(sprities.size())))].get();
    showflakes_.emplace_back(*transform(), render_.Get(), s, gravity, ground);
  }
  // Spreads the flakes over the whole height, so the snow is already falling at the start instead
  // of leaving the top in one line.
  for (Showflake& f : showflakes_)
    if (engine::GameObject* go = f.gameObject.Get())
      go->transform()->SetPosition({engine::Random::RangeFloat(ground.min().x, ground.max().x),
                                    engine::Random::RangeFloat(ground.min().y, top), 0});
}

void Showfall::Update() {
  for (Showflake& f : showflakes_) f.Update();
}

}  // namespace game
