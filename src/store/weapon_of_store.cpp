#include "store/weapon_of_store.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void WeaponOfStore::Awake() {
  if (engine::Text* t = price.Get()) t->text = "金币:" + std::to_string(cost);
}

void WeaponOfStore::SwitchAsBuyed(bool buy) {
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

}  // namespace game
