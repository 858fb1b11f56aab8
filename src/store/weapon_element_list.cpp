/*
 * Passes taps on one weapon of the chooser to its listener and marks the item through its
 * background colour. Awake must run before the marking methods, since it finds the background and
 * records the colour SetAsUnselected restores.
 */
#include "store/weapon_element_list.h"

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "store/weapon_of_store.h"

namespace game {

void WeaponElementList::Awake() {
  background_ = GetComponent<engine::Image>();
  if (engine::Image* b = background_.Get()) colorDefault_ = b->color;
}

void WeaponElementList::OnPointerClick(engine::PointerEventData&) {
  // Without a listener a tap is ignored.
  if (listener_) listener_(*this);
}

void WeaponElementList::SetAsSelected() {
  if (engine::Image* b = background_.Get()) b->color = colorSelected;
}

void WeaponElementList::SetAsUnselected() {
  if (engine::Image* b = background_.Get()) b->color = colorDefault_;
}

void WeaponElementList::ShowProperties(engine::Image* image, engine::Text* name, engine::Text* properties) const {
  if (image) {
    image->sprite = icon;
    // Disabled when there is no icon, so the previous item's picture does not stay visible.
    image->set_enabled(icon.Get() != nullptr);
  }
  if (name) name->text = nameFull;
  if (properties) properties->text = WeaponPropertiesText(damage, magazineSize, speedShot, timeReload);
}

}  // namespace game
