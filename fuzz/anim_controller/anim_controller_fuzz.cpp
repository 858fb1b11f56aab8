// Feeds arbitrary text to the controller parser: it must never crash, and what it accepts must be
// consistent (every default state, transition target and speed parameter inside its tables).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/anim/controller.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderr(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto c = engine::Controller::Parse(text, "fuzz");
  if (!c) return 0;
  for (const engine::AnimLayer& l : c->layers) {
    if (!l.states.empty() && (l.defaultState < 0 || l.defaultState >= static_cast<int>(l.states.size()))) abort();
    for (const engine::AnimTransition& t : l.transitions) {
      if (t.to < 0 || t.to >= static_cast<int>(l.states.size())) abort();
      if (t.from < engine::AnimTransition::kAnyState || t.from >= static_cast<int>(l.states.size())) abort();
      for (const engine::TransitionCondition& cond : t.conditions)
        if (cond.parameter < 0 || cond.parameter >= static_cast<int>(c->parameters.size())) abort();
    }
    for (const engine::AnimState& s : l.states) {
      if (s.speedParameter >= static_cast<int>(c->parameters.size())) abort();
      if (s.clip)
        for (const engine::Curve& curve : s.clip->curves) {
          if (curve.keys.empty()) abort();
          (void)curve.Evaluate(s.clip->length * 0.5f);
        }
    }
  }
  return 0;
}
