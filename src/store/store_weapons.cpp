#include "store/store_weapons.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "save/player_prefs_file.h"
#include "store/weapon_of_store.h"

namespace game {

void StoreWeapons::DeclareMethods(engine::MethodTable& m) {
  m.Add("OnShowScreen", &StoreWeapons::OnShowScreen);
  m.Add("OnCloseScreen", &StoreWeapons::OnCloseScreen);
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
  set_money(0);
  PlayerPrefsFile::DeleteKey(id + "money");
}

void StoreWeapons::Awake() {
  Load();
  if (engine::Button* b = buttonShow.Get()) b->onClick.AddListener(this, &StoreWeapons::OnShowScreen);
  if (engine::Button* b = buttonClose.Get()) b->onClick.AddListener(this, &StoreWeapons::OnCloseScreen);
}

void StoreWeapons::Start() { HideScreen(); }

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
  for (WeaponOfStore* w : items) keysWeapons.push_back(idStore + w->id);
}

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
  for (WeaponOfStore* w : items) w->SwitchAsBuyed(IsBuyed(w->id));
  RebuildKeys(items);
  UpdateMoney();
}

void StoreWeapons::ResetBuyed() {
  std::vector<WeaponOfStore*> items = Weapons();
  for (WeaponOfStore* w : items) w->SwitchAsBuyed(false);
  RebuildKeys(items);
  Reset();
  UpdateMoney();
}

void StoreWeapons::BuyAll() {
  if (engine::Text* t = moneyDisplay.Get())
    if (t->gameObject()) t->gameObject()->SetActive(false);
  for (WeaponOfStore* w : Weapons()) w->SwitchAsBuyed(true);
}

std::string StoreWeapons::GetMoney() {
  Load();
  return "金币:" + std::to_string(money());
}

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
  return PlayerPrefsFile::GetInt(idStore + std::string(name), 0) != 0;
}

void StoreWeapons::FreeBuy(std::string_view weaponId) { PlayerPrefsFile::SetInt(idStore + std::string(weaponId), 1); }

bool StoreWeapons::UpdateMoney() {
  PlayerPrefsFile::SetInt(idStore + "money", money());
  if (engine::Text* t = moneyDisplay.Get()) t->text = "金币:" + std::to_string(money());
  return true;
}

bool StoreWeapons::UpdateMoney(int cost) {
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
  PlayerPrefsFile::Save();
}

}  // namespace game
