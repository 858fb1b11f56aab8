/*
 * Produces damaged versions of a source sprite and its skins, and later finds them again. Loading
 * runs OnStartLoad, then OnStepLoad until it returns true, with one damage handled per call. Each
 * Create hands the registry a callback that paints hole and blood into the copy's texture. That
 * callback takes its masks and turn from damage_ and currentAngle_, so both must be set before
 * Create is called. GetSprite then looks a copy up by damage id and group.
 */
#include "damage/list_damages_sprites.h"

#include <charconv>
#include <cmath>
#include <string>

#include "damage/area_damage.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace game {

namespace {
// v with six decimals as printf's "%f" writes them, trailing zeros dropped. to_chars gives the same
// digits without a format string to parse (a loading step writes two of these a frame); the largest
// float takes 39 digits before the point, so the buffer always holds them.
std::string Number(float v) {
  char digits[64];
  std::string s(digits, std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6).ptr);
  // Trailing zeros go first, then a bare point: "12.500000" becomes "12.5" and "3.000000" becomes
  // "3".
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

ParametersDamageSprites::ParametersDamageSprites(const AreaDamage& area, const engine::SpriteRenderer& renderer,
                                                 std::string idDamage_)
    : idDamage(std::move(idDamage_)) {
  // The area's centre goes through world space into the renderer's space and then to pixels: local
  // x 0.5 at 100 pixels per unit with pivot 64 gives 114. Without a sprite the pixel position
  // keeps its default.
  const engine::Vector2 world = area.transform()->TransformPoint(area.position);
  const engine::Vector2 local = renderer.transform()->InverseTransformPoint(world);
  if (const engine::Sprite* s = renderer.sprite()) {
    const float ppu = s->pixelsPerUnit();
    positionPixels = {engine::mathf::FloorHundredths(local.x * ppu + s->pivot().x),
                      engine::mathf::FloorHundredths(local.y * ppu + s->pivot().y)};
  }
}

// Loading progress, the current damage and the turn are not copied. A newly added setting must be
// listed here too, or copies will lose it.
ListDamagesSprites::ListDamagesSprites(const ListDamagesSprites& o)
    : engine::Object(o),
      IScreenLoadingGame(o),
      spriteSource(o.spriteSource),
      group(o.group),
      damageAsGroup(o.damageAsGroup),
      damages(o.damages),
      skins(o.skins) {
  engine::RegisterObject(*this);
}

void ListDamagesSprites::OnStartLoad(ScreenLoader&) {
  // The turn starts at a random multiple of 15 degrees, so the marks differ from one load to the
  // next.
  currentAngle_ = 15 * engine::Random::RangeInt(0, 10);
  current_ = 0;
}

bool ListDamagesSprites::OnStepLoad(ScreenLoader& loader) {
  // An empty list, or one never started, has nothing to make.
  if (current_ < 0) current_ = 0;
  if (current_ >= static_cast<int>(damages.size())) return true;
  damage_ = damages[static_cast<size_t>(current_)];
  engine::Sprite* source = spriteSource.Get();
  if (source && source->texture()) {
    Step(source, damage_, damage_.positionPixels);
    for (const auto& skinRef : skins) {
      engine::Sprite* skin = skinRef.Get();
      // The turn advances before the skin is checked, so a missing skin still uses one up; 345
      // wraps to 0.
      currentAngle_ = (currentAngle_ + 15) % 360;
      if (!skin || !skin->texture()) continue;
      Step(skin, damage_, GetPosition(damage_, *source->texture(), *skin->texture()));
    }
  }
  loader.currentObject = Number(damage_.positionPixels.x) + " : " + Number(damage_.positionPixels.y);
  ++current_;
  // The call that handles the last damage already returns true: three damages take three calls.
  return current_ >= static_cast<int>(damages.size());
}

float ListDamagesSprites::Progress() const {
  // An empty list counts as finished, which also avoids dividing by zero. Two of four damages done
  // gives 0.5.
  if (damages.empty()) return 1;
  return static_cast<float>(std::max(current_, 0)) / static_cast<float>(damages.size());
}

void ListDamagesSprites::Step(engine::Sprite* sprite, const ParametersDamageSprites& d, engine::Vector2 position) {
  damage_ = d;
  SpriteWithDamage::Create(
      sprite, GetGroup(d.idDamage), d.idDamage,
      [this](engine::Texture2D& t, engine::Vector2 p) { CreateBloodHoleTex(t, p); }, position);
}

engine::Vector2 ListDamagesSprites::GetPosition(const ParametersDamageSprites& d, const engine::Texture2D& from,
                                                const engine::Texture2D& target) const {
  // The position is scaled by the ratio of the texture sizes: x 50 in a texture 100 wide becomes
  // 100 in one 200 wide.
  engine::Vector2 p{std::floor(d.positionPixels.x / from.width() * target.width()),
                    std::floor(d.positionPixels.y / from.height() * target.height())};
  // Sliding comes after scaling because it works on the target's own pixels.
  if (d.slideToEdge) p = SpriteWithDamage::SlideOnEdge(p, target, 3);
  return p;
}

void ListDamagesSprites::CreateBloodHoleTex(engine::Texture2D& texture, engine::Vector2 positionOfPixels) {
  const engine::Sprite* hole = damage_.hole.Get();
  const engine::Sprite* blood = damage_.blood.Get();
  const engine::Texture2D* holeTex = hole ? hole->texture() : nullptr;
  const engine::Texture2D* bloodTex = blood ? blood->texture() : nullptr;
  // A non-square mask is laid over the whole sprite, unturned.
  if (holeTex && holeTex->width() != holeTex->height()) {
    // The reset turn stays in the member, so the next sprite counts on from 0. On a 256 by 128
    // texture the mask is centred at 128, 64.
    currentAngle_ = 0;
    positionOfPixels = {0.5f * texture.width(), 0.5f * texture.height()};
  }
  const float angle = static_cast<float>(currentAngle_);
  // The hole is cut before the blood is laid on, both at the same place and turn, and one Apply
  // follows the two.
  if (holeTex) SpriteWithDamage::AddHoleTexture(texture, *holeTex, positionOfPixels.x, positionOfPixels.y, angle);
  if (bloodTex) SpriteWithDamage::AddBlood(texture, *bloodTex, positionOfPixels.x, positionOfPixels.y, angle);
  texture.Apply();
}

void ListDamagesSprites::Create(engine::Sprite* p) {
  engine::Sprite* source = spriteSource.Get();
  // Both textures are needed, since the positions are scaled from the source's size to this
  // sprite's.
  if (!p || !p->texture() || !source || !source->texture()) return;
  for (const ParametersDamageSprites& d : damages) {
    currentAngle_ = (currentAngle_ + 15) % 360;
    damage_ = d;
    SpriteWithDamage::Create(
        p, group, d.idDamage, [this](engine::Texture2D& t, engine::Vector2 at) { CreateBloodHoleTex(t, at); },
        GetPosition(d, *source->texture(), *p->texture()));
  }
}

void ListDamagesSprites::CreateDamage(engine::Sprite* current, std::string_view idDamage) {
  const ParametersDamageSprites* d = Find(idDamage);
  // An unknown damage id or a null sprite registers nothing.
  if (!d || !current) return;
  currentAngle_ = (currentAngle_ + 15) % 360;
  damage_ = *d;
  SpriteWithDamage::Create(
      current, group, d->idDamage, [this](engine::Texture2D& t, engine::Vector2 at) { CreateBloodHoleTex(t, at); },
      d->positionPixels);
}

bool ListDamagesSprites::IsSprite(const engine::Sprite* sprite) const {
  // Without this test a null sprite would match an unset source or skin.
  if (!sprite) return false;
  if (sprite == spriteSource.Get()) return true;
  for (const auto& s : skins)
    if (s.Get() == sprite) return true;
  return false;
}

std::string ListDamagesSprites::GetGroup(std::string_view idDamage) const {
  // With damageAsGroup set, id "arm" and group "zombie" give "armzombie", so each damage id has a
  // group of its own.
  return damageAsGroup ? std::string(idDamage) + group : group;
}

const ParametersDamageSprites* ListDamagesSprites::Find(std::string_view idDamage) const {
  for (const ParametersDamageSprites& d : damages)
    if (d.idDamage == idDamage) return &d;
  return nullptr;
}

engine::Sprite* ListDamagesSprites::GetSprite(engine::Sprite* current, std::string_view idDamage) const {
  if (!current || !Find(idDamage)) return current;
  // A sprite that is already damaged is not in the list itself, so it is also accepted through the
  // source it was made from. Sprites foreign to this list come back unchanged.
  if (!IsSprite(current) && !IsSprite(SpriteWithDamage::GetSourceSprite(current))) return current;
  engine::Sprite* next = SpriteWithDamage::GetSprite(current, idDamage, GetGroup(idDamage));
  // When the registry has no such copy the current sprite stays, so a non-null sprite never turns
  // into null here.
  return next ? next : current;
}

engine::Sprite* ListDamagesSprites::GetSpriteName(std::string_view spriteName, engine::Sprite* currentDefault) const {
  // The source is tried before the skins, so it wins if a skin has the same name.
  if (engine::Sprite* s = spriteSource.Get(); s && s->name() == spriteName) return s;
  if (spriteName.empty()) return currentDefault;
  for (const auto& ref : skins)
    if (engine::Sprite* s = ref.Get(); s && s->name() == spriteName) return s;
  return currentDefault;
}

}  // namespace game
