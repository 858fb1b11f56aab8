/*
 * Runs the weapon store: it loads the balance and ownership, takes payments and lets the player
 * fill the main and backup slots. Load must precede any use of the balance or selection, so Awake
 * and the getters call it. A tap goes from the item to OnClickWeapon, then through Select to
 * WeaponOfStore::Buy, which calls back into Buy here to pay. The choice lives in mainDefault and
 * backupDefault until CloseScreenSelect copies it to the statics, where the next store with the
 * same id picks it up.
 */
#include "store/store_weapons.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "save/player_prefs_file.h"
#include "store/weapon_of_store.h"

namespace game {

void StoreWeapons::DeclareMethods(engine::MethodTable& m) {
  m.Add("OnShowScreen", &StoreWeapons::OnShowScreen);
  m.Add("OnCloseScreen", &StoreWeapons::OnCloseScreen);
  // RunSignalMoney and SignalMoney use this same name as a string for the repeating call, so a
  // rename has to cover them all.
  m.Add("SignalMoney", &StoreWeapons::SignalMoney);
  m.Add("SelectWeaponMain", &StoreWeapons::SelectWeaponMain);
  m.Add("SelectWeaponBackup", &StoreWeapons::SelectWeaponBackup);
  m.Add("CloseScreenSelect", &StoreWeapons::CloseScreenSelect);
}

void StoreWeapons::ResetStatics() {
  moneyHash = kMoneyOffset;
  id.clear();
  defaultMainWeapon.clear();
  defaultBackupWeapon.clear();
  mainWeapon.clear();
  backupWeapon.clear();
  keysWeapons.clear();
}

void StoreWeapons::Reset() {
  mainWeapon.clear();
  backupWeapon.clear();
  for (const std::string& key : keysWeapons) PlayerPrefsFile::DeleteKey(key);
  // Clears the balance in memory as well, since a later UpdateMoney would otherwise write the old
  // amount back to the save.
  set_money(0);
  PlayerPrefsFile::DeleteKey(id + "money");
}

void StoreWeapons::Awake() {
  Load();
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddListener(this, &StoreWeapons::OnShowScreen);
  if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener(this, &StoreWeapons::OnCloseScreen);
  if (engine::Button* b = buttonMainWpn.Get()) b->onClick.AddListener(this, &StoreWeapons::SelectWeaponMain);
  if (engine::Button* b = buttonBackupWpn.Get()) b->onClick.AddListener(this, &StoreWeapons::SelectWeaponBackup);
  if (engine::Button* b = buttonCloseSelect.Get()) b->onClick.AddListener(this, &StoreWeapons::CloseScreenSelect);
}

void StoreWeapons::Start() {
  if (engine::GameObject* pop = screenSelect.Get()) pop->SetActive(false);
  HideScreen();
}

// Searches the tree anew on each call and gives an empty list without a container, so callers need
// no null check of their own.
std::vector<WeaponOfStore*> StoreWeapons::Weapons() const {
  engine::GameObject* root = container.Get();
  return root ? root->GetComponentsInChildren<WeaponOfStore>(true) : std::vector<WeaponOfStore*>{};
}

WeaponOfStore* StoreWeapons::FindWeapon(std::string_view weaponId) const {
  for (WeaponOfStore* w : Weapons())
    if (w->id == weaponId) return w;
  return nullptr;
}

void StoreWeapons::RebuildKeys(const std::vector<WeaponOfStore*>& items) {
  keysWeapons.clear();
  // Must build the same key as IsBuyed, Buy and FreeBuy, because Reset deletes exactly the keys
  // listed here.
  for (WeaponOfStore* w : items) keysWeapons.push_back(idStore + w->id);
}

// Runs once per component. When the statics belong to another store id, the balance is read from
// the save and the slots keep their preset defaults. When the id matches, the balance in memory
// stands and non-empty static choices replace the defaults, so a selection survives into the next
// scene's store.
void StoreWeapons::Load() {
  if (isLoaded_) return;
  isLoaded_ = true;
  if (id != idStore) {
    mainWeapon.clear();
    backupWeapon.clear();
    set_money(PlayerPrefsFile::GetInt(idStore + "money", 0));
    id = idStore;
  } else {
    if (!mainWeapon.empty()) mainDefault = mainWeapon;
    if (!backupWeapon.empty()) backupDefault = backupWeapon;
  }
  std::vector<WeaponOfStore*> items = Weapons();
  for (WeaponOfStore* w : items) {
    w->SwitchAsBuyed(IsBuyed(w->id));
    w->SetListenerClick([self = engine::Ref<StoreWeapons>(this)](WeaponOfStore& item) {
      if (StoreWeapons* store = self.Get()) store->OnClickWeapon(item);
    });
  }
  RebuildKeys(items);
  UpdateMoney();
}

void StoreWeapons::ResetBuyed() {
  std::vector<WeaponOfStore*> items = Weapons();
  for (WeaponOfStore* w : items) w->SwitchAsBuyed(false);
  // Reset deletes what keysWeapons lists, so the list has to be refreshed before it runs;
  // UpdateMoney afterwards writes the zero balance and shows it.
  RebuildKeys(items);
  Reset();
  UpdateMoney();
}

void StoreWeapons::BuyAll() {
  if (engine::Text* t = moneyDisplay.Get())
    if (t->gameObject()) t->gameObject()->SetActive(false);
  // Sets only the items' own flags, so IsBuyed still answers from the save; WeaponOfStore::Buy
  // tests the flag first and therefore charges nothing.
  for (WeaponOfStore* w : Weapons()) w->SwitchAsBuyed(true);
}

std::string StoreWeapons::GetMoney() {
  Load();
  return MoneyText(money());
}

// Leaves the money text as it is; UpdateMoney is what refreshes it.
void StoreWeapons::SetMoney(int value) {
  set_money(value);
  PlayerPrefsFile::SetInt(idStore + "money", value);
}

int StoreWeapons::currentMoney() {
  Load();
  return money();
}

const std::string& StoreWeapons::selectedMain() {
  Load();
  return mainDefault;
}

const std::string& StoreWeapons::selectedBackup() {
  Load();
  return backupDefault;
}

bool StoreWeapons::IsBuyed(std::string_view name) const {
  // A missing key reads as 0, meaning not owned. The balance shares this key scheme, so no weapon
  // may have the id "money".
  return PlayerPrefsFile::GetInt(idStore + std::string(name), 0) != 0;
}

void StoreWeapons::FreeBuy(std::string_view weaponId) { PlayerPrefsFile::SetInt(idStore + std::string(weaponId), 1); }

bool StoreWeapons::UpdateMoney() {
  PlayerPrefsFile::SetInt(idStore + "money", money());
  if (engine::Text* t = moneyDisplay.Get()) t->text = MoneyText(money());
  return true;
}

bool StoreWeapons::UpdateMoney(int cost) {
  // A cost equal to the balance is accepted: 100 coins pay for an item of 100 and leave 0. A
  // refusal changes neither balance nor save.
  if (money() < cost) return false;
  set_money(money() - cost);
  return UpdateMoney();
}

void StoreWeapons::HideScreen() {
  if (gameObject()) gameObject()->SetActive(false);
}

void StoreWeapons::OnShowScreen() {
  if (gameObject()) gameObject()->SetActive(true);
}

void StoreWeapons::OnCloseScreen() {
  HideScreen();
  // The only Save call in this class; the other methods just set or delete keys.
  PlayerPrefsFile::Save();
}

bool StoreWeapons::Buy(std::string_view weaponId, int cost, int num) {
  // Tested before paying, so an owned weapon is never charged twice.
  if (IsBuyed(weaponId)) return false;
  engine::Text* display = moneyDisplay.Get();
  if (!UpdateMoney(cost)) {
    if (display) RunSignalMoney(display, display->text);
    return false;
  }
  // IsBuyed tests for nonzero, so `num` must not be 0 or the paid weapon would read as not owned.
  PlayerPrefsFile::SetInt(idStore + std::string(weaponId), num);
  // Replaces the new balance that UpdateMoney has just put in the text; SignalMoney writes the
  // balance back when the blinking ends.
  if (display) RunSignalMoney(display, "-" + std::to_string(cost));
  return true;
}

bool StoreWeapons::Buy(int cost, engine::Text* money) {
  // The parameter hides the static money() here, so the balance is reached only through
  // UpdateMoney.
  engine::Text* display = money ? money : moneyDisplay.Get();
  if (!UpdateMoney(cost)) {
    if (display) RunSignalMoney(display, display->text);
    return false;
  }
  if (display) RunSignalMoney(display, "-" + std::to_string(cost));
  return true;
}

void StoreWeapons::RunSignalMoney(engine::Text* text, const std::string& signal) {
  if (engine::Text* previous = moneySignal_.Get()) {
    previous->text = MoneyText(money());
    previous->set_enabled(true);
  }
  moneySignal_ = text;
  if (!text) return;
  text->text = signal;
  numInvoke_ = 0;
  // Ends a running repetition first; with two of them the text would toggle twice per interval and
  // the count would run too fast.
  CancelInvoke("SignalMoney");
  InvokeRepeating("SignalMoney", 0.15f, 0.15f);
}

void StoreWeapons::SignalMoney() {
  engine::Text* text = moneySignal_.Get();
  if (!text) {
    CancelInvoke("SignalMoney");
    return;
  }
  text->set_enabled(!text->enabled());
  ++numInvoke_;
  // Waits for a tick that leaves the text visible. Starting visible, ticks 1, 3 and 5 hide it and
  // tick 6 shows it and stops, about 0.9 seconds after the start.
  if (numInvoke_ > 5 && text->enabled()) {
    numInvoke_ = 0;
    text->text = MoneyText(money());
    moneySignal_ = nullptr;
    CancelInvoke("SignalMoney");
  }
}

void StoreWeapons::ShowIcon(const engine::Ref<engine::Image>& slot, const std::string& weaponId) const {
  engine::Image* image = slot.Get();
  if (!image) return;
  WeaponOfStore* w = weaponId.empty() ? nullptr : FindWeapon(weaponId);
  image->sprite = w ? w->icon : engine::Ref<engine::Sprite>();
  // An empty or unknown id, or a weapon without an icon, leaves the slot image disabled.
  image->set_enabled(image->sprite.Get() != nullptr);
}

void StoreWeapons::OnClickWeapon(WeaponOfStore& item) {
  engine::GameObject* pop = screenSelect.Get();
  if (!pop) return;
  pop->SetActive(true);
  pop->transform()->SetAsLastSibling();
  selectedWeapon_ = &item;
  item.ShowProperties(iconNewWpn.Get(), textNameWpn.Get(), textPropertiesWpn.Get());
  ShowIcon(iconMainWeapon, mainDefault);
  ShowIcon(iconBackupWeapon, backupDefault);
}

void StoreWeapons::Select(bool asMain) {
  if (WeaponOfStore* item = selectedWeapon_.Get()) {
    item->Buy(*this);
    // The flag is read after Buy, so a refused payment leaves both slots as they were, though the
    // pop-up still closes.
    if (item->isBuyed) {
      std::string& chosen = asMain ? mainDefault : backupDefault;
      std::string& other = asMain ? backupDefault : mainDefault;
      // With main "A" and backup "B", choosing "B" as main first puts "A" into backup, then "B"
      // into main. Assigning `chosen` first would lose "A".
      if (other == item->id) other = chosen;  // taking the other slot's weapon swaps the two
      chosen = item->id;
    }
  }
  CloseScreenSelect();
}

void StoreWeapons::SelectWeaponMain() { Select(true); }
void StoreWeapons::SelectWeaponBackup() { Select(false); }

void StoreWeapons::CloseScreenSelect() {
  engine::GameObject* pop = screenSelect.Get();
  // Publishes only from an open pop-up, so a repeated close does nothing.
  if (!pop || !pop->activeSelf()) return;
  for (WeaponOfStore* w : Weapons()) {
    if (w->id == mainDefault || w->id == backupDefault)
      w->SetAsSelected();
    else
      w->SetAsUnselected();
  }
  mainWeapon = mainDefault;
  backupWeapon = backupDefault;
  id = idStore;
  pop->SetActive(false);
  engine::Log::Info("Store: main weapon " + mainWeapon + ", backup weapon " +
                    (backupWeapon.empty() ? "none" : backupWeapon));
}

}  // namespace game
