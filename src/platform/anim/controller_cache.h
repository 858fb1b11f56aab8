// ControllerCache: the engine's controllers by resource path ("anim/arm_demo.json"), loaded once
// per engine and shared by every animator that asks for the same path. It lives with its engine, so
// the sprites a controller's clips hold always belong to the engine that draws them.
//
// A sprite name in a clip file is first looked up among the sprites registered by name (generated
// art), then loaded as the picture at that resource path (whole picture, centred pivot, 100 pixels
// per unit).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/anim/controller.h"
#include "platform/core/module.h"

namespace engine {

class ControllerCache : public Module {
 public:
  // The controller at a resource path of the current engine; null (with a log line) when the file
  // is missing or is not a controller. Failures are not remembered, so a mended file loads later.
  static std::shared_ptr<const Controller> Load(std::string_view resourcePath);

  std::shared_ptr<const Controller> Get(std::string_view resourcePath);
  // Names a sprite for clip files; register before the first load that needs it.
  void RegisterSprite(std::string name, std::shared_ptr<Sprite> sprite);
  void Clear() { cache_.clear(); }

 private:
  std::shared_ptr<Sprite> FindSprite(const std::string& name);
  std::unordered_map<std::string, std::shared_ptr<const Controller>> cache_;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

}  // namespace engine
