// The wave walk ("Waves"): a long hall divided by three walls. Crossing each wall releases a
// bigger, faster wave from ahead; the level is won past the finish line with every zombie dealt
// with. With --autoplay a bot walks on while nothing is close and fights through the Fight
// scene's bot, pressing the player's keys and mouse only.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game::content {

inline constexpr const char* kWavesScene = "Waves";

// Walks right (D) while no living zombie is within reach ahead, stops at `stopX`.
class WaveWalkBot : public engine::Component {
  ENGINE_COMPONENT(WaveWalkBot)
 public:
  engine::Ref<engine::Transform> player;
  float reach = 5;
  float stopX = 0;
  void Update() override;

 private:
  bool walking_ = false;
};

void RegisterWavesScene();

}  // namespace game::content
