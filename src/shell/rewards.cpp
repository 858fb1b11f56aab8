/*
 * Runs the reward offers of several screens, each handing OpenVideo a callback that does the
 * paying. Callbacks may run long after the click, so they hold an engine::Ref to their component
 * or overlay and do nothing once it is gone. RewardManager sends all its offers through Offer,
 * which shares one pop-up and one yes button, while ShowReward pays keys through Grant whether or
 * not a video was shown. The tap gauge opens a video with an empty reward.
 */
#include "shell/rewards.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "save/clamped_int.h"
#include "shell/constant.h"
#include "shell/localization.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"

namespace game {

namespace {
// Without a live bridge the reward is dropped unrun, so the caller's offer stays as it was.
void OpenVideo(std::function<void()> reward) {
  if (Constant* c = Constant::Live())
    c->openVideo(std::move(reward));
  else
    engine::Log::Warning("openVideo: no live host bridge");
}
void Toast(const std::string& s) {
  if (Constant* c = Constant::Live()) c->showTip(s);
}
}  // namespace

void RewardManager::DeclareMethods(engine::MethodTable& m) {
  m.Add("GetCoin", &RewardManager::GetCoin);
  m.Add("GetKatana", &RewardManager::GetKatana);
  m.Add("GetARES_16", &RewardManager::GetARES_16);
  m.Add("GetSCAR_SSR", &RewardManager::GetSCAR_SSR);
  m.Add("DoubleMoney", &RewardManager::DoubleMoney);
  m.Add("DoubleScore", &RewardManager::DoubleScore);
  m.Add("AddHealth", &RewardManager::AddHealth);
  m.Add("CloseTips", &RewardManager::CloseTips);
}

// Arms the shared pop-up for one offer. Nothing is paid here: the yes click opens the video, and
// the video's callback runs the reward, hides the pop-up and shows the toast, in that order.
void RewardManager::Offer(const std::string& prompt, bool stopTime, std::function<void()> reward, std::string toast) {
  if (engine::GameObject* t = tips.Get()) t->SetActive(true);
  const LocalizationManager& lm = LocalizationManager::GetInstance();
  if (engine::Text* t = rewardText.Get()) t->text = lm.Translate(prompt);
  if (stopTime) {
    engine::Time::SetTimeScale(0);
    // Remembered so that OnDestroy restarts the clock just when this component stopped it.
    stoppedTime_ = true;
  }
  engine::Button* b = yes.Get();
  if (!b) return;
  // The yes button is shared by all offers; without this, one click would also run the listeners
  // of earlier offers.
  b->onClick.RemoveAllListeners();
  engine::Ref<RewardManager> self(this);
  // The toast is translated now, so it keeps the language the offer was opened in.
  b->onClick.AddListener([self, reward = std::move(reward), toast = lm.Translate(toast)] {
    OpenVideo([self, reward, toast] {
      RewardManager* me = self.Get();
      // This check also covers the reward callbacks below, which capture a plain `this` and are
      // run just after it.
      if (!me) return;
      if (reward) reward();
      if (engine::GameObject* t = me->tips.Get()) t->SetActive(false);
      Toast(toast);
    });
  });
}

void RewardManager::GetCoin(int Coin) {
  // The prompt holds the number, so it is a table template ("{n}") rather than a fixed line.
  std::string prompt = "是否获得" + std::to_string(Coin) + "金币";
  if (LocalizationManager::GetInstance().language != LocalizationManager::chinese) {
    std::string tmpl = Tr("offers.prompt.coin");
    // Replaces the three characters of "{n}": with Coin 50, a template "Get {n} coins" becomes
    // "Get 50 coins". If the template is missing or has no "{n}", the Chinese prompt stays.
    if (size_t at = tmpl.find("{n}"); at != std::string::npos) prompt = tmpl.replace(at, 3, std::to_string(Coin));
  }
  Offer(
      prompt, false,
      [this, Coin] {
        StoreWeapons::AddMoney(Coin);
        // The store and the separate money display are refreshed independently, as either
        // reference may be unset.
        if (StoreWeapons* s = storeWeapons.Get()) s->UpdateMoney();
        if (engine::Text* t = moneyDisplay.Get()) t->text = StoreWeapons::MoneyText(StoreWeapons::money());
      },
      "获得金币奖励成功！");
}

// Grants the weapon through FreeBuy, then updates its store entry by hiding the price and marking
// it as bought. The id is captured by value, so changing the member after the offer opens does not
// alter what is granted.
void RewardManager::OfferWeapon(const std::string& weaponId, const char* prompt, const char* toast) {
  Offer(
      prompt, false,
      [this, weaponId] {
        StoreWeapons* s = storeWeapons.Get();
        if (!s) {
          engine::Log::Warning("RewardManager: no store for " + weaponId);
          return;
        }
        s->FreeBuy(weaponId);
        if (WeaponOfStore* w = s->FindWeapon(weaponId)) {
          if (engine::Text* price = w->price.Get()) price->gameObject()->SetActive(false);
          w->SwitchAsBuyed(true);
        }
      },
      toast);
}

// Copies the action into the reward, so the level must wire doubleMoney, doubleScore or addHealth
// before the offer opens. An unset action is skipped, and the clock still restarts.
void RewardManager::OfferInLevel(const char* prompt, const char* toast, const std::function<void()>& action) {
  Offer(
      prompt, true,
      [this, action] {
        if (action) action();
        // Sets the normal speed of 1; a different scale in force before the offer is not restored.
        engine::Time::SetTimeScale(1);
        stoppedTime_ = false;
      },
      toast);
}

// Declines the open offer: hides the pop-up and sets the clock to 1, even if the offer had not
// stopped it.
void RewardManager::CloseTips() {
  if (engine::GameObject* t = tips.Get()) t->SetActive(false);
  engine::Time::SetTimeScale(1);
  stoppedTime_ = false;
}

// A scene left while an in-level offer holds the clock (a door used meanwhile) must not start the
// next scene frozen.
void RewardManager::OnDestroy() {
  if (stoppedTime_) engine::Time::SetTimeScale(1);
}

void ShowReward::DeclareMethods(engine::MethodTable& m) {
  m.Add("OpenReward", &ShowReward::OpenReward);
  m.Add("TKVideoOpendYes", &ShowReward::TKVideoOpendYes);
  m.Add("TKVideoOpendNo", &ShowReward::TKVideoOpendNo);
  m.Add("close", &ShowReward::close);
  m.Add("Close", &ShowReward::Close);
}

void ShowReward::OpenReward() {
  const int draw = engine::Random::RangeInt(0, 3);
  // A draw of 2 gives one key without a video, and GetReward is then not called at all. With other
  // draws a video opens if GetReward returns true; otherwise it is one key again.
  if (draw != 2 && Constant::GetReward())
    TKVideoOpendYes();
  else
    Grant(1);
}

void ShowReward::TKVideoOpendYes() {
  engine::Ref<ShowReward> self(this);
  OpenVideo([self] {
    if (ShowReward* me = self.Get()) me->Grant(2);
  });
}

// Shows the open hand and adds the keys to the stored count: 3 stored and 2 granted gives 5. The
// preferences are flushed at once so the gift does not wait for a later save; a failed write is
// logged and the screen carries on.
void ShowReward::Grant(int keys) {
  if (engine::GameObject* o = HandClose.Get()) o->SetActive(false);
  if (engine::GameObject* o = HandOpen.Get()) o->SetActive(true);
  engine::Prefs::SetInt(kKey, AddClamped(engine::Prefs::GetInt(kKey, 0), keys));
  if (!engine::Prefs::Flush()) engine::Log::Warning("UnLockKey: preferences not written");
  Toast(LocalizationManager::GetInstance().Translate(keys == 1 ? "获得一把解锁钥匙！" : "获得两把解锁钥匙！"));
  close(1);
}

// Schedules Close by its registered name, so the open hand stays visible for WaitTime first. The
// two names differ just in case and must both stay registered.
void ShowReward::close(int WaitTime) { Invoke("Close", static_cast<float>(WaitTime)); }

// Puts the closed hand back before hiding the panel, so the next opening starts from the unopened
// picture.
void ShowReward::Close() {
  if (engine::GameObject* o = HandClose.Get()) o->SetActive(true);
  if (engine::GameObject* o = HandOpen.Get()) o->SetActive(false);
  if (engine::GameObject* o = ShowRewardPanel.Get()) o->SetActive(false);
}

void ModeUnLock::UnLockMode() {
  // Holds the overlay by reference object, as the scene may be gone when the video ends.
  engine::Ref<engine::GameObject> overlay(gameObject());
  OpenVideo([overlay] {
    if (engine::GameObject* o = overlay.Get()) o->SetActive(false);
  });
}

void ClickRewardPanel::DeclareMethods(engine::MethodTable& m) {
  m.Add("Init", &ClickRewardPanel::Init);
  m.Add("OpenPanel", &ClickRewardPanel::OpenPanel);
  m.Add("ClosePanel", &ClickRewardPanel::ClosePanel);
  m.Add("Tap", &ClickRewardPanel::Tap);
}

// Single entry point for gauge changes from taps, drain and resets: it stops at 0, redraws the bar
// and checks the threshold. Without drain, six taps give 0.48 and stay below; the seventh gives
// 0.56 and opens the video.
void ClickRewardPanel::set_clickValue(float v) {
  ClickValue = std::max(v, 0.0f);
  if (engine::Image* img = sliderValue.Get()) img->SetFillAmount(ClickValue);
  if (ClickValue > kOpensAbove) {
    ClosePanel();
    OpenVideo([] {});
  }
}

void ClickRewardPanel::Start() {
  if (engine::Button* b = clickBtn.Get()) b->onClick.AddPersistent(this, "Tap");
}

void ClickRewardPanel::Update() {
  // One tap adds what one second drains, so filling the gauge takes more than one tap a second.
  if (ClickValue > 0) set_clickValue(ClickValue - kDrainPerSecond * engine::Time::deltaTime());
}

void ClickRewardPanel::OpenPanel() {
  gameObject()->SetActive(true);
  // Clears the value left above the threshold by the last opening.
  set_clickValue(0);
}

void ClickRewardPanel::ClosePanel() { gameObject()->SetActive(false); }

}  // namespace game
