// The crowd, rescue and stage levels' set: a stage curtain, a spotlight's cone, three torn posters,
// a knocked-over street barrier, and the green exit sign the rescued people run to.
#include "tools/artgen/catalog.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {

// Velvet in deep vertical folds, hung from a gilt pelmet; tinted by the scene.
Canvas Curtain() {
  Canvas c(256, 560);
  const Rgba velvet = Hex(0xe8e2e2);
  Pattern folds = [=](P p) {
    const float fold = 0.5f + 0.5f * std::sin(p.x / 256.0f * kPi * 9 + std::sin(p.y / 140.0f) * 0.6f);
    return Mix(Shade(velvet, 0.55f), velvet, fold * (0.75f + 0.25f * Fbm(401, p.x, p.y, 40)));
  };
  c.DrawToon(Polygon({{20, 30}, {236, 30}, {248, 560}, {8, 560}}), Style(velvet, 2, 10), folds);
  c.DrawToon(RoundRect({128, 22}, 122, 18, 6), Style(Hex(0xd9b24a), 2, 4));  // the gilt pelmet
  for (float x = 24; x < 240; x += 24) c.Fill(Circle({x, 46}, 4), Hex(0xd9b24a));
  return c;
}

// A soft cone of light from above, brightest at its top.
Canvas Spotlight() {
  Canvas c(220, 560);
  Pattern glow = [](P p) { return WithAlpha(Hex(0xfff2c0), 0.42f * (1 - p.y / 560.0f) + 0.06f); };
  c.Fill(Polygon({{92, 0}, {128, 0}, {216, 556}, {4, 556}}), glow);
  c.Fill(Ellipse({110, 552}, 104, 8), WithAlpha(Hex(0xfff2c0), 0.25f));
  return c;
}

// A poster with a corner torn off: a bold figure over a two-tone ground.
Canvas Poster(Rgba ground, Rgba figure, uint32_t seed) {
  Canvas c(112, 152);
  const Sdf sheet =
      Subtract(RoundRect({56, 76}, 52, 72, 2), Wobble(Polygon({{84, 152}, {112, 152}, {112, 112}}), seed, 8, 3));
  c.DrawToon(sheet, Style(ground, 2, 3), [=](P p) { return Mix(ground, Shade(ground, 0.75f), p.y / 152.0f); });
  Rng rng(seed);
  const float cx = rng.Range(44, 68);
  c.DrawToon(Circle({cx, 52}, 18), Style(figure, 2, 4));
  c.DrawToon(RoundPolygon({{cx - 22, 130}, {cx + 22, 130}, {cx + 12, 74}, {cx - 12, 74}}, 3), Style(figure, 2, 4));
  for (int i = 0; i < 3; ++i) c.Fill(RoundRect({56, 14.0f + i * 8}, 40.0f - i * 8, 2, 1), Shade(ground, 0.45f));
  return c;
}

// Red and white striped boards on two trestles, one of them knocked askew.
Canvas Barrier() {
  Canvas c(180, 100);
  const Rgba red = Hex(0xc23a2c), white = Hex(0xf0ece2);
  Pattern stripes = [=](P p) { return std::fmod(p.x + p.y + 400, 36) < 18 ? red : white; };
  c.DrawToon(Polygon({{8, 22}, {172, 34}, {170, 52}, {6, 40}}), Style(white, 2, 3), stripes);
  for (float x : {34.0f, 142.0f}) {
    c.DrawToon(Capsule({x, 44}, {x - 20, 98}, 4), Style(Hex(0x5a5a60), 1.5f, 2));
    c.DrawToon(Capsule({x, 44}, {x + 20, 98}, 4), Style(Hex(0x5a5a60), 1.5f, 2));
  }
  return c;
}

// The exit sign: a running figure and an arrow to the left.
Canvas ExitSign() {
  Canvas c(144, 64);
  const Rgba green = Hex(0x2f9e57), light = Hex(0xe8fff0);
  c.DrawToon(RoundRect({72, 32}, 68, 28, 5), Style(green, 2, 4));
  c.Fill(Polygon({{18, 32}, {44, 14}, {44, 24}, {66, 24}, {66, 40}, {44, 40}, {44, 50}}), light);  // the arrow
  c.Fill(Circle({100, 16}, 6), light);                                                             // the runner's head
  c.Fill(Capsule({98, 24}, {92, 40}, 3.5f), light);
  c.Fill(Capsule({92, 40}, {82, 54}, 3), light);
  c.Fill(Capsule({92, 40}, {106, 50}, 3), light);
  c.Fill(Capsule({97, 28}, {86, 32}, 3), light);
  c.Fill(Capsule({97, 28}, {112, 24}, 3), light);
  return c;
}

}  // namespace

void DrawCrowd(Pictures& out) {
  out.push_back({"art/crowd/curtain.png", Curtain()});
  out.push_back({"art/crowd/spotlight.png", Spotlight()});
  out.push_back({"art/crowd/poster1.png", Poster(Hex(0xd8c05a), Hex(0x3b2f4a), 411)});
  out.push_back({"art/crowd/poster2.png", Poster(Hex(0x5aa7c8), Hex(0xf4efe0), 412)});
  out.push_back({"art/crowd/poster3.png", Poster(Hex(0xc86a5a), Hex(0x23303a), 413)});
  out.push_back({"art/crowd/barrier.png", Barrier()});
  out.push_back({"art/crowd/exit_sign.png", ExitSign()});
}

}  // namespace artgen
