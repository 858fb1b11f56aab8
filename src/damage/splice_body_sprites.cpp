// The sprite side of a cut: the upper and lower pieces of a limb's sprites with a bloody edge, kept
// in the damaged-sprite registry, and the renderer copies that draw the lower pieces.
#include <algorithm>
#include <cmath>

#include "damage/splice_body.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace game {

// Bottom-up storage puts the top rows at the end. From a 4 by 5 image, two rows are the last 8
// elements, 12 to 19.
std::vector<engine::Color32> SpliceBody::CutColorsUp(std::span<const engine::Color32> colors, int width, int height) {
  const size_t n = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
  // Asking for more pixels than there are gives an empty result instead of a read outside the
  // span. Negative sizes have already become zero.
  if (n > colors.size()) return {};
  return {colors.end() - static_cast<std::ptrdiff_t>(n), colors.end()};
}

// The bottom rows come first in the array, so the same two-row request takes elements 0 to 7.
std::vector<engine::Color32> SpliceBody::CutColorsDown(std::span<const engine::Color32> colors, int width, int height) {
  const size_t n = static_cast<size_t>(std::max(0, width)) * static_cast<size_t>(std::max(0, height));
  if (n > colors.size()) return {};
  return {colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n)};
}

int SpliceBody::CutRow(const engine::Sprite& current, engine::Transform* objectRender, float line,
                       engine::Transform* objectLine) const {
  const int H = current.texture()->height();
  // One point of the line is carried from objectLine's frame through world space into the
  // renderer's frame. Only its height is used, so the cut always follows a texture row, even on a
  // turned renderer. A null transform skips its step.
  engine::Vector2 p{0, line};
  if (objectLine) p = objectLine->TransformPoint(p);
  if (objectRender) p = objectRender->InverseTransformPoint(p);
  const float y = SpriteWithDamage::PositionToPixels(p, current).y;
  // Clamping would let NaN through to the integer conversion. Zero makes CreateDown keep the whole
  // sprite and CreateUp return null.
  if (!std::isfinite(y)) return 0;
  // Rounding up gives a partly covered row to the upper piece. With height 100, 100 pixels per
  // unit, pivot 50 and local y 0.203, the line is 29.7 rows from the top, so 30 rows go up and 70
  // down.
  return static_cast<int>(std::clamp(std::ceil(y), 0.0f, static_cast<float>(H)));
}

// Callers pass 0 < d < H, so rows is at least 1 and the pivot division below is defined. For the
// upper piece rows equals d, for the lower H - d.
engine::Sprite* SpliceBody::MakePiece(engine::Sprite* current, engine::Transform* objectRender, int d, int rows,
                                      bool upper) {
  const engine::Texture2D& src = *current->texture();
  const int W = src.width(), H = src.height();
  const bool mips = SpriteWithDamage::generateMipMaps && src.mipmapCount() > 1;
  const std::string name = std::to_string(SpriteWithDamage::numCopySprite) + "." + current->name();
  auto tex = engine::Texture2D::Create(W, rows, name, mips, false);
  tex->SetPixels32(upper ? CutColorsUp(src.GetPixels32(), W, rows) : CutColorsDown(src.GetPixels32(), W, rows));
  tex->set_wrapModeU(src.wrapModeU());
  tex->set_wrapModeV(src.wrapModeV());
  tex->set_filterMode(src.filterMode());
  tex->set_anisoLevel(src.anisoLevel());
  // The cut edge is counted from the top, as in CutRow: it is the bottom of the upper piece, at d,
  // and the top of the lower one, at 0.
  const float edgeX = std::floor(W / 2.0f), edgeY = upper ? static_cast<float>(d) : 0.0f;
  const float bloodTurn = 20.0f * static_cast<float>(engine::Random::RangeInt(0, 15));
  if (const engine::Sprite* b = blood.Get(); b && b->texture())
    SpriteWithDamage::AddBlood(*tex, *b->texture(), edgeX, edgeY, bloodTurn);
  if (const engine::Sprite* h = hole.Get(); h && h->texture()) {
    // Only the upper piece varies its hole, with a random turn and a separate scale from 0.75 to
    // 1.25 on each axis. The lower one uses a turn of 0.
    if (upper) {
      const float turn = 15.0f * static_cast<float>(engine::Random::RangeInt(0, 24));
      const float sx = engine::mathf::Lerp(0.75f, 1.25f, engine::Random::Value());
      const float sy = engine::mathf::Lerp(0.75f, 1.25f, engine::Random::Value());
      SpriteWithDamage::AddHoleTexture(*tex, *h->texture(), edgeX, edgeY, turn, sx, sy);
    } else {
      SpriteWithDamage::AddHoleTexture(*tex, *h->texture(), edgeX, edgeY, 0);
    }
  }
  // Comes after the pixel copy and both stamps, so one call covers all changes to the texture.
  tex->Apply();
  const engine::Vector2 pivot = current->pivot();
  const float r = static_cast<float>(rows);
  // Keeps the pivot at the same spot of the picture, so the piece is drawn where it was before the
  // cut. With H 100 and pivot 50, an upper piece of 30 rows gets 1 - 50/30 = -0.67, which is 20
  // rows below its bottom edge, and a lower one of 70 gets 50/70 = 0.71.
  const engine::Vector2 normalized{pivot.x / W, upper ? 1 - (H - pivot.y) / r : pivot.y / r};
  auto sprite = engine::Sprite::Create(tex, {0, 0, static_cast<float>(W), r}, normalized, current->pixelsPerUnit(),
                                       current->border(), name, false);
  // The pivot may lie outside the piece; Sprite::Create keeps it as given.
  engine::Sprite* piece = sprite.get();
  // The pointer is passed by value, so this function still holds a share when the registry refuses
  // the piece. That share then moves to the component on the renderer's object.
  if (!CacheSprite(current, sprite, upper ? UP : DOWN) && objectRender) {
    engine::GameObject* holder = objectRender->gameObject();
    SplicePieces* keep = holder->GetComponent<SplicePieces>();
    // One keeper per object is enough: later refused pieces join the same list.
    if (!keep) keep = holder->AddComponent<SplicePieces>();
    keep->pieces.push_back(std::move(sprite));
  }
  return piece;
}

engine::Sprite* SpliceBody::CreateDown(engine::Sprite* current, engine::Transform* objectRender, float line,
                                       engine::Transform* objectLine) {
  if (!current || !current->texture()) return current;
  // GetSprite hands back the sprite itself when it finds no piece, hence the comparison with
  // current. The line is not part of the key, so a sprite cut twice in one group yields the piece
  // of the first cut, wherever the second line runs.
  if (engine::Sprite* made = SpriteWithDamage::GetSprite(current, DOWN, groupDamage); made && made != current)
    return made;
  const int H = current->texture()->height(), d = CutRow(*current, objectRender, line, objectLine);
  if (d >= H) return nullptr;  // the line runs below the sprite: nothing is left under it
  if (d <= 0) return current;  // above the sprite: all of it is the lower piece
  return MakePiece(current, objectRender, d, H - d, false);
}

// The counterpart of CreateDown with the limits swapped: at d = 0 nothing lies above the line, and
// at d = H the whole sprite does. Neither outcome is registered, since no new sprite is made.
engine::Sprite* SpliceBody::CreateUp(engine::Sprite* current, engine::Transform* objectRender, float line,
                                     engine::Transform* objectLine) {
  if (!current || !current->texture()) return current;
  if (engine::Sprite* made = SpriteWithDamage::GetSprite(current, UP, groupDamage); made && made != current)
    return made;
  const int H = current->texture()->height(), d = CutRow(*current, objectRender, line, objectLine);
  if (d <= 0) return nullptr;
  if (d >= H) return current;
  return MakePiece(current, objectRender, d, d, true);
}

bool SpliceBody::CacheSprite(engine::Sprite* current, std::shared_ptr<engine::Sprite> sprite, const char* idDamage) {
  // Keyed on the sprite shown, wounded copy or not: the lookup before a cut asks for exactly that
  // sprite in groupDamage, so a piece filed under a wound list's source and group would never be
  // found again and every cut of a wounded limb would make (and register) new pieces.
  ObjectDamage entry(current, sprite.get(), groupDamage, idDamage);
  // The entry above has already read the raw pointer, which the move would leave null. Storing the
  // share here is what lets the registry keep the piece alive.
  entry.copy = std::move(sprite);
  return SpriteWithDamage::AddDamage(std::move(entry));
}

// The copy becomes a sibling of the original with the same local pose. It starts with the full
// sprite, which Activation then replaces with the lower piece.
engine::SpriteRenderer* SpliceBody::CreateCopy(engine::SpriteRenderer* orignal) {
  if (!orignal) return nullptr;
  engine::Transform* from = orignal->transform();
  engine::GameObject* go = engine::GameObject::Create(orignal->gameObject()->name() + "Splice", from->parent());
  engine::Transform* t = go->transform();
  t->SetLocalPosition(from->localPosition());
  t->SetLocalEulerZ(from->localEulerZ());
  t->SetLocalScale(from->localScale());
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(orignal->sprite());
  r->set_color(orignal->color());
  r->set_flipX(orignal->flipX());
  r->set_flipY(orignal->flipY());
  r->set_sharedMaterial(orignal->sharedMaterial());
  r->set_drawMode(orignal->drawMode());
  r->set_sortingLayerName(orignal->sortingLayerName());
  r->set_sortingOrder(orignal->sortingOrder());
  r->set_maskInteraction(orignal->maskInteraction());
  return r;
}

}  // namespace game
