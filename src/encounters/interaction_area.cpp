/*
 * Areas compete for the player's one use button through the shared activeArea. Update measures the
 * distance on a timer but decides ownership each frame: entering sets the owner and announces it,
 * leaving goes through Release. ResizeButton connects the button to Activation, which informs the
 * object's components first and the added callbacks after. Since these may destroy the area or
 * load a scene, lists are copied and the area is held through a Ref while they run.
 */
#include "encounters/interaction_area.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "player/player.h"

namespace game {

namespace {
engine::Button* AreaUseButtonOf(Player* p) { return p ? p->buttonUse.Get() : nullptr; }

engine::Graphic* AreaButtonFace(engine::Button& b) {
  if (engine::Graphic* g = b.targetGraphic.Get()) return g;
  return b.gameObject()->GetComponent<engine::Graphic>();
}

// Rounds towards minus infinity, so the sides differ slightly: 1.409 becomes 1.4 and is within a
// radius of 1.4, while -1.401 becomes -1.41 and is not.
float AreaFloorHundredth(float v) { return std::floor(v * 100.0f) / 100.0f; }

void AreaBroadcast(engine::GameObject* go, void (IInteractionArea::*event)()) {
  // A listener may load a scene or destroy this object: copy the list first.
  const std::vector<IInteractionArea*> listeners = go->GetComponents<IInteractionArea>();
  for (IInteractionArea* l : listeners) (l->*event)();
}
}  // namespace

Player* InteractionArea::FindPlayer() {
  // The cached player is shared by all areas. The button is hidden just when the cache has to be
  // filled again, not on later calls.
  Player* p = player.Get();
  if (!p) {
    p = Player::onStage.Get();
    if (!p) p = engine::FindObjectOfType<Player>();
    player = p;
    if (engine::Button* use = AreaUseButtonOf(p)) use->gameObject()->SetActive(false);
  }
  if (engine::Button* use = AreaUseButtonOf(p); use && !colorNoted_) {
    if (engine::Graphic* face = AreaButtonFace(*use)) startColor_ = face->color;
    // Noted once per area, so ResizeButton starts from this colour and not from one it set itself.
    colorNoted_ = true;
  }
  return p;
}

void InteractionArea::Awake() { FindPlayer(); }

void InteractionArea::Update() {
  Player* p = FindPlayer();
  timer_ += engine::Time::deltaTime();
  // Between measurements the last distance stands. It starts at 1000 on both axes, which keeps the
  // player outside until the first measurement at ordinary radii.
  if (timer_ > kPollSeconds) {
    timer_ = 0;
    if (p) {
      const engine::Vector3 d = p->transform()->position() - transform()->position();
      distPlayer_ = {AreaFloorHundredth(d.x), AreaFloorHundredth(d.y)};
    }
  }
  const bool alive = p && !p->isDead;
  const bool owner = activeArea.Get() == this;
  // A used once-only area keeps the button it owns while the player stays inside.
  const bool in = (activation_ || owner) && std::hypot(distPlayer_.x, distPlayer_.y) <= radius && radius != 0 && alive;
  if (in) {
    if (!owner && activeArea.Get()) return;  // another area has the button
    // Called every frame while inside, but it returns at once if the button is showing; a button
    // hidden by something else is thus set up again.
    if (engine::Button* use = AreaUseButtonOf(p)) ResizeButton(*use);
    if (!owner) {
      // Set before the broadcast, so listeners already see inside() as true.
      activeArea = this;
      AreaBroadcast(gameObject(), &IInteractionArea::OnActiveArea);
      p->OnActiveArea();
    }
    return;
  }
  // After a death the owner first lets go here; a later Update, no longer the owner, reaches the
  // branch that disables the area.
  if (owner) {
    Release();
  } else if (p && p->isDead) {
    // The player is gone: this area switches off (its object keeps showing what it is).
    set_enabled(false);
  }
}

void InteractionArea::Release() {
  if (activeArea.Get() != this) return;
  // Cleared before the callbacks, so a nested Release, for instance from a listener disabling this
  // area, returns at the check above.
  activeArea = nullptr;
  Player* p = player.Get();
  if (engine::Button* use = AreaUseButtonOf(p)) {
    use->onClick.RemoveAllListeners();
    use->gameObject()->SetActive(false);
  }
  if (gameObject()) AreaBroadcast(gameObject(), &IInteractionArea::OnInactiveArea);
  if (p) p->OnInactiveArea();
}

void InteractionArea::ResizeButton(engine::Button& button) {
  if (button.gameObject()->activeSelf()) return;
  engine::Log::Info("按钮打开!添加监听事件!");
  if (engine::Sprite* picture = icon.Get())
    if (auto* image = button.gameObject()->GetComponent<engine::Image>()) image->sprite = picture;
  button.gameObject()->SetActive(true);
  // Clearing first leaves one handler, so a press cannot activate an area twice or reach a former
  // owner.
  button.onClick.RemoveAllListeners();
  engine::Ref<InteractionArea> self(this);
  button.onClick.AddListener([self] {
    // The press counts only if the area still exists and still owns the button.
    if (InteractionArea* a = self.Get(); a && a->inside()) a->Activation();
  });
  if (engine::Graphic* face = AreaButtonFace(button)) {
    engine::Color c = startColor_;
    if (!background) c.a = 0;
    face->color = c;
  }
}

void InteractionArea::Activation() {
  if (!activation_) return;
  engine::Log::Info("进入房间!");
  // Changed before anyone is told, so a once-only area activated again from a listener stops at
  // the check above.
  activation_ = !onceActivate;
  engine::Log::Info(objectName() + ".InteractionArea.Activation ()");
  engine::Ref<InteractionArea> self(this);
  AreaBroadcast(gameObject(), &IInteractionArea::OnActivationArea);
  if (!self.Get() || listeners_.empty()) return;
  // Copies: a listener may add another or destroy this area.
  const std::vector<Method> calls = listeners_;
  for (const Method& m : calls) {
    // Looked up anew for each callback, since the previous one may have destroyed the area.
    InteractionArea* a = self.Get();
    if (!a) return;
    if (m) m(*a);
  }
}

void InteractionArea::AddListener(Method method) {
  if (listeners_.empty()) listeners_.resize(kListenerSlots);
  // Slots fill from the front, so an occupied last slot means all five are taken and the loop
  // below finds no place.
  if (listeners_.back()) engine::Log::Warning("InteractionArea.AddListener(): Список методов переполнен");
  for (Method& slot : listeners_)
    if (!slot) {
      slot = std::move(method);
      return;
    }
}

}  // namespace game
