// The skins of the zombie kinds beyond the three common ones: the runner (grey-green, in a red
// track suit), the heavy one (bloated and bruised, in dark work clothes), the woman (pale, in a
// dress-coloured blouse and skirt, with auburn hair) and the rescued person (a living skin tone, in
// clean clothes). Same parts and shapes as every zombie, so the skeletons and ragdolls fit. Also the
// wounds a hit uncovers on a body part: a torn patch of dark flesh with a ragged edge.
#include <algorithm>
#include <string>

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
  for (uint32_t i = 0; i < 3; ++i) {
    Canvas c(22, 22);
    const Sdf torn = Wobble(Ellipse({11, 11}, 7.5f - static_cast<float>(i), 6.0f), 800 + i, 3, 1.6f);
    c.DrawToon(torn, Style(Hex(0x6e1414), 1.2f, 3), [i](P p) {
      const float n = Fbm(810 + i, p.x, p.y, 4.0f);
      return Mix(Hex(0x8f2020), Hex(0xd58a7a), std::clamp((n - 0.6f) / 0.2f, 0.0f, 1.0f));
    });
    c.DrawToon(Wobble(Circle({11.5f, 10.5f}, 2.6f), 820 + i, 2, 0.8f), Style(Hex(0x3a0808), 0.8f, 1));
    out.push_back({"art/fx/wound_" + std::to_string(i) + ".png", c});
  }
}

}  // namespace artgen
