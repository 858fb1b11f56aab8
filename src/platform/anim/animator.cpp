/*
 * Plays a controller's states on a tree of game objects, with one playback head per layer and a
 * second one while a fade runs. Advance(dt) is the frame step: layer by layer it moves the heads,
 * collects crossed clip events, ends a finished fade, takes at most one transition and writes the
 * pose, then fires the events after the last layer. Play, CrossFade and the parameter setters only
 * change state that the next Advance turns into a pose. layers_ and params_ run parallel to the
 * controller's lists, so Initialize rebuilds them when the controller changes. Bindings cache each
 * animated property's target and rest value until Rebind.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"

namespace engine {

namespace {
// Events a single update may fire per event when a huge step crosses many passes of a loop.
constexpr double kMaxCrossingsPerEvent = 64;

// b moved to within half a turn of a, so angles blend the short way.
float NearAngle(float a, float b) {
  // From a = 350 to b = 10, d is -340, becomes 20, and the result is 370. The result may lie
  // outside 0 to 360, which is what lets a plain weighted mean work.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return a + d;
}
}  // namespace

// Accepts the short name or the full path; an info that is not valid matches nothing.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  if (!valid) return false;
  int32_t h = AnimHash(name);
  return h == nameHash || h == fullPathHash;
}

// Only the settings are copied. Layers, parameters and bindings are left out, so the copy builds
// its own and does not write to the objects the source is bound to.
Animator::Animator(const Animator& o)
    : Component(o), controller_(o.controller_), speed_(o.speed_), animateWhenOffScreen_(o.animateWhenOffScreen_) {}

// Starts over: parameters return to their defaults and each layer to its default state.
void Animator::SetController(std::shared_ptr<const Controller> controller) {
  controller_ = std::move(controller);
  Initialize();
}

// A negative speed is kept and plays backwards; NaN or infinity becomes 1.
void Animator::set_speed(float s) { speed_ = std::isfinite(s) ? s : 1.0f; }

// Values are pushed in the controller's order, so an index into its parameters or layers also fits
// params_ and layers_. State -1 marks a layer without states, which Advance skips.
void Animator::Initialize() {
  initialized_ = true;
  layers_.clear();
  params_.clear();
  Rebind();
  if (!controller_) return;
  for (const AnimParameter& p : controller_->parameters) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    params_.push_back(v);
  }
  for (const AnimLayer& l : controller_->layers) {
    LayerRun run;
    run.weight = l.weight;
    run.current.state = l.states.empty() ? -1 : l.defaultState;
    layers_.push_back(run);
  }
}

// Both lists go together, because clipBindings_ holds indices into bindings_. Rest values are read
// again at the next pose, from whatever the objects show then.
void Animator::Rebind() {
  bindings_.clear();
  clipBindings_.clear();
}

// A Play or a parameter set before Awake has already initialized the animator, and running it
// again would discard that.
void Animator::Awake() {
  if (!initialized_) Initialize();
}

void Animator::OnEnable() {
  if (Engine* e = Engine::Current()) e->GetModule<AnimationModule>().Register(*this);
}

// Only the registration ends. Layers, parameters and bindings stay, so enabling again continues
// from the same point.
void Animator::OnDisable() {
  if (Engine* e = Engine::Current())
    if (auto* m = e->FindModule<AnimationModule>()) m->Unregister(*this);
}

// ---------------------------------------------------------------- states

bool Animator::CheckLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < layerCount()) return true;
  Log::Warning(std::string("Animator.") + what + ": invalid layer index " + std::to_string(layer) + " on '" +
               objectName() + "'");
  return false;
}

// A valid layer index implies a controller, since Initialize makes layers only from one; that is
// why controller_ is used here without a test.
int Animator::ResolveState(int layer, int32_t hash, const char* what) const {
  if (!CheckLayer(layer, what)) return -1;
  int s = controller_->FindState(layer, hash);
  if (s < 0)
    Log::Warning(std::string("Animator.") + what + ": state #" + std::to_string(hash) + " not found in layer '" +
                 controller_->layers[static_cast<size_t>(layer)].name + "' on '" + objectName() + "'");
  return s;
}

const AnimState& Animator::StateOf(int layer, int state) const {
  return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// The multiplier is read from the parameter's float field. A negative product runs the state
// backwards, zero holds it still.
float Animator::StateSpeed(const AnimState& s) const {
  float m = s.speedParameter >= 0 ? params_[static_cast<size_t>(s.speedParameter)].f : 1.0f;
  return s.speed * m;
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const AnimState& s = StateOf(layer, p.state);
  info.nameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.fullPathHash = s.fullPathHash;
  // Counted in passes and not wrapped: 2.25 in a looping state is a quarter into the third pass.
  info.normalizedTime = static_cast<float>(p.time);
  info.length = s.length();
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? params_[static_cast<size_t>(s.speedParameter)].f : 1.0f;
  info.loop = s.loop;
  info.valid = true;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetCurrentAnimatorStateInfo")) return {};
  return InfoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

// Outside a fade the result is an info that is not valid, without a warning.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!CheckLayer(layer, "GetNextAnimatorStateInfo")) return {};
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  return run.inTransition ? InfoOf(layer, run.next) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].inTransition;
}

int Animator::GetLayerIndex(std::string_view name) const {
  if (!controller_) return -1;
  for (size_t i = 0; i < controller_->layers.size(); ++i)
    if (controller_->layers[i].name == name) return static_cast<int>(i);
  return -1;
}

// Layer 0 counts as weight 1 whatever is stored for it, the same rule ApplyPose follows.
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0;
  return layer == 0 ? 1.0f : layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!CheckLayer(layer, "SetLayerWeight") || !std::isfinite(weight)) return;
  layers_[static_cast<size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Play(std::string_view state, int layer, std::optional<float> normalizedTime) {
  Play(AnimHash(state), layer, normalizedTime);
}

// Without a usable time, a state that is already playing is not restarted. During a fade from A to
// B, Play(B) lets the fade finish and Play(A) cancels it and stays in A. With a time the head
// jumps there at once and any fade ends.
void Animator::Play(int32_t stateHash, int layer, std::optional<float> normalizedTime) {
  if (!initialized_) Initialize();
  int s = ResolveState(layer, stateHash, "Play");
  if (s < 0) return;
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (!normalizedTime || !std::isfinite(*normalizedTime)) {
    if (run.inTransition && run.next.state == s) return;  // already heading there
    if (run.current.state == s) {
      run.inTransition = false;  // stay in the state without a restart
      return;
    }
  }
  Playback p;
  p.state = s;
  // previous equals time, so the jump itself does not count as movement across events.
  p.time = p.previous = normalizedTime && std::isfinite(*normalizedTime) ? *normalizedTime : 0.0f;
  run.current = p;
  run.inTransition = false;
}

// Turns a fraction of the source state into seconds: 0.25 of a 2 second state at speed 0.5 gives 1
// second. A state speed near zero counts as 1 to avoid the division. speed_ is left out because
// Advance already scales the fade clock by it.
float Animator::SourceSeconds(const LayerRun& run, float normalizedDuration) const {
  const Playback& src = run.inTransition ? run.next : run.current;
  if (src.state < 0) return 0;
  // The index comes from the address, so run must be an element of layers_ and not a copy.
  int layer = static_cast<int>(&run - layers_.data());
  const AnimState& s = StateOf(layer, src.state);
  float sp = std::fabs(StateSpeed(s));
  return normalizedDuration * s.length() / (sp > 1e-6f ? sp : 1.0f);
}

void Animator::StartTransition(LayerRun& run, int to, float seconds, float offset) {
  Playback dest;
  dest.state = to;
  dest.time = dest.previous = std::isfinite(offset) ? offset : 0.0f;
  // Written as a negation so that NaN also lands here: with no duration or no source state, the
  // switch is immediate.
  if (!(seconds > 0) || run.current.state < 0) {
    run.current = dest;
    run.inTransition = false;
    return;
  }
  // A fade that interrupts another continues from the state the first one was heading to.
  if (run.inTransition) run.current = run.next;
  run.next = dest;
  run.inTransition = true;
  run.fadeElapsed = 0;
  run.fadeDuration = seconds;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedOffset) {
  CrossFade(AnimHash(state), normalizedDuration, layer, normalizedOffset);
}

// The duration is a fraction of the source state's length, while the offset is in passes of the
// destination state.
void Animator::CrossFade(int32_t stateHash, float normalizedDuration, int layer, float normalizedOffset) {
  if (!initialized_) Initialize();
  int s = ResolveState(layer, stateHash, "CrossFade");
  if (s < 0) return;
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  float d = std::isfinite(normalizedDuration) ? std::max(0.0f, normalizedDuration) : 0.0f;
  StartTransition(run, s, SourceSeconds(run, d), normalizedOffset);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedOffset) {
  if (!initialized_) Initialize();
  int s = ResolveState(layer, AnimHash(state), "CrossFadeInFixedTime");
  if (s < 0) return;
  // The time is in seconds of the animator's own clock: with speed_ 2, a 1 second fade takes half
  // a second.
  StartTransition(layers_[static_cast<size_t>(layer)], s, std::isfinite(seconds) ? seconds : 0.0f, normalizedOffset);
}

// ---------------------------------------------------------------- parameters

int Animator::ParamIndex(int32_t hash, std::string_view name, AnimParamType type, bool forReading) const {
  // Built only for a warning: parameters are set every frame.
  auto label = [&] {
    std::string l(name);
    if (l.empty()) l.append("#").append(std::to_string(hash));
    return l;
  };
  int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i < 0) {
    Log::Warning("Animator: parameter '" + label() + "' does not exist on '" + objectName() + "'");
    return -1;
  }
  AnimParamType actual = controller_->parameters[static_cast<size_t>(i)].type;
  // A trigger may be read as a bool, but writing needs the exact type.
  bool fits = actual == type || (forReading && type == AnimParamType::Bool && actual == AnimParamType::Trigger);
  if (!fits) {
    Log::Warning("Animator: parameter '" + label() + "' on '" + objectName() + "' is of another type");
    return -1;
  }
  return i;
}

// One double carries every parameter type. A float that is not finite leaves the old value in
// place, and a trigger stays set in v.b until TakeTransitions uses it up.
void Animator::SetParam(int32_t hash, std::string_view name, AnimParamType type, double value) {
  if (!initialized_) Initialize();
  int i = ParamIndex(hash, name, type, false);
  if (i < 0) return;
  ParamValue& v = params_[static_cast<size_t>(i)];
  switch (type) {
    case AnimParamType::Float:
      if (std::isfinite(value)) v.f = static_cast<float>(value);
      break;
    case AnimParamType::Int:
      v.i = static_cast<int>(value);
      break;
    case AnimParamType::Bool:
    case AnimParamType::Trigger:
      v.b = value != 0;
      break;
  }
}

// A parameter that is missing or of another type reads as 0, after a warning.
double Animator::GetParam(int32_t hash, std::string_view name, AnimParamType type) const {
  int i = ParamIndex(hash, name, type, true);
  if (i < 0) return 0;
  const ParamValue& v = params_[static_cast<size_t>(i)];
  switch (type) {
    case AnimParamType::Float:
      return v.f;
    case AnimParamType::Int:
      return v.i;
    default:
      return v.b ? 1 : 0;
  }
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(AnimHash(name)) >= 0;
}

// ---------------------------------------------------------------- update

void Animator::Advance(int layer, Playback& p, float dt) {
  const AnimState& s = StateOf(layer, p.state);
  // CollectEvents and ExitTimeReached both judge the step from previous to time, so this must be
  // stored before time moves.
  p.previous = p.time;
  // Seconds become passes: 0.5 seconds at speed 1 in a 2 second state adds 0.25.
  p.time += static_cast<double>(dt) * speed_ * StateSpeed(s) / s.length();
}

// Finds the events the head crossed in this step, leaving out the start point and including the
// end, so an event on the border of two steps fires once. A fresh head includes its start point
// too, so an event at the very beginning of a state is not lost.
void Animator::CollectEvents(const AnimState& s, const Playback& p, std::vector<PendingEvent>& out) const {
  if (!s.clip || s.clip->events.empty()) return;
  const double a = p.previous, b = p.time;
  if (a == b && !p.fresh) return;
  const double L = s.length();
  const size_t mark = out.size();
  for (const ClipEvent& ev : s.clip->events) {
    const double e = ev.time / L;
    // Forward from a = 0.8 to b = 2.3 with e = 0.25, lo is 1 and hi is 2, so the event fires at
    // 1.25 and 2.25. When nothing was crossed, lo exceeds hi and the loop does not run.
    if (s.loop) {
      // Every pass k puts the event at k + e; the half-open side is where the head came from.
      double lo, hi;
      if (b >= a) {
        lo = p.fresh ? std::ceil(a - e) : std::floor(a - e) + 1;
        hi = std::floor(b - e);
      } else {
        lo = std::ceil(b - e);
        hi = p.fresh ? std::floor(a - e) : std::ceil(a - e) - 1;
      }
      // Keeps the highest passes when there are too many: with lo 1 and hi 100, lo becomes 37,
      // which leaves 64.
      lo = std::max(lo, hi - (kMaxCrossingsPerEvent - 1));
      // Backward positions are negated, so the ascending sort below puts events in the order the
      // head met them.
      for (double k = lo; k <= hi; ++k) out.push_back({b >= a ? k + e : -(k + e), &ev});
    } else {
      bool crossed = b >= a ? ((a < e || (p.fresh && a == e)) && e <= b) : (b <= e && (e < a || (p.fresh && a == e)));
      if (crossed) out.push_back({b >= a ? e : -e, &ev});
    }
  }
  // Sorting from mark leaves events of earlier heads and layers in front. Being stable, it keeps
  // the clip's order for events at the same time.
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(mark), out.end(),
                   [](const PendingEvent& x, const PendingEvent& y) { return x.when < y.when; });
}

// All conditions must hold, and an empty list holds, so a transition can depend on its exit time
// alone.
bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    const ParamValue& v = params_[static_cast<size_t>(c.parameter)];
    AnimParamType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
    float x = type == AnimParamType::Int ? static_cast<float>(v.i) : v.f;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v.b;
        break;
      case ConditionMode::IfNot:
        ok = !v.b;
        break;
      case ConditionMode::Greater:
        ok = x > c.threshold;
        break;
      case ConditionMode::Less:
        ok = x < c.threshold;
        break;
      case ConditionMode::Equals:
        // Equality works on the integer field with the threshold cut to a whole number: 2.7
        // compares as 2.
        ok = v.i == static_cast<int>(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = v.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// For exitTime 0.75, a step from 1.7 to 1.8 takes the floor from 0 to 1 and is reached; the next
// step, 1.8 to 1.9, is not.
bool Animator::ExitTimeReached(const AnimState& s, const Playback& p, float exitTime) const {
  // Below one pass, a looping state offers its exit once in every pass, when the head crosses it.
  if (s.loop && exitTime < 1) return std::floor(p.previous - exitTime) < std::floor(p.time - exitTime);
  // Here the test stays true once passed when playing forward, so the transition can still wait
  // for its conditions.
  return p.time >= exitTime;
}

// The first transition in the controller's order that passes every test wins, and the rest wait
// for a later frame. During a fade only any-state transitions can interrupt.
void Animator::TakeTransitions(int layer) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const AnimLayer& def = controller_->layers[static_cast<size_t>(layer)];
  for (const AnimTransition& t : def.transitions) {
    const bool any = t.from == AnimTransition::kAnyState;
    if (!any && (run.inTransition || t.from != run.current.state)) continue;
    const Playback& src = run.inTransition ? run.next : run.current;
    // Without this, an any-state transition whose condition stays true would restart its own fade
    // every frame.
    if (any && t.to == src.state && (run.inTransition || !t.canTransitionToSelf)) continue;
    if (t.hasExitTime && !ExitTimeReached(StateOf(layer, src.state), src, t.exitTime)) continue;
    if (!ConditionsHold(t)) continue;
    // Triggers are cleared only by a transition that is taken, so an unused one stays pending.
    // params_ is shared, so layers after this one no longer see the trigger in this frame.
    for (const TransitionCondition& c : t.conditions)
      if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimParamType::Trigger)
        params_[static_cast<size_t>(c.parameter)].b = false;
    // Must come before StartTransition, which replaces the heads that SourceSeconds reads.
    float seconds = t.fixedDuration ? t.duration : SourceSeconds(run, t.duration);
    StartTransition(run, t.to, seconds, t.offset);
    return;
  }
}

void Animator::Advance(float dt) {
  if (!initialized_) Initialize();
  if (!controller_ || !std::isfinite(dt)) return;
  // Time does not run backwards through dt; only a negative speed reverses playback.
  dt = std::max(dt, 0.0f);
  // The pending events point into the clips' event lists, so the old controller must live until
  // FireEvents returns.
  std::shared_ptr<const Controller> keep = controller_;  // an event may swap the controller
  std::vector<PendingEvent> events;
  for (int i = 0; i < layerCount(); ++i) {
    LayerRun& run = layers_[static_cast<size_t>(i)];
    if (run.current.state < 0) continue;
    Advance(i, run.current, dt);
    if (run.inTransition) Advance(i, run.next, dt);
    // Both sides of a fade deliver events. This comes before the fade is closed below, which
    // overwrites the source head.
    CollectEvents(StateOf(i, run.current.state), run.current, events);
    if (run.inTransition) CollectEvents(StateOf(i, run.next.state), run.next, events);
    // Cleared after collecting, so the start point is included in one step only.
    run.current.fresh = run.next.fresh = false;
    if (run.inTransition) {
      // The absolute value lets a fade finish in reverse playback too; at speed 0 it stands still.
      run.fadeElapsed += dt * std::fabs(speed_);
      if (run.fadeElapsed >= run.fadeDuration) {
        run.current = run.next;
        run.inTransition = false;
      }
    }
    // Transitions come before the pose, so a state entered without a fade shows in this same
    // frame.
    TakeTransitions(i);
    ApplyPose(i);
  }
  // Held back until the loop is done: a handler may call Play or set another controller, which
  // would change layers_ while run refers into it.
  FireEvents(events);
}

// ---------------------------------------------------------------- pose

int Animator::BindingFor(const std::string& path, AnimProperty property) {
  // One binding per path and property is shared by all clips, so both sides of a fade add up in
  // the same slot.
  for (size_t i = 0; i < bindings_.size(); ++i)
    if (bindings_[i].property == property && bindings_[i].path == path) return static_cast<int>(i);
  GameObject* go = gameObject();
  // An empty path means the animator's own object.
  if (go && !path.empty()) {
    Transform* t = transform() ? transform()->Find(path) : nullptr;
    go = t ? t->gameObject() : nullptr;
  }
  // BindingsOf stores the -1, so ApplyPose skips the curve and the search is not repeated for that
  // clip before a Rebind.
  if (!go) {
    Log::Warning("Animator on '" + objectName() + "': no object at path '" + path + "'");
    return -1;
  }
  Binding b;
  b.path = path;
  b.property = property;
  b.target = go;
  // Relies on the enum's order: ColorR and everything after it needs a renderer.
  bool needsRenderer = property == AnimProperty::Sprite || property >= AnimProperty::ColorR;
  if (needsRenderer) {
    b.renderer = go->GetComponent<SpriteRenderer>();
    if (!b.renderer) {
      Log::Warning("Animator on '" + objectName() + "': no sprite renderer at path '" + path + "'");
      return -1;
    }
    b.restSprite = b.renderer->sprite();
  }
  // Read before the first write to this binding, so it holds the value the object had without this
  // animation.
  b.rest = ReadProperty(b);
  bindings_.push_back(std::move(b));
  return static_cast<int>(bindings_.size() - 1);
}

// The list is parallel to clip.curves. Its key is the clip's address, so it must be cleared when
// the controller changes, as a new clip could take an old address.
const std::vector<int>& Animator::BindingsOf(const Clip& clip) {
  auto it = clipBindings_.find(&clip);
  if (it != clipBindings_.end()) return it->second;
  std::vector<int> list;
  list.reserve(clip.curves.size());
  for (const Curve& c : clip.curves) list.push_back(BindingFor(c.path, c.property));
  return clipBindings_.emplace(&clip, std::move(list)).first->second;
}

float Animator::ReadProperty(const Binding& b) const {
  GameObject* go = b.target.Get();
  if (!go) return b.rest;
  Transform* t = go->transform();
  switch (b.property) {
    case AnimProperty::PositionX:
      return t->localPosition().x;
    case AnimProperty::PositionY:
      return t->localPosition().y;
    case AnimProperty::PositionZ:
      return t->localPosition().z;
    case AnimProperty::RotationZ:
      return t->localEulerZ();
    case AnimProperty::ScaleX:
      return t->localScale().x;
    case AnimProperty::ScaleY:
      return t->localScale().y;
    case AnimProperty::Active:
      return go->activeSelf() ? 1.0f : 0.0f;
    case AnimProperty::Sprite:
      return -1;  // the rest sprite is kept apart
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA: {
      SpriteRenderer* r = b.renderer.Get();
      if (!r) return b.rest;
      Color c = r->color();
      // Indexed by the distance from ColorR, so the four channels must stay together in the order
      // R, G, B, A.
      const float ch[] = {c.r, c.g, c.b, c.a};
      return ch[static_cast<int>(b.property) - static_cast<int>(AnimProperty::ColorR)];
    }
  }
  return b.rest;
}

void Animator::WriteProperty(Binding& b, float v, const Clip* spriteTable) {
  GameObject* go = b.target.Get();
  if (!go) return;
  Transform* t = go->transform();
  // Each curve drives one component and the others are read back, so separate X and Y curves do
  // not undo each other.
  Vector3 p = t->localPosition(), s = t->localScale();
  switch (b.property) {
    case AnimProperty::PositionX:
      t->SetLocalPosition({v, p.y, p.z});
      break;
    case AnimProperty::PositionY:
      t->SetLocalPosition({p.x, v, p.z});
      break;
    case AnimProperty::PositionZ:
      t->SetLocalPosition({p.x, p.y, v});
      break;
    case AnimProperty::RotationZ:
      t->SetLocalEulerZ(v);
      break;
    case AnimProperty::ScaleX:
      t->SetLocalScale({v, s.y, s.z});
      break;
    case AnimProperty::ScaleY:
      t->SetLocalScale({s.x, v, s.z});
      break;
    case AnimProperty::Active:
      if (go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
      break;
    case AnimProperty::Sprite: {
      SpriteRenderer* r = b.renderer.Get();
      if (!r) break;
      // v is an index into the clip's sprites. Without a table, or with an index outside it, the
      // rest sprite is shown.
      Sprite* want = b.restSprite.Get();
      if (spriteTable && v >= 0 && v < static_cast<float>(spriteTable->sprites.size()))
        want = spriteTable->sprites[static_cast<size_t>(v)].get();
      if (r->sprite() != want) r->set_sprite(want);
      break;
    }
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA: {
      SpriteRenderer* r = b.renderer.Get();
      if (!r) break;
      Color c = r->color();
      float* ch[] = {&c.r, &c.g, &c.b, &c.a};
      *ch[static_cast<int>(b.property) - static_cast<int>(AnimProperty::ColorR)] = v;
      r->set_color(c);
      break;
    }
  }
}

// Works in two steps: add sums each state's weighted curve values per binding, then the loop below
// mixes the sums with the rest value and the layer weight and writes them.
void Animator::ApplyPose(int layer) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  const float fade =
      run.inTransition && run.fadeDuration > 0 ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 1.0f;
  const float layerWeight = layer == 0 ? 1.0f : run.weight;
  // A layer without weight leaves the objects alone, though its time, transitions and events have
  // still run.
  if (layerWeight <= 0) return;
  touched_.clear();
  auto add = [&](const Playback& p, float weight) {
    const AnimState& s = StateOf(layer, p.state);
    if (!s.clip) return;
    const Clip& clip = *s.clip;
    // Looping wraps 2.25 to 0.25 and -0.25 to 0.75; otherwise the pose holds at the first or last
    // point of the clip.
    double nt = s.loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.0, 1.0);
    float t = static_cast<float>(nt * clip.length);
    const std::vector<int>& idx = BindingsOf(clip);
    // BindingsOf may just have added bindings, and the scratch arrays must cover them. They only
    // grow, and -1 marks a slot as untouched.
    if (accum_.size() < bindings_.size()) {
      size_t n = bindings_.size();
      accum_.resize(n, 0);
      weightSum_.resize(n, -1);
      discrete_.resize(n, 0);
      discreteWeight_.resize(n, -1);
      discreteClip_.resize(n, nullptr);
    }
    for (size_t c = 0; c < clip.curves.size(); ++c) {
      int b = idx[c];
      if (b < 0) continue;
      size_t bi = static_cast<size_t>(b);
      if (weightSum_[bi] < 0) {  // first contribution this update
        weightSum_[bi] = 0;
        touched_.push_back(b);
      }
      float v = clip.curves[c].Evaluate(t);
      if (IsDiscrete(clip.curves[c].property)) {
        // Strictly greater, so on equal weights the source state, added first, keeps the value.
        if (weight > discreteWeight_[bi]) {
          discrete_[bi] = v;
          discreteWeight_[bi] = weight;
          discreteClip_[bi] = &clip;
        }
      } else {
        // The angle is moved near the mean so far: 350 at weight 0.5, then 10 taken as 370, gives
        // 360 and not 180.
        if (bindings_[bi].property == AnimProperty::RotationZ && weightSum_[bi] > 0)
          v = NearAngle(accum_[bi] / weightSum_[bi], v);
        accum_[bi] += v * weight;
      }
      weightSum_[bi] += weight;
    }
  };
  // The two weights add up to 1, so a property animated on both sides takes nothing from its rest
  // value.
  add(run.current, run.inTransition ? 1.0f - fade : 1.0f);
  if (run.inTransition) add(run.next, fade);

  for (int b : touched_) {
    size_t bi = static_cast<size_t>(b);
    Binding& bd = bindings_[bi];
    const float ws = std::min(weightSum_[bi], 1.0f);
    if (IsDiscrete(bd.property)) {
      // A jump property takes the value of the heavier side; half a fade or less of one state
      // that animates it leaves the rest value.
      bool fromClip = ws >= 0.5f;
      // A jump value cannot be mixed, so a layer replaces it from half weight on and otherwise
      // leaves what is there.
      if (layerWeight >= 0.5f)
        WriteProperty(bd, fromClip ? discrete_[bi] : bd.rest, fromClip ? discreteClip_[bi] : nullptr);
    } else {
      float mean = ws > 0 ? accum_[bi] / weightSum_[bi] : bd.rest;
      float rest = bd.property == AnimProperty::RotationZ ? NearAngle(mean, bd.rest) : bd.rest;
      // The rest value fills the missing weight: a value of 10 at weight 0.25 with rest 2 gives
      // 2.5 + 1.5 = 4. A sum above 1 arises when a clip has two curves for one property, and then
      // the mean is used.
      float blended = (weightSum_[bi] > 1 ? mean : accum_[bi]) + (1 - ws) * rest;
      if (layerWeight < 1) {
        // Mixes over what the object holds now, including what earlier layers wrote this frame: 4
        // towards 10 at weight 0.5 gives 7.
        float cur = ReadProperty(bd);
        if (bd.property == AnimProperty::RotationZ) blended = NearAngle(cur, blended);
        blended = cur + (blended - cur) * layerWeight;
      }
      WriteProperty(bd, blended, nullptr);
    }
    // Only touched slots are reset. Skipping this would carry the sums into the next layer or
    // frame.
    accum_[bi] = 0;
    weightSum_[bi] = -1;
    discreteWeight_[bi] = -1;
    discreteClip_[bi] = nullptr;
  }
}

// ---------------------------------------------------------------- events

void Animator::FireEvents(const std::vector<PendingEvent>& events) {
  if (events.empty()) return;
  Ref<Animator> self(this);
  for (const PendingEvent& pe : events) {
    if (!self) return;  // an event destroyed the animator
    GameObject* go = gameObject();
    if (!go) return;
    const ClipEvent& ev = *pe.event;
    MethodArg arg = ev.argument;
    // The path is looked up when the event fires, from the animator's object. An empty path gives
    // that object itself, and one that is not found passes a null reference.
    if (ev.objectFromPath) {
      Transform* t = ev.objectPath.empty() ? go->transform() : go->transform()->Find(ev.objectPath);
      arg = Ref<Object>(t ? static_cast<Object*>(t->gameObject()) : nullptr);
    }
    // Receivers are gathered before the first call, because a handler may add or destroy
    // components during the walk. Only components on this object are asked, not those of its
    // children, and one destroyed by an earlier receiver is skipped.
    std::vector<Ref<Component>> receivers;
    for (auto& c : go->components())
      if (!c->IsDestroyed() && c->Methods().Find(ev.function) >= 0) receivers.emplace_back(c.get());
    if (receivers.empty()) {
      Log::Warning("AnimationEvent '" + ev.function + "' on '" + go->name() + "' has no receiver");
      continue;
    }
    for (const Ref<Component>& r : receivers)
      if (Component* c = r.Get()) c->CallMethod(ev.function, arg);
  }
}

}  // namespace engine
