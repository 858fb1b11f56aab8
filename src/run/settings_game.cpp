/*
 * Connects the settings widgets to the save store and to the static switches that other systems
 * read. Awake fills the widgets from the store, then Save reads them back and applies them, so
 * start-up and the save button share one path.
 */
#include "run/settings_game.h"

#include <charconv>

#include "damage/area_reactions.h"
#include "platform/audio/audio_module.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "player/weapon_hands.h"
#include "run/render_detail.h"
#include "save/player_prefs_file.h"
#include "zombies/test_dummy.h"
#include "zombies/zombie_in_home.h"

namespace game {

namespace {
bool IsOn(const engine::Ref<engine::Toggle>& t) {
  const engine::Toggle* toggle = t.Get();
  // A toggle that is not assigned counts as off.
  return toggle && toggle->isOn();
}

void LoadToggle(const engine::Ref<engine::Toggle>& t, const char* key, bool fallbackToEditorState) {
  // With no saved value the toggle keeps the state it was built with if the flag is true, and is
  // switched off otherwise.
  if (engine::Toggle* toggle = t.Get())
    toggle->SetIsOnWithoutNotify(PlayerPrefsFile::GetBool(key, fallbackToEditorState && toggle->isOn()));
}
}  // namespace

void SettingsGame::DeclareMethods(engine::MethodTable& m) { m.Add("Save", &SettingsGame::Save); }

void SettingsGame::Awake() {
  engine::Button* save = buttonSave.Get();
  // Without a save button nothing is loaded or applied.
  if (!save) return;
  if (engine::Dropdown* d = maxRagdollsDropdown.Get())
    d->SetValueWithoutNotify(PlayerPrefsFile::GetInt("maxRagdolls", 0));
  LoadToggle(damageToggle, "damage", false);
  LoadToggle(shellWeaponToggle, "shells", true);
  LoadToggle(effectsHitBulletToggle, "effectsHitBullet", false);
  LoadToggle(playSound, "playSound", true);
  LoadToggle(renderDetail, "renderDetail", true);
  LoadToggle(displayFps, "displayFps", false);
  if (engine::Slider* v = volume.Get()) v->SetValue(PlayerPrefsFile::GetFloat("volume", 1));
  save->onClick.AddListener(this, &SettingsGame::Save);
  // Must follow all the loading above, because Save writes the widgets' states back over the
  // stored ones.
  Save();
}

int SettingsGame::SelectedRagdollLimit() const {
  const engine::Dropdown* d = maxRagdollsDropdown.Get();
  if (!d || d->options().empty()) return 1;
  const std::string& text = d->options()[static_cast<size_t>(d->value())];
  int n = 1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Only the leading digits count: "15" and "15 max" give 15, while "all", "0" and a number too
  // large for int give 1.
  return ec == std::errc{} && n > 0 ? n : 1;
}

void SettingsGame::Save() {
  PlayerPrefsFile::SetInt("maxRagdolls", 0);
  ZombieInHome::set_maxRagdolls(SelectedRagdollLimit());
  TestDummy::set_maxRagdolls(SelectedRagdollLimit());
  PlayerPrefsFile::SetBool("damage", false);
  DamageOfSprite::enabledComponents = IsOn(damageToggle);
  PlayerPrefsFile::SetBool("effectsHitBullet", false);
  PlayerPrefsFile::SetBool("playSound", IsOn(playSound));
  engine::AudioListener::set_pause(!IsOn(playSound));
  PlayerPrefsFile::SetBool("renderDetail", IsOn(renderDetail));
  RenderDetail::EnableAll();
  if (!IsOn(renderDetail)) RenderDetail::DisableAll();
  PlayerPrefsFile::SetBool("shells", IsOn(shellWeaponToggle));
  PlayerPrefsFile::SetBool("displayFps", IsOn(displayFps));
  // Without a slider the stored volume is left alone.
  if (const engine::Slider* v = volume.Get()) {
    PlayerPrefsFile::SetFloat("volume", v->value());
    engine::AudioListener::set_volume(v->value());
  }
  WeaponHands::shells = IsOn(shellWeaponToggle);
  PlayerPrefsFile::Save();
}

}  // namespace game
