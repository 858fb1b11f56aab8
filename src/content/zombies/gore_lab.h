// GoreLab: a close-up of two body parts taking a scripted volley. The torso wears a holes material
// (one slot per hit, composed on the renderer's copy) and starts to bleed from a wound; the head is
// swapped for the damaged copies its damage list made, one damage per frame while the scene
// started, as the loading screen does. Every body hit throws blood puffs and drops that land as
// splats on the floor; hits on a concrete pillar raise grit that keeps rising; a hanging shin is
// cut in two at its line and its lower half drops to the floor. Seeded and frame-timed, so the same
// frame always shows the same picture.
#pragma once

#include <memory>
#include <vector>

#include "damage/blood_base.h"
#include "damage/effect_hit_material.h"
#include "damage/list_damages_sprites.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"

namespace game {
class SourceOfBlood;
class SpliceBody;
}  // namespace game

namespace game::content {

inline constexpr const char* kGoreLabScene = "GoreLab";
inline constexpr float kGoreLabFloorTop = -2.4f;

// Runs the head's damage list as a loading step, then fires the volley: one shot every few frames.
class GoreLabVolley : public engine::Component {
  ENGINE_COMPONENT(GoreLabVolley)
 public:
  enum class Target { Torso, Head, Pillar, Shin };  // holes, damaged copies, smoke only, a cut
  struct Shot {
    int frame;  // frames after the list finished loading
    Target target;
    engine::Vector2 local;  // the hit in the target's local space
    const char* damageId;   // the head's damage this shot shows
    int idShot;
  };
  std::vector<Shot> shots;
  std::shared_ptr<ListDamagesSprites> headList;
  engine::Ref<engine::SpriteRenderer> head, torso, pillar;
  engine::Ref<engine::Material> holes;
  std::vector<EffectHitMaterial> effects;
  engine::Ref<SourceOfBlood> wound;
  engine::Ref<SpliceBody> splice;
  engine::Ref<engine::Transform> feet;

  int fired() const { return fired_; }
  bool loaded() const { return loaded_; }

  void Start() override;
  void Update() override;

 private:
  void Fire(const Shot& s);
  // As the zombie does with a cut limb: the lower piece's renderer rides on the lower body.
  void OnCut(SpliceBody* cut);
  ScreenLoader loader_;
  bool loaded_ = false;
  int frame_ = 0;
  int fired_ = 0;
};

void RegisterGoreLabScene();

}  // namespace game::content
