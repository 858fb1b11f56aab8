/*
 * Destroys either the whole object or just this marker in Awake, as IsRemoved decides.
 */
#include "run/render_detail.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace game {

bool RenderDetail::IsRemoved(const std::string& tag) {
  // Without the empty test, untagged objects would match a cleared switch and be removed.
  return tagDisabled == ALL || (!tagDisabled.empty() && tagDisabled == tag);
}

void RenderDetail::Awake() {
  if (IsRemoved(tagRender))
    engine::Destroy(gameObject());
  else
    engine::Destroy(this);
}

}  // namespace game
