// StoreWeapons: the weapon store of a mode's start screen and the zombie mode's cash desk. The
// balance and the chosen main and backup weapons are process-wide statics (the balance is held
// only with a fixed offset added); ownership and the balance are kept in the save store under the
// store's id followed by the weapon id or "money".
//
// Tapping an item opens the select pop-up, whose buttons buy the item when needed and make it the
// main or the backup weapon (swapping the two when it was the other one); the selection is
// published to the statics when the pop-up closes. Payments blink the money text.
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
class Image;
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
  // The label in front of every money figure of the zombie mode; the language switch replaces it.
  static inline std::string moneyLabel = "金币:";
  static std::string MoneyText(int64_t amount) { return moneyLabel + std::to_string(amount); }
  // Clears the selection, deletes every owned weapon of the current store and the balance.
  static void Reset();

  std::string idStore;
  engine::Ref<engine::Text> moneyDisplay;
  std::string mainDefault, backupDefault;
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::Button> buttonShow, buttonClose;
  // The select pop-up.
  engine::Ref<engine::GameObject> screenSelect;
  engine::Ref<engine::Text> textNameWpn, textPropertiesWpn;
  engine::Ref<engine::Image> iconNewWpn, iconMainWeapon, iconBackupWeapon;
  engine::Ref<engine::Button> buttonMainWpn, buttonBackupWpn, buttonCloseSelect;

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

  // Pays `cost` and records `weaponId` as owned (`num`); false when owned already or unaffordable.
  bool Buy(std::string_view weaponId, int cost, int num = 1);
  // Pays `cost`, blinking `money` (the store's money text when null); false when unaffordable.
  bool Buy(int cost, engine::Text* money = nullptr);
  // `text` shows `signal` and blinks; an earlier blinking text gets the balance back first.
  void RunSignalMoney(engine::Text* text, const std::string& signal);
  void SignalMoney();
  engine::Text* blinkingText() const { return moneySignal_.Get(); }

  void OnShowScreen();
  void OnCloseScreen();
  void OnClickWeapon(WeaponOfStore& item);
  void SelectWeaponMain();
  void SelectWeaponBackup();
  void CloseScreenSelect();

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics();
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  void HideScreen();
  void RebuildKeys(const std::vector<WeaponOfStore*>& items);
  void Select(bool asMain);
  void ShowIcon(const engine::Ref<engine::Image>& slot, const std::string& weaponId) const;
  bool isLoaded_ = false;
  engine::Ref<WeaponOfStore> selectedWeapon_;
  int numInvoke_ = 0;
  engine::Ref<engine::Text> moneySignal_;
};

}  // namespace game
