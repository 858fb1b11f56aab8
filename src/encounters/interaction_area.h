// InteractionArea: a circle around an object within which the player may use it. Four times a
// second the area measures the player's distance (each part rounded down to 0.01); while the living
// player is inside, the area owns the player's single use button: the button shows the area's icon,
// the kick button hides, and pressing the use button (or its key) activates the area. Entering,
// leaving and activation are told to the object's components that implement IInteractionArea, and
// activation also runs the listeners added in code. Only one area owns the button at a time: the
// first one that sees the player keeps it until he leaves it. A once-only area (the default) can be
// activated once; it keeps the button while the player stays inside (a second press does nothing)
// and never takes it again. After the player's death every area lets the button go and switches off.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "platform/render/sprite.h"

namespace engine {
class Button;
}

namespace game {

class Player;

class IInteractionArea {
 public:
  virtual ~IInteractionArea() = default;
  // The player came in and this area now owns the use button.
  virtual void OnActiveArea() {}
  virtual void OnInactiveArea() {}
  // The use button was pressed.
  virtual void OnActivationArea() {}
};

class InteractionArea : public engine::Component {
  ENGINE_COMPONENT(InteractionArea)
 public:
  using Method = std::function<void(InteractionArea&)>;
  static constexpr int kListenerSlots = 5;
  static constexpr float kPollSeconds = 0.25f;

  static inline engine::Ref<InteractionArea> activeArea;
  static inline engine::Ref<Player> player;
  static void ResetStatics() {
    activeArea = nullptr;
    player = nullptr;
  }
  ENGINE_STATIC_RESET(ResetStatics);

  bool onceActivate = true;
  float radius = 1.4f;  // 0 switches the area off
  engine::Ref<engine::Sprite> icon;
  bool background = true;  // false: the use button's background turns transparent

  // The player stands inside and this area owns the use button.
  bool inside() const { return activeArea.Get() == this; }
  bool activation() const { return activation_; }
  engine::Vector2 distPlayer() const { return distPlayer_; }

  // Takes the use button when it is hidden: shows it with the icon, pressing it activates this area.
  void ResizeButton(engine::Button& button);
  // The use button's press.
  void Activation();
  // Up to five extra callbacks of activation; a sixth is dropped with a warning.
  void AddListener(Method method);

  void Awake() override;
  void Update() override;
  void OnDisable() override { Release(); }
  void OnDestroy() override { Release(); }

 private:
  Player* FindPlayer();
  void Release();
  bool activation_ = true;
  engine::Color startColor_ = engine::Color::White();
  bool colorNoted_ = false;
  engine::Vector2 distPlayer_{1000, 1000};
  float timer_ = 0;
  std::vector<Method> listeners_;  // five slots once the first is added
};

}  // namespace game
