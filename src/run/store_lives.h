// StoreLives: the cash desk for lives on a mode's start screen. Life button k sells the (k + 2)-th
// life of the running run and is clickable only while the run has fewer lives; it pays through the
// weapon store (whose money text blinks) and marks itself bought. A purchase the balance cannot
// cover locks every life button until the screen is opened again.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ScreenMenu;
class StoreWeapons;

class StoreLives : public engine::Component {
  ENGINE_COMPONENT(StoreLives)
 public:
  int cost = 100;
  engine::Ref<engine::Button> buttonShow, buttonClose;
  engine::Ref<StoreWeapons> storeWeapons;  // found in the scene when not set
  engine::Ref<engine::Text> textMoney;
  engine::Color colorBuyingMark{0, 1, 0, 1};
  std::vector<engine::Ref<engine::Button>> buttons;
  // The screen the desk shows; it gets its screen controller at creation.
  engine::Ref<engine::GameObject> panel;

  void Awake() override;
  void Start() override;
  void Show();
  void Buy(engine::Button* button);

 private:
  engine::Ref<ScreenMenu> screen_;
};

}  // namespace game
