// ListDamagesSprites: the damage list of one body sprite — where its wounds are, which hole mask and
// blood decal each one uses, the same part in other skins, and whether damages combine (one group)
// or each stands alone (damageAsGroup). As a loading step it makes the registry's copies one damage
// per frame; at hit time GetSprite answers which copy to show next.
//
// ParametersDamageSprites: one damage of a list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "damage/screen_loading_game.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AreaDamage;

struct ParametersDamageSprites {
  ParametersDamageSprites() = default;
  // An authored damage at the centre of `area`, in pixels of the renderer's sprite (y from the
  // bottom), floored to hundredths; no decals.
  ParametersDamageSprites(const AreaDamage& area, const engine::SpriteRenderer& renderer, std::string idDamage);

  std::string idDamage;
  engine::Ref<engine::Sprite> blood;
  engine::Ref<engine::Sprite> hole;
  bool slideToEdge = false;
  engine::Vector2 positionPixels{};

  bool IsEmpty() const { return idDamage.empty(); }
};

class ListDamagesSprites : public engine::Object, public IScreenLoadingGame {
 public:
  ListDamagesSprites() { engine::RegisterObject(*this); }
  ListDamagesSprites(const ListDamagesSprites& o);
  ~ListDamagesSprites() override { engine::UnregisterObject(*this); }

  engine::Ref<engine::Sprite> spriteSource;
  std::string group;
  bool damageAsGroup = false;
  std::vector<ParametersDamageSprites> damages;
  std::vector<engine::Ref<engine::Sprite>> skins;

  void OnStartLoad(ScreenLoader& loader) override;
  bool OnStepLoad(ScreenLoader& loader) override;
  float Progress() const override;

  // Makes the copies of every damage for p (a skin or the source).
  void Create(engine::Sprite* p);
  void CreateDamage(engine::Sprite* current, std::string_view idDamage);
  // The painting callback: the current damage's hole and blood, turned by the current angle.
  void CreateBloodHoleTex(engine::Texture2D& texture, engine::Vector2 positionOfPixels);
  bool IsSprite(const engine::Sprite* sprite) const;
  std::string GetGroup(std::string_view idDamage) const;
  engine::Sprite* GetSprite(engine::Sprite* current, std::string_view idDamage) const;
  engine::Sprite* GetSpriteName(std::string_view spriteName, engine::Sprite* currentDefault) const;

  int currentAngle() const { return currentAngle_; }

 private:
  engine::Vector2 GetPosition(const ParametersDamageSprites& d, const engine::Texture2D& from,
                              const engine::Texture2D& target) const;
  const ParametersDamageSprites* Find(std::string_view idDamage) const;
  void Step(engine::Sprite* sprite, const ParametersDamageSprites& d, engine::Vector2 position);

  int currentAngle_ = 0;
  int current_ = -1;
  ParametersDamageSprites damage_;
};

}  // namespace game
