// AnimationSprite: one named frame sequence of the flip-book animators. Copies share the frame
// array, which may be absent (null) as well as empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace game {

using SpriteFrames = std::vector<engine::Ref<engine::Sprite>>;

struct AnimationSprite {
  std::string name;
  std::shared_ptr<SpriteFrames> frames;

  int count() const { return frames ? static_cast<int>(frames->size()) : 0; }
  // The sprite at index, null when there is no such frame.
  engine::Sprite* At(int index) const {
    return frames && index >= 0 && index < count() ? (*frames)[static_cast<size_t>(index)].Get() : nullptr;
  }
};

// Builds a sequence from sprites (scene builders and tests).
AnimationSprite MakeAnimationSprite(std::string name, const std::vector<engine::Sprite*>& sprites);

namespace frame_rules {
// The 0-based index a 1-based frame number asks for: 0 for numbers below 2; otherwise -1 without a
// frame array, else the number less one, at most the last index.
int IndexOfFrameNumber(int aFrame, bool hasFrames, int totalFrames);
// Nearest integer with halves to even, the rounding of a saved play position.
int RoundHalfToEven(float value);
}  // namespace frame_rules

}  // namespace game
