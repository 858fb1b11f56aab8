/*
 * Both components do their random work from Start. The generator first switches its whole tree on,
 * then walks down from each direct child and discards the alternatives it did not draw. The image
 * draws a new tilt and matching size on a repeating timer, which finds its method by the name
 * registered in DeclareMethods.
 */
#include "encounters/background_dressing.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

void BackgroundGenerator::Start() {
  for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true))
    t->gameObject()->SetActive(true);
  const std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children) SelectChild(child);
}

void BackgroundGenerator::SelectChild(engine::Transform* parent) {
  engine::Transform* node = parent;
  // A node with one child or none ends the walk, so whatever hangs below a single child stays
  // whole.
  while (node && node->childCount() >= 2) {
    // A copy, because detaching the siblings changes the node's own child list during the loop.
    const std::vector<engine::Transform*> options = node->children();
    engine::Transform* kept =
        options[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(options.size())))];
    for (engine::Transform* other : options)
      if (other != kept) {
        // Out of the tree at once, so the node's count below is the kept one alone.
        other->SetParent(nullptr, true);
        engine::Destroy(other->gameObject());
      }
    node = kept;
  }
}

void BackgroundImage::DeclareMethods(engine::MethodTable& m) {
  m.Add("UpdateTransform", &BackgroundImage::UpdateTransform);
}

void BackgroundImage::Start() {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(timeStep > 0)) {
    engine::Log::Warning("BackgroundImage " + objectName() + ": no time step, the image stays still");
    return;
  }
  InvokeRepeating("UpdateTransform", timeStep, timeStep);
}

void BackgroundImage::UpdateTransform() {
  const float a = engine::Random::RangeFloat(0, 1000) / 1000;
  engine::Transform* t = transform();
  t->SetLocalEulerZ(engine::mathf::Lerp(-angleMax, angleMax, a));
  // The size follows the distance of a from the middle: a = 0.5 is upright at scale 1, a = 0.25 is
  // half way to scaleMax, and 0 or 1 gives full tilt at scaleMax.
  const float s = engine::mathf::Lerp(1, scaleMax, std::fabs(0.5f - a) * 2);
  t->SetLocalScale({s, s, 1});
}

}  // namespace game
