// DamageTextureMaterial: damage shown on a texture that a material draws (a door, a board) rather
// than on a sprite. When its damage area starts it has the registry make the texture's copy with a
// decal stamped at the area's centre (once, by the first renderer), and when the area activates it
// swaps that copy into the material property of each of its renderers. It stays for later hits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "damage/component_area.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace game {

class DamageTextureMaterial : public EventComponentArea<DamageTextureMaterial> {
  ENGINE_COMPONENT(DamageTextureMaterial)
 public:
  enum class Action { Default = 0, Multiply = 1 };
  // Set by the settings; the component obeys DamageOfSprite::enabledComponents.
  static inline bool enabledComponents = true;

  std::string group;
  std::string nameDamage;
  // The textures go into material properties, which hold them: the component holds them too.
  std::shared_ptr<engine::Texture2D> decal;
  Action overlay = Action::Default;
  std::shared_ptr<engine::Texture2D> texture;  // the undamaged texture, then the one last swapped in
  engine::Ref<engine::Material> material;
  std::string propShader = "_MainTex";
  std::vector<engine::Ref<engine::SpriteRenderer>> renders;

  void Awake() override;
  void OnStartArea(AreaDamage* area) override;
  void Activation(AreaDamage* area) override;

  // nameDamage + ":" + the area's centre x + ";" + its y.
  std::string IdDamage(const AreaDamage& area) const;
  // The painting callback: the decal turned by a multiple of 15°, blended by `overlay`, uploaded.
  void AddDecal(engine::Texture2D& target, engine::Vector2 position) const;
  static engine::Color OverlayDecal(engine::Color tex, engine::Color decal);
  static engine::Color MultiplyColor(engine::Color tex, engine::Color decal);

 private:
  bool searchSource_ = false;
};

}  // namespace game
