// WeaponElementList: one weapon of the price-free chooser used inside a level: its id, its
// properties for the pop-up and its taps. Nothing is bought; the item only shows whether it is
// the main or the backup weapon.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_events.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class WeaponElementList : public engine::Component, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(WeaponElementList)
 public:
  std::string id;
  std::string nameFull;
  float damage = 0, magazineSize = 0, speedShot = 0, timeReload = 0;
  engine::Ref<engine::Sprite> icon;
  engine::Color colorSelected{0, 0, 1, 1};

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void SetListenerClick(std::function<void(WeaponElementList&)> listener) { listener_ = std::move(listener); }
  void SetAsSelected();
  // Back to the background colour it had when it was created.
  void SetAsUnselected();
  void ShowProperties(engine::Image* image, engine::Text* name, engine::Text* properties) const;

 private:
  engine::Ref<engine::Image> background_;
  engine::Color colorDefault_ = engine::Color::White();
  std::function<void(WeaponElementList&)> listener_;
};

}  // namespace game
