// Zombie body parts: head, torso (whole and torn shirt), pelvis, upper and lower arm, hand, thigh, shin
// and foot, in three skins. Limbs are drawn upright with the joint nearest the body at the top; the
// zombie faces right. Every part fills its own texture so damage can be painted into it.
#include <algorithm>
#include <cmath>

#include "tools/artgen/catalog.h"

namespace artgen {
namespace {

using Skin = ZombieSkin;

const Rgba kBlood = Hex(0x7c1010);

// Mottled dead skin: bruise-coloured blotches over the base tone.
Pattern SkinPattern(const Skin& s, uint32_t salt) {
  Rgba bruise = Mix(Shade(s.skin, 0.72f), Hex(0x5a3f5e), 0.35f);
  // The lambda holds its own copies of s and bruise, so the pattern stays valid after this
  // function returns.
  return [=](P p) {
    float n = Fbm(s.seed + salt, p.x, p.y, 9.0f);
    // Noise up to 0.55 leaves plain skin and 0.67 or more gives a full blotch, with a short ramp
    // between. At n = 0.61, t is 0.5 and the mix below takes 40 percent bruise.
    float t = std::clamp((n - 0.55f) / 0.12f, 0.0f, 1.0f);
    return Mix(s.skin, bruise, t * 0.8f);
  };
}

// Cloth with a weave of noise and dried blood stains.
Pattern ClothPattern(Rgba cloth, uint32_t seed, float stain) {
  return [=](P p) {
    float weave = Noise(seed, p.x, p.y, 2.0f) * 0.08f - 0.04f;
    Rgba c = Shade(cloth, 1.0f + weave);
    float n = Fbm(seed + 7, p.x, p.y, 10.0f);
    // A larger stain lowers the noise level at which blood starts: 0.08 starts it at 0.72 and 0.14
    // at 0.66, so the torn shirt is the bloodier one.
    float t = std::clamp((n - (0.8f - stain)) / 0.06f, 0.0f, 1.0f);
    return Mix(c, Mix(kBlood, cloth, 0.25f), t * 0.85f);
  };
}

// Later draws cover earlier ones, so the order runs from back to front: the ear goes first to let
// the skull overlap it, and the hair, eyes, mouth and scar follow. The wobbles use different seed
// offsets, so their outlines do not ripple in step.
Canvas Head(const Skin& s) {
  Canvas c(54, 62);
  Sdf skull = Union(Ellipse({27, 25}, 25, 23.5f), RoundRect({29, 44}, 17, 16, 10));
  Sdf ear = Ellipse({7, 33}, 5.5f, 7.5f);
  c.DrawToon(Wobble(ear, s.seed, 3, 0.4f), Style(Shade(s.skin, 0.9f)));
  c.DrawToon(Wobble(skull, s.seed + 1, 4, 0.6f), Style(s.skin), SkinPattern(s, 1));
  // Hair tufts on top and at the back.
  Sdf hair = Intersect(Offset(skull, 0.5f), Union(Ellipse({20, 8}, 19, 10), Ellipse({6, 18}, 7, 12)));
  // The skull was grown by half a pixel for the hair so that the hair hides the skull's edge. This
  // ellipse is cut out after the wobble, which leaves the hairline above the face smooth.
  hair = Subtract(Wobble(hair, s.seed + 2, 2.5f, 1.6f), Ellipse({44, 16}, 8, 5));
  c.DrawToon(hair, Style(s.hair));
  // Sunken sockets, then unequal eyes with small red pupils.
  c.Fill(Ellipse({32, 31}, 7.5f, 6.5f), WithAlpha(Shade(s.skin, 0.62f), 0.9f));
  c.Fill(Ellipse({45, 31}, 6.5f, 6.0f), WithAlpha(Shade(s.skin, 0.62f), 0.9f));
  Toon eye = Style(Hex(0xe9e3b4), 1.3f, 2);
  c.DrawToon(Ellipse({32, 31}, 5.2f, 4.6f), eye);
  c.DrawToon(Ellipse({45, 31.5f}, 4.2f, 3.6f), eye);
  c.Fill(Circle({33.5f, 31.5f}, 1.7f), Hex(0x8c1212));
  c.Fill(Circle({46.0f, 32.0f}, 1.4f), Hex(0x8c1212));
  // Heavy brow and nose.
  c.Fill(Capsule({25, 23}, {38, 24.5f}, 1.6f), Shade(s.hair, 0.9f));
  c.Fill(Capsule({41, 25}, {50, 24}, 1.4f), Shade(s.hair, 0.9f));
  c.Fill(Capsule({41, 35}, {44, 40}, 1.2f), Shade(s.skin, 0.6f));
  // Slack mouth with a few teeth.
  Sdf mouth = Wobble(RoundRect({38, 49}, 9, 4.2f, 3.5f), s.seed + 3, 2, 0.5f);
  c.Fill(mouth, Hex(0x2d0b0e));
  for (int i = 0; i < 4; ++i)
    c.Fill(Intersect(mouth, RoundRect({31.5f + i * 4.3f, 46.3f + (i % 2) * 0.6f}, 1.5f, 2.0f, 0.6f)), Hex(0xe4dcb6));
  c.Stroke(mouth, 1.3f, Hex(0x1d1a1f));
  // A stitched scar across the forehead.
  c.Fill(Capsule({11, 17}, {24, 12}, 1.1f), Hex(0x8a3030));
  for (int i = 0; i < 4; ++i) {
    // The steps of 3.4 and -1.3 follow the slope of the scar, which falls 5 over a run of 13, so
    // the stitch centres run from (12.5, 16.5) to (22.7, 12.6) and stay on it.
    float x = 12.5f + i * 3.4f, y = 16.5f - i * 1.3f;
    c.Fill(Capsule({x - 0.8f, y - 2.2f}, {x + 0.8f, y + 2.2f}, 0.5f), Hex(0x1d1a1f));
  }
  return c;
}

// Rounding adds 4.5 pixels around these points, so the shape spans x 1 to 57 and y 0.5 to 74.5 and
// just fits the 58 by 76 canvas. Chest and shirt both use it, which keeps them aligned.
Sdf TorsoShape() { return RoundPolygon({{5.5f, 13}, {13, 5}, {45, 5}, {52.5f, 13}, {49.5f, 70}, {8.5f, 70}}, 4.5f); }

// The skin under the shirt, with ribs, for the torn variant.
void BareChest(Canvas& c, const Skin& s) {
  c.DrawToon(TorsoShape(), Style(s.skin), SkinPattern(s, 4));
  Rgba rib = Shade(s.skin, 0.7f);
  for (int i = 0; i < 5; ++i) {
    float y = 26 + i * 7.0f;
    Sdf side = Union(Capsule({12, y + 4}, {26, y}, 1.3f), Capsule({32, y}, {46, y + 4}, 1.3f));
    // Shrinking the torso by 3 keeps the ribs clear of the outline, which is 2 pixels wide.
    c.Fill(Intersect(side, Offset(TorsoShape(), -3)), WithAlpha(rib, 0.8f));
  }
  c.Fill(Intersect(Capsule({29, 24}, {29, 56}, 1.2f), Offset(TorsoShape(), -3)), WithAlpha(rib, 0.6f));
}

Canvas Torso(const Skin& s, bool torn) {
  Canvas c(58, 76);
  Sdf shape = TorsoShape();
  Sdf shirt = shape;
  if (torn) {
    BareChest(c, s);
    Rng r(s.seed * 31 + 5);
    Sdf holes = Ellipse({r.Range(20, 26), r.Range(40, 46)}, r.Range(7, 9), r.Range(9, 12));
    holes = Union(holes, Ellipse({r.Range(36, 42), r.Range(22, 28)}, r.Range(4, 6), r.Range(5, 7)));
    holes = Union(holes, RoundRect({29, 74}, 30, r.Range(6, 8), 2));  // ragged hem
    // The bare chest is already on the canvas, so whatever is cut from the shirt here shows skin.
    // The wobble moves the edge of the holes by up to about 2.4 pixels either way.
    shirt = Subtract(shape, Wobble(holes, s.seed + 9, 2.2f, 2.4f));
  }
  c.DrawToon(shirt, Style(s.shirt), ClothPattern(s.shirt, s.seed + 11, torn ? 0.14f : 0.08f));
  // Open collar showing the neck.
  Sdf neck = Polygon({{21, 4}, {37, 4}, {29, 22}});
  c.DrawToon(Intersect(Offset(shape, -1), neck), Style(s.skin), SkinPattern(s, 5));
  Toon collar = Style(Shade(s.shirt, 1.08f), 2, 3);
  c.DrawToon(Polygon({{13, 5}, {22, 4}, {28, 19}, {20, 14}}), collar);
  c.DrawToon(Polygon({{45, 5}, {36, 4}, {30, 19}, {38, 14}}), collar);
  // Fold shadows and buttons down the front.
  c.Fill(Intersect(Offset(shirt, -2), Capsule({16, 30}, {22, 60}, 1.2f)), WithAlpha(Shade(s.shirt, 0.7f), 0.6f));
  c.Fill(Intersect(Offset(shirt, -2), Capsule({44, 34}, {40, 58}, 1.0f)), WithAlpha(Shade(s.shirt, 0.7f), 0.5f));
  for (int i = 0; i < 4; ++i) {
    P b{29.5f, 28.0f + i * 10.5f};
    // The shirt's distance is negative inside the cloth. A button of radius 2 is drawn only if its
    // centre lies more than 2.5 inside, so none hangs over a hole or its edge.
    if (shirt(b) < -2.5f) c.DrawToon(Circle(b, 2.0f), Style(Hex(0xd9d2bd), 1.0f, 1.5f));
  }
  return c;
}

Canvas Pelvis(const Skin& s) {
  Canvas c(52, 30);
  Sdf shape = RoundRect({26, 15}, 25, 14, 7);
  c.DrawToon(shape, Style(s.trousers), ClothPattern(s.trousers, s.seed + 21, 0.05f));
  Toon belt = Style(Hex(0x3b2a1e), 2, 2);
  c.DrawToon(Intersect(shape, RoundRect({26, 5}, 30, 5, 0)), belt);
  Toon buckle = Style(Hex(0xc9a545), 1.2f, 2);
  c.DrawToon(RoundRect({30, 6}, 4.5f, 3.8f, 1), buckle);
  c.Fill(Capsule({31, 11}, {33, 26}, 0.9f), WithAlpha(Shade(s.trousers, 0.6f), 0.8f));
  return c;
}

Canvas UpperArm(const Skin& s) {
  Canvas c(22, 48);
  Sdf arm = TaperedCapsule({11, 11}, {11, 37}, 10, 9);
  c.DrawToon(arm, Style(s.skin), SkinPattern(s, 31));
  // The rectangle ends at y = 34 while the arm reaches 46, so the forearm end stays bare below a
  // ragged hem. Growing the arm by 0.3 lets the cloth cover the skin's outline.
  Sdf sleeve = Intersect(Offset(arm, 0.3f), Wobble(RoundRect({11, 10}, 14, 24, 0), s.seed + 32, 2, 1.5f));
  c.DrawToon(sleeve, Style(s.shirt), ClothPattern(s.shirt, s.seed + 33, 0.1f));
  return c;
}

Canvas LowerArm(const Skin& s) {
  Canvas c(20, 46);
  Sdf arm = TaperedCapsule({10, 10}, {10, 37}, 9, 7.5f);
  c.DrawToon(arm, Style(s.skin), SkinPattern(s, 41));
  // A bite mark.
  c.Fill(Wobble(Ellipse({8, 27}, 3.2f, 4.5f), s.seed + 42, 1.5f, 0.8f), Hex(0x6d1515));
  return c;
}

Canvas Hand(const Skin& s) {
  Canvas c(22, 24);
  Sdf palm = RoundRect({11, 8}, 8, 7, 4);
  Sdf fingers = Union(Capsule({6, 12}, {5, 20}, 2.6f), Capsule({11, 13}, {11, 21.5f}, 2.6f));
  fingers = Union(fingers, Capsule({16, 12}, {17, 19.5f}, 2.5f));
  Sdf thumb = Capsule({18, 5}, {20, 12}, 2.4f);
  // Palm, fingers and thumb are joined before drawing so that one outline runs around the whole
  // hand. Drawn one by one, each would leave its outline across the palm.
  c.DrawToon(Union(Union(palm, fingers), thumb), Style(s.skin), SkinPattern(s, 51));
  for (P tip : {P{5, 20}, P{11, 21.5f}, P{17, 19.5f}}) c.Fill(Circle(tip, 1.2f), Hex(0x3b3028));
  return c;
}

Canvas Thigh(const Skin& s) {
  Canvas c(26, 52);
  Sdf leg = TaperedCapsule({13, 12}, {13, 40}, 12, 10.5f);
  c.DrawToon(leg, Style(s.trousers), ClothPattern(s.trousers, s.seed + 61, 0.06f));
  c.Fill(Intersect(Offset(leg, -2), Capsule({17, 8}, {16, 46}, 0.8f)), WithAlpha(Shade(s.trousers, 0.65f), 0.8f));
  return c;
}

Canvas Shin(const Skin& s) {
  Canvas c(24, 50);
  Sdf leg = TaperedCapsule({12, 11}, {12, 39}, 11, 9);
  c.DrawToon(leg, Style(s.skin), SkinPattern(s, 71));
  Sdf cloth = Intersect(Offset(leg, 0.3f), Wobble(RoundRect({12, 14}, 16, 26, 0), s.seed + 72, 2, 2.0f));
  c.DrawToon(cloth, Style(s.trousers), ClothPattern(s.trousers, s.seed + 73, 0.06f));
  return c;
}

Canvas Foot(const Skin& s) {
  Canvas c(40, 20);
  Sdf shoe = RoundPolygon({{4, 4}, {18, 3}, {26, 8}, {36, 11}, {37, 16}, {3, 16}}, 2.5f);
  c.DrawToon(shoe, Style(s.shoes));
  Toon sole = Style(Shade(s.shoes, 0.6f), 2, 1.5f);
  // The sole band starts at y = 15.3, and the intersection with the shoe gives it the shoe's own
  // rounded ends.
  c.DrawToon(Intersect(Offset(shoe, -0.5f), RoundRect({20, 17.5f}, 22, 2.2f, 0)), sole);
  c.Fill(Capsule({20, 8}, {24, 11}, 0.8f), Hex(0xcfc6a8));  // a lace
  return c;
}

}  // namespace

void DrawZombies(Pictures& out) {
  // The values go by position: folder, skin, shirt, trousers, shoes, hair, seed. Swapped colours
  // would still compile. The parts use noise seeds up to seed + 82, so seeds 101 apart keep these
  // skins from sharing a noise field.
  const Skin skins[] = {
      {"skin1", Hex(0x8fae78), Hex(0x4b6fa3), Hex(0x5d4a39), Hex(0x2f2a27), Hex(0x2b2520), 101},
      {"skin2", Hex(0xa9b69c), Hex(0xb4463b), Hex(0x3d4a5e), Hex(0x4a3a2a), Hex(0x6b5838), 202},
      {"skin3", Hex(0xbaa67a), Hex(0xd6d0bd), Hex(0x566b3a), Hex(0x3a2e26), Hex(0x1f1e1d), 303},
  };
  for (const Skin& s : skins) DrawZombieSkin(out, s);
}

void DrawZombieSkin(Pictures& out, const ZombieSkin& s) {
  // The first literal is made a std::string because two plain character pointers cannot be joined
  // with +.
  std::string dir = std::string("art/zombie/") + s.folder + "/";
  out.push_back({dir + "head.png", Head(s)});
  out.push_back({dir + "torso.png", Torso(s, false)});
  out.push_back({dir + "torso_torn.png", Torso(s, true)});
  out.push_back({dir + "pelvis.png", Pelvis(s)});
  out.push_back({dir + "upper_arm.png", UpperArm(s)});
  out.push_back({dir + "lower_arm.png", LowerArm(s)});
  out.push_back({dir + "hand.png", Hand(s)});
  out.push_back({dir + "thigh.png", Thigh(s)});
  out.push_back({dir + "shin.png", Shin(s)});
  out.push_back({dir + "foot.png", Foot(s)});
}

}  // namespace artgen
