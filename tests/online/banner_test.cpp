// The ads scheduler over a scripted ads SDK: when the first show comes, the timer after it, the
// start-of-scene and button shows, the SDK initialised again every few shows, the interstitial
// events, and what the scene's end takes down with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "online/banner_admosa.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/host/scripted_ads.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "run/run_test_support.h"

namespace game {
namespace {

// Runs a BannerAdmosa component frame by frame against a scripted ads SDK and compares the calls
// which that SDK records. The fixture installs the SDK before a test creates an ad and keeps a raw
// pointer to it; a test then sets `loaded`, moves the game clock on and reads the call list. The
// clock, the preferences and the ad's counters are static, so the statics are reset before and
// after a test. An ad's type appears in the calls as a number: 8 for Interstitial, 4 for
// BannerBottom, 1 for Banner.
class BannerTest : public ::testing::Test {
 protected:
  // The engine already exists when this body runs, because member initialisers come first. ads_
  // has no value until the line that takes it from the unique_ptr, which has to come before the
  // move empties that pointer.
  BannerTest() {
    engine::ResetAllStatics();
    auto ads = std::make_unique<engine::ScriptedAds>();
    ads_ = ads.get();
    engine::Ads::Install(std::move(ads));
  }
  // The engine goes first, while the scripted SDK is still installed, so that calls made during
  // its teardown have a receiver.
  ~BannerTest() override {
    eng_.reset();
    engine::Ads::Install(nullptr);
    engine::ResetAllStatics();
  }
  // Frames of 1/16 s, exact in binary, so the game clock lands on whole seconds.
  void Advance(double seconds) {
    // 19.5 s becomes 312 frames. A duration that is no multiple of 1/16 s is rounded to the
    // nearest frame.
    for (long long i = std::llround(seconds * 16); i > 0; --i) eng_->Frame(0.0625);
  }
  // The ad does its set-up in the next frame, so a test can still change the timing fields after
  // this returns.
  BannerAdmosa* NewAd(TypeBanner type = TypeBanner::Interstitial) {
    BannerAdmosa* ad = engine::GameObject::Create("Ad")->AddComponent<BannerAdmosa>();
    ad->type = type;
    ad->appKey = "key";
    return ad;
  }
  // rfind with position 0 compares the start of the string alone, so "show(" counts shows of any
  // type and "show(8)" those of interstitials.
  int CountCalls(const std::string& prefix) const {
    return static_cast<int>(std::count_if(ads_->calls().begin(), ads_->calls().end(),
                                          [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
  }

  // Declared before eng_, so it is built before the engine and destroyed after it.
  testing::TempDataDir dir_;
  std::unique_ptr<engine::Engine> eng_ = std::make_unique<engine::Engine>();
  engine::ScriptedAds* ads_;
};

TEST_F(BannerTest, TheFirstShowWaitsForFirstTimeShowOnTheGameClockThenTheIntervalRuns) {
  // A clock that already stands at 10 tells a delay counted from the clock's zero apart from one
  // counted from the ad's creation.
  Advance(10);
  ASSERT_EQ(engine::Time::GameClock(), 10);
  engine::LogCapture log;
  BannerAdmosa* ad = NewAd();
  ad->firstTimeShow = 30;
  ad->intervalShow = 20;
  ad->disableNetwork = {"net-a", "net-b"};
  ad->testMode = true;
  eng_->Frame(0.0625);
  EXPECT_TRUE(log.Contains("BannerAdmosa.Show: 20 sec.")) << "scheduled 30 - 10 seconds later";
  EXPECT_TRUE(log.Contains("BannerAdmosa.Request:0"));
  // The whole list is compared, so the order counts: callbacks, test mode and disabled networks
  // must reach the SDK before initialize does.
  const std::vector<std::string> setUp = {"setInterstitialCallbacks(BannerAdmosa)",
                                          "setTesting(true)",
                                          "disableNetwork(net-a)",
                                          "disableNetwork(net-b)",
                                          "disableLocationPermissionCheck()",
                                          "initialize(key, 8, false)",
                                          "hide(8)"};
  EXPECT_EQ(ads_->calls(), setUp);

  ads_->loaded = true;
  Advance(19.5);
  EXPECT_EQ(CountCalls("show("), 0);
  Advance(0.5);
  EXPECT_EQ(CountCalls("show(8)"), 1);
  EXPECT_EQ(BannerAdmosa::markTimeShow, 30);
  EXPECT_TRUE(log.Contains("BannerAdmosa.Show: IsLoaded"));

  // Nothing loaded when the interval is up: another try every 5 s until something is.
  ads_->loaded = false;
  // The show at 30 plus the interval of 20 makes the next try due at 50. It fails, as do those at
  // 55 and 60; the one at 65 finds an ad loaded, which is the time that markTimeShow then holds.
  Advance(20);
  EXPECT_TRUE(log.Contains("BannerAdmosa.Show: 5 sec."));
  Advance(10);
  EXPECT_EQ(CountCalls("show(8)"), 1);
  ads_->loaded = true;
  Advance(5);
  EXPECT_EQ(CountCalls("show(8)"), 2);
  EXPECT_EQ(BannerAdmosa::markTimeShow, 65);
}

TEST_F(BannerTest, TheSdkIsInitialisedAgainEveryStepRequestShows) {
  // With both preferences at 1 the last argument of initialize is true; the test above leaves them
  // unset and gets false.
  engine::Prefs::SetInt("result_gdpr", 1);
  engine::Prefs::SetInt("result_gdpr_sdk", 1);
  ads_->loaded = true;
  BannerAdmosa* ad = NewAd(TypeBanner::BannerBottom);
  ad->intervalShow = 2;
  // Two shows use up one initialisation, so four shows give initialise, show, show, initialise,
  // show, show. The wait of 7.5 s stops short of the fifth show at 8 s.
  ad->stepRequest = 2;
  Advance(7.5);  // shows at 0, 2, 4 and 6 s
  std::vector<std::string> order;
  for (const std::string& c : ads_->calls())
    if (c.rfind("initialize(", 0) == 0 || c.rfind("show(", 0) == 0) order.push_back(c);
  const std::vector<std::string> expected = {"initialize(key, 4, true)", "show(4)", "show(4)",
                                             "initialize(key, 4, true)", "show(4)", "show(4)"};
  EXPECT_EQ(order, expected);
  Advance(0.5);  // the fifth show's request
  EXPECT_EQ(CountCalls("initialize("), 3);
  EXPECT_EQ(CountCalls("setTesting("), 1) << "the first-time set-up runs once";
}

TEST_F(BannerTest, AStartSceneAdShowsOnlyAtTheStartAndOnlyWhenLoaded) {
  engine::LogCapture log;
  // The calls and the log are not cleared between the rounds, so the round without a loaded ad has
  // to come first.
  for (bool loaded : {false, true}) {
    SCOPED_TRACE(loaded);
    ads_->loaded = loaded;
    BannerAdmosa* ad = NewAd(TypeBanner::Banner);
    ad->showStartScene = true;
    eng_->Frame(0.0625);
    EXPECT_EQ(CountCalls("show(1)"), loaded ? 1 : 0);
    EXPECT_EQ(log.Contains("BannerAdmosa.Show(): IsLoaded"), loaded);
    EXPECT_FALSE(ad->IsInvoking("Show")) << "no timer";
    engine::Destroy(ad->gameObject());
  }
}

TEST_F(BannerTest, ButtonsShowWhenTheTimeHasComeAndNothingIsScheduled) {
  engine::LogCapture log;
  engine::Button* button = engine::GameObject::Create("Mode")->AddComponent<engine::Button>();
  BannerAdmosa* ad = NewAd();
  ad->firstTimeShow = 3;
  ad->intervalShow = 10;
  // An ad with a button in this list starts no timer of its own; a press is what asks for the
  // show.
  ad->buttonShow.emplace_back(button);
  ads_->loaded = true;
  eng_->Frame(0.0625);
  EXPECT_FALSE(ad->IsInvoking("Show"));
  button->Press();
  EXPECT_EQ(CountCalls("show("), 0) << "too early";
  Advance(3);
  button->Press();
  EXPECT_EQ(CountCalls("show(8)"), 1);
  EXPECT_TRUE(log.Contains("BannerAdmosa.Show: buttonShow"));
  // The show came at 3, so the next is allowed at 13. This press comes at about 8 and the one
  // after it at about 13.
  Advance(5);
  button->Press();
  EXPECT_EQ(CountCalls("show(8)"), 1) << "the interval has not passed";
  Advance(5);
  button->Press();
  EXPECT_EQ(CountCalls("show(8)"), 2);

  // Gone with its object: the button no longer asks, the ad kind stays up without hideOnDestroy.
  engine::Destroy(ad->gameObject());
  eng_->Frame(0.0625);
  ads_->ClearCalls();
  // 20 s is well past the interval of 10, so a press that still reached the ad would show it.
  Advance(20);
  button->Press();
  EXPECT_TRUE(ads_->calls().empty());
}

TEST_F(BannerTest, InterstitialEventsAreLoggedAndClosingRequestsAgain) {
  engine::LogCapture log;
  BannerAdmosa* ad = NewAd();
  // Keeps the timed show far away while the events are delivered.
  ad->firstTimeShow = 100;
  ad->hideOnDestroy = true;
  eng_->Frame(0.0625);
  ASSERT_EQ(CountCalls("initialize("), 1);
  struct Case {
    engine::InterstitialEvent event;
    const char* line;
  };
  // The loaded line has a dot after the class name where the others have a colon. Closed is also
  // the event that may request a new ad.
  const Case cases[] = {{engine::InterstitialEvent::Loaded, "BannerAdmosa.Interstitial loaded"},
                        {engine::InterstitialEvent::FailedToLoad, "BannerAdmosa:Interstitial failed"},
                        {engine::InterstitialEvent::Shown, "BannerAdmosa:Interstitial opened"},
                        {engine::InterstitialEvent::Clicked, "BannerAdmosa:Interstitial clicked"},
                        {engine::InterstitialEvent::Expired, "BannerAdmosa:Interstitial expired"},
                        {engine::InterstitialEvent::Closed, "BannerAdmosa:Interstitial closed"}};
  for (const Case& c : cases) {
    ads_->Deliver(c.event);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  EXPECT_EQ(CountCalls("initialize("), 1) << "shows are still left before the next initialisation";
  // Acts as if the shows of this initialisation were used up, so the next Closed has to initialise
  // again.
  BannerAdmosa::stepsLeftRequest = 0;
  ads_->Deliver(engine::InterstitialEvent::Closed);
  EXPECT_EQ(CountCalls("initialize("), 2);

  ads_->ClearCalls();
  engine::Destroy(ad->gameObject());
  eng_->Frame(0.0625);
  EXPECT_EQ(ads_->calls(), std::vector<std::string>{"hide(8)"});
  log.Clear();
  ads_->Deliver(engine::InterstitialEvent::Closed);
  EXPECT_FALSE(log.Contains("BannerAdmosa")) << "a destroyed listener hears nothing";
  // 120 s goes past the first show due at 100, so a timer left behind would have added a call.
  Advance(120);
  EXPECT_EQ(ads_->calls().size(), 1u) << "its timer went with it";
}

TEST_F(BannerTest, AScheduledShowWaitsWhileTimeStandsStill) {
  engine::LogCapture log;
  BannerAdmosa* ad = NewAd();
  ad->firstTimeShow = 5;
  eng_->Frame(0.0625);
  ASSERT_EQ(log.Count("BannerAdmosa.Show: "), 1);
  engine::Time::SetTimeScale(0);
  ad->Show();  // e.g. a pause screen asks while time stands still
  // 480 frames run but the game clock does not move, so the second log line must remain the last.
  Advance(30);
  EXPECT_EQ(log.Count("BannerAdmosa.Show: "), 2) << "not asked again every frame";
  ads_->loaded = true;
  engine::Time::SetTimeScale(1);
  // Takes the clock past firstTimeShow of 5, and the waiting show comes once.
  Advance(6);
  EXPECT_EQ(CountCalls("show(8)"), 1);
}

}  // namespace
}  // namespace game
