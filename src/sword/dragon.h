// Dragon: the character at the end of the open course. Its eye picture, speech bubble and fire are
// played by the stage end; Reset arms every stage-end trigger again for a new game. A second
// dragon destroys itself. DragonTrigger greets the player by the sword's length as it comes near.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_types.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"
#include "sword/sword_trigger.h"

namespace engine {
class GameObject;
}

namespace game {

class Dragon : public engine::Component {
  ENGINE_COMPONENT(Dragon)
 public:
  static inline engine::Ref<Dragon> Instance;

  std::vector<engine::Ref<engine::Sprite>> dragon_Sprites;
  engine::Ref<engine::SpriteRenderer> dragon_Renderer;
  engine::Ref<engine::GameObject> dragon_Fire;
  std::vector<engine::Ref<SwordTrigger>> triggers;
  engine::Ref<engine::GameObject> dragon_Dialog;
  engine::Ref<engine::Text> dialog;

  void Awake() override;
  void Start() override;

  void Reset();
  // Shows eye picture `scale`; values outside the pictures are ignored.
  void Set_EyeScale(int scale);
  void Show_Dialog(const std::string& msg);
  void Hide_Dialog();
  void Set_Fire(bool state);
  // The eye picture showing now (-1 when none of the list).
  int eyeScale() const;

  // The greeting for a sword length; empty when there is none.
  static std::string GreetingFor(int length);

  static void ResetStatics() { Instance = nullptr; }
};

class DragonTrigger : public engine::Component, public engine::ITrigger2DListener {
  ENGINE_COMPONENT(DragonTrigger)
 public:
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
