// Clip: one animation of an object tree. Curves drive properties of the animated object and of
// its descendants, addressed by a path of child names relative to the animated object ("" is the
// object itself); events call a named method on the animated object's components when the play
// head crosses their time. Clips are immutable once loaded and shared between animators.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/method_table.h"
#include "platform/core/object.h"

namespace engine {

class Sprite;

enum class AnimProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationZ,  // local z rotation in degrees, interpolated as a number (no wrap to the short way)
  ScaleX,
  ScaleY,
  Active,  // the object's own active flag: > 0.5 is active
  Sprite,  // the sprite renderer's sprite: the value is an index into the clip's sprite table
  ColorR,  // the sprite renderer's colour, channel by channel
  ColorG,
  ColorB,
  ColorA,
};

// Properties that jump from key to key (never blended half way).
constexpr bool IsDiscrete(AnimProperty p) { return p == AnimProperty::Active || p == AnimProperty::Sprite; }
// Parses the property names of the clip format ("position.x", "rotation", "sprite", "color.a", ...).
bool ParseAnimProperty(std::string_view text, AnimProperty& out);

struct Keyframe {
  float time = 0;
  float value = 0;
  bool step = false;  // hold this value until the next key instead of interpolating towards it
};

struct Curve {
  std::string path;
  AnimProperty property = AnimProperty::PositionX;
  std::vector<Keyframe> keys;  // sorted by time, at least one

  // The value at clip time t: held before the first and after the last key.
  float Evaluate(float t) const;
};

struct ClipEvent {
  float time = 0;
  std::string function;
  MethodArg argument;
  // When set, the argument is the object found at this path under the animated object at the
  // moment the event fires ("" for the animated object itself).
  bool objectFromPath = false;
  std::string objectPath;
};

class Clip : public Object {
 public:
  float length = 0;  // seconds
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<ClipEvent> events;                 // sorted by time
  std::vector<std::shared_ptr<Sprite>> sprites;  // the sprite table of Sprite curves

  // Sorts keys and events, drops curves without keys, and takes the length from the last key or
  // event when none was given.
  void Finish();
};

}  // namespace engine
