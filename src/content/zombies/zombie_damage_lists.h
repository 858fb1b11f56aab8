// The damage lists of the zombie body sprites: one per body part, its source in the first skin and
// the same part in every other skin, with the wounds (ids, pixel positions, hole and blood) a hit
// can leave on it. The loading screen makes their copies once per run (ZombieDamageLoading, one
// damage per frame); the zombie template's damage areas ask them at hit time which copy to show.
// Lists and sprites are kept per engine, so every scene that builds zombies finds the same ones.
#pragma once

#include <string>
#include <vector>

#include "damage/list_damages_sprites.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game::content {

// The skin folders under art/zombie/, the first one the lists' source.
const std::vector<std::string>& ZombieSkins();

// One authored wound of a part: its id and where it sits (pixels of the first skin's sprite, x from
// the left, y from the top).
struct ZombieWound {
  const char* id;
  engine::Vector2 pixels;
};
// The wounds of a part file ("head", "torso", ...); empty for a part without a list.
const std::vector<ZombieWound>& ZombieWounds(const std::string& file);

// The damage list of a part file ("torso_torn" included), or null when the part has none.
ListDamagesSprites* ZombieDamageList(const std::string& file);
// Every list, in loading order.
std::vector<ListDamagesSprites*> ZombieDamageLists();
// Makes whatever copies the loading screen has not made yet (a fight opened straight away).
void EnsureZombieDamageCopies();

// The loading screen's step: runs every list in turn, one damage per frame, and logs the time the
// copies took once the last is done.
class ZombieDamageLoading : public engine::Component, public IScreenLoadingGame {
  ENGINE_COMPONENT(ZombieDamageLoading)
 public:
  void OnStartLoad(ScreenLoader& loader) override;
  bool OnStepLoad(ScreenLoader& loader) override;
  float Progress() const override;

 private:
  std::vector<engine::Ref<ListDamagesSprites>> lists_;
  size_t current_ = 0;
  int steps_ = 0, totalSteps_ = 0;
  double seconds_ = 0;
};

}  // namespace game::content
