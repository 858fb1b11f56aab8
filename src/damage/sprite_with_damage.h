// SpriteWithDamage: the process-wide registry of run-time copies of body sprites (and material
// textures) painted with damage — holes cut through a mask's red channel, blood blended over them.
// Every combination of a sprite's damages within one group gets its own copy, made ahead of play by
// the loading screen, so a hit only scans the registry and swaps a sprite. At most maxSprites
// entries. The registry owns the copies it makes (ObjectDamage::copy): a copy refused by a full
// registry is freed at once, and Clear() frees them all; renderers showing a copy hold Refs.
//
// ObjectDamage: one entry — the undamaged source, its damaged copy, the ids painted into the copy
// (oldest first) and the group the ids belong to.
//
// Pixel positions handed to the painters are (x from the left edge, y from the top edge).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "damage/entry_index.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace game {

class ObjectDamage {
 public:
  ObjectDamage() = default;
  ObjectDamage(engine::Object* source, engine::Object* created, std::string_view group, std::string_view idDamage);
  // The ids of `damagesSource` followed by idDamage; a duplicate of idDamage among them is logged
  // and left out.
  ObjectDamage(engine::Object* source, engine::Object* created, std::string_view group, std::string_view idDamage,
               const ObjectDamage& damagesSource);

  engine::Ref<engine::Object> source;
  engine::Ref<engine::Object> created;
  // The copy itself when the entry owns it (copies the registry or a cut made), else null.
  std::shared_ptr<engine::Object> copy;
  std::vector<std::string> listID;
  std::string group;

  engine::Texture2D* sourceTexture() const;
  engine::Texture2D* texture() const;
  engine::Sprite* sourceSprite() const;
  engine::Sprite* sprite() const;

  bool CheckID(std::string_view id) const;
  std::string GetListID() const;
  // x is this entry's source, the group matches, idNext and every non-empty id of ids are listed.
  bool IsCopy(const engine::Object* x, const std::vector<std::string>& ids, std::string_view idNext,
              std::string_view group) const;
  // x is this entry's source and the entry holds exactly the one damage id.
  bool IsCopy(const engine::Object* x, std::string_view idDamage, std::string_view group) const;
  // x is this entry's source or copy and id is listed.
  bool IsCreated(const engine::Object* x, std::string_view idDamage, std::string_view group) const;
  // The same tests for an id and group already trimmed (the registry's scans).
  bool HasTrimmed(std::string_view id) const;
  bool IsCreatedTrimmed(const engine::Object* x, std::string_view id, std::string_view group) const;
};

class SpriteWithDamage {
 public:
  static constexpr int maxSprites = 512;
  static inline bool generateMipMaps = true;
  static inline int numCopySprite = 1;

  // Paints one damage into a fresh copy at a pixel position.
  using Method = std::function<void(engine::Texture2D& texture, engine::Vector2 positionOfPixels)>;
  // The per-pixel blend of a decal into a texture.
  using MethodOverlayColor = engine::Color (*)(engine::Color colorTex, engine::Color colorDecal);

  static const std::vector<ObjectDamage>& sprites() { return sprites_; }
  // Forgets every entry and frees the copies they own, and the painters' recorded stamps (a new
  // engine, tests).
  static void Clear();

  // Appends the entry; when the registry is full logs the warning and drops it (false).
  static bool AddDamage(ObjectDamage damage);

  static bool Create(engine::Sprite* current, std::string_view group, std::string_view id, const Method& createDamages,
                     engine::Vector2 position);
  static bool Create(engine::Sprite* source, std::string_view id, const Method& createDamages,
                     engine::Vector2 position) {
    return Create(source, {}, id, createDamages, position);
  }
  static bool Create(engine::Texture2D* texture, std::string_view group, std::string_view id,
                     const Method& createDamages, engine::Vector2 position);

  // A new sprite on a new texture with the same pixels (not uploaded), named "<n>.<source name>";
  // it lives as long as the returned pointer and its copies.
  static std::shared_ptr<engine::Sprite> CopySprite(const engine::Sprite& source);
  static void SpriteTrim(engine::Sprite*) {}

  static engine::Object* GetCreated(engine::Object* current, std::string_view idNext, std::string_view group);
  static engine::Sprite* GetSprite(engine::Sprite* sprite, std::string_view idNext, std::string_view group);
  static engine::Texture2D* GetTexture(engine::Texture2D* texture, std::string_view idNext, std::string_view group);
  static engine::Sprite* GetSourceSprite(engine::Sprite* sprite);
  static engine::Texture2D* GetSourceTexture(engine::Texture2D* texture);
  static const ObjectDamage* GetDamage(const engine::Object* created);
  // The registry's own handle on a texture copy it made (to put into a material), or null.
  static std::shared_ptr<engine::Texture2D> SharedTexture(const engine::Texture2D* created);
  static engine::Vector2 PositionToPixels(engine::Vector2 position, const engine::Sprite& sprite);

  // Painters; none of them uploads except AddColorInsteadAlpha with apply.
  static void AddBlood(engine::Texture2D& texture, const engine::Texture2D& decal, float centerX, float centerY,
                       float rotate);
  static void AddHoleTexture(engine::Texture2D& texture, const engine::Texture2D& hole, float centerX, float centerY,
                             float rotate, float scaleX = 1, float scaleY = 1);
  static engine::Color OverlayBlood(engine::Color tex, engine::Color decal);
  static engine::Color OverlayHole(engine::Color tex, engine::Color decal);
  static void AddColorInsteadAlpha(engine::Texture2D& texture, const engine::Texture2D& decal, bool apply = true);
  static void AddDecal(engine::Texture2D& texture, const engine::Texture2D& decal, MethodOverlayColor overlayColor,
                       float centerX, float centerY, float rotate, float scaleX = 1, float scaleY = 1);
  // Walks outwards from the texture's centre through `position` and returns the last opaque pixel
  // met, or `position` when none.
  static engine::Vector2 SlideOnEdge(engine::Vector2 position, const engine::Texture2D& meat, float stepSlide);

 private:
  static void ForgetStampPlans();
  static inline std::vector<ObjectDamage> sprites_;
  // The entries by the instance id their source and their copy hold, each id's in registry order:
  // the scans visit only the entries that can match and still compare the objects themselves.
  static inline EntryIndex bySource_, byCreated_;
};

}  // namespace game
