// Furniture of the house's rooms and the mark of a cleared room: a cupboard, a table, a chair,
// a standing lamp, a framed picture, and the boards nailed across a door whose room is done.
#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

// Paints each piece of furniture on its own canvas at fixed pixel positions, and DrawHouse appends
// the finished canvases to the caller's list with their output paths. Within a painter the calls
// run back to front, so a later shape covers an earlier one and the order matters. RoundRect takes
// a centre and half sizes, not corners.
const Rgba kHouseWood = Hex(0x7a4e2e), kHouseDark = Hex(0x4a2e1a);

// The x coordinate is stretched by 3, so the noise changes faster across than down and the streaks
// run vertically. Base and seed are captured by value, so the returned pattern stays valid after
// this call ends.
Pattern Grain(Rgba base, uint32_t seed) {
  return [=](P p) { return Mix(base, Shade(base, 1.15f), Fbm(seed, p.x * 3, p.y, 20)); };
}

Canvas Cupboard() {
  Canvas c(128, 176);
  c.DrawToon(RoundRect({64, 90}, 60, 84, 3), Style(kHouseWood, 2, 5), Grain(kHouseWood, 71));
  for (int col = 0; col < 2; ++col) {
    const float x = 36.0f + col * 56;
    // The dark shape is the door grown by 1.5 pixels and must come first, so that the door leaves
    // only a thin rim of it showing.
    c.Fill(Offset(RoundRect({x, 70}, 22, 52, 3), 1.5f), kHouseDark);
    c.Fill(RoundRect({x, 70}, 22, 52, 3), Shade(kHouseWood, 0.9f));
    // Each knob sits 16 pixels towards the middle: 36 + 16 = 52 on the left door, 92 - 16 = 76 on
    // the right.
    c.DrawToon(Circle({x + (col == 0 ? 16.0f : -16.0f), 78}, 3.5f), Style(Hex(0xd2ad4b), 1.5f, 2));
  }
  c.Fill(RoundRect({64, 150}, 52, 14, 2), Shade(kHouseWood, 0.8f));  // the drawer
  c.Fill(RoundRect({64, 150}, 10, 2.5f, 1), kHouseDark);
  return c;
}

Canvas HouseTable() {
  Canvas c(160, 96);
  c.DrawToon(RoundRect({80, 14}, 76, 9, 3), Style(kHouseWood, 2, 4), Grain(kHouseWood, 72));
  for (float x : {22.0f, 138.0f}) c.DrawToon(RoundRect({x, 56}, 6, 36, 2), Style(Shade(kHouseWood, 0.85f), 2, 3));
  return c;
}

Canvas Chair() {
  Canvas c(64, 112);
  const Rgba wood = Shade(kHouseWood, 1.1f);
  c.DrawToon(RoundRect({14, 40}, 6, 36, 2), Style(wood, 2, 3));  // the back post
  c.DrawToon(RoundRect({34, 66}, 28, 6, 2), Style(wood, 2, 3));  // the seat
  for (float x : {12.0f, 56.0f}) c.DrawToon(RoundRect({x, 90}, 4.5f, 20, 2), Style(Shade(wood, 0.85f), 2, 3));
  c.DrawToon(RoundRect({22, 18}, 14, 5, 2), Style(wood, 2, 3));  // the top rail
  return c;
}

Canvas Lamp() {
  Canvas c(64, 192);
  c.DrawToon(Polygon({{14, 48}, {50, 48}, {42, 8}, {22, 8}}), Style(Hex(0xe8d49a), 2, 6));
  c.DrawToon(RoundRect({32, 118}, 3, 70, 1), Style(Hex(0x3a3a40), 1.5f, 2));
  c.DrawToon(Ellipse({32, 184}, 20, 6), Style(Hex(0x3a3a40), 2, 3));
  return c;
}

Canvas Painting() {
  Canvas c(112, 88);
  c.DrawToon(RoundRect({56, 44}, 54, 42, 2), Style(Hex(0xb08a3c), 2, 5));
  Pattern sky = [](P p) { return Mix(Hex(0x59708a), Hex(0x2d3a4c), p.y / 88.0f); };
  c.Fill(RoundRect({56, 44}, 42, 30, 1), sky);
  // The baseline at y 74 and the ends at x 14 and 98 match the sky's edges (44 + 30, 56 - 42, 56 +
  // 42), so the hills stop at the frame.
  c.Fill(Polygon({{14, 74}, {44, 34}, {66, 60}, {80, 44}, {98, 74}}), Hex(0x39503a));
  c.Fill(Circle({80, 28}, 7), Hex(0xe8e0c0));
  return c;
}

// Two boards across the door's width, nailed at their ends.
Canvas Boards() {
  Canvas c(96, 192);
  const Rgba board = Hex(0x9a7048);
  c.DrawToon(Polygon({{2, 64}, {94, 92}, {94, 112}, {2, 84}}), Style(board, 2, 4), Grain(board, 73));
  c.DrawToon(Polygon({{2, 132}, {94, 104}, {94, 124}, {2, 152}}), Style(board, 2, 4), Grain(board, 74));
  // The first two nails belong to the upper board and the last two to the lower one; moving a
  // board means moving its pair.
  for (P nail : {P{8, 74}, P{88, 102}, P{8, 142}, P{88, 114}}) c.Fill(Circle(nail, 2.2f), Hex(0x2a2a2e));
  return c;
}

}  // namespace

void DrawHouse(Pictures& out) {
  out.push_back({"art/house/cupboard.png", Cupboard()});
  out.push_back({"art/house/table.png", HouseTable()});
  out.push_back({"art/house/chair.png", Chair()});
  out.push_back({"art/house/lamp.png", Lamp()});
  out.push_back({"art/house/painting.png", Painting()});
  out.push_back({"art/house/boards.png", Boards()});
}

}  // namespace artgen
