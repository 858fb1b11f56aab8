// ZombieStage: keeps the look of a set of sprite renderers across scenes. `Save()` takes each
// renderer's sprite, colour and whether it shows into the process-wide `details`; a stage set to
// `read` gives its renderers that look back when it wakes, so a level drawn at random on its first
// visit looks the same on the next ones.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "zombies/zombie_details.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ZombieStage : public engine::Component {
  ENGINE_COMPONENT(ZombieStage)
 public:
  enum class Operation { save = 0, read = 1 };

  static inline ZombieDetails details;
  static void ResetStatics() { details = {}; }
  ENGINE_STATIC_RESET(ResetStatics);

  Operation action = Operation::save;
  std::vector<engine::Ref<engine::SpriteRenderer>> renders;

  void Awake() override;
  void Save();

  static void DeclareMethods(engine::MethodTable& m);
};

}  // namespace game
