// RenderDetail: marks a decorative object as scenery detail. When the object is created it is
// destroyed if detail is switched off for everything ("allDisabled") or for its own tag; otherwise
// only the mark is removed, so a kept object costs nothing afterwards. The switch is process-wide
// and holds for every scene created after it changes.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/statics.h"

namespace game {

class RenderDetail : public engine::Component {
  ENGINE_COMPONENT(RenderDetail)
 public:
  static constexpr const char* ALL = "allDisabled";
  static inline std::string tagDisabled;
  std::string tagRender;

  void Awake() override;

  static void Disable(const std::string& tag) { tagDisabled = tag; }
  static void DisableAll() { tagDisabled = ALL; }
  static void EnableAll() { tagDisabled.clear(); }
  // Whether an object carrying this tag is removed when it is created.
  static bool IsRemoved(const std::string& tag);

  static void ResetStatics() { tagDisabled.clear(); }
  ENGINE_STATIC_RESET(ResetStatics);
};

}  // namespace game
