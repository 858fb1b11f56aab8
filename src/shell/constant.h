// Constant: the game's only door to the host application's SDK on the phone. Each request is a
// named call on the host (engine::Host::Sdk()); in test mode, and off the phone, no host is
// called and the request is answered from fixed test values or from the last cached answers.
// RewardNode is the door back: the host reports a finished rewarded video to it.
//
// One bridge per scene that needs it; the first one that starts while no live bridge exists
// becomes `instance`, so a later scene's bridge takes over once the earlier one is destroyed.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/statics.h"

namespace game {

class Constant : public engine::Component {
  ENGINE_COMPONENT(Constant)
 public:
  static inline engine::Ref<Constant> instance;

  bool isTest = true;
  int nStatus = 0;
  bool bAdProj = true;
  bool bReward = true;
  int nPlan = 0;
  std::string sChannel = "xiaomi";
  int nAge = 8;
  // Fires when a rewarded video has paid out. A copy takes the settings and cached answers, never
  // the pending reward listener (the default copy, with the event in a RunState).
  engine::RunState<engine::Event<>> rewardEvent;

  void Start() override;

  void changeState(int num);
  // Asks for a rewarded video; `callback` runs once it has paid out. Only the latest request pays:
  // every earlier listener is dropped.
  void openVideo(std::function<void()> callback);
  bool getReward();
  std::string getChannel();
  int getAge();
  int getStatus();
  bool getAdProj();
  int getPlan();
  std::string getRuanZhu();
  void showTip(const std::string& s);
  void exit();
  void moreGame();
  void clickYS();
  void clickKF();
  void wuchu();
  // Kept for the host's interface; they only log.
  void openNativeIcon();
  void closeNativeIcon();

  // The live bridge, or null.
  static Constant* Live() { return instance.Get(); }
  // Reports a state to the live bridge; without one nothing happens.
  static void ChangeState(int num);
  // Refreshes the reward flag through the live bridge (false without one).
  static bool GetReward();

  static void DeclareMethods(engine::MethodTable& m);
  static void ResetStatics() { instance = nullptr; }
  ENGINE_STATIC_RESET(ResetStatics);

 private:
  // A host call happens only outside test mode and when a host application exists.
  bool HostReachable() const;
  void androidJni(const std::string& name);
};

}  // namespace game
