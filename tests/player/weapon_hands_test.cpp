// The weapon in hand: rate of fire, trigger discipline, magazines and every reload chain on the
// flip-book, and the reload that a held trigger must not break.
#include "platform/physics/collider_2d.h"
#include "weapon_fixture.h"

namespace {

using test_player::WeaponFixture;

TEST_F(WeaponFixture, AnAutomaticFiresOncePerCoolDownWhileHeldAndASemiOncePerPress) {
  game::WeaponHands* automat = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 750;
    w.magazineMax = 0;
  });
  EXPECT_FLOAT_EQ(automat->timePauseShot, 0.08f);
  // 1.2 s held at 0.08 s per shot (frames of 1/60 s round each pause up to 5 frames).
  EXPECT_EQ(PullFor(*automat, true, 72), 15);
  automat->gameObject()->SetActive(false);

  game::WeaponHands* semi = MakeWeapon([](game::WeaponHands& w) {
    w.automat = false;
    w.magazineMax = 0;
  });
  EXPECT_EQ(PullFor(*semi, true, 60), 1);
  PullFor(*semi, false, 2);
  EXPECT_EQ(PullFor(*semi, true, 30), 1);
}

TEST_F(WeaponFixture, AnEmptyMagazineReloadsOnTheNextPressAndRefillsIt) {
  game::WeaponHands* w = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 6000;
    w.magazineMax = 30;
    w.addBulletsReload = 30;
  });
  EXPECT_EQ(PullFor(*w, true, 40), 30);
  EXPECT_EQ(w->magazine(), 0);
  EXPECT_FALSE(w->stateReload);
  w->OnKeyShot(true);
  EXPECT_TRUE(w->stateReload);
  EXPECT_GT(FramesToReloadEnd(*w, false), 0);
  EXPECT_EQ(w->magazine(), 30);
}

TEST_F(WeaponFixture, AHeldTriggerNeitherFiresDuringAReloadNorLocksTheWeapon) {
  game::WeaponHands* w = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 6000;
    w.magazineMax = 10;
    w.addBulletsReload = 10;
  });
  PullFor(*w, true, 3);
  ASSERT_TRUE(w->StartReload());
  const int before = w->magazine();
  // Holding fire through the whole reload: no shot, and the chain reaches its end.
  int shotsDuring = 0;
  for (int i = 0; i < 200 && w->stateReload; ++i) shotsDuring += Pull(*w, true) ? 1 : 0;
  EXPECT_EQ(shotsDuring, 0);
  EXPECT_FALSE(w->stateReload);
  EXPECT_EQ(w->magazine(), 10);
  EXPECT_GT(w->magazine(), before);
  // The weapon fires again and a later reload is accepted.
  EXPECT_GT(PullFor(*w, true, 3), 0);
  EXPECT_TRUE(w->StartReload());
}

TEST_F(WeaponFixture, ShellByShellLoadsUntilFullOrATriggerPressClosesIt) {
  auto shotgun = [](game::WeaponHands& w) {
    w.shotsInMinute = 6000;
    w.magazineMax = 6;
    w.addBulletAnim = "Open";
    w.anotherBulletAnim = "Insert";
    w.completeReloadAnim = "Bolt";
    w.addBulletsReload = 1;
  };
  game::WeaponHands* full = MakeWeapon(shotgun);
  full->set_magazine(2);
  ASSERT_TRUE(full->StartReload());
  EXPECT_GT(FramesToReloadEnd(*full, false), 0);
  EXPECT_EQ(full->magazine(), 6);
  full->gameObject()->SetActive(false);

  game::WeaponHands* early = MakeWeapon(shotgun);
  early->set_magazine(1);
  ASSERT_TRUE(early->StartReload());
  // Wait for the second shell to start going in, then pull the trigger.
  for (int i = 0; i < 50 && early->currentSequence() != "Insert"; ++i) Pull(*early, false);
  ASSERT_EQ(early->currentSequence(), "Insert");
  early->OnKeyShot(true);
  EXPECT_EQ(early->currentSequence(), "Bolt");
  EXPECT_TRUE(early->abortAddBullets);
  EXPECT_GT(FramesToReloadEnd(*early, true), 0);
  EXPECT_EQ(early->magazine(), 2);
  EXPECT_FALSE(early->abortAddBullets);
}

TEST_F(WeaponFixture, ABoltFollowsAReloadFromEmptyOnly) {
  auto rifle = [](game::WeaponHands& w) {
    w.magazineMax = 5;
    w.addBulletsReload = 5;
    w.boltAnim = "Bolt";
  };
  game::WeaponHands* w = MakeWeapon(rifle);
  w->set_magazine(0);
  w->gameObject()->SetActive(false);
  w->gameObject()->SetActive(true);  // enabling with an empty magazine reloads
  ASSERT_TRUE(w->stateReload);
  std::vector<std::string> seen;
  while (w->stateReload && seen.size() < 400) {
    if (seen.empty() || seen.back() != w->currentSequence()) seen.push_back(w->currentSequence());
    Pull(*w, false);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Reload", "Bolt"}));
  w->set_magazine(3);
  ASSERT_TRUE(w->StartReload());
  seen.clear();
  while (w->stateReload && seen.size() < 400) {
    if (seen.empty() || seen.back() != w->currentSequence()) seen.push_back(w->currentSequence());
    Pull(*w, false);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Reload"}));
}

TEST_F(WeaponFixture, ASingleShotWeaponReloadsAfterEveryShotWithoutAShotSequence) {
  game::WeaponHands* bow = MakeWeapon([](game::WeaponHands& w) {
    w.magazineMax = 1;
    w.shotsInMinute = 6000;
  });
  EXPECT_TRUE(Pull(*bow, true));
  EXPECT_TRUE(bow->stateReload);
  EXPECT_EQ(bow->currentSequence(), "Reload");
  EXPECT_EQ(cartridge->shots, 1);
  FramesToReloadEnd(*bow, true);
  EXPECT_EQ(bow->magazine(), 1);
  // Still held from before the reload: a new press is needed.
  EXPECT_EQ(PullFor(*bow, true, 5), 0);
  PullFor(*bow, false, 1);
  EXPECT_TRUE(Pull(*bow, true));
}

TEST_F(WeaponFixture, NoMagazineReadsOneAndNeverReloads) {
  game::WeaponHands* w = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 6000;
    w.magazineMax = 0;
  });
  EXPECT_EQ(w->magazine(), 1);
  PullFor(*w, true, 20);
  EXPECT_EQ(w->magazine(), 1);
  EXPECT_FALSE(w->StartReload());
}

TEST_F(WeaponFixture, EveryThirdShotPlaysItsSequenceAndOnlyThoseFreeze) {
  game::WeaponHands* w = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 6000;
    w.magazineMax = 0;
    w.stepAnimationShot = 3;
    w.timeFreezeShot = 0.5f;
  });
  std::vector<bool> playing;
  for (int i = 0; i < 3; ++i) {
    while (!Pull(*w, true)) {
    }
    playing.push_back(w->animator->isPlaying());
  }
  EXPECT_EQ(playing, (std::vector<bool>{false, false, true}));
  // Frozen for 0.5 s after the third.
  EXPECT_EQ(PullFor(*w, true, 25), 0);
  EXPECT_GT(PullFor(*w, true, 10), 0);
}

TEST_F(WeaponFixture, RecoilClimbsPerShotToItsCeilingAndDecays) {
  game::WeaponHands* w = MakeWeapon([](game::WeaponHands& w) {
    w.automat = true;
    w.shotsInMinute = 600;
    w.magazineMax = 0;
    w.recoilMax = 6;
    w.recoilSteps = 3;
    w.recoilDecrease = 10;
  });
  EXPECT_FLOAT_EQ(w->recoilSpeed, 3.0f);  // 6 / 3 + 0.1 * 10
  w->Shot(0);
  EXPECT_FLOAT_EQ(w->recoil, 3.0f);
  w->Shot(0);
  w->Shot(0);
  EXPECT_FLOAT_EQ(w->recoil, 6.0f);           // no spread: the ceiling is recoilMax
  EXPECT_FLOAT_EQ(w->GetRecoil(1.0f), 5.6f);  // the decay step is capped at 0.04 s
}

// The laser stops at the collider the bullets hit last, also a hit box that is off between shots,
// and leaves that hit box off.
TEST_F(WeaponFixture, TheLaserEndsAtTheLastHitHitBoxAndLeavesItOff) {
  engine::GameObject* box = engine::GameObject::Create("HitBox");
  box->transform()->SetPosition({3, 0, 0});
  auto* hitBox = box->AddComponent<engine::BoxCollider2D>();
  hitBox->set_size({1, 1});
  hitBox->set_isTrigger(true);
  hitBox->set_enabled(false);
  engine::SpriteRenderer* beam = nullptr;
  game::WeaponHands* w = MakeWeapon([&](game::WeaponHands& weapon) {
    engine::GameObject* go = engine::GameObject::Create("Laser", weapon.transform());
    beam = go->AddComponent<engine::SpriteRenderer>();
    weapon.laser = beam;
    weapon.distLaser = 10;
    weapon.laserLayers = ~0u;
  });
  auto length = [&] { return beam->transform()->localScale().x; };
  for (int i = 0; i < 3; ++i) eng.Frame(kDt);
  EXPECT_NEAR(length(), 10, 1e-4f) << "nothing hit yet: the whole length";
  w->bulletHitCollider = hitBox;
  for (int i = 0; i < 3; ++i) eng.Frame(kDt);
  EXPECT_NEAR(length(), 2.5f, 0.05f) << "up to the hit box's near face";
  EXPECT_FALSE(hitBox->enabled());
  Destroy(box);
  for (int i = 0; i < 3; ++i) eng.Frame(kDt);
  EXPECT_NEAR(length(), 10, 1e-4f) << "the hit box is gone";
}

}  // namespace
