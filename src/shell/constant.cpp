/*
 * Carries the game's requests to the host SDK and answers in its place when it cannot be reached.
 * Each host call first passes HostReachable. The getters that cache share one pattern: log the
 * field as it stands, return a fixed value in test mode, otherwise refresh the field from the host
 * if possible and return it. The static ChangeState and GetReward go through `instance`, so they
 * find no bridge until one has run Start.
 */
#include "shell/constant.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/host/host_sdk.h"
#include "shell/shell_settings.h"

namespace game {

namespace {
std::string BoolText(bool b) { return b ? "true" : "false"; }
}  // namespace

void Constant::DeclareMethods(engine::MethodTable& m) {
  m.Add("changeState", &Constant::changeState);
  m.Add("showTip", &Constant::showTip);
  m.Add("exit", &Constant::exit);
  m.Add("moreGame", &Constant::moreGame);
  m.Add("clickYS", &Constant::clickYS);
  m.Add("clickKF", &Constant::clickKF);
  m.Add("wuchu", &Constant::wuchu);
}

void Constant::Start() {
  engine::Log::Info("Constant Start");
  if (!instance) instance = this;
}

bool Constant::HostReachable() const { return !isTest && engine::Host::Sdk().IsAvailable(); }

void Constant::androidJni(const std::string& name) {
  if (HostReachable()) engine::Host::Sdk().Call(name, {});
}

void Constant::changeState(int num) {
  engine::Log::Info("changeState" + std::to_string(num));
  if (HostReachable()) engine::Host::Sdk().Call("changeState", {num});
}

void Constant::openVideo(std::function<void()> callback) {
  engine::Log::Info("openVideo");
  // Clearing first leaves at most one listener, so this video cannot pay an earlier request's
  // callback; a null callback leaves none.
  rewardEvent->Clear();
  if (callback) rewardEvent->Add(engine::Event<>::Key{}, std::move(callback));
  if (!HostReachable()) {
    // With no host to play a video, the reward is paid at once, inside this call; with a host the
    // listener is left in rewardEvent.
    rewardEvent->Invoke();
    return;
  }
  engine::Host::Sdk().Call("openVideo", {});
}

bool Constant::getReward() {
  engine::Log::Info("getReward：" + BoolText(bReward));
  if (isTest) return false;
  if (HostReachable()) bReward = engine::Host::Sdk().CallBool("getReward");
  return bReward;
}

std::string Constant::getChannel() {
  engine::Log::Info("getChannel：" + sChannel);
  if (isTest) return "none";
  // Outside test mode but without a host, the last answer is returned. If there was none, that is
  // the field's own setting, "xiaomi" by default, not "none".
  if (HostReachable()) sChannel = engine::Host::Sdk().CallString("getChannel");
  return sChannel;
}

int Constant::getAge() {
  engine::Log::Info("getAge：" + std::to_string(nAge));
  if (isTest) return 18;
  if (HostReachable()) nAge = engine::Host::Sdk().CallInt("getAge");
  return nAge;
}

int Constant::getStatus() {
  engine::Log::Info("getStatus" + std::to_string(nStatus));
  if (isTest) return 0;
  if (HostReachable()) nStatus = engine::Host::Sdk().CallInt("getStatus");
  return nStatus;
}

bool Constant::getAdProj() {
  engine::Log::Info("getAdProj" + BoolText(bAdProj));
  if (isTest) return false;
  if (HostReachable()) bAdProj = engine::Host::Sdk().CallBool("getAdProj");
  return bAdProj;
}

int Constant::getPlan() {
  engine::Log::Info("getPlan" + std::to_string(nPlan));
  if (isTest) return 0;
  if (HostReachable()) nPlan = engine::Host::Sdk().CallInt("getPlan");
  return nPlan;
}

// The holder's name is not cached: without a host it comes from ShellSettings, and in test mode it
// is empty.
std::string Constant::getRuanZhu() {
  engine::Log::Info("getRuanZhu");
  if (isTest) return {};
  if (HostReachable()) return engine::Host::Sdk().CallString("getRuanZhu");
  return ShellSettings::Get().holderName;
}

void Constant::showTip(const std::string& s) {
  engine::Log::Info("showTip：" + s);
  if (HostReachable()) engine::Host::Sdk().Call("showTip", {s});
}

void Constant::exit() {
  engine::Log::Info("exit");
  // Test mode quits the engine itself; otherwise the host is asked to exit, and with no host
  // available the request is only logged.
  if (isTest) {
    if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
    return;
  }
  androidJni("exit");
}

void Constant::moreGame() {
  engine::Log::Info("moreGame");
  androidJni("moreGame");
}

void Constant::clickYS() {
  engine::Log::Info("clickYS");
  androidJni("clickYS");
}

void Constant::clickKF() {
  engine::Log::Info("clickKF");
  if (HostReachable())
    engine::Host::Sdk().Call("openDialog", {std::string("客服邮箱"), ShellSettings::Get().customerServiceEmail});
}

void Constant::wuchu() {
  engine::Log::Info("wuchu");
  androidJni("wuchu");
}

void Constant::openNativeIcon() { engine::Log::Info("openNativeIcon"); }

void Constant::closeNativeIcon() { engine::Log::Info("closeNativeIcon"); }

void Constant::ChangeState(int num) {
  if (Constant* c = Live()) c->changeState(num);
}

bool Constant::GetReward() {
  Constant* c = Live();
  return c ? c->getReward() : false;
}

}  // namespace game
