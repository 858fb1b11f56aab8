// SettingsGame: the zombie main menu's settings screen. It reads the choices kept in the save store
// when it is created and applies them through Save(), which also runs on its save button: the
// ragdoll limit, the sprite-damage reactions, the sound (the global audio pause is the toggle's
// opposite) and the cartridge shells. "maxRagdolls" is stored as 0 and "damage" and
// "effectsHitBullet" as false whatever is chosen, so those three choices last only until the
// screen is built again; sound, detail and shells persist, and so do the sound volume (a slider
// stepped by its label) and the levels' frame counter.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class Dropdown;
class Slider;
class Toggle;
}  // namespace engine

namespace game {

class SettingsGame : public engine::Component {
  ENGINE_COMPONENT(SettingsGame)
 public:
  engine::Ref<engine::Dropdown> maxRagdollsDropdown;  // option texts are numbers
  engine::Ref<engine::Toggle> shellWeaponToggle, damageToggle, effectsHitBulletToggle, playSound, renderDetail;
  engine::Ref<engine::Button> buttonSave;
  engine::Ref<engine::Toggle> displayFps;
  engine::Ref<engine::Slider> volume;  // 0..1

  void Awake() override;
  void Save();
  // The number in the selected option's text; 1 when it is not a number.
  int SelectedRagdollLimit() const;

  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
