// DamageGore: the seam through which a hit reaches the gore work (shader holes, blood at wounds).
// The zombie calls it where a hole or a wound belongs; until a scene installs a real implementation
// the calls do nothing, so the game stays whole without gore. Damaged sprite copies need no seam:
// the reaction components ask their damage lists.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class IDamageGore {
 public:
  virtual ~IDamageGore() = default;
  // A bullet hole at a world point in the sprite.
  virtual void PunchHole(engine::SpriteRenderer& sprite, engine::Vector2 worldPoint) = 0;
  // A limb cut loose at its joint: the wound's place in world space.
  virtual void CutLoose(engine::SpriteRenderer& sprite, engine::Vector2 worldPoint) = 0;
  // The width in pixels of the hole a shot punches (how far a wound reaches into a neighbour).
  virtual int HoleWidthPixels() const { return 0; }
  // A blunt blow (a kick) landed on a body at a world point: no hole, but the flesh shows it.
  virtual void Struck(engine::Transform& body, engine::Vector2 worldPoint) {
    (void)body;
    (void)worldPoint;
  }
};

class DamageGore {
 public:
  // The installed implementation, or null.
  static IDamageGore* Get() { return current().get(); }
  static void Set(std::shared_ptr<IDamageGore> gore) { current() = std::move(gore); }

 private:
  static std::shared_ptr<IDamageGore>& current() {
    static std::shared_ptr<IDamageGore> gore;
    return gore;
  }
};

}  // namespace game
