/*
 * Turns clip data into sampled values. Finish is to run once a clip is filled: it sorts keys and
 * events and drops empty curves. Evaluate then relies on that order for its binary search and does
 * not check it. ParseAnimProperty maps the format's property names to the enum through one table,
 * in which two names may share a property.
 */
#include "platform/anim/clip.h"

#include <algorithm>

namespace engine {

namespace {
struct PropertyName {
  const char* name;
  AnimProperty property;
};
constexpr PropertyName kPropertyNames[] = {
    {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY},
    {"position.z", AnimProperty::PositionZ}, {"rotation", AnimProperty::RotationZ},
    {"rotation.z", AnimProperty::RotationZ}, {"scale.x", AnimProperty::ScaleX},
    {"scale.y", AnimProperty::ScaleY},       {"active", AnimProperty::Active},
    {"sprite", AnimProperty::Sprite},        {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},       {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},
};
}  // namespace

bool ParseAnimProperty(std::string_view text, AnimProperty& out) {
  for (const PropertyName& p : kPropertyNames)
    if (text == p.name) {
      out = p.property;
      return true;
    }
  return false;
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key later than t. With keys at 0, 1, 1 and 2, t = 1 starts from the second key
  // at 1. The returns above leave a key on both sides of t.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (a.step || IsDiscrete(property)) return a.value;
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  return a.value + (b.value - a.value) * ((t - a.time) / span);
}

void Clip::Finish() {
  // Must come first: back() below needs at least one key.
  std::erase_if(curves, [](const Curve& c) { return c.keys.empty(); });
  float last = 0;
  for (Curve& c : curves) {
    std::stable_sort(c.keys.begin(), c.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    last = std::max(last, c.keys.back().time);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  if (!events.empty()) last = std::max(last, events.back().time);
  // A positive length is kept even when keys lie beyond it.
  if (!(length > 0)) length = last;
}

}  // namespace engine
