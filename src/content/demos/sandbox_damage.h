// The Sandbox's damage demo: a body-part texture of its own that gets a blood decal and a hole mask
// stamped at a random point every second, eaten away a little more each time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/texture.h"

namespace game::content {

// Paints `decal` centred on (cx, cy) over the target's visible pixels only: the target keeps its
// alpha, so blood never grows the shape.
void StampDecal(engine::Texture2D& target, const engine::Texture2D& decal, int cx, int cy);
// Cuts a hole centred on (cx, cy): the target's alpha is multiplied by the mask's red channel.
void StampHole(engine::Texture2D& target, const engine::Texture2D& mask, int cx, int cy);

class SandboxDamageStamper : public engine::Component {
  ENGINE_COMPONENT(SandboxDamageStamper)
 public:
  static void DeclareMethods(engine::MethodTable& m);

  engine::Ref<engine::Texture2D> target;
  engine::Ref<engine::Texture2D> masks[3];
  engine::Ref<engine::Texture2D> decal;
  float interval = 1.0f;

  void Start() override;
  // One stamp at a random visible-or-not point of the texture.
  void Stamp();
  int stamps() const { return stamps_; }

 private:
  int stamps_ = 0;
};

}  // namespace game::content
