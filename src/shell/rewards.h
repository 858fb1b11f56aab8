// The rewarded offers. Every video goes through the live host bridge (Constant::openVideo), and a
// reward runs only once the host reports the video watched; a video that never pays leaves the
// offer open. Toasts go through Constant::showTip.
//
// RewardManager: the yes/no offer pop-up (coins, strong weapons, double money or score, an extra
// health point); the in-level offers stop the game clock until answered.
// ShowReward: the unlock-key gift ("UnLockKey" preference: 2 keys after a video, 1 without).
// ModeUnLock: a lock overlay that a video removes (until the next scene).
// ClickRewardPanel: the tap gauge; past half it closes and opens a video.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class StoreWeapons;

class RewardManager : public engine::Component {
  ENGINE_COMPONENT(RewardManager)
 public:
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::Text> moneyDisplay;
  engine::Ref<engine::Button> yes;
  engine::Ref<engine::GameObject> tips;
  std::string katana, aRES_16, sCAR_SSR;  // store ids of the three strong weapons
  engine::Ref<StoreWeapons> storeWeapons;
  // The player's side of the in-level offers, wired by the level's builder.
  std::function<void()> doubleMoney, doubleScore, addHealth;

  void GetCoin(int Coin);
  void GetKatana() { OfferWeapon(katana, "是否获得强力武士刀", "获得强力武士刀奖励成功！"); }
  void GetARES_16() { OfferWeapon(aRES_16, "是否获得强力武器", "获得强力武器奖励成功！"); }
  void GetSCAR_SSR() { OfferWeapon(sCAR_SSR, "是否获得强力武器", "获得强力武器奖励成功！"); }
  void DoubleMoney() { OfferInLevel("是否获得双倍报酬", "获得双倍报酬奖励成功！", doubleMoney); }
  void DoubleScore() { OfferInLevel("是否获得双倍得分", "获得双倍得分奖励成功！", doubleScore); }
  void AddHealth() { OfferInLevel("是否获得局内生命值", "获得局内生命值奖励成功！", addHealth); }
  void CloseTips();
  void OnDestroy() override;

  static void DeclareMethods(engine::MethodTable& m);

 private:
  bool stoppedTime_ = false;  // an in-level offer is open and holds the game clock
  // Shows the pop-up with `prompt`; yes opens a video whose reward runs `reward`, hides the pop-up
  // and shows `toast`.
  void Offer(const std::string& prompt, bool stopTime, std::function<void()> reward, std::string toast);
  void OfferWeapon(const std::string& weaponId, const char* prompt, const char* toast);
  void OfferInLevel(const char* prompt, const char* toast, const std::function<void()>& action);
};

class ShowReward : public engine::Component {
  ENGINE_COMPONENT(ShowReward)
 public:
  static constexpr const char* kKey = "UnLockKey";

  engine::Ref<engine::GameObject> ShowRewardPanel;
  engine::Ref<engine::GameObject> HandOpen, HandClose;

  void OpenReward();
  void TKVideoOpendYes();
  void TKVideoOpendNo() { Grant(1); }
  void close(int WaitTime);

  static void DeclareMethods(engine::MethodTable& m);

 private:
  void Grant(int keys);
  void Close();
};

class ModeUnLock : public engine::Component {
  ENGINE_COMPONENT(ModeUnLock)
 public:
  void UnLockMode();
  static void DeclareMethods(engine::MethodTable& m) { m.Add("UnLockMode", &ModeUnLock::UnLockMode); }
};

class ClickRewardPanel : public engine::Component {
  ENGINE_COMPONENT(ClickRewardPanel)
 public:
  static constexpr float kPerTap = 0.08f;
  static constexpr float kDrainPerSecond = 0.08f;
  static constexpr float kOpensAbove = 0.5f;

  engine::Ref<engine::Image> sliderValue;
  engine::Ref<engine::Button> clickBtn;

  float clickValue() const { return ClickValue; }
  void set_clickValue(float v);

  void Start() override;
  void Update() override;
  void Init() { set_clickValue(0); }
  void OpenPanel();
  void ClosePanel();
  void Tap() { set_clickValue(ClickValue + kPerTap); }

  static void DeclareMethods(engine::MethodTable& m);

 private:
  float ClickValue = 0;
};

}  // namespace game
