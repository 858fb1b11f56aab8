// SpliceBody: cuts one limb of a ragdoll in two along the local line y = lineSplice when its damage
// area activates. The limb's body is duplicated; the upper part keeps the old body, the lower part
// goes to the copy (colliders shortened or dropped by side, joints to the neighbours of each side,
// masses and a push apart); every sprite drawn for the limb is split into an upper and a lower
// piece with a bloody cut edge, the pieces cached in the damaged-sprite registry so a second limb
// showing the same sprite reuses them. The owner hears of the cut through the typed listener and
// takes newBody and newRenderBody into its ragdoll. A limb is cut once.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "damage/component_area.h"
#include "platform/core/ref.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class SpliceBody : public EventComponentArea<SpliceBody> {
  ENGINE_COMPONENT(SpliceBody)
 public:
  static constexpr const char* UP = "spliceUp";
  static constexpr const char* DOWN = "spliceDown";

  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::Transform> parentRenders;
  float lineSplice = 0;
  float impulse = 0;
  float angleImpulse = 0;
  float massBody1 = 1;
  std::vector<engine::Ref<engine::Rigidbody2D>> jointsBody1;
  float massBody2 = 1;
  std::vector<engine::Ref<engine::Rigidbody2D>> jointsBody2;
  engine::Ref<AreaDamage> bodyArea;
  engine::Ref<engine::Sprite> blood;
  engine::Ref<engine::Sprite> hole;
  std::string groupDamage;
  std::vector<engine::Ref<engine::SpriteRenderer>> renders;

  engine::Ref<engine::Rigidbody2D> newBody;
  engine::Ref<engine::SpriteRenderer> newRenderBody;

  void Activation(AreaDamage* area) override;

  // The pieces of a sprite above and below the line (given in objectLine's frame). A line that
  // misses the sprite leaves one piece empty (null: nothing drawn) and the other the whole sprite.
  engine::Sprite* CreateUp(engine::Sprite* current, engine::Transform* objectRender, float line,
                           engine::Transform* objectLine);
  engine::Sprite* CreateDown(engine::Sprite* current, engine::Transform* objectRender, float line,
                             engine::Transform* objectLine);
  static engine::SpriteRenderer* CreateCopy(engine::SpriteRenderer* orignal);
  // Registers a piece under the sprite it was cut from, in groupDamage, so a later cut of that very
  // sprite finds it; the registry then owns it. False when the registry is full.
  bool CacheSprite(engine::Sprite* current, std::shared_ptr<engine::Sprite> sprite, const char* idDamage);
  // The top `height` rows / the bottom `height` rows of a bottom-up pixel array `width` wide.
  static std::vector<engine::Color32> CutColorsUp(std::span<const engine::Color32> colors, int width, int height);
  static std::vector<engine::Color32> CutColorsDown(std::span<const engine::Color32> colors, int width, int height);

  void SpliceBoxCollider(engine::BoxCollider2D& box, engine::GameObject& newObject);
  void SpliceUpBoxCollider(engine::BoxCollider2D& box) const;
  void SpliceDownBoxCollider(engine::BoxCollider2D& box) const;
  bool LineIsSpliceBoxCollider(const engine::BoxCollider2D& box, float line) const;

 private:
  // Rows above the line, counted from the top of current's texture, clamped to [0, H].
  int CutRow(const engine::Sprite& current, engine::Transform* objectRender, float line,
             engine::Transform* objectLine) const;
  engine::Sprite* MakePiece(engine::Sprite* current, engine::Transform* objectRender, int firstRow, int rows,
                            bool upper);
};

// Keeps the pieces a full registry could not take, for as long as the limb's renderer lives.
class SplicePieces : public engine::Component {
  ENGINE_COMPONENT(SplicePieces)
 public:
  std::vector<std::shared_ptr<engine::Sprite>> pieces;
};

}  // namespace game
