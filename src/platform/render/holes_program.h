// HolesProgram: the drawing program of bullet holes. Its numbered slots "PositionHole1".."N" hold
// (u, v, rotation in degrees, 1) — a hole centre in the sprite's texture space (0..1, v up) — and
// Compose stamps "_HoleTex" (its red channel scales alpha: 0 cuts, 1 keeps) and "_BloodTex" (its
// colour blends in by its alpha, transparency untouched) at every used slot, both at one texel per
// sprite pixel, turned by the slot's rotation. "CurrentHole" is the slot written last; game code
// fills the slots. Like every composing program it runs on the renderer's cached copy, rebuilt at
// most once per frame however many slots changed.
//
// Registered as "Sprites/Holes" (8 slots) and "Sprites/Holes16" (16 slots).
#pragma once

#include <string>

#include "platform/render/material.h"

namespace engine {

class HolesProgram : public MaterialProgram {
 public:
  static constexpr const char* kName = "Sprites/Holes";
  static constexpr const char* kName16 = "Sprites/Holes16";

  HolesProgram(std::string name, int slots);
  int slots() const { return slots_; }

  bool composes() const override { return true; }
  void Compose(const Sprite& sprite, const Material& material, Texture2D& out) const override;

 private:
  int slots_;
};

}  // namespace engine
