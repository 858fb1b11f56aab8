// RepairBarricade: the barricade's repair panel. It shows the wall's carried health as a number and
// a bar whose hue runs from colorMin to colorMax with the health, and its button buys one repair at
// the weapon store's cash desk: `cost` coins for `sizeRecoveryHelath` health, up to full, stored
// under the mode's "_barricadeHealth" key. At full health a press takes no money and blinks the bar
// three times; with too little money nothing happens (the store blinks its balance). The panel is
// the component's own object: it is built shown (so it wakes and binds its buttons with the scene)
// and closes itself at start until its show button opens it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ScreenMenu;
class StoreWeapons;

class RepairBarricade : public engine::Component {
  ENGINE_COMPONENT(RepairBarricade)
 public:
  std::string gameMode;
  engine::Ref<engine::Button> buttonShow, buttonClose;
  engine::Ref<engine::Text> healthBarricade;
  engine::Ref<engine::Image> healthIndicator;
  engine::Color colorMin{1, 0, 0, 1}, colorMax{0, 1, 0, 1};
  engine::Ref<engine::Text> money;
  int cost = 0;
  int sizeRecoveryHelath = 0;
  engine::Ref<engine::Button> addHelath;
  engine::Ref<StoreWeapons> storeWeapon;

  void Awake() override;
  void Start() override;

  void Show();
  void RepairAddHealth();
  void UpdateIndicator();
  // Toggles the bar and its text n times, 0.15 s apart, and leaves both shown.
  engine::Routine SignalHealthIndicator(int n);

  static void DeclareMethods(engine::MethodTable& m);

 private:
  engine::Ref<ScreenMenu> screenMenu_;
};

// The colour of hue lerp(hue of `from`, hue of `to`, f) with the saturation and value of `to`.
engine::Color LerpHue(engine::Color from, engine::Color to, float f);

}  // namespace game
