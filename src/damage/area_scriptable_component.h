// AreaScriptableComponent: a shared reaction asset that many damage areas may list (for example
// "play a hit sound"). It is not attached to a body; it registers itself with the current engine
// when made so that areas can hold it by Ref. Like every asset it lives in a shared_ptr; builders
// hand it to engine::AssetStore::Keep to keep it for the life of the engine.
#pragma once

#include "platform/core/object.h"

namespace game {

class AreaDamage;

class AreaScriptableComponent : public engine::Object {
 public:
  AreaScriptableComponent() { engine::RegisterObject(*this); }
  AreaScriptableComponent(const AreaScriptableComponent& o) : engine::Object(o) { engine::RegisterObject(*this); }
  ~AreaScriptableComponent() override { engine::UnregisterObject(*this); }

  // Called once when an area listing this asset starts.
  virtual void OnStartArea(AreaDamage* /*area*/) {}
  // Called when an area listing this asset activates.
  virtual void OnActivation(AreaDamage* /*area*/) {}
};

}  // namespace game
