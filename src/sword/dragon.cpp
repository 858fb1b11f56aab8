/*
 * Drives the dragon's eye picture, speech bubble and fire, and lets a trigger near it pick a
 * greeting from the sword's length. The trigger finds the sword through the PlayerController's
 * Instance and the dragon through its own, and does nothing if either is missing. Unset parts such
 * as the renderer or the bubble are skipped.
 */
#include "sword/dragon.h"

#include "platform/core/engine.h"
#include "platform/physics/collider_2d.h"
#include "shell/localization.h"
#include "sword/player_controller.h"

namespace game {

void Dragon::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    // Returning before the assignment below keeps Instance on the dragon that woke first.
    return;
  }
  Instance = this;
}

void Dragon::Start() { Set_Fire(false); }

void Dragon::Reset() {
  for (auto& t : triggers)
    if (SwordTrigger* s = t.Get()) s->activaed = true;
}

void Dragon::Set_EyeScale(int scale) {
  if (scale < 0 || scale >= static_cast<int>(dragon_Sprites.size())) return;
  if (engine::SpriteRenderer* r = dragon_Renderer.Get())
    r->set_sprite(dragon_Sprites[static_cast<size_t>(scale)].Get());
}

int Dragon::eyeScale() const {
  const engine::SpriteRenderer* r = dragon_Renderer.Get();
  if (!r) return -1;
  // The search stops at the first match, so a picture listed twice reports its lower index.
  for (size_t i = 0; i < dragon_Sprites.size(); ++i)
    if (dragon_Sprites[i].Get() == r->sprite()) return static_cast<int>(i);
  return -1;
}

void Dragon::Show_Dialog(const std::string& msg) {
  if (engine::Text* t = dialog.Get()) t->text = LocalizationManager::GetInstance().Translate(msg);
  if (engine::GameObject* b = dragon_Dialog.Get()) b->SetActive(true);
}

void Dragon::Hide_Dialog() {
  if (engine::GameObject* b = dragon_Dialog.Get()) b->SetActive(false);
}

void Dragon::Set_Fire(bool state) {
  if (engine::GameObject* f = dragon_Fire.Get()) f->SetActive(state);
}

std::string Dragon::GreetingFor(int length) {
  switch (length) {
    case 1:
      return "你也想试一下吗?";
    case 2:
    case 3:
    case 4:
      return "你要再来一次吗?";
    case 5:
      return "给你最后一次机会";
    default:
      return {};
  }
}

void DragonTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject() || !other->gameObject()->CompareTag("Player")) return;
  const PlayerController* pc = PlayerController::Instance.Get();
  const Sword* sword = pc ? pc->sword.Get() : nullptr;
  Dragon* d = Dragon::Instance.Get();
  if (!sword || !d) return;
  const std::string line = Dragon::GreetingFor(sword->length);
  // Lengths outside 1 to 5 give an empty line, and the bubble is then left as it was.
  if (!line.empty()) d->Show_Dialog(line);
}

}  // namespace game
