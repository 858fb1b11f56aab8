// AssetStore: keeps the engine's assets (textures, sprites, materials, clips) alive for the life of
// the engine, so scene builders and caches can hand out Refs without each keeping its own owner.
//
// Ownership rule for assets: every asset lives in a std::shared_ptr. Assets made by a Create()
// factory are also kept here until engine::Destroy(asset) (their Refs read null at once and the
// store lets go at the end of the frame) or until the engine ends. Components keep Ref<T> to assets;
// an asset that needs another one (a sprite its texture) keeps a shared_ptr to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/object.h"

namespace engine {

class AssetStore : public Module {
 public:
  ~AssetStore() override;
  // Registers the asset for Refs (in the current engine) and keeps it. No-op without an engine.
  static void Keep(std::shared_ptr<Object> asset);
  // Registers the asset for Refs only; it lives as long as its shared_ptrs.
  static void RegisterShared(Object& asset);
  size_t size() const { return kept_.size(); }
  void OnEndFrame() override;

 private:
  std::vector<std::shared_ptr<Object>> kept_;
};

// Unregisters an asset from Refs when it is deleted (assets call this from their destructors).
void ReleaseAssetSlot(Object& asset);

}  // namespace engine
