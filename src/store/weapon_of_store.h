// WeaponOfStore: one weapon of the store's grid: its id and price, its look (icon, background,
// price text), whether it is owned, and its taps, which the store turns into the select pop-up.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class StoreWeapons;

// The captions of a store item's properties list, in the store's language (set by the store's
// builder).
struct StorePropertyLabels {
  std::string damage = "Урон: ", magazine = "\nМагазин: ", rate = "\nСкорострельность: ", reload = "\nПерезарядка: ";
};

// The four property lines of a weapon's pop-up: damage, magazine size, shot speed and reload time
// (each of the last three "- -" when 0), under the store's captions.
std::string WeaponPropertiesText(float damage, float magazineSize, float speedShot, float timeReload);

class WeaponOfStore : public engine::Component, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(WeaponOfStore)
 public:
  static inline StorePropertyLabels labels;
  static void ResetStatics() { labels = {}; }
  ENGINE_STATIC_RESET(ResetStatics);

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
  void OnPointerClick(engine::PointerEventData& e) override;
  void SetListenerClick(std::function<void(WeaponOfStore&)> listener) { listener_ = std::move(listener); }
  // Shows the item as owned (always for a free item); an owned item is never shown as unowned.
  void SwitchAsBuyed(bool buy);
  // Owned already, free, or paid now through the store; an item it cannot pay for turns colorBlock.
  void Buy(StoreWeapons& store);
  void SetAsSelected();
  void SetAsUnselected();
  // The pop-up's picture, name and the four property lines.
  void ShowProperties(engine::Image* image, engine::Text* name, engine::Text* properties) const;
  // "- -" for 0, else the number.
  static std::string GetValueNA(float value);

 private:
  std::function<void(WeaponOfStore&)> listener_;
};

}  // namespace game
