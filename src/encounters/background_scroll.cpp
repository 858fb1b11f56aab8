/*
 * Both backdrops record their layout in Start and in Update derive positions from it, so nothing
 * accumulates and the camera may move either way. The repeating strip measures its total width and
 * gives each sprite a phase, which decides when that sprite jumps by whole widths. The sky picks
 * its skin from a counter that outlives the scene, then interpolates between two end points by the
 * camera's progress.
 */
#include "encounters/background_scroll.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "player/camera_game.h"

namespace game {

// --- BackgroundRepeat ---

RenderBounds BackgroundRepeat::GetRendererBounds(const std::vector<engine::Ref<engine::SpriteRenderer>>& renders) {
  // Both edges start at 0, not at the first sprite: sprites covering 2 to 6 give left 0, right 6
  // and dist 6. Missing renderers and ones without a sprite are skipped.
  RenderBounds b;
  for (const auto& ref : renders) {
    const engine::SpriteRenderer* r = ref.Get();
    if (!r || !r->sprite()) continue;
    const float x = r->transform()->localPosition().x;
    const engine::Bounds s = r->sprite()->bounds();
    b.left = std::min({b.left, x + s.min().x, x + s.max().x});
    b.right = std::max({b.right, x + s.min().x, x + s.max().x});
  }
  b.dist = std::fabs(b.right - b.left);
  return b;
}

float BackgroundRepeat::GetLeftBorder(const engine::Camera& camera) {
  // An orthographic size is half the view's height, so times the aspect it is half the width: size
  // 5 at aspect 1.6 puts the edge 8 units from the centre.
  return camera.transform()->position().x - camera.orthographicSize() * camera.aspect();
}

float BackgroundRepeat::GetRightBorder(const engine::Camera& camera) {
  return camera.transform()->position().x + camera.orthographicSize() * camera.aspect();
}

float BackgroundRepeat::GetRightBorder(const engine::SpriteRenderer& render) {
  const float x = render.transform()->localPosition().x;
  return render.sprite() ? x + render.sprite()->bounds().max().x : x;
}

float BackgroundRepeat::Offset(float dist, float slidePosition, float leftBorder) {
  if (!(dist > 0)) return 0;
  // With dist 10 and slidePosition 3, a left edge at 16 gives floor(1.9) = 1 and a shift of 10; at
  // 17 the quotient reaches 2 and the shift becomes 20. The result is rounded down to hundredths.
  return std::floor(dist * std::floor((leftBorder + slidePosition) / dist) * 100.0f) / 100.0f;
}

void BackgroundRepeat::Start() {
  camera_ = engine::Camera::main();
  rectRender_ = GetRendererBounds(renders);
  if (!(rectRender_.dist > 0)) engine::Log::Warning("BackgroundRepeat " + objectName() + ": the strip has no width");
  startPosition_.clear();
  slidePosition_.clear();
  for (const auto& ref : renders) {
    const engine::SpriteRenderer* r = ref.Get();
    startPosition_.push_back(r ? r->transform()->localPosition() : engine::Vector3{});
    // The gap between this sprite's right edge and the strip's. For a strip starting at 0 it makes
    // the jump fall where the camera's left edge reaches the sprite's right edge. A missing
    // renderer still gets an entry, so the indexes keep matching renders.
    slidePosition_.push_back(r ? rectRender_.right - GetRightBorder(*r) : 0.0f);
  }
}

void BackgroundRepeat::Update() {
  const engine::Camera* camera = camera_.Get();
  if (!camera || !(rectRender_.dist > 0)) return;
  // Measured from the strip's own x, so a strip may start anywhere along the level.
  const float left = GetLeftBorder(*camera) - transform()->position().x;
  // The second bound covers renderers added to the public list after Start, which have no recorded
  // position.
  for (size_t i = 0; i < renders.size() && i < startPosition_.size(); ++i) {
    engine::SpriteRenderer* r = renders[i].Get();
    if (!r) continue;
    const engine::Vector3 s = startPosition_[i];
    r->transform()->SetLocalPosition({s.x + Offset(rectRender_.dist, slidePosition_[i], left), s.y, s.z});
  }
}

// --- BackgroundMoveSky ---

void BackgroundMoveSky::Start() {
  engine::SpriteRenderer* r = GetComponent<engine::SpriteRenderer>();
  render_ = r;
  gameCamera_ = engine::FindObjectOfType<CameraGame>();
  // Both ends are set before the early return below, so without skins Update holds the sky where
  // it stands.
  startPosition_ = targetPosition_ = transform()->localPosition();
  const int count = static_cast<int>(skin.size());
  if (!r || count == 0) {
    engine::Log::Warning("BackgroundMoveSky " + objectName() + ": no renderer or no skins, the sky stays");
    return;
  }
  // Zero means that no skin has been drawn yet. The increment that follows keeps the counter off
  // zero, so later scenes step on instead of drawing again.
  if (currentSkin == 0) currentSkin = engine::Random::RangeInt(0, 3 * count);
  ++currentSkin;
  const std::shared_ptr<engine::Sprite>& sprite = skin[static_cast<size_t>(currentSkin % count)];
  r->set_sprite(sprite);
  const float width = sprite ? sprite->rect().width / sprite->pixelsPerUnit() : 0.0f;
  // The mirroring changes after each full round of skins. With 3 skins, counter 5 shows skin 2
  // plain (5 / 3 = 1), and counter 6 shows skin 0 mirrored (6 / 3 = 2).
  if ((currentSkin / count) % 2 == 0) {
    // Mirrored about its left-edge pivot, then moved back over the same place.
    r->set_flipX(true);
    startPosition_.x += std::floor(width * 100.0f) / 100.0f;
    transform()->SetLocalPosition(startPosition_);
  }
  const CameraGame* cam = gameCamera_.Get();
  // A width of 30 with cam->width 8 leaves 14 units of travel, so the sky ends 14 to the left of
  // its start. It must follow the flip, which may have moved startPosition_.
  distMove_ = width - 2 * (cam ? cam->width : 0.0f);
  targetPosition_ = {startPosition_.x - distMove_, startPosition_.y, startPosition_.z};
}

void BackgroundMoveSky::Update() {
  const CameraGame* cam = gameCamera_.Get();
  if (!cam || !render_.Get()) return;
  const float t = engine::mathf::Clamp01(cam->normalDist);
  const engine::Vector3 s = startPosition_, e = targetPosition_;
  transform()->SetLocalPosition({s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, s.z + (e.z - s.z) * t});
}

}  // namespace game
