// WeaponOfStore: one weapon of the store's grid: its id and price, its look (icon, background,
// price text) and whether it is owned.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class WeaponOfStore : public engine::Component {
  ENGINE_COMPONENT(WeaponOfStore)
 public:
  std::string id;
  int cost = 0;  // 0: free
  std::string nameFull;
  float damage = 0, magazineSize = 0, speedShot = 0, timeReload = 0;
  engine::Ref<engine::Sprite> icon;
  engine::Ref<engine::Image> iconImage;
  engine::Color colorIconBuy = engine::Color::White();
  engine::Color colorSelected{1, 0, 0, 1};
  engine::Ref<engine::Image> background;
  engine::Color colorNotBought{1, 0, 0, 1};
  engine::Color colorBought{0, 1, 0, 1};
  engine::Color colorBlock{0.5f, 0.5f, 0.5f, 1};
  bool isBuyed = false;
  engine::Ref<engine::Text> price;

  void Awake() override;
  // Shows the item as owned (always for a free item); an owned item is never shown as unowned.
  void SwitchAsBuyed(bool buy);
};

}  // namespace game
