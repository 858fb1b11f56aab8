// StoreWeapons: the weapon store of a mode's start screen and the zombie mode's cash desk. The
// balance and the chosen main and backup weapons are process-wide statics (the balance is held
// only with a fixed offset added); ownership and the balance are kept in the save store under the
// store's id followed by the weapon id or "money".
//
// This holds the balance, the selection hand-over, loading, ownership and the resets; the tabbed
// grid and the select pop-up build on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/statics.h"
#include "save/clamped_int.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class WeaponOfStore;

class StoreWeapons : public engine::Component {
  ENGINE_COMPONENT(StoreWeapons)
 public:
  static constexpr int64_t kMoneyOffset = 1357;
  static inline int64_t moneyHash = kMoneyOffset;
  static inline std::string id;
  static inline std::string defaultMainWeapon, defaultBackupWeapon;
  static inline std::string mainWeapon, backupWeapon;
  static inline std::vector<std::string> keysWeapons;

  static int money() { return ClampToInt(moneyHash - kMoneyOffset); }
  static void set_money(int value) { moneyHash = value + kMoneyOffset; }
  static void AddMoney(int value) { set_money(AddClamped(money(), value)); }
  // Clears the selection, deletes every owned weapon of the current store and the balance.
  static void Reset();

  std::string idStore;
  engine::Ref<engine::Text> moneyDisplay;
  std::string mainDefault, backupDefault;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Button> buttonShow, buttonClose;

  void Awake() override;
  // The store opens hidden.
  void Start() override;

  void Load();
  void ResetBuyed();
  // Every weapon selectable in this scene (not written to the save).
  void BuyAll();
  std::string GetMoney();
  void SetMoney(int value);
  int currentMoney();
  const std::string& selectedMain();
  const std::string& selectedBackup();
  bool IsBuyed(std::string_view name) const;
  void FreeBuy(std::string_view weaponId);
  // Writes the balance and shows it.
  bool UpdateMoney();
  // Pays `cost` when the balance allows it.
  bool UpdateMoney(int cost);
  // The items of the grid (inactive ones too) in tree order.
  std::vector<WeaponOfStore*> Weapons() const;
  // The first item with this id, or null.
  WeaponOfStore* FindWeapon(std::string_view weaponId) const;

  void OnShowScreen();
  void OnCloseScreen();

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  void HideScreen();
  void RebuildKeys(const std::vector<WeaponOfStore*>& items);
  bool isLoaded_ = false;
};

}  // namespace game
