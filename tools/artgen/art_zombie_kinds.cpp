// The skins of the zombie kinds beyond the three common ones: the runner (grey-green, in a red
// track suit), the heavy one (bloated and bruised, in dark work clothes), the woman (pale, in a
// dress-coloured blouse and skirt, with auburn hair) and the rescued person (a living skin tone, in
// clean clothes). Same parts and shapes as every zombie, so the skeletons and ragdolls fit.
#include "tools/artgen/catalog.h"

namespace artgen {

void DrawZombieKinds(Pictures& out) {
  const ZombieSkin kinds[] = {
      {"runner", Hex(0x9aa58c), Hex(0xb23a33), Hex(0x8e2d2a), Hex(0xe1e1da), Hex(0x3b2e25), 404},
      {"heavy", Hex(0x9c8fa6), Hex(0x3f4a3a), Hex(0x2f3240), Hex(0x1f1b18), Hex(0x4a4a46), 505},
      {"woman", Hex(0xc1c6b0), Hex(0x8a4f8f), Hex(0x5b3358), Hex(0x3c2a2a), Hex(0x8c3b1e), 606},
      {"person", Hex(0xe2b48f), Hex(0x3b78c2), Hex(0x36404f), Hex(0x4b3a2c), Hex(0x5a3a1e), 707},
  };
  for (const ZombieSkin& s : kinds) DrawZombieSkin(out, s);
}

}  // namespace artgen
