#include "content/zombies/shooter_materials.h"

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/resources/asset_store.h"

namespace game::content {

engine::PhysicsMaterial2D* ShooterMaterial(const char* name) {
  // Refs read null once their engine is gone (instance ids are never reused), so a new engine
  // makes its own materials.
  static std::vector<engine::Ref<engine::PhysicsMaterial2D>> made;
  std::erase_if(made, [](const engine::Ref<engine::PhysicsMaterial2D>& r) { return !r; });
  for (const auto& ref : made)
    if (ref->name() == name) return ref.Get();
  auto material = std::make_shared<engine::PhysicsMaterial2D>(name);
  engine::PhysicsMaterial2D* raw = material.get();
  engine::AssetStore::Keep(material);
  made.emplace_back(raw);
  return raw;
}

}  // namespace game::content
