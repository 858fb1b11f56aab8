// The JSON form of controllers and their clips (format in assets/README.md). Every value is read
// defensively: wrong types and unknown names are reported and skipped, never trusted.
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/anim/anim_hash.h"
#include "platform/anim/controller.h"
#include "platform/core/log.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Holds the lookup state of one parse. The tables build on each other: parameters come first, then
// clips, then layers, because states and conditions are turned into indices and clip pointers as
// they are read. Bad input is answered by a fallback or a skipped entry, so one bad item does not
// stop the rest.
class Reader {
 public:
  Reader(std::string_view source, const Controller::SpriteResolver& sprites) : source_(source), sprites_(sprites) {}

  void Warn(const std::string& what) const { Log::Warning("Controller '" + source_ + "': " + what); }

  // Falls back on a missing key, a wrong type or a magnitude of 1e30 and beyond; that limit lies
  // inside float's range, so the cast cannot overflow. Callers that must notice a missing value
  // pass NAN and test for it.
  static float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) && std::fabs(v) < 1e30 ? static_cast<float>(v) : fallback;
  }
  static bool Flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
  }
  static std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  }
  // The pointer leads into the parsed document, so it holds only while that document lives
  // unchanged.
  static const json* Array(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? &*it : nullptr;
  }

  void ReadParameters(const json& root, Controller& c) {
    const json* list = Array(root, "parameters");
    if (!list) return;
    for (const json& p : *list) {
      if (!p.is_object()) continue;
      AnimParameter param;
      param.name = Text(p, "name");
      std::string type = Text(p, "type");
      if (param.name.empty()) {
        Warn("a parameter without a name is skipped");
        continue;
      }
      param.hash = AnimHash(param.name);
      // Repeats are found by hash, which is also how FindParameter searches, so two different
      // names with the same hash would count as one.
      if (parameterIndex_.count(param.hash)) {
        Warn("parameter '" + param.name + "' is declared twice; the first one is kept");
        continue;
      }
      if (type == "float") {
        param.type = AnimParamType::Float;
        param.defaultFloat = Number(p, "default", 0);
      } else if (type == "int") {
        param.type = AnimParamType::Int;
        float v = Number(p, "default", 0);
        // 2e9 stays below the int maximum of 2147483647, so the cast is defined. The fraction is
        // cut off, 2.9 giving 2, and the trip through float rounds large whole numbers: 16777217
        // becomes 16777216.
        param.defaultInt = std::fabs(v) < 2e9f ? static_cast<int>(v) : 0;
      } else if (type == "bool") {
        param.type = AnimParamType::Bool;
        param.defaultBool = Flag(p, "default", false);
      } else if (type == "trigger") {
        param.type = AnimParamType::Trigger;
      } else {
        Warn("parameter '" + param.name + "' has an unknown type '" + type + "' and is skipped");
        continue;
      }
      parameterIndex_.emplace(param.hash, static_cast<int>(c.parameters.size()));
      c.parameters.push_back(std::move(param));
    }
  }

  // The index of a declared parameter by its name's hash, or -1.
  int ParameterIndex(const std::string& name) const {
    auto it = parameterIndex_.find(AnimHash(name));
    return it == parameterIndex_.end() ? -1 : it->second;
  }

  // Accepts [0.5, 2, "step"] or an object with time, value and an optional step flag. The key is
  // appended only after all checks, so a false return leaves the curve and the sprite table as
  // they were.
  bool ReadKey(const json& k, Curve& curve, Clip& clip) {
    Keyframe key;
    const json* value = nullptr;
    if (k.is_array() && k.size() >= 2 && k[0].is_number()) {
      key.time = static_cast<float>(k[0].get<double>());
      value = &k[1];
      key.step = k.size() >= 3 && k[2].is_string() && k[2].get<std::string>() == "step";
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      key.time = Number(k, "time", NAN);
      value = &k["value"];
      key.step = Flag(k, "step", false);
    }
    if (!value || !std::isfinite(key.time)) return false;
    if (curve.property == AnimProperty::Sprite) {
      if (!value->is_string()) return false;
      std::shared_ptr<Sprite> s = sprites_ ? sprites_(value->get<std::string>()) : nullptr;
      if (!s) {
        Warn("sprite '" + value->get<std::string>() + "' is not found");
        return false;
      }
      // The key stores the sprite's index in the table, read before the push: the first sprite key
      // of a clip gets 0, the next 1, also across curves. A sprite named twice takes two entries.
      key.value = static_cast<float>(clip.sprites.size());
      clip.sprites.push_back(std::move(s));
    } else if (value->is_boolean()) {
      // Booleans become 1 or 0, which lets an active curve be written with true and false, on
      // either side of its 0.5 threshold.
      key.value = value->get<bool>() ? 1.0f : 0.0f;
    } else if (value->is_number()) {
      double v = value->get<double>();
      if (!std::isfinite(v) || std::fabs(v) > 1e30) return false;
      key.value = static_cast<float>(v);
    } else {
      return false;
    }
    curve.keys.push_back(key);
    return true;
  }

  void ReadEvent(const json& e, const std::string& clipName, Clip& clip) {
    ClipEvent ev;
    ev.time = Number(e, "time", NAN);
    ev.function = Text(e, "function");
    if (!std::isfinite(ev.time) || ev.function.empty()) {
      Warn("clip '" + clipName + "': an event needs a time and a function");
      return;
    }
    // The first of int, float, string and object with a fitting type wins; with none, the argument
    // keeps its default. An object is stored as a path, since there is no object tree to search
    // while parsing.
    if (e.contains("int") && e["int"].is_number()) {
      float v = Number(e, "int", 0);
      ev.argument = std::fabs(v) < 2e9f ? static_cast<int>(v) : 0;
    } else if (e.contains("float") && e["float"].is_number()) {
      ev.argument = Number(e, "float", 0);
    } else if (e.contains("string") && e["string"].is_string()) {
      ev.argument = Text(e, "string");
    } else if (e.contains("object") && e["object"].is_string()) {
      ev.objectFromPath = true;
      ev.objectPath = Text(e, "object");
    }
    clip.events.push_back(std::move(ev));
  }

  std::shared_ptr<Clip> ReadClip(const std::string& name, const json& j) {
    auto clip = std::make_shared<Clip>();
    clip->set_name(name);
    // A missing or negative length becomes 0, which tells Finish to take it from the last key or
    // event.
    clip->length = std::max(0.0f, Number(j, "length", 0));
    clip->loop = Flag(j, "loop", false);
    if (const json* curves = Array(j, "curves")) {
      for (const json& cj : *curves) {
        if (!cj.is_object()) continue;
        Curve curve;
        curve.path = Text(cj, "path");
        std::string prop = Text(cj, "property");
        if (!ParseAnimProperty(prop, curve.property)) {
          Warn("clip '" + name + "': unknown property '" + prop + "'");
          continue;
        }
        if (const json* keys = Array(cj, "keys"))
          for (const json& k : *keys)
            if (!ReadKey(k, curve, *clip)) Warn("clip '" + name + "': a bad key of '" + curve.path + "' " + prop);
        clip->curves.push_back(std::move(curve));
      }
    }
    if (const json* events = Array(j, "events"))
      for (const json& e : *events)
        if (e.is_object()) ReadEvent(e, name, *clip);
    // Runs last, as it needs every key and event in place to sort them and find the length.
    clip->Finish();
    return clip;
  }

  void ReadClips(const json& root) {
    auto it = root.find("clips");
    if (it == root.end() || !it->is_object()) return;
    for (auto& [name, j] : it->items())
      if (j.is_object()) clips_[name] = ReadClip(name, j);
  }

  // The index of a state of the layer being read, or -1.
  int StateIndex(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
  }

  // Checks that the mode suits the parameter's type: if takes bool and trigger, ifNot only bool,
  // greater and less take float and int, equals and notEqual only int. A false return costs the
  // whole transition.
  bool ReadCondition(const json& cj, const Controller& c, TransitionCondition& out) {
    std::string param = Text(cj, "parameter");
    std::string mode = Text(cj, "mode");
    out.parameter = ParameterIndex(param);
    if (out.parameter < 0) {
      Warn("condition on unknown parameter '" + param + "'");
      return false;
    }
    AnimParamType type = c.parameters[static_cast<size_t>(out.parameter)].type;
    bool flagParam = type == AnimParamType::Bool || type == AnimParamType::Trigger;
    out.threshold = Number(cj, "value", 0);
    if (mode == "if" && flagParam) {
      out.mode = ConditionMode::If;
    } else if (mode == "ifNot" && type == AnimParamType::Bool) {
      out.mode = ConditionMode::IfNot;
    } else if (mode == "greater" && !flagParam) {
      out.mode = ConditionMode::Greater;
    } else if (mode == "less" && !flagParam) {
      out.mode = ConditionMode::Less;
    } else if (mode == "equals" && type == AnimParamType::Int) {
      out.mode = ConditionMode::Equals;
    } else if (mode == "notEqual" && type == AnimParamType::Int) {
      out.mode = ConditionMode::NotEqual;
    } else {
      Warn("condition mode '" + mode + "' does not fit parameter '" + param + "'");
      return false;
    }
    return true;
  }

  // The layer's states must be complete before this runs, because from and to are resolved to
  // state indices here.
  void ReadTransitions(const json& lj, const Controller& c, AnimLayer& layer) {
    const json* list = Array(lj, "transitions");
    if (!list) return;
    std::vector<AnimTransition> any, fromState;
    for (const json& tj : *list) {
      if (!tj.is_object()) continue;
      AnimTransition t;
      std::string from = Text(tj, "from"), to = Text(tj, "to");
      std::string what = "transition '" + from + "' -> '" + to + "' in layer '" + layer.name + "'";
      t.from = from == "*" ? AnimTransition::kAnyState : StateIndex(from);
      t.to = StateIndex(to);
      // kAnyState and an unknown name are both -1, so the text itself must tell them apart: "*"
      // passes, a misspelt source is skipped.
      if ((from != "*" && t.from < 0) || t.to < 0) {
        Warn(what + " names an unknown state and is skipped");
        continue;
      }
      // One bad condition rejects the whole transition; dropping only that condition would let it
      // fire under looser terms than the file states.
      bool ok = true;
      if (const json* conds = Array(tj, "conditions")) {
        for (const json& cj : *conds) {
          TransitionCondition cond;
          if (!cj.is_object() || !ReadCondition(cj, c, cond)) {
            ok = false;
            break;
          }
          t.conditions.push_back(cond);
        }
      }
      // The key's presence switches the exit time on; a value that is not a number then counts as
      // 1, the end of the first pass.
      t.hasExitTime = tj.contains("exitTime");
      t.exitTime = std::max(0.0f, Number(tj, "exitTime", 1));
      t.duration = std::max(0.0f, Number(tj, "duration", 0));
      t.fixedDuration = Flag(tj, "fixedDuration", false);
      t.offset = Number(tj, "offset", 0);
      t.canTransitionToSelf = Flag(tj, "canTransitionToSelf", false);
      if (ok && t.conditions.empty() && !t.hasExitTime) {
        Warn(what + " has neither conditions nor an exit time");
        ok = false;
      }
      if (!ok) {
        Warn(what + " is skipped");
        continue;
      }
      (t.from == AnimTransition::kAnyState ? any : fromState).push_back(std::move(t));
    }
    layer.transitions = std::move(any);
    layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
  }

  void ReadLayers(const json& root, Controller& c) {
    const json* list = Array(root, "layers");
    if (!list) return;
    for (const json& lj : *list) {
      if (!lj.is_object()) continue;
      AnimLayer layer;
      // A name may recur in another layer, and indices count within one layer only.
      stateIndex_.clear();
      layer.name = Text(lj, "name");
      // The name goes into each state's full-path hash, so the fallback is chosen before the
      // states are read: a nameless third layer becomes "Layer 2", and its state "Run" is hashed
      // as "Layer 2.Run".
      if (layer.name.empty()) layer.name = c.layers.empty() ? "Base Layer" : "Layer " + std::to_string(c.layers.size());
      // The first layer has weight 1 whatever the file says; later ones are clamped, so 1.5 gives
      // 1.
      layer.weight = c.layers.empty() ? 1.0f : std::clamp(Number(lj, "weight", 1), 0.0f, 1.0f);
      if (const json* states = Array(lj, "states")) {
        for (const json& sj : *states) {
          if (!sj.is_object()) continue;
          AnimState s;
          s.name = Text(sj, "name");
          if (s.name.empty() || StateIndex(s.name) >= 0) {
            Warn("a state without a name or with a repeated name in layer '" + layer.name + "' is skipped");
            continue;
          }
          s.tag = Text(sj, "tag");
          s.nameHash = AnimHash(s.name);
          s.tagHash = AnimHash(s.tag);
          s.fullPathHash = AnimHash(layer.name + "." + s.name);
          std::string clipName = Text(sj, "clip");
          if (!clipName.empty()) {
            // A state with an unknown clip stays, without one, so transitions and the default can
            // still name it.
            auto it = clips_.find(clipName);
            if (it != clips_.end())
              s.clip = it->second;
            else
              Warn("state '" + s.name + "' plays unknown clip '" + clipName + "'");
          }
          s.speed = Number(sj, "speed", 1);
          std::string mult = Text(sj, "speedParameter");
          if (!mult.empty()) {
            s.speedParameter = ParameterIndex(mult);
            // Both an undeclared and a non-float parameter end as -1, which leaves the state
            // without a multiplier. The index is tested first, since -1 must not reach the vector.
            if (s.speedParameter >= 0 &&
                c.parameters[static_cast<size_t>(s.speedParameter)].type != AnimParamType::Float)
              s.speedParameter = -1;
            if (s.speedParameter < 0) Warn("state '" + s.name + "': speed parameter '" + mult + "' is not a float");
          }
          s.loop = Flag(sj, "loop", s.clip && s.clip->loop);
          stateIndex_.emplace(s.name, static_cast<int>(layer.states.size()));
          layer.states.push_back(std::move(s));
        }
      }
      std::string def = Text(lj, "default");
      // The -1 of a missing or unknown name becomes 0, the first state; the warning is kept for a
      // name that was given but not found.
      layer.defaultState = std::max(0, StateIndex(def));
      if (!def.empty() && StateIndex(def) < 0) Warn("unknown default state '" + def + "'");
      ReadTransitions(lj, c, layer);
      c.layers.push_back(std::move(layer));
    }
  }

 private:
  std::string source_;
  const Controller::SpriteResolver& sprites_;
  std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;
  // Names are looked up once per transition, condition and state: by index, not by a walk.
  std::unordered_map<int32_t, int> parameterIndex_;
  std::unordered_map<std::string, int> stateIndex_;  // of the layer being read
};

}  // namespace

std::shared_ptr<Controller> Controller::Parse(std::string_view text, std::string_view sourceName,
                                              const SpriteResolver& sprites) {
  Reader reader(sourceName, sprites);
  // The false argument makes malformed text give a discarded value instead of an exception.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    reader.Warn("is not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<Controller>();
  c->set_name(std::string(sourceName));
  reader.ReadParameters(root, *c);
  reader.ReadClips(root);
  reader.ReadLayers(root, *c);
  // Only the first layer must have a state for the controller to count; later layers may be empty.
  if (c->layers.empty() || c->layers[0].states.empty()) {
    reader.Warn("has no layer with states");
    return nullptr;
  }
  return c;
}

int Controller::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Takes either hash in one search; should one match several states, the lowest index wins. A layer
// out of range also gives -1, so callers need not check it first.
int Controller::FindState(int layer, int32_t hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
