// The components of the Range scene: the board targets (entities with head and body damage areas
// that keep a mark where each bullet struck and fall over when shot down), the weapon rack that
// hands the character the next weapon of the table on "use", the desktop keys that press the
// on-screen buttons, the log of what each weapon did, and the autoplay bot.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"
#include "player/touch_button.h"
#include "zombies/weapon_cartridge_entity.h"

namespace engine {
class Button;
}

namespace game {
class AreaDamage;
}

namespace game::content {

class RangeTarget : public HittableEntity {
  ENGINE_COMPONENT(RangeTarget)
 public:
  float startHealth = 30;
  float maxScores = 1000;
  engine::Ref<engine::Sprite> markSprite;
  int maxMarks = 24;
  // Hits taken by every target of the scene.
  static inline int hitsTaken = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnSwitchTriggers(bool /*value*/) override {}
  void OnHitBullet(const HitBullet& hit) override;
  void Death() override;
  void Revive();
  void OnAreaWorn(AreaDamage* area);
  int marksShown() const;
  static void DeclareMethods(engine::MethodTable& m);

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> marks_;
  int nextMark_ = 0;
  float fall_ = 0;
};

class RangeRack : public engine::Component {
  ENGINE_COMPONENT(RangeRack)
 public:
  std::vector<std::string> ids;  // in rack order; the first is the backup of every other
  engine::Ref<engine::Transform> highlight;
  std::vector<engine::Vector2> slots;  // local positions of the pictures, for the highlight
  int index = 0;
  // Hands the character the next weapon of the rack.
  void Use();
  static void DeclareMethods(engine::MethodTable& m) { m.Add("Use", &RangeRack::Use); }
};

// Desktop keys press the on-screen buttons: A/D or the arrows walk, Space kicks, Q switches
// weapons, E uses, R reloads. The mouse presses the aim pad like a finger.
class DesktopControls : public engine::Component {
  ENGINE_COMPONENT(DesktopControls)
 public:
  engine::Ref<TouchButtonPointer> left, right, kick;
  engine::Ref<engine::Button> mainWeapon, addonWeapon, use, reload;
  void Update() override;
};

// Logs, each time a weapon leaves the hand, what it did: shots, reloads begun and ended, hits.
class RangeLog : public engine::Component {
  ENGINE_COMPONENT(RangeLog)
 public:
  void LateUpdate() override;
  void OnDestroy() override { Flush(); }

 private:
  void Flush();
  engine::Ref<WeaponHands> watched_;
  std::string id_;
  int lastMagazine_ = -1, shots_ = 0, reloads_ = 0, reloadsDone_ = 0, hitsAtStart_ = 0;
  bool reloading_ = false;
};

// The autoplay bot: walks, aims at the targets, fires every weapon of the rack through its
// reloads, switches and kicks, pressing only keys and the mouse through the engine's input.
class RangeBot : public engine::Component {
  ENGINE_COMPONENT(RangeBot)
 public:
  static constexpr int kPhaseFrames = 100;
  std::vector<std::string> ids;  // the rack's weapons and whether each is automatic
  std::vector<bool> automatic;
  std::vector<engine::Ref<engine::Transform>> targets;
  void Update() override;

 private:
  void Key(int key, bool down);
  int frame_ = 0;
  bool mouseDown_ = false;
};

}  // namespace game::content
