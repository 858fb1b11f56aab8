#include "encounters/interaction_area.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "player/player.h"

namespace game {

namespace {
engine::Button* UseButton() {
  Player* p = Player::onStage.Get();
  return p ? p->buttonUse.Get() : nullptr;
}
}  // namespace

void InteractionArea::Update() {
  const Player* p = Player::onStage.Get();
  bool in = false;
  if (p && !p->isDead && radius > 0) {
    const engine::Vector3 a = transform()->position(), b = p->transform()->position();
    in = std::hypot(a.x - b.x, a.y - b.y) <= radius;
  }
  SetInside(in);
  if (inside_ && !owner.Get()) Take();
}

void InteractionArea::OnDisable() { SetInside(false); }

void InteractionArea::SetInside(bool in) {
  if (in == inside_) return;
  inside_ = in;
  if (!in) Release();
  for (IInteractionArea* l : gameObject()->GetComponents<IInteractionArea>()) {
    if (in)
      l->OnActiveArea();
    else
      l->OnInactiveArea();
  }
}

void InteractionArea::Take() {
  engine::Button* use = UseButton();
  if (!use) return;
  owner = this;
  use->onClick.RemoveAllListeners();
  engine::Ref<InteractionArea> self(this);
  use->onClick.AddListener([self] {
    if (InteractionArea* a = self.Get(); a && a->inside()) a->Activate();
  });
  use->gameObject()->SetActive(true);
}

void InteractionArea::Release() {
  if (owner.Get() != this) return;
  owner = nullptr;
  if (engine::Button* use = UseButton()) {
    use->onClick.RemoveAllListeners();
    use->gameObject()->SetActive(false);
  }
}

void InteractionArea::Activate() {
  // A listener may load a scene or destroy this object: copy the list first.
  const std::vector<IInteractionArea*> listeners = gameObject()->GetComponents<IInteractionArea>();
  for (IInteractionArea* l : listeners) l->OnActivationArea();
}

}  // namespace game
