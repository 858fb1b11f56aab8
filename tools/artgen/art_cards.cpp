// The card duel: a card back and the four face pictures (tool, again, fire, the live card), the
// table, the panels of the turn label, the win and the loss, the again and tips buttons, and the
// two backgrounds of the intro dialog.
#include <algorithm>
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

const float kPi = 3.14159265f;
// A card is drawn a little smaller than its place on the table, so the cloth shows between cards.
const int kCardW = 82, kCardH = 86;
const Rgba kGold = Hex(0xe3c169);
const Rgba kInk = Hex(0x2a1d16);
const int kRailPiece = 128;

Sdf CardShape() { return RoundRect({kCardW / 2.0f, kCardH / 2.0f}, kCardW / 2.0f - 1, kCardH / 2.0f - 1, 8); }

Canvas CardBack() {
  Canvas c(kCardW, kCardH);
  Sdf card = CardShape();
  Toon t = Style(Hex(0x7a1f2b), 2, 7);
  t.outline = Hex(0x2a0d12);
  c.DrawToon(card, t, [](P p) {
    // A lattice of small diamonds over a deep red.
    float u = std::fmod(p.x + p.y + 400, 12.0f), v = std::fmod(p.x - p.y + 400, 12.0f);
    bool line = u < 1.3f || v < 1.3f;
    return line ? Hex(0x9b3340) : Mix(Hex(0x86222f), Hex(0x6c1825), p.y / kCardH);
  });
  c.Stroke(Offset(card, -5), 1.6f, WithAlpha(kGold, 0.9f));
  P mid{kCardW / 2.0f, kCardH / 2.0f};
  Sdf diamond = RoundPolygon({{mid.x, mid.y - 20}, {mid.x + 15, mid.y}, {mid.x, mid.y + 20}, {mid.x - 15, mid.y}}, 2);
  c.DrawToon(diamond, Style(kGold, 1.5f, 4));
  c.Fill(Circle(mid, 4.5f), Hex(0x7a1f2b));
  return c;
}

// A cream face with a coloured ring in the middle, on which each type draws its sign.
Canvas CardFace(Rgba ring) {
  Canvas c(kCardW, kCardH);
  Sdf card = CardShape();
  Toon t = Style(Hex(0xf4ead2), 2, 6);
  t.outline = kInk;
  c.DrawToon(card, t, [](P p) { return Mix(Hex(0xfbf4e2), Hex(0xe8dab8), p.y / kCardH); });
  c.Stroke(Offset(card, -4.5f), 1.2f, WithAlpha(ring, 0.7f));
  c.DrawToon(Circle({kCardW / 2.0f, kCardH / 2.0f}, 29), Style(ring, 2, 6));
  c.Fill(Circle({kCardW / 2.0f, kCardH / 2.0f}, 24.5f), Shade(ring, 1.25f));
  return c;
}

Canvas ToolFace() {
  Canvas c = CardFace(Hex(0x4f7fa8));
  // A spanner across the ring: a handle and an open jaw at its upper end.
  P a{29, 58}, b{52, 31};
  Sdf handle = Capsule(a, b, 4.2f);
  Sdf head = Circle({54, 28}, 9.5f);
  Sdf jaw = RoundRect({58, 23}, 4, 4, 1.5f);
  Sdf spanner = Subtract(Union(handle, head), Union(jaw, Circle({60, 21}, 4.5f)));
  c.DrawToon(spanner, Style(Hex(0xc9d2da), 1.8f, 4));
  c.Fill(Circle({30, 57}, 1.8f), Hex(0x55606a));
  return c;
}

Canvas AgainFace() {
  Canvas c = CardFace(Hex(0x4c9a52));
  // Two curved arrows chasing each other round the middle.
  P m{kCardW / 2.0f, kCardH / 2.0f};
  Sdf ring = Subtract(Circle(m, 16), Circle(m, 10));
  Sdf gaps = Union(RoundRect({m.x, m.y - 14}, 4, 5, 0), RoundRect({m.x, m.y + 14}, 4, 5, 0));
  Sdf arcs = Subtract(ring, gaps);
  Sdf heads = Union(Polygon({{m.x - 5, m.y - 22}, {m.x + 5, m.y - 13}, {m.x - 5, m.y - 5}}),
                    Polygon({{m.x + 5, m.y + 22}, {m.x - 5, m.y + 13}, {m.x + 5, m.y + 5}}));
  c.DrawToon(Union(arcs, heads), Style(Hex(0xf3fbe8), 1.6f, 3));
  return c;
}

Canvas FireFace() {
  Canvas c = CardFace(Hex(0xc8472a));
  P m{kCardW / 2.0f, kCardH / 2.0f};
  auto flame = [&](float s) {
    return Union(Circle({m.x, m.y + 7 * s}, 12 * s), RoundPolygon({{m.x - 11.5f * s, m.y + 5 * s},
                                                                   {m.x - 2 * s, m.y - 22 * s},
                                                                   {m.x + 3 * s, m.y - 10 * s},
                                                                   {m.x + 8 * s, m.y - 17 * s},
                                                                   {m.x + 11.5f * s, m.y + 5 * s}},
                                                                  1.5f * s));
  };
  c.DrawToon(flame(1), Style(Hex(0xff9d2e), 1.8f, 5));
  c.Fill(Offset(flame(0.55f), 0), Hex(0xffe27a));
  return c;
}

Canvas LiveFace() {
  Canvas c = CardFace(Hex(0xc23a5a));
  P m{kCardW / 2.0f, kCardH / 2.0f + 2};
  float s = 14;
  Sdf lobes =
      Union(Circle({m.x - s * 0.5f, m.y - s * 0.2f}, s * 0.58f), Circle({m.x + s * 0.5f, m.y - s * 0.2f}, s * 0.58f));
  Sdf heart = Union(lobes, RoundPolygon({{m.x - s * 1.02f, m.y}, {m.x + s * 1.02f, m.y}, {m.x, m.y + s * 1.05f}}, 1));
  c.DrawToon(heart, Style(Hex(0xff6f8e), 1.8f, 5));
  c.Fill(Ellipse({m.x - 7, m.y - 6}, 3, 2), Hex(0xffffff, 0.75f));
  return c;
}

// The table's cloth: green with a soft light in the middle, small and smooth, since it is only ever
// shown stretched over the table (the rails frame it).
Canvas Table() {
  const int w = 64, h = 36;
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f - w / 2.0f) / w, dy = (y + 0.5f - h / 2.0f) / h;
      float light = std::clamp(1.15f - std::sqrt(dx * dx + dy * dy) * 1.1f, 0.55f, 1.0f);
      c.Set(x, y, Shade(Mix(Hex(0x1f5a3c), Hex(0x174a31), Noise(8, float(x), float(y), 6) * 0.4f), light));
    }
  return c;
}

// A piece of the wooden rail along the table's edge, `across` pixels deep and `along` pixels long; the
// grain repeats along the rail so pieces laid end to end join. (The duel's view draws the cloth as
// its clear colour and only the rails as pictures.)
Canvas Rail(int along, int across, bool horizontal) {
  Canvas c(horizontal ? along : across, horizontal ? across : along);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float u = horizontal ? float(x) : float(y), v = horizontal ? float(y) : float(x);
      float grain = Noise(21, u, v * 16, 32, along);
      // Darker towards the cloth, with a thin light edge where the wood meets it.
      float depth = v / across;
      Rgba wood = Shade(Mix(Hex(0x5a341d), Hex(0x3b2010), grain), 1.05f - depth * 0.35f);
      if (depth > 0.86f)
        wood = Mix(wood, Hex(0x1b0f08), 0.8f);
      else if (depth > 0.8f)
        wood = Mix(wood, Hex(0xb58a4a), 0.45f);
      c.Set(x, y, wood);
    }
  return c;
}

// A plaque of dark wood with a gold rim (the turn label sits on it).
Canvas TurnPanel() {
  Canvas c(280, 76);
  Sdf plate = RoundRect({140, 38}, 137, 35, 16);
  Toon t = Style(Hex(0x3b2618), 3, 8);
  t.outline = Hex(0x1b0f08);
  c.DrawToon(plate, t, [](P p) { return Mix(Hex(0x4a3020), Hex(0x2e1c11), Fbm(3, p.x * 0.3f, p.y * 2, 5)); });
  c.Stroke(Offset(plate, -6), 2, WithAlpha(kGold, 0.85f));
  return c;
}

// The result banner: a ribbon under a round badge, gold and green for a win, grey and red for a loss.
Canvas ResultPanel(bool win) {
  Canvas c(560, 320);
  Rgba main = win ? Hex(0xe0b23c) : Hex(0x7b7f86);
  Rgba ribbon = win ? Hex(0x2f8a4e) : Hex(0x9a2f2f);
  Sdf board = RoundRect({280, 175}, 250, 130, 28);
  Toon b = Style(Hex(0x2b2f38, 0.96f), 3, 12);
  b.outline = Shade(main, 0.55f);
  c.DrawToon(board, b, [](P p) { return Mix(Hex(0x363b46, 0.96f), Hex(0x20242b, 0.96f), p.y / 320); });
  c.Stroke(Offset(board, -9), 2, WithAlpha(main, 0.8f));
  // A star in rays for a win, a broken heart for a loss.
  P badge{280, 110};
  if (win) {
    for (int i = 0; i < 12; ++i) {
      float a = i * kPi / 6;
      c.Fill(TaperedCapsule(badge, {badge.x + std::cos(a) * 110, badge.y + std::sin(a) * 110}, 7, 1),
             WithAlpha(Hex(0xffe9a0), 0.35f));
    }
  }
  c.DrawToon(Circle(badge, 62), Style(main, 3, 10));
  c.Fill(Circle(badge, 50), Shade(main, 1.15f));
  if (win) {
    std::vector<P> star;
    for (int i = 0; i < 10; ++i) {
      float a = -kPi / 2 + i * kPi / 5, r = i % 2 ? 17.0f : 38.0f;
      star.push_back({badge.x + std::cos(a) * r, badge.y + std::sin(a) * r});
    }
    c.DrawToon(Polygon(star), Style(Hex(0xfff1b0), 2, 4));
  } else {
    // A heart broken in two along a zigzag.
    float k = 30;
    P m{badge.x, badge.y - 4};
    Sdf lobes =
        Union(Circle({m.x - k * 0.5f, m.y - k * 0.2f}, k * 0.58f), Circle({m.x + k * 0.5f, m.y - k * 0.2f}, k * 0.58f));
    Sdf heart = Union(lobes, RoundPolygon({{m.x - k * 1.02f, m.y}, {m.x + k * 1.02f, m.y}, {m.x, m.y + k * 1.05f}}, 2));
    Sdf gap = Polygon({{m.x - 2, m.y - 40},
                       {m.x + 6, m.y - 40},
                       {m.x - 4, m.y - 8},
                       {m.x + 9, m.y + 8},
                       {m.x + 2, m.y + 40},
                       {m.x - 6, m.y + 40},
                       {m.x + 1, m.y + 10},
                       {m.x - 12, m.y - 6}});
    c.DrawToon(Subtract(heart, gap), Style(Hex(0x9a3a48), 2, 5));
  }
  // The ribbon across the lower half, where the result text goes.
  Sdf band = RoundPolygon({{40, 196}, {520, 196}, {500, 226}, {520, 256}, {40, 256}, {60, 226}}, 3);
  c.DrawToon(band, Style(ribbon, 2.5f, 6));
  c.Fill(RoundRect({280, 204}, 210, 3, 2), Hex(0xffffff, 0.22f));
  return c;
}

// A wide rounded button: green for the again button, blue for the tips panel's start button.
Canvas WideButton(Rgba face, Rgba lip) {
  Canvas c(240, 68);
  Sdf lipShape = RoundRect({120, 35}, 118, 31, 20);
  c.DrawToon(lipShape, Style(lip, 2.5f, 3));
  Sdf faceShape = RoundRect({120, 30}, 115, 27, 18);
  c.DrawToon(faceShape, Style(face, 2, 9), [=](P p) { return Mix(Shade(face, 1.12f), Shade(face, 0.9f), p.y / 60); });
  c.Fill(RoundRect({120, 14}, 92, 4, 4), Hex(0xffffff, 0.3f));
  return c;
}

// The dialog backgrounds are drawn at half the screen's size and shown stretched: shapes are laid
// out in screen pixels (640 × 360 here) and scaled down by Half.
Sdf Half(Sdf shape) {
  return [shape](P p) { return shape(p * 2) * 0.5f; };
}

// The dialog's first background: the workshop by lamplight, shelves of tools on the wall.
Canvas Workshop() {
  Canvas c(320, 180);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float X = x * 2.0f, Y = y * 2.0f;
      float plank = std::fmod(X, 80.0f) < 4 ? 0.7f : 1.0f;
      float grain = Fbm(31, X * 0.15f, Y * 1.5f, 7);
      float lamp = std::clamp(1.2f - std::hypot(X - 420.0f, Y - 90.0f) / 420.0f, 0.35f, 1.0f);
      c.Set(x, y, Shade(Mix(Hex(0x6b4527), Hex(0x4a2d17), grain), plank * lamp));
    }
  // Shelves with tools hanging below them: hammers, spanners, screwdrivers and saws by turns.
  const Rgba steel = Hex(0x9aa6b0), wood = Hex(0x8a5a2b);
  for (int s = 0; s < 2; ++s) {
    float y = 110.0f + s * 95;
    c.DrawToon(Half(RoundRect({200, y}, 170, 6, 2)), Style(Hex(0x3a2413), 1, 1));
    for (int i = 0; i < 6; ++i) {
      float x = 60.0f + i * 56;
      c.Fill(Half(Circle({x, y + 8}, 2.5f)), Hex(0x222222));
      switch ((i + s * 2) % 4) {
        case 0:  // hammer: a wooden handle under a steel head
          c.DrawToon(Half(Capsule({x, y + 18}, {x, y + 62}, 4)), Style(wood, 1, 1.5f));
          c.DrawToon(Half(RoundRect({x, y + 16}, 15, 7, 2)), Style(steel, 1, 1.5f));
          break;
        case 1:  // spanner: a shaft between an open jaw and a ring
          c.DrawToon(Half(Subtract(Union(Capsule({x, y + 18}, {x, y + 56}, 3.5f),
                                         Union(Circle({x, y + 16}, 8), Circle({x, y + 60}, 7))),
                                   Union(RoundRect({x, y + 10}, 3.5f, 6, 1), Circle({x, y + 60}, 3.5f)))),
                     Style(steel, 1, 1.5f));
          break;
        case 2:  // screwdriver: a thick handle, a thin blade
          c.DrawToon(Half(Capsule({x, y + 14}, {x, y + 34}, 6)), Style(Hex(0xc0392b), 1, 1.5f));
          c.DrawToon(Half(Capsule({x, y + 38}, {x, y + 64}, 2)), Style(steel, 1, 1));
          break;
        default:  // saw: a handle over a tapering blade with teeth
          c.DrawToon(Half(RoundRect({x, y + 17}, 9, 7, 3)), Style(wood, 1, 1.5f));
          std::vector<P> blade = {{x - 7, y + 24}, {x + 7, y + 24}};
          for (int k = 0; k < 6; ++k) {
            float ty = y + 28 + k * 7.0f;
            blade.push_back({x + 7 - k * 0.6f, ty});
            blade.push_back({x + 10 - k * 0.6f, ty + 3.5f});
          }
          blade.push_back({x + 3, y + 70});
          blade.push_back({x - 7, y + 70});
          c.DrawToon(Half(Polygon(blade)), Style(steel, 1, 1.5f));
      }
    }
  }
  // The lamp and its glow.
  c.Fill(Half(Circle({420, 90}, 90)), Hex(0xffd27a, 0.18f));
  c.Fill(Half(Circle({420, 90}, 45)), Hex(0xffe3a0, 0.25f));
  c.DrawToon(Half(Polygon({{395, 60}, {445, 60}, {460, 92}, {380, 92}})), Style(Hex(0x2e3a33), 1, 2));
  c.Fill(Half(Ellipse({420, 98}, 16, 8)), Hex(0xfff2c4));
  // A workbench along the bottom.
  c.DrawToon(Half(RoundRect({320, 330}, 330, 34, 4)), Style(Hex(0x55351c), 1.5f, 3));
  return c;
}

// The second background: the workshop on fire, smoke over orange light.
Canvas WorkshopOnFire() {
  Canvas c(320, 180);
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float X = x * 2.0f, Y = y * 2.0f;
      float heat = std::clamp(Y / 360 + (Fbm(41, X, Y, 60) - 0.5f) * 0.5f, 0.0f, 1.0f);
      Rgba sky = Mix(Hex(0x2a1a1e), Hex(0xd9531e), heat * heat);
      float smoke = Fbm(42, X * 0.7f, Y * 1.2f, 45);
      c.Set(x, y, Mix(sky, Hex(0x3a3336), std::clamp((smoke - 0.45f) * 2.2f * (1 - heat), 0.0f, 0.8f)));
    }
  Rng r(43);
  Sdf outer = nullptr, inner = nullptr;
  for (int i = 0; i < 14; ++i) {
    float x = r.Range(10, 630), s = r.Range(0.8f, 2.0f);
    Sdf flame = Union(Circle({x, 330 - 10 * s}, 20 * s), RoundPolygon({{x - 19 * s, 325},
                                                                       {x - 4 * s, 330 - 70 * s},
                                                                       {x + 5 * s, 330 - 40 * s},
                                                                       {x + 14 * s, 330 - 55 * s},
                                                                       {x + 19 * s, 325}},
                                                                      2));
    outer = outer ? Union(outer, flame) : flame;
    inner = inner ? Union(inner, Offset(flame, -8 * s)) : Offset(flame, -8 * s);
  }
  c.Fill(Half(outer), Hex(0xff8a1f, 0.85f));
  c.Fill(Half(inner), Hex(0xffd65a, 0.9f));
  // Charred beams against the glow.
  Sdf beams =
      Union(Capsule({40, 40}, {600, 70}, 9), Union(Capsule({120, 0}, {90, 200}, 8), Capsule({520, 0}, {560, 210}, 8)));
  c.Fill(Half(beams), Hex(0x1a1110));
  return c;
}

}  // namespace

void DrawCards(Pictures& out) {
  out.push_back({"art/cards/back.png", CardBack()});
  out.push_back({"art/cards/tool.png", ToolFace()});
  out.push_back({"art/cards/again.png", AgainFace()});
  out.push_back({"art/cards/fire.png", FireFace()});
  out.push_back({"art/cards/live.png", LiveFace()});
  out.push_back({"art/cards/table.png", Table()});
  out.push_back({"art/cards/rail_h.png", Rail(kRailPiece, 30, true)});
  out.push_back({"art/cards/rail_v.png", Rail(kRailPiece, 30, false)});
  out.push_back({"art/cards/panel_turn.png", TurnPanel()});
  out.push_back({"art/cards/panel_win.png", ResultPanel(true)});
  out.push_back({"art/cards/panel_lose.png", ResultPanel(false)});
  out.push_back({"art/cards/button_again.png", WideButton(Hex(0x3f9a55), Hex(0x24613a))});
  out.push_back({"art/cards/button_tips.png", WideButton(Hex(0x3f78b8), Hex(0x25497a))});
  out.push_back({"art/cards/dialog_workshop.png", Workshop()});
  out.push_back({"art/cards/dialog_fire.png", WorkshopOnFire()});
}

}  // namespace artgen
