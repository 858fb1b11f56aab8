/*
 * Lets the player pick a main and a backup weapon from the WeaponElementList items below this
 * object. Start collects the items and binds the buttons; a click then goes through OnClickWeapon,
 * which remembers the item, to Select, which writes its id into a slot. The slots are plain ids
 * that reach the player only in Close. Show and RestoreTime work as a pair around stopped_, which
 * records whether this chooser holds the clock.
 */
#include "run/select_weapons.h"

#include "platform/audio/audio_module.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "store/weapon_element_list.h"

namespace game {

void SelectWeapons::DeclareMethods(engine::MethodTable& m) {
  m.Add("Show", &SelectWeapons::Show);
  m.Add("Close", &SelectWeapons::Close);
  m.Add("SelectWeaponMain", &SelectWeapons::SelectWeaponMain);
  m.Add("SelectWeaponBackup", &SelectWeapons::SelectWeaponBackup);
  m.Add("CloseScreenSelect", &SelectWeapons::CloseScreenSelect);
}

void SelectWeapons::Start() {
  if (engine::Button* b = closeAndSave.Get()) b->onClick.AddListener(this, &SelectWeapons::Close);
  if (engine::Button* b = showScreen.Get()) b->onClick.AddListener(this, &SelectWeapons::Show);
  weapons_.clear();
  for (WeaponElementList* w : gameObject()->GetComponentsInChildren<WeaponElementList>(true)) {
    weapons_.emplace_back(w);
    // The callback holds a Ref instead of a bare this, so a click that arrives after the chooser
    // is gone does nothing.
    w->SetListenerClick([self = engine::Ref<SelectWeapons>(this)](WeaponElementList& item) {
      if (SelectWeapons* chooser = self.Get()) chooser->OnClickWeapon(item);
    });
  }
  // Each object is moved in front of the ones before it, so the last entry ends up on top.
  for (const auto& ref : sorting)
    if (engine::GameObject* go = ref.Get()) go->transform()->SetAsLastSibling();
  if (engine::Button* b = buttonMainWpn.Get()) b->onClick.AddListener(this, &SelectWeapons::SelectWeaponMain);
  if (engine::Button* b = buttonBackupWpn.Get()) b->onClick.AddListener(this, &SelectWeapons::SelectWeaponBackup);
  if (engine::Button* b = buttonCloseSelect.Get()) b->onClick.AddListener(this, &SelectWeapons::CloseScreenSelect);
  if (engine::GameObject* pop = screenSelect.Get()) pop->SetActive(false);
  // The chooser hides itself only once its items and buttons are wired, and stays hidden until
  // Show.
  gameObject()->SetActive(false);
}

void SelectWeapons::Show() {
  engine::Log::Warning("asd.Show()");
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  CloseScreenSelect();
  // Opened again while open: the clock it stopped is already remembered.
  if (stopped_) return;
  lastTimeScale_ = engine::Time::timeScale();
  lastStateListener_ = engine::AudioListener::pause();
  // If time already stands still, stopped_ stays false, and Close will not restart a clock that
  // something else stopped.
  if (lastTimeScale_ != 0) {
    engine::Time::SetTimeScale(0);
    engine::AudioListener::set_pause(true);
    stopped_ = true;
  }
}

void SelectWeapons::RestoreTime() {
  if (!stopped_) return;
  // Cleared so that the call from OnDestroy after a normal Close changes nothing.
  stopped_ = false;
  engine::Time::SetTimeScale(lastTimeScale_);
  engine::AudioListener::set_pause(lastStateListener_);
}

void SelectWeapons::Close() {
  RestoreTime();
  if (Player* p = Player::onStage.Get()) p->SelectWeapon(mainWeapon, backupWeapon);
  gameObject()->SetActive(false);
}

WeaponElementList* SelectWeapons::Find(const std::string& weaponId) const {
  for (const auto& ref : weapons_)
    if (WeaponElementList* w = ref.Get(); w && w->id == weaponId) return w;
  return nullptr;
}

void SelectWeapons::ShowIcon(const engine::Ref<engine::Image>& slot, const std::string& weaponId) const {
  engine::Image* image = slot.Get();
  if (!image) return;
  const WeaponElementList* w = weaponId.empty() ? nullptr : Find(weaponId);
  // An empty or unknown id leaves the slot without a sprite, and the image is then switched off.
  image->sprite = w ? w->icon : engine::Ref<engine::Sprite>();
  image->set_enabled(image->sprite.Get() != nullptr);
}

void SelectWeapons::OnClickWeapon(WeaponElementList& item) {
  engine::GameObject* pop = screenSelect.Get();
  if (!pop) return;
  pop->SetActive(true);
  pop->transform()->SetAsLastSibling();
  // Select reads this when one of the pop-up's buttons is pressed.
  selectedWeapon_ = &item;
  item.ShowProperties(iconSelectedWeapon.Get(), textNameWpn.Get(), textPropertiesWpn.Get());
  ShowIcon(iconMainWeapon, mainWeapon);
  ShowIcon(iconBackupWeapon, backupWeapon);
}

void SelectWeapons::Select(bool asMain) {
  if (WeaponElementList* item = selectedWeapon_.Get()) {
    std::string& chosen = asMain ? mainWeapon : backupWeapon;
    std::string& other = asMain ? backupWeapon : mainWeapon;
    // Has to run before chosen is overwritten. With main A and backup B, taking B as main first
    // sets backup to A, then main to B.
    if (other == item->id) other = chosen;  // taking the other slot's weapon swaps the two
    chosen = item->id;
  }
  CloseScreenSelect();
}

void SelectWeapons::SelectWeaponMain() { Select(true); }
void SelectWeapons::SelectWeaponBackup() { Select(false); }

void SelectWeapons::CloseScreenSelect() {
  engine::GameObject* pop = screenSelect.Get();
  // With the pop-up already closed the marks below are not refreshed either.
  if (!pop || !pop->activeSelf()) return;
  for (const auto& ref : weapons_)
    if (WeaponElementList* w = ref.Get()) {
      // All items are marked anew because one choice can change both slots.
      if (w->id == mainWeapon || w->id == backupWeapon)
        w->SetAsSelected();
      else
        w->SetAsUnselected();
    }
  engine::Log::Info("mainWeapon:" + mainWeapon);
  engine::Log::Info("backupWeapon:" + backupWeapon);
  pop->SetActive(false);
}

}  // namespace game
