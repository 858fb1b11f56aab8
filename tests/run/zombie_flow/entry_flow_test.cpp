// The way into the zombie mode: the entry's routing by the stored consent answer, the answer
// itself and what the ads SDK is told, the loading screen's steps and bar (the damaged copies among
// them), and the main menu with the result screen of the last run.
#include <algorithm>

#include "damage/sprite_with_damage.h"
#include "online/banner_admosa.h"
#include "platform/core/log.h"
#include "run/loading_game_object.h"
#include "run/zombie_flow/flow_fixture.h"
#include "shell/localization.h"

namespace game {
namespace {

using testing::FlowTest;

// Compares the whole recorded string, so arguments and spacing must match exactly: "show(4)" is
// not found by asking for "show(8)" or "show(".
bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Two keys carry the answer: result_gdpr says that the question was answered, result_gdpr_sdk what
// the answer was. Refusing leaves them at 1 and 0, and the restart at the end shows that a refusal
// counts as an answer too.
TEST_F(FlowTest, TheEntryAsksForConsentOnceThenGoesToTheLoadingScreen) {
  Load("SceneLoading");
  ASSERT_EQ(ActiveScene(), "GDPR");
  eng_->Frame(0.02);
  // rfind from position 0 can match only at the very start, so this is a prefix test and the rest
  // of the text is free to change.
  EXPECT_EQ(TextAt("Canvas/MainPanel/MainText").rfind("Admosa Demo personalizes", 0), 0u);
  {
    engine::LogCapture log;
    Press("Canvas/MainPanel/Privacy");
    EXPECT_TRUE(log.Contains("GDPR: privacy policy https://")) << "no browser here: the link is logged";
    EXPECT_EQ(ActiveScene(), "GDPR");
    EXPECT_FALSE(engine::Prefs::HasKey("result_gdpr")) << "reading the policy is no answer";
  }
  Press("Canvas/MainPanel/No");
  // The default of -1 tells a missing key from a stored 0, which matters for the next check: a
  // refusal has to be written as 0, not just left out.
  EXPECT_EQ(engine::Prefs::GetInt("result_gdpr", -1), 1);
  EXPECT_EQ(engine::Prefs::GetInt("result_gdpr_sdk", -1), 0);
  EXPECT_TRUE(engine::GameObject::Find("Canvas/NoPanel"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/MainPanel"));
  Press("Canvas/NoPanel/Close");
  EXPECT_EQ(ActiveScene(), "AdmosaDemo");

  Restart();
  content::RegisterMenuScenes();
  Load("SceneLoading");
  EXPECT_EQ(ActiveScene(), "AdmosaDemo") << "the answer was kept";
}

// Consent goes out as true only for a stored 1. The damaged row holds 7, which would pass as true
// in a plain non-zero test, and a missing key counts as no consent.
TEST_F(FlowTest, TheAdsSdkGetsConsentOnlyWhenItWasGiven) {
  struct Case {
    const char* what;
    int answered, sdk;  // -1: key missing
    bool consent;
  };
  const Case cases[] = {
      {"never answered", -1, -1, false}, {"yes", 1, 1, true}, {"no", 1, 0, false}, {"a damaged answer", 1, 7, false},
      {"answer missing", 1, -1, false},
  };
  for (const Case& c : cases) {
    // Rows with -1 write nothing, so the store must be emptied first; otherwise "answer missing"
    // would still read the 7 left by the row before it.
    engine::Prefs::DeleteAll();
    BannerAdmosa::ResetStatics();  // a new process: the banner initialises the SDK at once
    if (c.answered >= 0) engine::Prefs::SetInt("result_gdpr", c.answered);
    if (c.sdk >= 0) engine::Prefs::SetInt("result_gdpr_sdk", c.sdk);
    Load("AdmosaDemo");
    const std::string expected = std::string("initialize(threefold-demo, 4, ") + (c.consent ? "true" : "false") + ")";
    EXPECT_TRUE(Has(ads_->calls(), expected)) << c.what;
    // Has would be content with one matching call even if a second one told the SDK something
    // else, so the initialize calls are counted by their prefix as well.
    EXPECT_EQ(std::count_if(ads_->calls().begin(), ads_->calls().end(),
                            [](const std::string& s) { return s.rfind("initialize(", 0) == 0; }),
              1)
        << c.what;
    // Each row needs an empty call list for its count of one. ads_ is a plain pointer and must be
    // taken before the move, after which the local unique_ptr is null.
    engine::Ads::Install(nullptr);
    auto ads = std::make_unique<engine::ScriptedAds>();
    ads_ = ads.get();
    engine::Ads::Install(std::move(ads));
  }
}

TEST_F(FlowTest, TheLoadingScreenShowsItsBannerAndTheModeButtonsTheInterstitial) {
  ads_->loaded = true;
  Load("AdmosaDemo");
  EXPECT_TRUE(Has(ads_->calls(), "show(4)")) << "the banner shows as the loading screen starts";
  // Waits at most 60 frames of 0.02 s, 1.2 s of game time, and stops as soon as the menu is
  // active; the assertion below catches a wait that ran out.
  for (int i = 0; i < 60 && ActiveScene() != "SceneMainMenu"; ++i) eng_->Frame(0.02);
  ASSERT_EQ(ActiveScene(), "SceneMainMenu");
  EXPECT_TRUE(Has(ads_->calls(), "hide(4)")) << "the banner goes with its scene";
  eng_->Frame(0.02);  // the menu's screens start

  // From here the list holds only what the menu causes. It is not cleared again before the second
  // visit, because the check for no "show(8)" has already shown that none is in it.
  ads_->ClearCalls();
  Press("Canvas/MainScreen/Modes");
  Press("Canvas/ModesScreen/Play");
  EXPECT_EQ(ActiveScene(), "RunStart") << "the modes screen opens on the corridors";
  EXPECT_FALSE(Has(ads_->calls(), "show(8)")) << "the first interstitial waits a minute";
  Load("SceneMainMenu");
  Advance(60);
  Press("Canvas/MainScreen/Modes");
  Press("Canvas/ModesScreen/Play");
  EXPECT_TRUE(Has(ads_->calls(), "show(8)"));
}

// A loading step that needs `frames` steps.
class CountedStep : public engine::Component, public IScreenLoadingGame {
  ENGINE_COMPONENT(CountedStep)
 public:
  int frames = 1;
  int started = 0, stepped = 0;
  void OnStartLoad(ScreenLoader&) override { ++started; }
  // The step counts itself before comparing: with frames = 3 the calls return false, false, true.
  // With frames at 0 or below the first call already finishes.
  bool OnStepLoad(ScreenLoader&) override { return ++stepped >= frames; }
  // Runs 1/3, 2/3, 1 for three frames. The guard keeps a count of 0 from dividing by zero and
  // reports such a step as full.
  float Progress() const override {
    return frames > 0 ? static_cast<float>(stepped) / static_cast<float>(frames) : 1.0f;
  }
};

TEST_F(FlowTest, TheLoadingScreenStepsEachObjectAndFillsItsBar) {
  engine::SceneManager::Register("Next", [](engine::Scene&) {});
  engine::GameObject* go = engine::GameObject::Create("Loader");
  engine::RectTransform* bar = engine::GameObject::Create("Bar")->AddComponent<engine::RectTransform>();
  bar->sizeDelta = {200, 10};
  engine::GameObject* done = engine::GameObject::Create("Done");
  CountedStep* a = engine::GameObject::Create("A")->AddComponent<CountedStep>();
  a->frames = 3;
  CountedStep* b = engine::GameObject::Create("B")->AddComponent<CountedStep>();
  LoadingGameObject* loader = go->AddComponent<LoadingGameObject>();
  loader->progressBar = bar;
  loader->objectComplete = done;
  loader->openScene = "Next";
  loader->objects = {engine::Ref<engine::Component>(a), engine::Ref<engine::Component>(b)};

  eng_->Frame(0.02);  // start, and a's first step
  EXPECT_EQ(a->started + b->started, 2) << "every object is started at once";
  EXPECT_FALSE(done->activeSelf());
  // The bar still stands at 0 although a has taken one of its three steps.
  EXPECT_EQ(bar->sizeDelta.x, 0);
  eng_->Frame(0.02);
  eng_->Frame(0.02);  // a is done: half the bar
  // Both objects have an equal share of the 200 width whatever their number of steps: a finished
  // and b untouched give 200 × (1 + 0) / 2 = 100.
  EXPECT_EQ(bar->sizeDelta.x, 100);
  EXPECT_EQ(b->stepped, 0) << "one object at a time";
  eng_->Frame(0.02);  // b is done
  EXPECT_EQ(b->stepped, 1);
  eng_->Frame(0.02);
  EXPECT_TRUE(loader->complete());
  EXPECT_TRUE(done->activeSelf());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // Eight frames of 0.02 s make 0.16 s, enough for the 0.1 s delay and the scene change after it.
  for (int i = 0; i < 8; ++i) eng_->Frame(0.02);
  EXPECT_EQ(ActiveScene(), "Next") << "opened 0.1 s after the last object";
}

TEST_F(FlowTest, ALoadingScreenWithoutObjectsOpensItsSceneAfterATenthOfASecond) {
  engine::SceneManager::Register("Next", [](engine::Scene&) {});
  LoadingGameObject* loader = engine::GameObject::Create("Loader")->AddComponent<LoadingGameObject>();
  loader->openScene = "Next";
  // 0.05 + 0.04 = 0.09 s stays just short of the delay, so the loader is complete while its scene
  // is not yet open. The next 0.04 s brings it to 0.13 s, and one more frame follows before the
  // scene is checked.
  eng_->Frame(0.05);
  eng_->Frame(0.04);
  EXPECT_TRUE(loader->complete());
  EXPECT_NE(ActiveScene(), "Next");
  eng_->Frame(0.04);
  eng_->Frame(0.02);
  EXPECT_EQ(ActiveScene(), "Next");
}

TEST_F(FlowTest, TheRealLoadingScreenMakesTheDamagedCopiesAndEndsInTheZombieMainMenu) {
  // The sprites are shared by the whole process, so they are emptied first to make the count below
  // this load's own: 350 over seven skins is 50 combinations each.
  SpriteWithDamage::Clear();
  Load("AdmosaDemo");
  for (int i = 0; i < 60 && ActiveScene() != "SceneMainMenu"; ++i) eng_->Frame(0.02);
  EXPECT_EQ(ActiveScene(), "SceneMainMenu");
  EXPECT_TRUE(engine::GameObject::Find("Canvas/MainScreen"));
  // Every combination of every body part's wounds, in each of the seven skins.
  EXPECT_EQ(SpriteWithDamage::sprites().size(), 350u);
  SpriteWithDamage::Clear();
}

TEST_F(FlowTest, TheMainMenuShowsTheLastRunsResultUntilClosed) {
  Load("SceneMainMenu");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ResultScreen")) << "nothing to show: the screen is gone";

  GameResult::SetParametr("scores", 250);
  GameResult::SetParametr("kills", 12);
  GameResult::SetParametr("corridors", 4);
  // The language is set before the load because the rows are compared with their English labels.
  LocalizationManager::GetInstance().setLang(LocalizationManager::english);
  Load("SceneMainMenu");
  ASSERT_TRUE(engine::GameObject::Find("Canvas/ResultScreen"));
  EXPECT_EQ(TextAt("Canvas/ResultScreen/Result scores"), "Score: 250");
  EXPECT_EQ(TextAt("Canvas/ResultScreen/Result corridors"), "Corridor: 4");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ResultScreen/Result timeLives")) << "no figure, no row";
  Press("Canvas/ResultScreen/CloseResult");
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ResultScreen"));
  EXPECT_EQ(GameResult::Find("scores"), nullptr) << "closing empties the table";
}

TEST_F(FlowTest, TheMainMenuReachesHelpAndQuitsToTheStartMenu) {
  Load("SceneMainMenu");
  Press("Canvas/MainScreen/Help");
  EXPECT_TRUE(engine::GameObject::Find("Canvas/HelpScreen"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/MainScreen"));
  Press("Canvas/HelpScreen/Back");
  ASSERT_TRUE(engine::GameObject::Find("Canvas/MainScreen"));
  Press("Canvas/MainScreen/Modes");
  // Chooses the corridors explicitly, where the interstitial test relies on them being the
  // screen's first choice.
  Press("Canvas/ModesScreen/Corridors");
  Press("Canvas/ModesScreen/Play");
  EXPECT_EQ(ActiveScene(), "RunStart");
  Load("SceneMainMenu");
  Press("Canvas/MainScreen/Quit");
  EXPECT_EQ(ActiveScene(), "Main");
}

}  // namespace
}  // namespace game
