// Animator: plays a Controller on its object tree. Each frame (from the AnimationModule, on scaled
// time, between the delayed calls and LateUpdate) it advances the current state of every layer,
// takes at most one transition per layer, writes the pose of the clips to the bound properties and
// fires the clip events it crossed on the components of its own object.
//
// Semantics worth knowing:
// - During a cross-fade the layer's current state is still the source; the destination is the
//   "next" state until the fade ends. Automatic transitions from a state are not taken during a
//   fade; transitions from any state may interrupt it.
// - Play and CrossFade act at once: the state info reads the new state right after the call, the
//   pose follows at the next update.
// - Normalized time keeps growing: its whole part counts the passes, and a non-looping state at
//   1 or more has finished (its pose holds the last key).
// - Disabling the animator keeps its state; disabling or destroying it leaves the last pose.
// - Properties animated by only one of two blended states blend against the rest pose captured
//   when the paths were bound. Both states of a cross-fade fire the events they cross.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/anim_hash.h"
#include "platform/anim/controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class GameObject;
class Sprite;
class SpriteRenderer;

struct AnimatorStateInfo {
  int32_t nameHash = 0;
  int32_t tagHash = 0;
  int32_t fullPathHash = 0;
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass
  float speed = 0;
  float speedMultiplier = 1;
  bool loop = false;
  bool valid = false;  // false for a layer or next state that does not exist

  // True for the state's own name and for its full path ("Layer.State").
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const { return valid && AnimHash(tag) == tagHash; }
};

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  Animator() = default;
  // A copy takes the controller and the settings; it starts afresh in the controller's defaults.
  Animator(const Animator& o);

  static int32_t StringToHash(std::string_view name) { return AnimHash(name); }

  const std::shared_ptr<const Controller>& controller() const { return controller_; }
  // Swaps the controller at run time: every layer restarts in its default state, the parameters
  // take the new defaults and the paths are bound again (the current pose becomes the rest pose).
  void SetController(std::shared_ptr<const Controller> controller);

  float speed() const { return speed_; }
  void set_speed(float s);
  // When false, the animator only updates while the visibility test says its object is seen.
  bool animateWhenOffScreen() const { return animateWhenOffScreen_; }
  void set_animateWhenOffScreen(bool on) { animateWhenOffScreen_ = on; }

  // Jumps to a state. Without a normalized time, a state the layer already is in (or is fading
  // to) keeps playing undisturbed; with one, the state (re)starts there. Unknown states are
  // reported and ignored.
  void Play(std::string_view state, int layer = 0, std::optional<float> normalizedTime = std::nullopt);
  void Play(int32_t stateHash, int layer = 0, std::optional<float> normalizedTime = std::nullopt);
  // Blends from the current state to another over a duration in normalized time of the current
  // state (or seconds for the fixed-time form); the destination starts at the given offset.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = 0, float normalizedOffset = 0);
  void CrossFade(int32_t stateHash, float normalizedDuration, int layer = 0, float normalizedOffset = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = 0, float normalizedOffset = 0);

  // Parameters by name or hash. A name the controller lacks, or one of another type, is reported
  // and ignored (getters then return 0 / false).
  void SetFloat(std::string_view name, float value) { SetParam(AnimHash(name), name, AnimParamType::Float, value); }
  void SetFloat(int32_t hash, float value) { SetParam(hash, {}, AnimParamType::Float, value); }
  void SetInt(std::string_view name, int value) { SetParam(AnimHash(name), name, AnimParamType::Int, value); }
  void SetInt(int32_t hash, int value) { SetParam(hash, {}, AnimParamType::Int, value); }
  void SetBool(std::string_view name, bool value) { SetParam(AnimHash(name), name, AnimParamType::Bool, value); }
  void SetBool(int32_t hash, bool value) { SetParam(hash, {}, AnimParamType::Bool, value); }
  void SetTrigger(std::string_view name) { SetParam(AnimHash(name), name, AnimParamType::Trigger, true); }
  void SetTrigger(int32_t hash) { SetParam(hash, {}, AnimParamType::Trigger, true); }
  void ResetTrigger(std::string_view name) { SetParam(AnimHash(name), name, AnimParamType::Trigger, false); }
  void ResetTrigger(int32_t hash) { SetParam(hash, {}, AnimParamType::Trigger, false); }
  float GetFloat(std::string_view name) const { return GetParam(AnimHash(name), name, AnimParamType::Float); }
  float GetFloat(int32_t hash) const { return GetParam(hash, {}, AnimParamType::Float); }
  int GetInt(std::string_view name) const {
    return static_cast<int>(GetParam(AnimHash(name), name, AnimParamType::Int));
  }
  int GetInt(int32_t hash) const { return static_cast<int>(GetParam(hash, {}, AnimParamType::Int)); }
  // Reads a bool, or whether a trigger is still pending.
  bool GetBool(std::string_view name) const { return GetParam(AnimHash(name), name, AnimParamType::Bool) != 0; }
  bool GetBool(int32_t hash) const { return GetParam(hash, {}, AnimParamType::Bool) != 0; }
  bool HasParameter(std::string_view name) const;

  // State of a layer. An invalid layer gives an info with valid == false.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Advances by dt seconds now (also while disabled): states, transitions, pose, events. The
  // animation module calls it once a frame; the animator has no Update of its own.
  void Advance(float dt);
  // Binds the clip paths again and takes the current pose as the rest pose.
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0;      // normalized time, unwrapped
    double previous = 0;  // normalized time before the last advance
    bool fresh = true;    // not yet advanced: an event at the start time still fires
  };
  struct LayerRun {
    Playback current;
    Playback next;
    bool inTransition = false;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    float weight = 1;
  };
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;  // bools and pending triggers
  };
  struct Binding {
    std::string path;
    AnimProperty property;
    Ref<GameObject> target;
    Ref<SpriteRenderer> renderer;  // for sprite and colour curves
    float rest = 0;
    Ref<Sprite> restSprite;
  };
  struct PendingEvent {
    double when;  // normalized time of the crossing, for ordering within one update
    const ClipEvent* event;
  };

  void Initialize();
  bool CheckLayer(int layer, const char* what) const;
  int ResolveState(int layer, int32_t hash, const char* what) const;
  // A parameter slot of the given type (bool reads also accept triggers), or null with a warning.
  int ParamIndex(int32_t hash, std::string_view name, AnimParamType type, bool forReading) const;
  void SetParam(int32_t hash, std::string_view name, AnimParamType type, double value);
  double GetParam(int32_t hash, std::string_view name, AnimParamType type) const;
  void StartTransition(LayerRun& run, int to, float seconds, float offset);
  float StateSpeed(const AnimState& s) const;
  float SourceSeconds(const LayerRun& run, float normalizedDuration) const;
  const AnimState& StateOf(int layer, int state) const;
  AnimatorStateInfo InfoOf(int layer, const Playback& p) const;
  void Advance(int layer, Playback& p, float dt);
  void CollectEvents(const AnimState& s, const Playback& p, std::vector<PendingEvent>& out) const;
  bool ConditionsHold(const AnimTransition& t) const;
  bool ExitTimeReached(const AnimState& s, const Playback& p, float exitTime) const;
  void TakeTransitions(int layer);
  const std::vector<int>& BindingsOf(const Clip& clip);
  int BindingFor(const std::string& path, AnimProperty property);
  float ReadProperty(const Binding& b) const;
  void WriteProperty(Binding& b, float value, const Clip* spriteTable);
  void ApplyPose(int layer);
  void FireEvents(const std::vector<PendingEvent>& events);

  std::shared_ptr<const Controller> controller_;
  float speed_ = 1;
  bool animateWhenOffScreen_ = true;

  bool initialized_ = false;
  std::vector<LayerRun> layers_;
  std::vector<ParamValue> params_;
  std::vector<Binding> bindings_;
  std::unordered_map<const Clip*, std::vector<int>> clipBindings_;
  // Scratch of ApplyPose, kept to avoid allocating every frame.
  std::vector<float> accum_, weightSum_, discrete_, discreteWeight_;
  std::vector<const Clip*> discreteClip_;
  std::vector<int> touched_;
};

}  // namespace engine
