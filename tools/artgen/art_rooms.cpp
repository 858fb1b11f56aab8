// House pieces: a floor tile (tiles left to right), a wall tile (tiles both ways) and a door.
#include <algorithm>
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

Canvas Floor() {
  const int w = 128, h = 64;
  Canvas c(w, h);
  const Rgba wood = Hex(0x6e4a2c), seam = Hex(0x2a1a10);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      P p{x + 0.5f, y + 0.5f};
      Rgba col;
      if (y < 4) {
        col = Hex(0xb48a5a);  // the lit front edge of the floor boards
      } else if (y < 7) {
        col = Hex(0x3a2616);
      } else {
        int row = (y - 7) / 19;
        int shift = (row * 53) % w;
        int local = (y - 7) % 19;
        // Grain stretched along the boards; the period keeps the tile seamless.
        float grain = Fbm(40 + row, p.x + shift, p.y * 6, 16, w);
        col = Shade(Mix(wood, Hex(0x8a5e38), grain), 1.0f - 0.25f * (row / 3.0f));
        if (local == 0 || local == 18) col = seam;
        if (local == 1) col = Shade(col, 1.15f);
        if ((x + shift) % 64 == 0) col = seam;
      }
      c.Set(x, y, col);
    }
  }
  return c;
}

Canvas Wall() {
  const int w = 128, h = 128;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      P p{x + 0.5f, y + 0.5f};
      bool stripe = (x / 16) % 2 == 0;
      Rgba col = stripe ? Hex(0x6f7d60) : Hex(0x66734f);
      // Small diamond print in the wide stripes.
      float dx = std::fabs(static_cast<float>(x % 16) - 7.5f), dy = std::fabs(static_cast<float>(y % 24) - 11.5f);
      if (stripe && dx + dy < 3.5f) col = Hex(0x8a9673);
      float grime = Fbm(50, p.x, p.y, 32, w);
      col = Mix(col, Hex(0x3e3a26), std::clamp((grime - 0.5f) * 1.6f, 0.0f, 0.6f));
      c.Set(x, y, col);
    }
  }
  return c;
}

Canvas Door() {
  Canvas c(96, 192);
  const Rgba frame = Hex(0x3f2a1a), slab = Hex(0x8a5a34);
  c.DrawToon(RoundRect({48, 96}, 47, 95.5f, 3), Style(frame, 2, 4));
  Pattern grain = [=](P p) { return Mix(slab, Hex(0x9c6a40), Fbm(60, p.x * 4, p.y, 24)); };
  c.DrawToon(RoundRect({48, 100}, 38, 90, 2), Style(slab, 2, 5), grain);
  // Inset panels are lit from below, so they read as sunk into the slab.
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      Sdf panel = RoundRect({31.0f + col * 34, 56.0f + row * 84}, 12, 34, 3);
      c.Fill(Offset(panel, 1.5f), Hex(0x4a2e1a));
      c.Fill(panel, Shade(slab, 0.88f));
      c.Fill(Intersect(panel, RoundRect({31.0f + col * 34, 20.0f + row * 84}, 14, 3, 0)), Shade(slab, 0.7f));
    }
  }
  c.DrawToon(Circle({78, 104}, 5), Style(Hex(0xd2ad4b), 1.5f, 3));
  c.Fill(Circle({78, 114}, 1.6f), Hex(0x1d1a1f));
  return c;
}

}  // namespace

void DrawRooms(Pictures& out) {
  out.push_back({"art/world/floor.png", Floor()});
  out.push_back({"art/world/wall.png", Wall()});
  out.push_back({"art/world/door.png", Door()});
}

}  // namespace artgen
