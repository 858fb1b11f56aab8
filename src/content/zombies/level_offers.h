// The rewarded offers of a zombie level. In the level's first moments an extra health point is
// offered; once the level is won and before it is left, end offers double the money it pays and,
// where the level books the player's score, that score. Each button opens the shared offer pop-up
// (which stops the game clock); the reward reaches the player only once the host reports the
// video watched, and a taken offer leaves the strip for this level.
#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class Player;
}

namespace game::content {

class LevelOffers : public engine::Component {
  ENGINE_COMPONENT(LevelOffers)
 public:
  static constexpr float kStartSeconds = 10;

  engine::Ref<engine::GameObject> startOffers;  // shown for the level's first kStartSeconds
  engine::Ref<engine::GameObject> endOffers;    // shown once `won` holds
  std::function<bool()> won;

  void Start() override;
  void Update() override;
  void HideStartOffers();
  static void DeclareMethods(engine::MethodTable& m);

 private:
  bool endShown_ = false;
};

// Which end offers a level has; every level offers the extra health point at its start.
struct LevelOfferSet {
  bool doubleMoney = true;
  bool doubleScore = false;  // for levels that book the player's score
  // Under --autoplay, started straight in the level, a bot takes the money offer (a room's demo).
  bool autoplayTakesMoney = false;
};

// Builds the offers, their pop-up and a live host bridge into the level's HUD `canvas`.
LevelOffers* BuildLevelOffers(engine::Transform* canvas, engine::Ref<Player> player, const LevelOfferSet& set,
                              std::function<bool()> won);

// The offers' rewards on the player. An extra point is added on top of full health too; a
// regeneration in progress carries it. Doubling at the level's end doubles what the level has
// paid (or scored) so far and every hit after.
void GiveExtraHealth(Player& p);
void GiveDoubleMoney(Player& p);
void GiveDoubleScore(Player& p);

}  // namespace game::content
