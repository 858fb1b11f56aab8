#include "platform/anim/animation_module.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

void AnimationModule::Register(Animator& a) {
  if (std::none_of(animators_.begin(), animators_.end(), [&](const Ref<Animator>& r) { return r == &a; }))
    animators_.push_back(Ref<Animator>(&a));
}

void AnimationModule::Unregister(Animator& a) {
  // By identity: a component being destroyed already reads null through a fresh Ref.
  auto it = std::find_if(animators_.begin(), animators_.end(),
                         [&](const Ref<Animator>& r) { return r.raw_id() == a.GetInstanceID(); });
  if (it == animators_.end()) return;
  // During the frame's pass the slot is only cleared, so the pass's indices stay valid.
  if (iterating_)
    *it = Ref<Animator>();
  else
    animators_.erase(it);
}

void AnimationModule::OnAnimate(float dt) {
  iterating_ = true;
  // Animators registered by an event during the pass start with the next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    if (!a->animateWhenOffScreen() && a->gameObject()) {
      const GameObject& go = *a->gameObject();
      if (!(visible_ ? visible_(go) : SeenByACamera(go))) continue;
    }
    a->Advance(dt);
  }
  iterating_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& r) { return r.IsNull(); });
}

bool AnimationModule::SeenByACamera(const GameObject& go) {
  std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) return false;
  std::vector<SpriteRenderer*> renderers;
  go.GetComponentsInChildren(renderers);
  for (SpriteRenderer* r : renderers) {
    if (!r->isActiveAndEnabled() || !r->sprite()) continue;
    Bounds b = r->bounds();
    for (Camera* c : cameras) {
      Bounds v = c->worldBounds();
      if (std::fabs(b.center.x - v.center.x) <= b.extents.x + v.extents.x &&
          std::fabs(b.center.y - v.center.y) <= b.extents.y + v.extents.y)
        return true;
    }
  }
  return false;
}

}  // namespace engine
