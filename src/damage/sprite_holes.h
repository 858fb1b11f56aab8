// SpriteHoles: bullet holes drawn by a holes material (see engine::HolesProgram). A hit on a body
// sprite switches its renderer to its own instance of the holes material and fills the next slot
// with the hit's texture position (jittered a few pixels, turned by a multiple of 10°); a material
// whose slots are used up takes no more holes while "CurrentHole" keeps counting.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {
class Material;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace game {

class SpriteHoles {
 public:
  static inline bool isSupported = false;
  static inline std::string testedNameShader;

  // Whether the material is a holes material ("PositionHole1" and "CurrentHole"); the answer for
  // a program name is remembered, a refusal as well as a pass.
  static bool TestMaterial(const engine::Material* material);
  static engine::Texture2D* GetTextureHole(const engine::Material* material);
  static engine::Texture2D* GetTextureBlood(const engine::Material* material);

  static bool AddHole(engine::SpriteRenderer* render, engine::Vector2 globalPosition, engine::Material* material);
  static bool UpdateCurrentHole(engine::SpriteRenderer* render, engine::Vector2 globalPosition,
                                engine::Material* material);
  // positionPixels: x from the left, y from the bottom of the sprite.
  static bool UpdateCurrentHolePixel(engine::SpriteRenderer* render, engine::Vector2 positionPixels,
                                     engine::Material* materialSource);
  static int GetCurrentHole(engine::SpriteRenderer* render);
  static int GetCurrentHole(const engine::Material* material);

 private:
  static inline bool testedResult_ = false;
};

}  // namespace game
