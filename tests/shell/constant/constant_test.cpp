// The host bridge: answers and log lines per mode (test, off the phone, on the phone), only the
// latest rewarded video paying, the host's report arriving through the main-thread queue, and a
// later scene's bridge taking over.
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_event.h"
#include "platform/host/host_sdk.h"
#include "platform/host/main_thread_queue.h"
#include "platform/host/scripted_host.h"
#include "shell/button_click.h"
#include "shell/constant.h"
#include "shell/reward_node.h"
#include "shell/shell_settings.h"

namespace game {
namespace {

// Runs the host bridge in three settings: test mode without a host, a scripted host that says it
// is not the phone, and one that says it is. MakeBridge installs the host where needed, creates
// the bridge and gives it one frame, after which the tests compare answers, log lines and the
// calls the host recorded. The live bridge is static state, so tests that loop over modes reset it
// before each round. On the phone a video's callback waits until the host's report comes back
// through the main-thread queue and RewardNode.
enum class Mode { Test, OffPhone, OnPhone };

class ConstantTest : public ::testing::Test {
 protected:
  ConstantTest() {
    Constant::ResetStatics();
    ShellSettings::ResetStatics();
  }
  ~ConstantTest() override { Constant::ResetStatics(); }

  // A bridge in the given mode; on the phone a scripted host answers.
  Constant* MakeBridge(Mode mode) {
    // Test mode installs no host and leaves host_ as it was, which is null unless the same test
    // used another mode before.
    if (mode != Mode::Test) {
      auto host =
          std::make_unique<engine::ScriptedHost>(eng_.GetModule<engine::MainThreadQueue>(), mode == Mode::OnPhone);
      // Kept as a plain pointer before the move below gives ownership away; each new host replaces
      // it.
      host_ = host.get();
      host_->SetAnswer("getReward", false);
      host_->SetAnswer("getChannel", std::string("oppo"));
      host_->SetAnswer("getAge", 12);
      host_->SetAnswer("getStatus", 4);
      host_->SetAnswer("getAdProj", false);
      host_->SetAnswer("getPlan", 2);
      host_->SetAnswer("getRuanZhu", std::string("Host Holder"));
      engine::Host::Install(std::move(host));
    }
    Constant* c = engine::GameObject::Create("Constant")->AddComponent<Constant>();
    // Set before the bridge's first frame, so that frame already runs in the chosen mode.
    c->isTest = mode == Mode::Test;
    eng_.Frame(0.02);
    return c;
  }

  engine::Engine eng_;
  engine::ScriptedHost* host_ = nullptr;
};

TEST_F(ConstantTest, StartLogsAndBecomesInstance) {
  // Capturing begins before the bridge is made, since the line is logged while MakeBridge runs.
  engine::LogCapture log;
  Constant* c = MakeBridge(Mode::Test);
  EXPECT_TRUE(log.Contains("Constant Start"));
  EXPECT_EQ(Constant::Live(), c);
}

TEST_F(ConstantTest, GettersFollowTheTableOfModes) {
  struct Expect {
    Mode mode;
    bool reward;
    std::string channel;
    int age, status;
    bool adProj;
    int plan;
    std::string holder;
  };
  // Each on-phone answer differs from the cached value seen off the phone, so a getter that
  // skipped the host would fail here. Test mode has answers of its own, such as age 18 where the
  // cache holds 8.
  const Expect table[] = {
      {Mode::Test, false, "none", 18, 0, false, 0, ""},
      // Off the phone: the cached values, and the holder name from the settings file.
      {Mode::OffPhone, true, "xiaomi", 8, 0, true, 0, "Threefold Studio"},
      {Mode::OnPhone, false, "oppo", 12, 4, false, 2, "Host Holder"},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(static_cast<int>(e.mode));
    Constant::ResetStatics();
    Constant* c = MakeBridge(e.mode);
    EXPECT_EQ(c->getReward(), e.reward);
    EXPECT_EQ(c->getChannel(), e.channel);
    EXPECT_EQ(c->getAge(), e.age);
    EXPECT_EQ(c->getStatus(), e.status);
    EXPECT_EQ(c->getAdProj(), e.adProj);
    EXPECT_EQ(c->getPlan(), e.plan);
    EXPECT_EQ(c->getRuanZhu(), e.holder);
    // The Test row comes first, while host_ is still null. After that each row has a new host
    // whose count starts at 0.
    if (host_) {
      EXPECT_EQ(host_->CountCalls("getChannel"), e.mode == Mode::OnPhone ? 1 : 0);
    }
    engine::Destroy(c->gameObject());
    // The destroyed bridge goes in this frame, before the next row makes its own.
    eng_.Frame(0.02);
  }
}

// Every operation logs first, in every mode: the getters with the value cached before the call, so
// the second getChannel shows what the first one brought back from the host.
TEST_F(ConstantTest, LogLinesPerModeCarryTheCachedValueBeforeTheCall) {
  struct Expect {
    Mode mode;
    // Stays "xiaomi" in test mode because the answer "none" is not written to the cache.
    const char* secondChannel;
  };
  for (const Expect& e :
       {Expect{Mode::Test, "xiaomi"}, Expect{Mode::OffPhone, "xiaomi"}, Expect{Mode::OnPhone, "oppo"}}) {
    SCOPED_TRACE(static_cast<int>(e.mode));
    Constant::ResetStatics();
    Constant* c = MakeBridge(e.mode);
    // Starts after MakeBridge, so "Constant Start" is not among the lines, which are compared as a
    // complete list.
    engine::LogCapture log;
    c->getReward();
    c->getChannel();
    c->getChannel();
    c->getAge();
    c->getStatus();
    c->getAdProj();
    c->getPlan();
    c->getRuanZhu();
    c->changeState(3);
    c->showTip("ok");
    c->moreGame();
    c->clickYS();
    c->clickKF();
    c->wuchu();
    c->exit();
    const std::vector<std::string> lines = {"getReward：true",
                                            "getChannel：xiaomi",
                                            std::string("getChannel：") + e.secondChannel,
                                            "getAge：8",
                                            "getStatus0",
                                            "getAdProjtrue",
                                            "getPlan0",
                                            "getRuanZhu",
                                            "changeState3",
                                            "showTip：ok",
                                            "moreGame",
                                            "clickYS",
                                            "clickKF",
                                            "wuchu",
                                            "exit"};
    std::vector<std::string> logged;
    for (const auto& line : log.lines()) logged.push_back(line.text);
    EXPECT_EQ(logged, lines);
    engine::Destroy(c->gameObject());
    eng_.Frame(0.02);
  }
}

TEST_F(ConstantTest, HostCallsOnlyOnThePhone) {
  // Test mode is left out because it has no host whose calls could be read.
  for (Mode mode : {Mode::OffPhone, Mode::OnPhone}) {
    Constant::ResetStatics();
    Constant* c = MakeBridge(mode);
    c->changeState(2);
    c->showTip("tip");
    c->clickKF();
    c->wuchu();
    c->exit();
    auto calls = host_->calls();
    if (mode == Mode::OffPhone) {
      EXPECT_TRUE(calls.empty());
      // Exit quits the app in test mode but not here, where a host is installed yet is not the
      // phone.
      EXPECT_FALSE(eng_.quitRequested());
      continue;
    }
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "changeState");
    EXPECT_EQ(std::get<int>(calls[0].args.at(0)), 2);
    EXPECT_EQ(calls[1].method, "showTip");
    EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "tip");
    // clickKF reaches the host under another name: it opens a dialog with a title and a contact
    // text.
    EXPECT_EQ(calls[2].method, "openDialog");
    EXPECT_EQ(std::get<std::string>(calls[2].args.at(0)), "客服邮箱");
    EXPECT_EQ(std::get<std::string>(calls[2].args.at(1)), "support@threefold.example");
    EXPECT_EQ(calls[3].method, "wuchu");
    EXPECT_EQ(calls[4].method, "exit");
  }
}

// A button bound to ButtonClick reports its own number through the live bridge; ClickTest only logs.
TEST_F(ConstantTest, ButtonClickReportsTheButtonsNumberToTheHost) {
  MakeBridge(Mode::OnPhone);
  auto* clicks = engine::GameObject::Create("Button")->AddComponent<ButtonClick>();
  engine::SceneEvent<> onClick;
  // The methods are bound by name; 6 is handed to OnClick as the button's number.
  onClick.AddPersistent(clicks, "OnClick", 6);
  onClick.AddPersistent(clicks, "ClickTest");
  engine::LogCapture log;
  onClick.Invoke();
  ASSERT_EQ(host_->calls().size(), 1u);
  EXPECT_EQ(host_->calls()[0].method, "changeState");
  EXPECT_EQ(std::get<int>(host_->calls()[0].args.at(0)), 6);
  EXPECT_TRUE(log.Contains("changeState6"));
  EXPECT_TRUE(log.Contains("点击按钮!"));
}

TEST_F(ConstantTest, ExitInTestModeQuitsTheApp) {
  Constant* c = MakeBridge(Mode::Test);
  c->exit();
  EXPECT_TRUE(eng_.quitRequested());
}

TEST_F(ConstantTest, OffThePhoneAVideoPaysAtOnce) {
  for (Mode mode : {Mode::Test, Mode::OffPhone}) {
    Constant::ResetStatics();
    Constant* c = MakeBridge(mode);
    int paid = 0;
    engine::LogCapture log;
    c->openVideo([&] { ++paid; });
    // Checked with no frame in between: the callback runs inside openVideo.
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(log.Contains("openVideo"));
  }
}

TEST_F(ConstantTest, OnlyTheLatestVideoRequestPaysWhenTheHostReportsLater) {
  Constant* c = MakeBridge(Mode::OnPhone);
  // The report is addressed by object name, so the node has to exist before the host sends.
  RewardNode::Ensure();
  eng_.Frame(0.02);
  int first = 0, second = 0;
  c->openVideo([&] { ++first; });
  // Takes the place of the first request's callback, though the host is called for both.
  c->openVideo([&] { ++second; });
  EXPECT_EQ(host_->CountCalls("openVideo"), 2);
  EXPECT_EQ(first + second, 0);
  // The host reports from its own thread; the report runs on the main thread in the next frame.
  std::thread hostThread([&] { host_->SendToGame("RewardNode", "RewardSuccess"); });
  hostThread.join();
  // After the join the report has been sent, so a 0 here shows that it waits in the queue.
  EXPECT_EQ(second, 0);
  engine::LogCapture log;
  eng_.Frame(0.02);
  EXPECT_TRUE(log.Contains("RewardSuccess"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(ConstantTest, RewardNodeSurvivesSceneLoads) {
  engine::SceneManager::Register("A", [](engine::Scene&) {});
  engine::SceneManager::Register("B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("A");
  eng_.Frame(0.02);
  RewardNode::Ensure();
  eng_.Frame(0.02);
  engine::SceneManager::LoadScene("B");
  eng_.Frame(0.02);
  engine::GameObject* node = engine::GameObject::Find("RewardNode");
  ASSERT_NE(node, nullptr);
  EXPECT_NE(node->GetComponent<RewardNode>(), nullptr);
  // Ensure returns the node that is already there instead of making another.
  EXPECT_EQ(RewardNode::Ensure(), node->GetComponent<RewardNode>());
}

TEST_F(ConstantTest, ALaterBridgeTakesOverOnlyOnceTheFirstIsDestroyed) {
  Constant* first = MakeBridge(Mode::Test);
  // Does not take over while the first lives, nor move up when the first goes: Live stays null
  // until a bridge starts after that.
  Constant* second = MakeBridge(Mode::Test);
  EXPECT_EQ(Constant::Live(), first);
  engine::Destroy(first->gameObject());
  eng_.Frame(0.02);
  EXPECT_EQ(Constant::Live(), nullptr);
  Constant* third = MakeBridge(Mode::Test);
  EXPECT_EQ(Constant::Live(), third);
  (void)second;
}

TEST_F(ConstantTest, ARewardWithoutALiveBridgeIsIgnored) {
  // No bridge is made and the constructor cleared the static one, so the report has nobody to pay
  // and ends in a log line.
  RewardNode* node = RewardNode::Ensure();
  eng_.Frame(0.02);
  engine::LogCapture log;
  node->RewardSuccess();
  EXPECT_TRUE(log.Contains("no live bridge"));
}

}  // namespace
}  // namespace game
