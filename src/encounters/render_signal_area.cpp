/*
 * A phase in degrees drives the marker's colour, and the area's callbacks switch the marker's
 * object off and on.
 */
#include "encounters/render_signal_area.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace game {

void RenderSignalArea::Start() {
  if (engine::SpriteRenderer* r = render.Get()) startColor_ = r->color();
}

void RenderSignalArea::Update() {
  engine::SpriteRenderer* r = render.Get();
  if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) return;
  // The absolute sine repeats every 180°, which at 135° a second is the 1.33 s beat. At a phase of
  // 30° k is 0.5, halfway between the colours.
  timeSignal_ = std::fmod(timeSignal_ + engine::Time::deltaTime() * 135.0f, 360.0f);
  const float k = std::fabs(std::sin(timeSignal_ * engine::mathf::kDeg2Rad));
  r->set_color(engine::Color::Lerp(colorRender, startColor_, k));
}

void RenderSignalArea::OnDisable() {
  // This is the colour of phase 0, so the pulse resumes without a jump.
  if (engine::SpriteRenderer* r = render.Get()) r->set_color(colorRender);
  timeSignal_ = 0;
}

void RenderSignalArea::OnActiveArea() {
  if (engine::SpriteRenderer* r = render.Get()) r->gameObject()->SetActive(false);
}

void RenderSignalArea::OnInactiveArea() {
  if (engine::SpriteRenderer* r = render.Get()) r->gameObject()->SetActive(true);
}

}  // namespace game
