/*
 * Builds shared frame sequences and holds the index and rounding arithmetic the flip-book players
 * use.
 */
#include "animation/animation_sprite.h"

#include <cmath>

namespace game {

AnimationSprite MakeAnimationSprite(std::string name, const std::vector<engine::Sprite*>& sprites) {
  AnimationSprite a;
  a.name = std::move(name);
  a.frames = std::make_shared<SpriteFrames>();
  for (engine::Sprite* s : sprites) a.frames->emplace_back(s);
  return a;
}

namespace frame_rules {

int IndexOfFrameNumber(int aFrame, bool hasFrames, int totalFrames) {
  if (aFrame < 2) return 0;  // aFrame - 1 < 1, written so that INT_MIN cannot overflow
  if (!hasFrames) return -1;
  // Number 9 of 4 frames gives index 3; an empty array gives -1.
  return std::min(aFrame - 1, totalFrames - 1);
}

int RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return 0;
  float lower = std::floor(value);
  float diff = value - lower;
  float r = lower;
  // 2.5 stays at 2 and 3.5 goes to 4.
  if (diff > 0.5f || (diff == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) r = lower + 1.0f;
  // Clamped because casting a float outside the int range is undefined.
  if (r >= 2147483520.0f) return INT32_MAX;
  if (r <= -2147483648.0f) return INT32_MIN;
  return static_cast<int>(r);
}

}  // namespace frame_rules

}  // namespace game
