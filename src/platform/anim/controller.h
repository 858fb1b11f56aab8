// Controller: the state machine an Animator plays, shared by every animator that uses it.
// Layers hold states (each with a clip, a speed and an optional speed-multiplier parameter) and
// transitions between them; parameters (float, int, bool, trigger) feed the transitions'
// conditions. Loaded from JSON (see assets/README.md) and cached by resource path; immutable once
// loaded, so animators share it freely.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/object.h"

namespace engine {

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimParameter {
  std::string name;
  int32_t hash = 0;
  AnimParamType type = AnimParamType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index in the layer, or kAnyState
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  float duration = 0;                // cross-fade length: normalized time of the source state, or seconds
  bool fixedDuration = false;        // duration in seconds
  float offset = 0;                  // normalized time the destination starts at
  bool canTransitionToSelf = false;  // only for transitions from any state
};

struct AnimState {
  std::string name;
  std::string tag;
  int32_t nameHash = 0;
  int32_t tagHash = 0;
  int32_t fullPathHash = 0;          // hash of "Layer.State"
  std::shared_ptr<const Clip> clip;  // may be empty: the state then only keeps time
  float speed = 1;
  int speedParameter = -1;  // index of a float parameter that multiplies the speed
  bool loop = false;

  // Seconds of one pass: the clip's length, one second for a state without a clip or length.
  float length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

struct AnimLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimState> states;
  // Transitions from any state come first, then the others, each group in file order.
  std::vector<AnimTransition> transitions;
};

class Controller : public Object {
 public:
  std::vector<AnimParameter> parameters;
  std::vector<AnimLayer> layers;

  int FindParameter(int32_t hash) const;
  // A state by the hash of its name or of its full path ("Layer.State"); -1 when none.
  int FindState(int layer, int32_t hash) const;

  // Turns a sprite name of a clip file into a sprite; an empty result drops the key.
  using SpriteResolver = std::function<std::shared_ptr<Sprite>(const std::string&)>;

  // Builds a controller from the JSON text of a controller file. Anything malformed is reported
  // with the source name and skipped (a bad key, a transition to an unknown state); text that is
  // not a controller at all gives null.
  static std::shared_ptr<Controller> Parse(std::string_view text, std::string_view sourceName,
                                           const SpriteResolver& sprites = {});
};

}  // namespace engine
