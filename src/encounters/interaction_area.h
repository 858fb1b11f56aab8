// InteractionArea: a circle around an object within which the player may use it. Each frame the
// area polls the player's distance; entering and leaving are told to the object's components
// that implement IInteractionArea, and while the player is inside, the area owns the player's
// single use button: the button shows, and pressing it (or its key) activates the area. Only one
// area owns the button at a time; it hides again when the player leaves or the area is disabled.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class IInteractionArea {
 public:
  virtual ~IInteractionArea() = default;
  virtual void OnActiveArea() {}
  virtual void OnInactiveArea() {}
  virtual void OnActivationArea() {}
};

class InteractionArea : public engine::Component {
  ENGINE_COMPONENT(InteractionArea)
 public:
  float radius = 1.2f;

  bool inside() const { return inside_; }
  // Tells the object's listeners that the player used the area.
  void Activate();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { Release(); }

  static inline engine::Ref<InteractionArea> owner;

 private:
  void SetInside(bool in);
  void Take();
  void Release();
  bool inside_ = false;
};

}  // namespace game
