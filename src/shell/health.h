// Health: the start-up notice scene "health". On a plain or foreign channel ("none", "overseas",
// "hwedu") the notice is hidden and the game goes on at once; otherwise the notice shows, with the
// copyright holder in its child text "Agency", for 3 s. Either way every start begins in the
// channel's language ("en" for "overseas", "zh" otherwise), then NextScene loads.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Health : public engine::Component {
  ENGINE_COMPONENT(Health)
 public:
  static constexpr const char* kSceneName = "health";
  static constexpr float kNoticeSeconds = 3;

  engine::Ref<engine::GameObject> health;
  std::string NextScene = "Main";

  void Start() override;
  void DownHealth();

  // Once, after the app's first scene has loaded: a start in any other scene goes to the notice.
  static void Initialize();

  static void DeclareMethods(engine::MethodTable& m) { m.Add("DownHealth", &Health::DownHealth); }
};

}  // namespace game
