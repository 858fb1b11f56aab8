// ComponentArea: the base of every reaction component a damage area runs when it activates
// (swap a sprite, break a joint, cut a limb...). EventComponentArea<T> adds the typed callback list
// that a concrete reaction T invokes with itself once its work is done, so a zombie can listen to,
// say, every DestroyJoint of its body.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"

namespace game {

class AreaDamage;

// A list of callbacks taking one T; entries compare by owner and method.
template <class T>
using ComponentListener = engine::Event<T*>;

class ComponentArea : public engine::Component {
  ENGINE_COMPONENT(ComponentArea)
 public:
  // Any damage area on the object that holds this component's areas.
  engine::Ref<AreaDamage> area;
  // Carried with the scene data; no code reads them.
  std::string eventArea;
  std::vector<std::string> listEvents;

  // Called once when an area listing this component starts.
  virtual void OnStartArea(AreaDamage* /*area*/) {}
  // Called when an area listing this component activates.
  virtual void Activation(AreaDamage* /*area*/) {}

  // The area on the object of `area` whose listComps holds this component, or null.
  AreaDamage* GetConnectedArea() const;
};

template <class T>
class EventComponentArea : public ComponentArea {
 public:
  // Listeners are hooked at run time by their owners and are not part of a copy (the default
  // copy, with the list in a RunState).
  engine::RunState<ComponentListener<T>> onActivationListener;

 protected:
  void InvokeActivationListener() { onActivationListener->Invoke(static_cast<T*>(this)); }
};

}  // namespace game
