// SelectWeapons: the price-free weapon chooser inside a level. Opening it stops the game clock and
// pauses all audio (when time was running); closing it puts both back as they were and hands the
// chosen main and backup weapons to the player on stage. Tapping a weapon opens the select pop-up,
// whose buttons make it the main or the backup weapon (taking the other slot's weapon swaps the two).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class WeaponElementList;

class SelectWeapons : public engine::Component {
  ENGINE_COMPONENT(SelectWeapons)
 public:
  std::string mainWeapon, backupWeapon;
  engine::Ref<engine::Button> showScreen, closeAndSave;
  // Brought to the front in this order when the chooser starts.
  std::vector<engine::Ref<engine::GameObject>> sorting;
  engine::Ref<engine::GameObject> screenSelect;
  engine::Ref<engine::Text> textNameWpn, textPropertiesWpn;
  engine::Ref<engine::Image> iconSelectedWeapon, iconMainWeapon, iconBackupWeapon;
  engine::Ref<engine::Button> buttonMainWpn, buttonBackupWpn, buttonCloseSelect;

  void Start() override;
  // Leaving the scene with the chooser open lets time and sound run again.
  void OnDestroy() override { RestoreTime(); }

  void Show();
  void Close();
  void OnClickWeapon(WeaponElementList& item);
  void SelectWeaponMain();
  void SelectWeaponBackup();
  void CloseScreenSelect();
  bool stoppedTime() const { return stopped_; }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void Select(bool asMain);
  void RestoreTime();
  void ShowIcon(const engine::Ref<engine::Image>& slot, const std::string& weaponId) const;
  WeaponElementList* Find(const std::string& weaponId) const;
  float lastTimeScale_ = 1;
  bool lastStateListener_ = true;
  bool stopped_ = false;  // this chooser stopped the clock and owes it back
  engine::Ref<WeaponElementList> selectedWeapon_;
  std::vector<engine::Ref<WeaponElementList>> weapons_;
};

}  // namespace game
