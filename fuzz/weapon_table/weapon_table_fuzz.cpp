// Feeds bytes to the weapon table parser and checks what it promises: at least one weapon, every
// weapon with an id and a cartridge of the table, every number finite and inside its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "player/weapon_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  const game::WeaponTable t = game::ParseWeaponTable(std::string_view(reinterpret_cast<const char*>(data), size));
  if (t.weapons.empty()) std::abort();
  for (const game::WeaponSpec& w : t.weapons) {
    if (w.id.empty() || !t.FindCartridge(w.cartridge)) std::abort();
    if (w.shotsInMinute < 1 || w.magazine < 0 || !std::isfinite(w.recoilMax) || !std::isfinite(w.timeFreezeShot))
      std::abort();
  }
  for (const game::CartridgeSpec& c : t.cartridges)
    if (c.bullets < 1 || !std::isfinite(c.damage) || !std::isfinite(c.speed) || c.speed <= 0) std::abort();
  return 0;
}
