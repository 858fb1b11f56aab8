/*
 * Stamps hole and blood decals onto a sprite's image from the positions held in its material. The
 * constructor declares one vector property per slot, and Compose reads them back by the same
 * names, counted from 1. Each usable slot is passed to Stamp, which alters the output pixels in
 * place. Blood changes only colour and holes change only alpha.
 */
#include "platform/render/holes_program.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<MaterialProgram::Property> HolesProperties(int slots) {
  MaterialValue white;
  white.c = Color::White();
  std::vector<MaterialProgram::Property> p{
      {"_Color", MaterialPropertyType::Color, white},   {"_MainTex", MaterialPropertyType::Texture, {}},
      {"_HoleTex", MaterialPropertyType::Texture, {}},  {"_BloodTex", MaterialPropertyType::Texture, {}},
      {"_WidthMainTex", MaterialPropertyType::Int, {}}, {"_HeightMainTex", MaterialPropertyType::Int, {}},
      {"CurrentHole", MaterialPropertyType::Int, {}}};
  for (int n = 1; n <= slots; ++n) p.push_back({"PositionHole" + std::to_string(n), MaterialPropertyType::Vector, {}});
  return p;
}

enum class Blend { Hole, Blood };

// Nearest-texel stamp of `decal` centred on (cx, cy) in `out`'s pixels, turned by `degrees`.
void Stamp(Texture2D& out, const Texture2D& decal, float cx, float cy, float degrees, Blend blend) {
  const int W = out.width(), H = out.height(), w = decal.width(), h = decal.height();
  const float a = degrees * 0.017453292f, ca = std::cos(a), sa = std::sin(a);
  // Half the decal's diagonal plus a pixel of margin, so the box covers it at any angle: a 32x32
  // decal gives about 23.6.
  const float r = 0.5f * std::sqrt(static_cast<float>(w * w + h * h)) + 1;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - r))), x1 = std::min(W - 1, static_cast<int>(cx + r));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - r))), y1 = std::min(H - 1, static_cast<int>(cy + r));
  std::span<Color32> dst = out.MutablePixels();
  const PixelArray& src = decal.GetPixels32();
  for (int y = y0; y <= y1; ++y) {
    const float dy = y + 0.5f - cy;
    for (int x = x0; x <= x1; ++x) {
      // Measured from the pixel's centre. For an unturned decal 32 wide at cx = 100, x = 84 gives
      // dx = -15.5 and texel 0, while x = 83 gives texel -1 and is skipped.
      const float dx = x + 0.5f - cx;
      // Inverse rotation: the decal texel that lands on this pixel.
      const int e = static_cast<int>(std::floor(ca * dx + sa * dy + 0.5f * w));
      const int f = static_cast<int>(std::floor(-sa * dx + ca * dy + 0.5f * h));
      if (e < 0 || e >= w || f < 0 || f >= h) continue;
      const Color32 d = src[static_cast<size_t>(f) * w + e];
      Color32& p = dst[static_cast<size_t>(y) * W + x];
      if (blend == Blend::Hole) {
        // The decal's red channel is the mask: 255 keeps the alpha and 0 clears it. Adding 127
        // rounds the division, so 200 with red 128 becomes 100. Overlapping holes multiply.
        p.a = static_cast<uint8_t>((p.a * d.r + 127) / 255);
      } else {
        auto mix = [&](uint8_t from, uint8_t to) {
          return static_cast<uint8_t>((from * (255 - d.a) + to * d.a + 127) / 255);
        };
        // Keeping p.a means blood does not show on transparent parts of the sprite.
        p = {mix(p.r, d.r), mix(p.g, d.g), mix(p.b, d.b), p.a};
      }
    }
  }
}

}  // namespace

HolesProgram::HolesProgram(std::string name, int slots)
    : MaterialProgram(std::move(name), HolesProperties(slots)), slots_(slots) {}

void HolesProgram::Compose(const Sprite&, const Material& material, Texture2D& out) const {
  const Texture2D* hole = material.GetTexture("_HoleTex");
  const Texture2D* blood = material.GetTexture("_BloodTex");
  // Either decal may be absent; the other is still drawn.
  if (!hole && !blood) return;
  const float W = static_cast<float>(out.width()), H = static_cast<float>(out.height());
  for (int n = 1; n <= slots_; ++n) {
    // x and y are fractions of the image, z is the turn in degrees, and a w of zero or less turns
    // the slot off.
    const Vector4 slot = material.GetVector("PositionHole" + std::to_string(n));
    // Far-off or non-finite slots would overflow the pixel loop's bounds: they draw nothing.
    if (slot.w <= 0 || !(std::fabs(slot.x) < 1e3f) || !(std::fabs(slot.y) < 1e3f) || !std::isfinite(slot.z)) continue;
    // x = 0.25 on an image 256 wide gives cx = 64. A centre outside the image is allowed, since
    // Stamp clips to the edges.
    const float cx = slot.x * W, cy = slot.y * H;
    if (blood) Stamp(out, *blood, cx, cy, slot.z, Blend::Blood);
    if (hole) Stamp(out, *hole, cx, cy, slot.z, Blend::Hole);
  }
}

}  // namespace engine
