// BlackSmith: the character at the start of the course, who comments on the sword through his
// speech bubble. A second blacksmith destroys itself. LookAtPlayer keeps a character's picture
// turned towards the player (the pictures are drawn facing left).
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace engine {
class GameObject;
}

namespace game {

class BlackSmith : public engine::Component {
  ENGINE_COMPONENT(BlackSmith)
 public:
  static inline engine::Ref<BlackSmith> Instance;

  engine::Ref<engine::GameObject> obj_Dialog;
  engine::Ref<engine::Text> text_Dialog;

  void Awake() override;
  // Shows the bubble; its text changes only when a message is given.
  void Show_Dialog(std::optional<std::string> msg = std::nullopt);
  void Hide_Dialog();

  static void ResetStatics() { Instance = nullptr; }
};

class LookAtPlayer : public engine::Component {
  ENGINE_COMPONENT(LookAtPlayer)
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  void FixedUpdate() override;
};

}  // namespace game
