// The zombie main menu's settings screen: stored choices read when it opens, applied to the
// statics on save, the ragdoll, damage and hit-effect choices stored as 0/false whatever is
// chosen, and the sound toggle read as the global audio pause's opposite.
#include "damage/area_reactions.h"
#include "platform/audio/audio_module.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "player/weapon_hands.h"
#include "run/display_fps.h"
#include "run/render_detail.h"
#include "run/settings_game.h"
#include "run/zombie_flow/flow_fixture.h"
#include "zombies/test_dummy.h"
#include "zombies/zombie_in_home.h"

namespace game {
namespace {

using testing::FlowTest;

// Works the settings screen through its real controls and compares three places: the toggles, the
// statics the game reads, and the stored preferences. The menu applies stored choices as it is
// built, the screen reads them when it opens, and Save writes them back. Some choices therefore
// hold only until the menu is built again.
class SettingsTest : public FlowTest {
 protected:
  // These statics outlive the engine of a single test, so without the reset a choice saved here
  // would carry over into the next test.
  ~SettingsTest() override {
    WeaponHands::shells = true;
    DamageOfSprite::enabledComponents = true;
    ZombieInHome::ResetStatics();
    RenderDetail::ResetStatics();
  }
  void Open() {
    LoadMenu();
    Show();
  }
  // Kept apart from Show so that a test can look at what building the menu has applied before the
  // screen opens.
  void LoadMenu() {
    Load("SceneMainMenu");
    for (int i = 0; i < 10; ++i) eng_->Frame(0.05);  // the fade-in takes the taps until it ends
  }
  void Show() {
    Press("Canvas/MainScreen/Settings");
    ASSERT_TRUE(engine::GameObject::Find("Canvas/SettingsScreen"));
  }
  // Gives null for a missing object or one without a toggle; callers that use the result at once
  // rely on the screen being open.
  engine::Toggle* ToggleAt(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(std::string("Canvas/SettingsScreen/") + name);
    return go ? go->GetComponent<engine::Toggle>() : nullptr;
  }
};

TEST_F(SettingsTest, StoredChoicesAreReadAndAppliedWhenTheMenuIsBuilt) {
  // The preferences have to be in place before the load, because the menu applies them while it is
  // built.
  PlayerPrefsFile::SetBool("playSound", false);
  PlayerPrefsFile::SetBool("shells", false);
  PlayerPrefsFile::SetBool("damage", true);  // never written so by the screen; read all the same
  LoadMenu();
  EXPECT_TRUE(engine::AudioListener::pause()) << "applied as the menu is built";
  Show();
  ASSERT_TRUE(ToggleAt("Sound") && ToggleAt("Shells") && ToggleAt("Damage") && ToggleAt("Detail"));
  EXPECT_FALSE(ToggleAt("Sound")->isOn());
  EXPECT_FALSE(ToggleAt("Shells")->isOn());
  EXPECT_TRUE(ToggleAt("Damage")->isOn());
  EXPECT_TRUE(ToggleAt("Detail")->isOn()) << "a missing key keeps the screen's own state";
  EXPECT_TRUE(engine::AudioListener::pause()) << "sound off pauses all audio";
  EXPECT_FALSE(WeaponHands::shells);
  EXPECT_TRUE(DamageOfSprite::enabledComponents);
  // The default is true, so only a stored false passes; a missing key would fail. The live static
  // above stays true all the same, as the stored and the applied value part here.
  EXPECT_FALSE(PlayerPrefsFile::GetBool("damage", true)) << "opening saves once, writing damage as false";
}

TEST_F(SettingsTest, SavingAppliesTheChoicesButStoresRagdollsDamageAndHitEffectsAsOff) {
  Open();
  engine::Dropdown* ragdolls =
      engine::GameObject::Find("Canvas/SettingsScreen/Ragdolls")->GetComponent<engine::Dropdown>();
  // The value is an option's index and not the limit: index 3 gives 8 ragdolls, and the stored
  // index 0 gives 1 after the rebuild below.
  ragdolls->SetValue(3);
  ToggleAt("Damage")->SetIsOn(true);
  ToggleAt("EffectsHit")->SetIsOn(true);
  ToggleAt("Sound")->SetIsOn(true);
  ToggleAt("Shells")->SetIsOn(false);
  Press("Canvas/SettingsScreen/Save");
  EXPECT_EQ(ZombieInHome::maxRagdolls(), 8);
  EXPECT_EQ(TestDummy::maxRagdolls(), 8) << "fallen dummies keep the same limit";
  EXPECT_TRUE(DamageOfSprite::enabledComponents);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FALSE(WeaponHands::shells);
  // The limit in force is 8 while the stored index is 0, so the choice lasts only until the menu
  // is built again.
  EXPECT_EQ(SavedInt("maxRagdolls"), 0);
  EXPECT_FALSE(PlayerPrefsFile::GetBool("damage", true));
  EXPECT_FALSE(PlayerPrefsFile::GetBool("effectsHitBullet", true));
  // Here the default is false, again the opposite of what is expected, so that a missing key
  // cannot pass.
  EXPECT_TRUE(PlayerPrefsFile::GetBool("playSound", false));
  EXPECT_FALSE(PlayerPrefsFile::GetBool("shells", true));

  // Built again, the screen takes the first ragdoll option and no damage; shells stay off.
  Open();
  EXPECT_EQ(ZombieInHome::maxRagdolls(), 1);
  EXPECT_FALSE(DamageOfSprite::enabledComponents);
  EXPECT_FALSE(WeaponHands::shells);
}

TEST_F(SettingsTest, DetailVolumeAndTheFrameCounterAreKeptAndApplied) {
  Open();
  EXPECT_TRUE(RenderDetail::tagDisabled.empty()) << "detail is on by default";
  EXPECT_FALSE(DisplayFPS::Wanted());
  ToggleAt("Detail")->SetIsOn(false);
  ToggleAt("Fps")->SetIsOn(true);
  // With ten steps 0.47 becomes 4.7, cut down to 4, which gives 0.4; rounding to the nearest step
  // would give 0.5.
  engine::GameObject::Find("Canvas/SettingsScreen/Volume")->GetComponent<engine::Slider>()->SetValue(0.47f);
  EXPECT_EQ(TextAt("Canvas/SettingsScreen/VolumeValue"), "0.4") << "the label steps by tenths";
  Press("Canvas/SettingsScreen/Save");
  EXPECT_EQ(RenderDetail::tagDisabled, RenderDetail::ALL);
  EXPECT_TRUE(DisplayFPS::Wanted());
  // The stepped value is applied, not the 0.47 that was set.
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);

  // Built again, the screen keeps all three.
  Open();
  EXPECT_FALSE(ToggleAt("Detail")->isOn());
  EXPECT_TRUE(ToggleAt("Fps")->isOn());
  EXPECT_EQ(RenderDetail::tagDisabled, RenderDetail::ALL);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.4f);
  // Switching back on must clear the tag left by the earlier save, not just leave it alone.
  ToggleAt("Detail")->SetIsOn(true);
  Press("Canvas/SettingsScreen/Save");
  EXPECT_TRUE(RenderDetail::tagDisabled.empty());
}

}  // namespace
}  // namespace game
