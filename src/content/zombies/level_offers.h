// The rewarded offers of a zombie level. In the level's first moments a strip of start offers is
// shown (an extra health point; where the level books the player's score, double score); once the
// level is won and before it is left, an end offer doubles the money the level pays. Each button
// opens the shared offer pop-up (which stops the game clock); the reward reaches the player only
// once the host reports the video watched, and a taken offer leaves the strip for this level.
// Started straight in a level with the end offer under --autoplay, a bot takes that offer.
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

struct LevelOfferSet {
  bool doubleScore = false;  // offered at the start, for levels that book the player's score
  bool doubleMoney = true;   // offered at the end
};

// Builds the offers, their pop-up and a live host bridge into the level's HUD `canvas`.
LevelOffers* BuildLevelOffers(engine::Transform* canvas, engine::Ref<Player> player, const LevelOfferSet& set,
                              std::function<bool()> won);

// The offers' rewards on the player. An extra point is added on top of full health too; a
// regeneration in progress carries it. Doubling at the level's end doubles what the level has
// paid so far and every hit after.
void GiveExtraHealth(Player& p);
void GiveDoubleMoney(Player& p);

}  // namespace game::content
