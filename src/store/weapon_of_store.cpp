/*
 * Keeps one store item's ownership flag and look in step and formats its properties. The store
 * sets the flag from the save through SwitchAsBuyed, and a choice in the pop-up comes back through
 * Buy, which asks the store for payment. WeaponPropertiesText stands outside the class so that the
 * in-level chooser can share it.
 */
#include "store/weapon_of_store.h"

#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/store_weapons.h"

namespace game {

void WeaponOfStore::Awake() {
  // Formatted once with the label current at this moment; setting moneyLabel later does not by
  // itself change this text.
  if (engine::Text* t = price.Get()) t->text = StoreWeapons::MoneyText(cost);
}

void WeaponOfStore::SwitchAsBuyed(bool buy) {
  // Only ever raises the flag: a cost of 0 counts as owned even when `buy` is false.
  if (buy || cost == 0) isBuyed = true;
  if (isBuyed) {
    if (engine::Image* i = iconImage.Get()) i->color = engine::Color::White();
    if (engine::Image* b = background.Get()) b->color = colorBought;
  } else {
    if (engine::Image* i = iconImage.Get()) i->color = colorIconBuy;
    if (engine::Image* b = background.Get()) b->color = colorNotBought;
  }
  if (engine::Text* t = price.Get())
    if (t->gameObject()) t->gameObject()->SetActive(!isBuyed);
}

void WeaponOfStore::OnPointerClick(engine::PointerEventData&) {
  if (listener_) listener_(*this);
}

void WeaponOfStore::Buy(StoreWeapons& store) {
  // The order matters, as store.Buy is the only test that takes money and runs last. With a
  // balance of 100, a cost of 60 leaves 40 and records the weapon.
  if (cost == 0 || isBuyed || store.IsBuyed(id) || store.Buy(id, cost)) {
    SwitchAsBuyed(true);
  } else if (engine::Image* b = background.Get()) {
    b->color = colorBlock;
  }
}

void WeaponOfStore::SetAsSelected() {
  if (engine::Image* b = background.Get()) b->color = colorSelected;
}

void WeaponOfStore::SetAsUnselected() {
  if (engine::Image* b = background.Get()) b->color = isBuyed ? colorBought : colorNotBought;
}

std::string WeaponOfStore::GetValueNA(float value) {
  return value == 0 ? std::string("- -") : engine::NumberText(value);
}

void WeaponOfStore::ShowProperties(engine::Image* image, engine::Text* name, engine::Text* properties) const {
  if (image) {
    image->sprite = icon;
    image->set_enabled(icon.Get() != nullptr);  // no picture: an empty slot, not a white box
  }
  if (name) name->text = nameFull;
  if (properties) properties->text = WeaponPropertiesText(damage, magazineSize, speedShot, timeReload);
}

std::string WeaponPropertiesText(float damage, float magazineSize, float speedShot, float timeReload) {
  const StorePropertyLabels& labels = WeaponOfStore::labels;
  // The default captions after the first begin with their own line break, so replacements must
  // too. Damage 0 prints as a number, while magazine 0 prints as "- -".
  return labels.damage + engine::NumberText(damage) + labels.magazine + WeaponOfStore::GetValueNA(magazineSize) +
         labels.rate + WeaponOfStore::GetValueNA(speedShot) + labels.reload + WeaponOfStore::GetValueNA(timeReload);
}

}  // namespace game
