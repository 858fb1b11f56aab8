/*
 * Gathers the pictures of every family into one list and can lay such a list out on a single page.
 * The order of the calls in DrawAll fixes the order of the list, and ContactSheet places and draws
 * in that same order, so slot i belongs to picture i.
 */
#include "tools/artgen/catalog.h"

#include <algorithm>

namespace artgen {

Pictures DrawAll() {
  Pictures out;
  DrawZombies(out);
  DrawZombieKinds(out);
  DrawEffects(out);
  DrawRooms(out);
  DrawHouse(out);
  DrawInterface(out);
  DrawWeapons(out);
  DrawCards(out);
  DrawShooter(out);
  DrawSword(out);
  DrawGore(out);
  DrawShell(out);
  DrawMenus(out);
  DrawHelp(out);
  DrawCrowd(out);
  DrawBarricade(out);
  DrawTraining(out);
  return out;
}

Canvas ContactSheet(const Pictures& pictures, int pageWidth, int zoom) {
  const int pad = 8 * zoom;
  // First pass places the pictures in rows; the second draws them.
  struct Slot {
    int x, y;
  };
  std::vector<Slot> slots;
  int x = pad, y = pad, rowHeight = 0;
  for (const Picture& p : pictures) {
    const int w = p.canvas.width() * zoom, h = p.canvas.height() * zoom;
    // The second test keeps a picture wider than the page from leaving an empty row above it.
    // Blend drops whatever sticks out past the sheet.
    if (x + w + pad > pageWidth && x > pad) {
      x = pad;
      y += rowHeight + pad;
      rowHeight = 0;
    }
    slots.push_back({x, y});
    x += w + pad;
    rowHeight = std::max(rowHeight, h);
  }
  Canvas sheet(pageWidth, y + rowHeight + pad);
  for (int py = 0; py < sheet.height(); ++py)
    for (int px = 0; px < sheet.width(); ++px)
      sheet.Set(px, py, ((px / 8 + py / 8) % 2) ? Hex(0x9a9a9a) : Hex(0xbdbdbd));
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Canvas& src = pictures[i].canvas;
    for (int py = 0; py < src.height() * zoom; ++py)
      for (int px = 0; px < src.width() * zoom; ++px)
        sheet.Blend(slots[i].x + px, slots[i].y + py, src.At(px / zoom, py / zoom), 1.0f);
  }
  return sheet;
}

}  // namespace artgen
