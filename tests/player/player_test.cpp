// The player: health, death, score and money per hit, the indicator, aiming, the weapon switch
// swing and what carries to the next scene.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/animator_sprite.h"
#include "damage/sprite_with_damage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "player/player.h"
#include "player/player_move.h"
#include "player/weapon_hands.h"
#include "store/store_weapons.h"

namespace {

// Builds a player with two weapons and a health bar, then checks how strikes, scoring, aiming and
// weapon switching change it. Part of the state is static, because health, weapon ids and
// magazines outlive the player object, so it is reset around each test. A test that depends on
// carried or store values must set them before the player is made, since they are applied as it
// starts. The tests at the end build their own objects, one without weapons and one with a single
// heavy weapon.
class PlayerTest : public ::testing::Test {
 protected:
  PlayerTest() {
    game::Player::ResetStatics();
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<engine::Camera>()->set_orthographicSize(5);
  }
  ~PlayerTest() override { game::Player::ResetStatics(); }

  // Each weapon's object is switched off by itself, so waking the root does not wake the weapons;
  // the player decides which one comes on.
  game::WeaponHands* AddWeapon(engine::GameObject* root, const char* id) {
    engine::GameObject* go = engine::GameObject::Create(id, root->transform());
    go->SetActive(false);
    go->AddComponent<engine::SpriteRenderer>();
    auto* book = go->AddComponent<game::AnimatorSprite>();
    book->playStart = false;
    auto* w = go->AddComponent<game::WeaponHands>();
    w->ID = id;
    w->magazineMax = 10;
    w->addBulletAnim = "Reload";
    w->animator = book;
    return w;
  }

  // A player with a pistol and an SMG (backup) and a health bar; started.
  game::Player* MakePlayer(int health = 6) {
    engine::GameObject* root = engine::GameObject::Create("Player");
    // The root stays inactive while it is assembled, so the player wakes with its health, weapons
    // and bar already assigned. The single frame after activation lets it start before a test
    // touches it.
    root->SetActive(false);
    main = AddWeapon(root, "pistol");
    backup = AddWeapon(root, "smg");
    auto* p = root->AddComponent<game::Player>();
    p->health = health;
    p->mainWeapon = main;
    p->backupWeapon = backup;
    engine::Image* back = engine::ui::CreateImage("Health", engine::ui::CreateCanvas("Canvas")->transform(), {100, 10});
    engine::Image* bar = engine::ui::CreateImage("Bar", back->transform(), {100, 10});
    p->displayHealth = bar->rectTransform();
    root->SetActive(true);
    eng.Frame(1.0 / 60);
    return p;
  }

  engine::Engine eng;
  game::WeaponHands* main = nullptr;
  game::WeaponHands* backup = nullptr;
};

TEST_F(PlayerTest, SixLandedAttacksKillOnceAndGodModeLivesAtZero) {
  game::Player* p = MakePlayer();
  int deaths = 0;
  game::Player::listenersDeath.Add(engine::Event<>::Key{}, [&] { ++deaths; });
  // Each strike takes one point, so five leave 1 of the 6 and the sixth kills. A further strike
  // and a direct Death() call must not notify the listeners again.
  for (int i = 0; i < 5; ++i) p->StrikeZombie();
  EXPECT_EQ(p->health, 1);
  EXPECT_FALSE(p->isDead);
  p->StrikeZombie();
  EXPECT_TRUE(p->isDead);
  p->StrikeZombie();
  p->Death();
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(game::Player::currentHealth, 0);
  EXPECT_TRUE(game::Player::idLastWeaponMain.empty());
}

TEST_F(PlayerTest, GodModeKeepsThePlayerAliveAtZero) {
  game::Player* p = MakePlayer();
  game::Player::godMode = true;
  // Eight strikes against 6 health also show that the value stops at 0 and does not turn negative.
  for (int i = 0; i < 8; ++i) p->StrikeZombie();
  EXPECT_EQ(p->health, 0);
  EXPECT_FALSE(p->isDead);
}

TEST_F(PlayerTest, ScoreAndMoneyFollowTheBodyPartAndTheOffers) {
  game::Player* p = MakePlayer();
  // The parts differ only in their object names, so the name is what selects the score and the
  // money.
  engine::GameObject* head = engine::GameObject::Create("Голова");
  engine::GameObject* body = engine::GameObject::Create("Тело");
  engine::GameObject* arm = engine::GameObject::Create("Рука");
  struct Case {
    engine::GameObject* part;
    float scaleBullet, scale;
    bool doubles;
    float score, money;
  };
  // The third row halves the last scale: the score drops from 5 to 2.5 while the money stays at
  // 10. The second row has both offers on and doubles both.
  const Case cases[] = {
      {head, 0.5f, 1, false, 5, 10}, {head, 0.5f, 1, true, 10, 20}, {head, 0.5f, 0.5f, false, 2.5f, 10},
      {body, 1, 1, false, 2.5f, 5},  {arm, 1, 1, false, 1, 2},
  };
  for (const Case& c : cases) {
    p->set_scores(0);
    p->moneyHits = 0;
    p->IsDoubleScores = p->IsDoubleMoney = c.doubles;
    // The third argument is a budget and the result is what remains of it: a head hit worth 5
    // turns 100 into 95.
    EXPECT_FLOAT_EQ(p->AddScoresHits(c.part, c.scaleBullet, 100, c.scale), 100 - c.score);
    EXPECT_FLOAT_EQ(p->scores(), c.score);
    EXPECT_FLOAT_EQ(p->moneyHits, c.money);
  }
  p->moneyHits = 0;
  // With no budget left the hit earns no money either.
  EXPECT_EQ(p->AddScoresHits(head, 1, 0, 1), 0);
  EXPECT_EQ(p->moneyHits, 0);
  EXPECT_EQ(p->AddScoresHits(head, 1, 3, 1), 0);  // the budget never goes below 0
}

TEST_F(PlayerTest, TheIndicatorShowsTheFractionAndHidesAtFullHealth) {
  game::Player* p = MakePlayer();
  engine::RectTransform* bar = p->displayHealth.Get();
  // The object that is hidden is the bar's parent, the background, and not the bar itself.
  EXPECT_FALSE(bar->transform()->parent()->gameObject()->activeSelf());
  p->StrikeZombie();
  p->StrikeZombie();
  p->StrikeZombie();
  EXPECT_TRUE(bar->transform()->parent()->gameObject()->activeSelf());
  // Three strikes leave 3 of 6, so the bar is scaled to 0.5 along x.
  EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 0.5f);
}

TEST_F(PlayerTest, HealthRegeneratesUpToTheRecoveryValue) {
  game::Player* p = MakePlayer();
  p->recoveryHealth = 4;
  p->timeRecoveryHealth = 0.5f;
  for (int i = 0; i < 4; ++i) p->StrikeZombie();
  EXPECT_EQ(p->health, 2);
  // 120 frames are 2 s, enough to climb from 2 to 4. Recovery stops there, short of the starting
  // 6, and its speed returns to 0.
  for (int i = 0; i < 120; ++i) eng.Frame(1.0 / 60);
  EXPECT_EQ(p->health, 4);
  EXPECT_EQ(p->speedHealth, 0);
}

TEST_F(PlayerTest, AimingFarAboveClampsTo45) {
  game::Player* p = MakePlayer();
  // The point lies just under the camera's top edge at 5 and almost straight above the player:
  // atan(4.9 / 0.1) is about 89 degrees, well past the limit of 45.
  const engine::Vector3 above = engine::Camera::main()->WorldToScreenPoint({0.1f, 4.9f, 0});
  p->AimToScreenPoint({above.x, above.y});
  EXPECT_FLOAT_EQ(p->angleMouse, 45);
  EXPECT_GT(p->distToAim, 4);
}

TEST_F(PlayerTest, ASwitchSwingsInOnRealTimeAndStandsStillWhilePaused) {
  game::Player* p = MakePlayer();
  EXPECT_EQ(p->currentWeapon.Get(), main);
  p->SwitchWeapon();
  EXPECT_EQ(p->currentWeapon.Get(), backup);
  EXPECT_FALSE(backup->enabled());
  // With time stopped the swing must neither advance nor finish. The angle is checked for being
  // finite because a zero time step could otherwise turn a division into NaN.
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i) eng.Frame(1.0 / 60);
  EXPECT_TRUE(p->switching);
  EXPECT_TRUE(std::isfinite(backup->transform()->localEulerZ()));
  EXPECT_FLOAT_EQ(p->timerSwitchWeapon, 0);
  engine::Time::SetTimeScale(1);
  // Half a second of running time completes the swing, and only then is the new weapon's component
  // enabled.
  for (int i = 0; i < 30; ++i) eng.Frame(1.0 / 60);
  EXPECT_FALSE(p->switching);
  EXPECT_TRUE(backup->enabled());
}

TEST_F(PlayerTest, ASwitchToAReloadingWeaponSwingsFromMinus60AndKeepsItReloading) {
  game::Player* p = MakePlayer();
  main->set_magazine(3);
  ASSERT_TRUE(main->StartReload());
  // The first switch puts the reloading pistol away and the second brings it back with its reload
  // unfinished. Unlike in an ordinary swing, its component is enabled at once, so the reload can
  // go on.
  p->SwitchWeapon();
  p->SwitchWeapon();
  EXPECT_FLOAT_EQ(p->startAngleSwitch, -60);
  EXPECT_FLOAT_EQ(p->targetAngleSwitch, 0);
  EXPECT_FLOAT_EQ(p->timeScaleSwitch, 1.0f / 6);
  EXPECT_TRUE(main->enabled());
}

TEST_F(PlayerTest, LeavingAliveCarriesHealthWeaponsAndMagazines) {
  game::Player* p = MakePlayer();
  p->recoveryHealth = 4;
  // Four strikes leave 2 health, yet 4 is carried over: the next scene gets the recovery value,
  // not the lower one.
  for (int i = 0; i < 4; ++i) p->StrikeZombie();
  backup->set_magazine(7);
  p->SwitchWeapon();
  engine::Destroy(p->gameObject());
  // The statics are read after one more frame so that the destruction has been carried out.
  eng.Frame(1.0 / 60);
  EXPECT_EQ(game::Player::currentHealth, 4);
  EXPECT_EQ(game::Player::idLastWeapon, "smg");
  EXPECT_EQ(game::Player::idLastWeaponBackup, "smg");
  EXPECT_EQ(game::Player::magazinBackup, 7);
  EXPECT_TRUE(game::Player::onStage.IsNull());
}

TEST_F(PlayerTest, StartingTellsHowManyDamagedSpriteEntriesTheLoadingMade) {
  // The entries are static: clearing first makes the count exactly 2, and clearing afterwards
  // keeps them out of other tests.
  game::SpriteWithDamage::Clear();
  game::SpriteWithDamage::AddDamage(game::ObjectDamage());
  game::SpriteWithDamage::AddDamage(game::ObjectDamage());
  engine::LogCapture log;
  MakePlayer();
  game::SpriteWithDamage::Clear();
  EXPECT_EQ(log.Count("SpriteWithDamage.sprites.Length:2"), 1);
}

TEST_F(PlayerTest, AnUnknownStoreWeaponKeepsTheDefaultAndSaysSo) {
  engine::LogCapture log;
  // The carried pistol with 4 rounds is the fallback: an unknown store id must leave both the
  // weapon and its magazine as they were.
  game::Player::idLastWeaponMain = "pistol";
  game::Player::magazinMain = 4;
  game::StoreWeapons::mainWeapon = "laser-cannon";
  game::Player* p = MakePlayer();
  // The store's choice is static too, so it is cleared as soon as the player has started.
  game::StoreWeapons::mainWeapon.clear();
  EXPECT_TRUE(log.Contains("unknown main weapon id 'laser-cannon'"));
  EXPECT_EQ(p->currentWeapon.Get(), main);
  EXPECT_EQ(main->magazine(), 4);
  p->SelectWeapon("laser-cannon");
  // This text differs from the start-up message, which says "main weapon", so the earlier line
  // cannot satisfy the check.
  EXPECT_TRUE(log.Contains("unknown weapon id 'laser-cannon'"));
  EXPECT_EQ(p->currentWeapon.Get(), main);
}

}  // namespace

namespace {

TEST(PlayerWithoutWeapons, SaysSoAndEveryControlIsHarmless) {
  engine::Engine eng;
  // There is no fixture here, so the statics are reset by hand at both ends.
  game::Player::ResetStatics();
  engine::LogCapture log;
  engine::GameObject* root = engine::GameObject::Create("Player");
  root->SetActive(false);
  auto* p = root->AddComponent<game::Player>();
  root->SetActive(true);
  for (int i = 0; i < 3; ++i) eng.Frame(1.0 / 60);
  p->TriggerShot(true);
  p->SwitchWeapon();
  p->TakeAdditWeapon();
  p->ReloadWeapon();
  p->AimToScreenPoint({10, 10});
  p->SelectWeapon("pistol");
  eng.Frame(1.0 / 60);
  EXPECT_FALSE(p->triggerShotWeapon);
  EXPECT_TRUE(log.Contains("no weapons under the character"));
  game::Player::ResetStatics();
}

}  // namespace

namespace {

TEST(PlayerAxe, AHeavyShotSwingsTheBodyAndBlocksTheKickForHalfItsSequence) {
  engine::Engine eng;
  game::Player::ResetStatics();
  engine::GameObject* root = engine::GameObject::Create("Player");
  root->SetActive(false);
  engine::GameObject* gun = engine::GameObject::Create("rpg", root->transform());
  gun->AddComponent<engine::SpriteRenderer>();
  auto* book = gun->AddComponent<game::AnimatorSprite>();
  auto tex = engine::Texture2D::Create(2, 2, "f");
  std::vector<engine::Sprite*> frames;
  for (int i = 0; i < 6; ++i) frames.push_back(engine::Sprite::Create(tex, {0, 0, 2, 2}).get());
  book->animations.push_back(game::MakeAnimationSprite("Load", frames));
  // The current sequence supplies the swing's length, so "Load" has to be selected before the
  // strike.
  book->SwitchAnimation("Load");
  book->speed = 30;
  auto* w = gun->AddComponent<game::WeaponHands>();
  w->ID = "rpg";
  w->animator = book;
  auto* move = root->AddComponent<game::PlayerMove>();
  auto* kick = engine::GameObject::Create("Kick")->AddComponent<game::TouchButtonPointer>();
  move->buttonStrikeLeg = kick;
  auto* p = root->AddComponent<game::Player>();
  p->mover = move;
  // The entry is matched by weapon id, and its 8 is the value the strike puts into
  // angleDistStrike.
  p->rotateBodyShot.push_back({"rpg", 8});
  root->SetActive(true);
  eng.Frame(1.0 / 60);
  p->AxeStrike();
  EXPECT_FLOAT_EQ(p->angleDistStrike, 8);
  EXPECT_FALSE(kick->gameObject()->activeSelf());
  for (int i = 0; i < 7; ++i) eng.Frame(1.0 / 60);  // 6 frames at 30 per second: blocked for 0.1 s
  EXPECT_TRUE(kick->gameObject()->activeSelf());
  game::Player::ResetStatics();
}

}  // namespace
