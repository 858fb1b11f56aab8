// The price-free weapon chooser inside a level: it stops the game clock and the sound while open
// and gives back exactly what it found, swaps the main and backup weapons like the store, and
// hands the choice to the player on stage when it closes.
#include <gtest/gtest.h>

#include "animation/animator_sprite.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "player/weapon_hands.h"
#include "run/select_weapons.h"
#include "store/weapon_element_list.h"

namespace game {
namespace {

class SelectWeaponsTest : public ::testing::Test {
 protected:
  SelectWeaponsTest() {
    Player::ResetStatics();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>()->set_orthographicSize(5);
  }
  ~SelectWeaponsTest() override { Player::ResetStatics(); }

  void AddWeapon(engine::GameObject* root, const char* id) {
    engine::GameObject* go = engine::GameObject::Create(id, root->transform());
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* book = go->AddComponent<AnimatorSprite>();
    book->playStart = false;
    auto* w = go->AddComponent<WeaponHands>();
    w->ID = id;
    w->magazineMax = 10;
    w->addBulletAnim = "Reload";
    w->animator = book;
  }
  // A player holding three weapons, pistol in hand.
  Player* MakePlayer() {
    engine::GameObject* root = engine::GameObject::Create("Player");
    root->SetActive(false);
    for (const char* id : {"pistol", "smg", "shotgun"}) AddWeapon(root, id);
    auto* p = root->AddComponent<Player>();
    p->clearOtherWeapon = false;
    root->SetActive(true);
    p->SelectWeapon("pistol", "smg");
    return p;
  }
  // The chooser with one tile per weapon, its pop-up and buttons; started (and so hidden).
  SelectWeapons* MakeChooser() {
    engine::Transform* canvas = engine::ui::CreateCanvas("Canvas")->transform();
    engine::Button* open = engine::ui::CreateButton("Weapons", canvas, "Оружие");
    engine::Image* panel = engine::ui::CreateImage("Chooser", canvas, {600, 400});
    panel->gameObject()->SetActive(false);
    SelectWeapons* c = panel->gameObject()->AddComponent<SelectWeapons>();
    c->mainWeapon = "pistol";
    c->backupWeapon = "smg";
    c->showScreen = open;
    for (const char* id : {"pistol", "smg", "shotgun"}) {
      engine::Image* tile = engine::ui::CreateImage(std::string("Weapon ") + id, panel->transform(), {100, 50});
      tile->color = {0.3f, 0.3f, 0.3f, 1};
      tile->gameObject()->AddComponent<WeaponElementList>()->id = id;
    }
    c->closeAndSave = engine::ui::CreateButton("Close", panel->transform(), "Готово");
    engine::Image* pop = engine::ui::CreateImage("Select", panel->transform(), {300, 200});
    c->screenSelect = pop->gameObject();
    c->textNameWpn = engine::ui::CreateText("Name", pop->transform(), "");
    c->buttonMainWpn = engine::ui::CreateButton("Main", pop->transform(), "Основное");
    c->buttonBackupWpn = engine::ui::CreateButton("Backup", pop->transform(), "Запасное");
    c->buttonCloseSelect = engine::ui::CreateButton("CloseSelect", pop->transform(), "Отмена");
    panel->gameObject()->SetActive(true);
    eng_.Frame(0.02);
    return c;
  }
  WeaponElementList* Tile(const char* id) {
    engine::GameObject* go = engine::GameObject::Find(std::string("Canvas/Chooser/Weapon ") + id);
    return go ? go->GetComponent<WeaponElementList>() : nullptr;
  }
  static void Press(const engine::Ref<engine::Button>& b) {
    if (engine::Button* button = b.Get()) button->Press();
  }
  engine::Engine eng_;
  engine::LogCapture log_;
};

TEST_F(SelectWeaponsTest, OpeningStopsTimeAndSoundAndClosingGivesBackWhatItFound) {
  SelectWeapons* chooser = MakeChooser();
  EXPECT_FALSE(chooser->gameObject()->activeSelf()) << "it starts hidden";
  engine::Time::SetTimeScale(0.5f);
  engine::AudioListener::set_pause(false);
  Press(chooser->showScreen);
  EXPECT_TRUE(chooser->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_TRUE(log_.Contains("asd.Show()"));
  // Opened once more while open: what it owes back stays the first state it found.
  chooser->Show();
  Press(chooser->closeAndSave);
  EXPECT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(engine::AudioListener::pause());
  EXPECT_FALSE(chooser->gameObject()->activeSelf());

  // Opened while the game was already stopped (and silent): closing starts neither.
  engine::Time::SetTimeScale(0);
  engine::AudioListener::set_pause(true);
  Press(chooser->showScreen);
  Press(chooser->closeAndSave);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(engine::AudioListener::pause());

  // Leaving the scene with the chooser open lets the game run again.
  engine::Time::SetTimeScale(1);
  engine::AudioListener::set_pause(false);
  Press(chooser->showScreen);
  engine::Destroy(chooser->gameObject());
  eng_.Frame(0.02);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(SelectWeaponsTest, TakingTheOtherSlotsWeaponSwapsAndTheChoiceGoesToThePlayer) {
  Player* player = MakePlayer();
  SelectWeapons* chooser = MakeChooser();
  Press(chooser->showScreen);

  chooser->OnClickWeapon(*Tile("smg"));
  EXPECT_TRUE(chooser->screenSelect->activeSelf());
  Press(chooser->buttonMainWpn);
  EXPECT_EQ(chooser->mainWeapon, "smg");
  EXPECT_EQ(chooser->backupWeapon, "pistol") << "the backup weapon taken as main swaps the two";
  EXPECT_FALSE(chooser->screenSelect->activeSelf());
  EXPECT_TRUE(log_.Contains("mainWeapon:smg"));
  EXPECT_TRUE(log_.Contains("backupWeapon:pistol"));
  // The chosen tiles are marked, the others keep their own colour.
  EXPECT_EQ(Tile("smg")->GetComponent<engine::Image>()->color.b, 1);
  EXPECT_EQ(Tile("shotgun")->GetComponent<engine::Image>()->color.b, 0.3f);

  chooser->OnClickWeapon(*Tile("shotgun"));
  Press(chooser->buttonBackupWpn);
  EXPECT_EQ(chooser->mainWeapon, "smg");
  EXPECT_EQ(chooser->backupWeapon, "shotgun");
  EXPECT_EQ(Tile("pistol")->GetComponent<engine::Image>()->color.b, 0.3f) << "no longer chosen";

  Press(chooser->closeAndSave);
  ASSERT_TRUE(player->mainWeapon.Get() && player->backupWeapon.Get());
  EXPECT_EQ(player->mainWeapon->ID, "smg");
  EXPECT_EQ(player->backupWeapon->ID, "shotgun");
  EXPECT_EQ(player->currentWeapon->ID, "smg");
}

}  // namespace
}  // namespace game
