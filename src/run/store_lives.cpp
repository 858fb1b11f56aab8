/*
 * Sells extra lives for the money held by the weapon store. Awake prepares the panel's screen
 * controller and looks for the store, then Start opens or locks the buttons by the run's life
 * count. A click ends in Buy, which takes the payment, adds the life to the run's static state and
 * marks the button.
 */
#include "run/store_lives.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "run/screen_menu.h"
#include "run/settings_start_game.h"
#include "store/store_weapons.h"

namespace game {

void StoreLives::Awake() {
  if (engine::GameObject* p = panel.Get()) {
    ScreenMenu* s = p->GetComponent<ScreenMenu>();
    screen_ = s ? s : p->AddComponent<ScreenMenu>();
  }
  if (engine::Button* b = buttonClose.Get())
    b->onClick.AddListener([self = engine::Ref<StoreLives>(this)] {
      if (StoreLives* desk = self.Get())
        if (ScreenMenu* s = desk->screen_.Get()) s->CloseBack();
    });
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddListener(this, &StoreLives::Show);
  if (!storeWeapons.Get()) storeWeapons = engine::FindObjectOfType<StoreWeapons>(true);
  if (!storeWeapons.Get()) engine::Log::Error("StoreLives: storeWeapons == NULL");
}

void StoreLives::Start() {
  for (size_t k = 0; k < buttons.size(); ++k) {
    engine::Button* b = buttons[k].Get();
    if (!b) continue;
    // Button 0 sells the second life: with 1 life, 1 < 2 leaves it clickable. With 2 lives it is
    // locked, while button 1 (2 < 3) stays open.
    b->SetInteractable(SettingsStartGame::numLives < static_cast<int>(k) + 2);
    // The listener holds references instead of raw pointers, so a click that finds the desk or the
    // button gone does nothing.
    b->onClick.AddListener([self = engine::Ref<StoreLives>(this), ref = buttons[k]] {
      if (StoreLives* desk = self.Get()) desk->Buy(ref.Get());
    });
  }
}

void StoreLives::Show() {
  if (ScreenMenu* s = screen_.Get()) s->Show();
  if (StoreWeapons* store = storeWeapons.Get())
    if (engine::Text* t = textMoney.Get()) t->text = store->GetMoney();
}

void StoreLives::Buy(engine::Button* button) {
  StoreWeapons* store = storeWeapons.Get();
  if (!button || !store || !button->interactable()) return;
  engine::Text* costText = button->gameObject()->GetComponentInChildren<engine::Text>();
  // Payment comes before AddLive, so a refused one leaves the life count as it was.
  if (!store->Buy(cost)) {
    for (auto& ref : buttons)
      if (engine::Button* b = ref.Get()) b->SetInteractable(false);
    return;
  }
  SettingsStartGame::AddLive();
  engine::Log::Info("StoreLives: bought a life, " + std::to_string(SettingsStartGame::numLives) + " now");
  button->SetInteractable(false);
  if (engine::Image* image = button->GetComponent<engine::Image>()) image->color = colorBuyingMark;
  if (costText) costText->gameObject()->SetActive(false);
  if (engine::Text* t = textMoney.Get()) t->text = store->GetMoney();
}

}  // namespace game
