#include "platform/resources/asset_store.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

AssetStore::~AssetStore() {
  // Assets may still be held elsewhere (static caches); their slots are this engine's and go with it.
  kept_.clear();
}

void AssetStore::Keep(std::shared_ptr<Object> asset) {
  if (!asset) return;
  Engine* eng = Engine::Current();
  if (!eng) return;
  RegisterObject(*asset);
  eng->GetModule<AssetStore>().kept_.push_back(std::move(asset));
}

void AssetStore::RegisterShared(Object& asset) {
  if (Engine::Current()) RegisterObject(asset);
}

void AssetStore::OnEndFrame() {
  std::erase_if(kept_, [](const std::shared_ptr<Object>& a) { return a->IsDestroyed(); });
}

void ReleaseAssetSlot(Object& asset) { UnregisterObject(asset); }

}  // namespace engine
