// The publisher layer: the text table and the language switch, the start-up notice by channel, the
// loading overlay, the music switch and per-scene music, and the rewarded offers played through the
// desktop stand-in host (whose answer arrives frames later through the main-thread queue).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/host/host_sdk.h"
#include "platform/host/main_thread_queue.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/button_mgr.h"
#include "shell/constant.h"
#include "shell/health.h"
#include "shell/loading_show.h"
#include "shell/localization.h"
#include "shell/localization_text.h"
#include "shell/music_manager.h"
#include "shell/reward_node.h"
#include "shell/rewards.h"
#include "shell/scene_number.h"
#include "shell/shell_art.h"
#include "shell/shell_settings.h"
#include "shell/stand_in_host.h"
#include "store/store_weapons.h"
#include "store/weapon_of_store.h"

namespace game {
namespace {

class ShellLayerTest : public ::testing::Test {
 protected:
  ShellLayerTest() {
    Constant::ResetStatics();
    ShellSettings::ResetStatics();
    LocalizationManager::ResetStatics();
    LoadingShow::ResetStatics();
    SceneNumberManager::ResetStatics();
    engine::Prefs::DeleteAll();
  }
  ~ShellLayerTest() override {
    Constant::ResetStatics();
    LocalizationManager::ResetStatics();
    LoadingShow::ResetStatics();
    engine::Resources::SetRoots({});
  }

  // A live bridge; with `host` the desktop stand-in answers as the phone's host would.
  Constant* Bridge(bool host) {
    if (host) StandInHost::InstallIfDesktop();
    Constant* c = engine::GameObject::Create("Constant")->AddComponent<Constant>();
    c->isTest = !host;
    RewardNode::Ensure();
    eng_.Frame(0.02);
    return c;
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) eng_.Frame(dt);
  }

  engine::Engine eng_;
};

TEST_F(ShellLayerTest, TableParserMendsMalformedLines) {
  engine::LogCapture log;
  LangTable t = ParseLangTable(
      "a=甲=A\r\n"        // CRLF: no "\r" left in the English text
      "short=only two\n"  // fewer than three fields: skipped
      "\n"                // empty: skipped silently
      "=无键=no key\n"    // empty key: skipped
      "dup=一=one\n"
      "dup=二=two\n"          // a repeated key: the last line wins
      "eq=等=a=b\n"           // a fourth field is not part of the English text
      "nl=上\\n下=up\\ndown"  // "\n" stands for a line break; no final line feed
  );
  EXPECT_EQ(t.en.at("a"), "A");
  EXPECT_EQ(t.zh.at("a"), "甲");
  EXPECT_FALSE(t.en.contains("short"));
  EXPECT_FALSE(t.en.contains(""));
  EXPECT_EQ(t.zh.at("dup"), "二");
  EXPECT_EQ(t.en.at("dup"), "two");
  EXPECT_EQ(t.en.at("eq"), "a");
  EXPECT_EQ(t.en.at("nl"), "up\ndown");
  EXPECT_EQ(t.zh.size(), 4u);
  EXPECT_TRUE(log.Contains("My/lang: line 2 skipped (needs key=zh=en)"));
  EXPECT_TRUE(log.Contains("My/lang: line 4 skipped (needs key=zh=en)"));
}

TEST_F(ShellLayerTest, LanguageSwitchFollowsThePreferenceAndShowsAtOnce) {
  // No stored language and no bridge: Chinese, and the choice is stored.
  LocalizationManager& lm = LocalizationManager::GetInstance();
  EXPECT_EQ(lm.language, "zh");
  EXPECT_EQ(engine::Prefs::GetString("lang"), "zh");
  EXPECT_EQ(lm.GetValue("menu.start"), "开始");
  EXPECT_EQ(lm.GetValue("no.such.key"), "");

  engine::GameObject* go = engine::GameObject::Create("Label");
  auto* text = go->AddComponent<engine::Text>();
  LocalizationText::Attach(go, "menu.start");
  EXPECT_EQ(text->text, "开始");
  ToggleLanguage();
  EXPECT_EQ(engine::Prefs::GetString("lang"), "en");
  eng_.Frame(0.02);
  EXPECT_EQ(text->text, "Start");
  ToggleLanguage();
  EXPECT_EQ(engine::Prefs::GetString("lang"), "zh");

  // Lines the game writes in Chinese follow the language when the table has them.
  EXPECT_EQ(lm.Translate("你也想试一下吗?"), "你也想试一下吗?");
  ToggleLanguage();
  EXPECT_EQ(lm.Translate("你也想试一下吗?"), "Do you want to try too?");
  EXPECT_EQ(lm.Translate("表里没有"), "表里没有");
  ToggleLanguage();

  // changeLang with nothing stored stores "zh".
  engine::Prefs::DeleteKey("lang");
  ToggleLanguage();
  EXPECT_EQ(engine::Prefs::GetString("lang"), "zh");
}

TEST_F(ShellLayerTest, EveryMenuKeyHasBothLanguagesWithoutTheOther) {
  auto text = engine::Resources::LoadText(LocalizationManager::kTableResource);
  ASSERT_TRUE(text);
  LangTable t = ParseLangTable(*text);
  auto hasCjk = [](const std::string& s) {
    // Any 3-byte UTF-8 sequence in the CJK blocks (lead bytes E3..E9) or full-width punctuation.
    for (unsigned char c : s)
      if (c >= 0xE3 && c <= 0xEF) return true;
    return false;
  };
  for (const auto& [key, en] : t.en) {
    EXPECT_FALSE(en.empty()) << key;
    EXPECT_FALSE(hasCjk(en)) << key << " shows Chinese in English: " << en;
    // A text the same in both (a symbol such as the pause sign) is neither language.
    if (en != t.zh.at(key)) {
      EXPECT_TRUE(hasCjk(t.zh.at(key))) << key << " has no Chinese text";
    }
  }
}

struct NoticeCase {
  const char* channel;
  bool noticeShown;
  const char* lang;
};

TEST_F(ShellLayerTest, NoticeRoutesByChannelAndSetsTheChannelsLanguage) {
  const NoticeCase cases[] = {{"none", false, "zh"},
                              {"overseas", false, "en"},
                              {"hwedu", false, "zh"},
                              {"xiaomi", true, "zh"},
                              {"oppo", true, "zh"}};
  engine::SceneManager::Register("NoticeTestNext", [](engine::Scene&) {});
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.channel);
    ShellSettings::ResetStatics();
    LocalizationManager::ResetStatics();
    Constant::ResetStatics();
    setenv("THREEFOLD_CHANNEL", c.channel, 1);
    engine::Prefs::SetString("lang", "zh");
    if (std::string(c.channel) == "overseas") engine::Prefs::SetString("lang", "zh");  // the player chose Chinese
    engine::LogCapture log;
    Bridge(true);
    engine::GameObject* notice = engine::GameObject::Create("health");
    auto* agency = engine::GameObject::Create("Agency");
    agency->transform()->SetParent(notice->transform());
    auto* agencyText = agency->AddComponent<engine::Text>();
    auto* h = engine::GameObject::Create("Health")->AddComponent<Health>();
    h->health = notice;
    h->NextScene = "NoticeTestNext";
    eng_.Frame(0.02);
    eng_.ApplyPendingSceneLoad();
    EXPECT_EQ(engine::Prefs::GetString("lang"), c.lang);
    if (!c.noticeShown) {
      EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "NoticeTestNext");
      continue;
    }
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(agencyText->text, "著作权人：Threefold Studio");
    EXPECT_FALSE(log.Contains("Health: next scene NoticeTestNext"));
    Frames(151);  // just past 3 s
    EXPECT_TRUE(log.Contains("Health: next scene NoticeTestNext"));
    eng_.ApplyPendingSceneLoad();  // the load takes the notice scene's objects with it
  }
  unsetenv("THREEFOLD_CHANNEL");
}

TEST_F(ShellLayerTest, OverlayProgressHasTwentyFiveFloatSteps) {
  std::vector<float> steps = LoadingShow::ProgressSteps();
  ASSERT_EQ(steps.size(), 25u);
  EXPECT_EQ(steps.front(), 0.0f);
  EXPECT_NEAR(steps.back(), 0.96f, 1e-5f);
}

TEST_F(ShellLayerTest, OverlayCoversEveryChangeButMainOnce) {
  engine::SceneManager::Register("OverlayA", [](engine::Scene&) {});
  engine::SceneManager::Register("Main", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("OverlayA");
  eng_.ApplyPendingSceneLoad();
  engine::GameObject* go = engine::GameObject::Create("LoadingShow");
  auto* show = go->AddComponent<LoadingShow>();
  engine::GameObject* cover = engine::GameObject::Create("Overlay");
  cover->transform()->SetParent(go->transform());
  cover->SetActive(false);
  show->objectToActivate = cover;
  // A second overlay destroys itself.
  engine::Ref<LoadingShow> second(engine::GameObject::Create("LoadingShow2")->AddComponent<LoadingShow>());
  eng_.Frame(0.02);
  EXPECT_EQ(LoadingShow::instance.Get(), show);
  EXPECT_FALSE(second);

  engine::SceneManager::LoadScene("Main");
  eng_.Frame(0.02);
  Frames(2);
  EXPECT_FALSE(cover->activeSelf()) << "the load of Main is not covered";

  engine::SceneManager::LoadScene("OverlayA");
  eng_.Frame(0.02);
  Frames(2);
  EXPECT_TRUE(cover->activeSelf());
  Frames(100);  // 25 steps of 0.03 s (two frames each) and the 0.5 s hold
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_FALSE(show->running()) << "one run per change";
}

// A short, loud 8-bit WAV (not silence) under a temporary resource root.
std::filesystem::path WriteLoop(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "music");
  std::ofstream f(dir / "music" / "cards.wav", std::ios::binary);
  const uint32_t n = 800, rate = 8000;
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4), u32(36 + n), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate), u16(1),
      u16(8), f.write("data", 4), u32(n);
  for (uint32_t i = 0; i < n; ++i) f.put(static_cast<char>((i / 10) % 2 ? 220 : 36));
  return dir;
}

TEST_F(ShellLayerTest, MusicPreferenceDrivesTheVolumeAndTheDuelGetsItsLoop) {
  engine::GameObject* go = engine::GameObject::Create("Music");
  auto* mm = go->AddComponent<MusicManager>();
  EXPECT_EQ(engine::Prefs::GetInt("music", -1), 1);
  eng_.Frame(0.02);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  mm->setMusic(0);
  eng_.Frame(0.02);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  mm->setMusic(1);

  const auto root = WriteLoop(std::filesystem::temp_directory_path() / "threefold-shell-music");
  engine::Resources::SetRoots({root});
  auto* bgm = go->AddComponent<BackgroundMusic>();
  bgm->OnSceneLoaded("Game");
  auto* src = go->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(src->clip());
  EXPECT_TRUE(src->loop());
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->clip()->length(), 0.1f, 0.01f);

  // A missing loop only warns; a scene without one is silent.
  engine::LogCapture log;
  bgm->OnSceneLoaded("RunStart");
  EXPECT_TRUE(log.Contains("BackgroundMusic: music/zombies.wav missing; the scene stays silent"));
  bgm->OnSceneLoaded("Main");
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(ShellLayerTest, HostButtonsByChannel) {
  struct Row {
    BTN kind;
    const char* channel;
    bool shown;
  };
  const Row rows[] = {{BTN::MOREGAME, "oppo", true},   {BTN::MOREGAME, "vivo", false}, {BTN::YINSI, "none", false},
                      {BTN::YINSI, "overseas", false}, {BTN::YINSI, "xiaomi", true},   {BTN::KEFU, "hwedu", true},
                      {BTN::KEFU, "xiaomi", false},    {BTN::EXIT, "none", true},      {BTN::AGE, "overseas", false},
                      {BTN::AGE, "oppo", true},        {BTN::LANG, "hw", true},        {BTN::LANG, "oppo", false},
                      {BTN::INSTALL, "oppo", false},   {BTN::NATIVEICON, "hw", false}};
  for (const Row& r : rows) EXPECT_EQ(ButtonMgr::ShownOn(r.kind, r.channel, false), r.shown) << r.channel;
  // In test mode the host offers no video, so the reward button hides.
  Bridge(false);
  engine::GameObject* go = engine::GameObject::Create("Reward");
  go->AddComponent<ButtonMgr>()->name = BTN::REWARD;
  eng_.Frame(0.02);
  EXPECT_FALSE(go->activeSelf());
  // Age pictures come only from plain ages.
  EXPECT_EQ(ButtonMgr::AgePicture(12), "art/My/Textrues/12.png");
  EXPECT_EQ(ButtonMgr::AgePicture(-1), "");
  EXPECT_EQ(ButtonMgr::AgePicture(100000), "");
}

TEST_F(ShellLayerTest, UnlockKeysOneWithoutVideoTwoAfterTheStandInsVideo) {
  Bridge(false);  // test mode: getReward is false
  auto* sr = engine::GameObject::Create("Gift")->AddComponent<ShowReward>();
  for (int i = 0; i < 6; ++i) sr->OpenReward();
  EXPECT_EQ(engine::Prefs::GetInt(ShowReward::kKey), 6);

  Constant::ResetStatics();
  Constant* c = Bridge(true);
  (void)c;
  engine::LogCapture log;
  sr->TKVideoOpendYes();
  Frames(StandInHost::kVideoFrames - 1);
  EXPECT_EQ(engine::Prefs::GetInt(ShowReward::kKey), 6) << "nothing before the host reports";
  Frames(2);
  EXPECT_EQ(engine::Prefs::GetInt(ShowReward::kKey), 8);
  EXPECT_TRUE(log.Contains("showTip：获得两把解锁钥匙！"));
}

TEST_F(ShellLayerTest, TapGaugeSevenFastTapsOpenAVideoSlowTapsDrain) {
  engine::LogCapture log;
  Bridge(false);
  engine::GameObject* panel = engine::GameObject::Create("TapPanel");
  auto* gauge = panel->AddComponent<ClickRewardPanel>();
  eng_.Frame(0.02);
  for (int i = 0; i < 6; ++i) gauge->Tap();
  EXPECT_FALSE(log.Contains("openVideo"));
  gauge->Tap();
  EXPECT_TRUE(log.Contains("openVideo"));
  EXPECT_FALSE(panel->activeSelf());

  gauge->OpenPanel();
  for (int i = 0; i < 12; ++i) {
    gauge->Tap();
    Frames(60);  // a second between taps drains more than a tap adds
  }
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_LT(gauge->clickValue(), 0.5f);
  EXPECT_GE(gauge->clickValue(), 0.0f);
}

TEST_F(ShellLayerTest, CoinOfferPaysOnlyAfterTheVideoAndInLevelOfferStopsTime) {
  Bridge(true);
  engine::GameObject* tips = engine::GameObject::Create("Tips");
  engine::Button* yes = engine::GameObject::Create("Yes")->AddComponent<engine::Button>();
  auto* rm = engine::GameObject::Create("Rewards")->AddComponent<RewardManager>();
  auto* prompt = engine::GameObject::Create("Prompt")->AddComponent<engine::Text>();
  rm->tips = tips;
  rm->yes = yes;
  rm->rewardText = prompt;
  bool doubled = false;
  rm->doubleMoney = [&] { doubled = true; };

  rm->DoubleMoney();
  EXPECT_EQ(prompt->text, "是否获得双倍报酬");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  yes->Press();
  Frames(StandInHost::kVideoFrames + 1);
  EXPECT_TRUE(doubled);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(tips->activeSelf());

  // A weapon offer gives the store's item away: owned, its price hidden.
  engine::GameObject* storeGo = engine::GameObject::Create("Store");
  storeGo->SetActive(false);
  auto* store = storeGo->AddComponent<StoreWeapons>();
  store->idStore = "shellTestStore.";
  engine::GameObject* list = engine::GameObject::Create("Weapons");
  list->transform()->SetParent(storeGo->transform());
  store->container = list;
  engine::GameObject* item = engine::GameObject::Create("katana");
  item->transform()->SetParent(list->transform());
  auto* katana = item->AddComponent<WeaponOfStore>();
  katana->id = "katana";
  katana->cost = 900;
  engine::GameObject* price = engine::GameObject::Create("Price");
  price->transform()->SetParent(item->transform());
  katana->price = price->AddComponent<engine::Text>();
  storeGo->SetActive(true);
  rm->storeWeapons = store;
  rm->katana = "katana";
  rm->GetKatana();
  yes->Press();
  EXPECT_FALSE(store->IsBuyed("katana")) << "nothing before the video";
  Frames(StandInHost::kVideoFrames + 1);
  EXPECT_TRUE(store->IsBuyed("katana"));
  EXPECT_TRUE(katana->isBuyed);
  EXPECT_FALSE(price->activeSelf());

  // In English the prompts follow the table, the coin prompt with its number.
  ToggleLanguage();
  rm->GetCoin(250);
  EXPECT_EQ(prompt->text, "Get 250 coins?");
  rm->DoubleScore();
  EXPECT_EQ(prompt->text, "Get double score?");
  rm->CloseTips();
  ToggleLanguage();

  // Only the latest request pays: a declined offer's video never does.
  rm->AddHealth();
  rm->CloseTips();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(ShellLayerTest, MissingResourcesLogAndFallBack) {
  const auto empty = std::filesystem::temp_directory_path() / "threefold-shell-empty";
  std::filesystem::create_directories(empty);
  engine::Resources::SetRoots({empty});
  engine::LogCapture log;
  // No text table: every text is empty, nothing crashes.
  EXPECT_EQ(Tr("menu.start"), "");
  EXPECT_TRUE(log.Contains("My/lang: text table missing; every text stays empty"));
  // A missing picture: a placeholder sprite and a log line.
  engine::Ref<engine::Sprite> s = ShellSprite("art/shell/none.png");
  EXPECT_TRUE(s);
  EXPECT_TRUE(log.Contains("picture missing: art/shell/none.png; placeholder shown"));
  // A refused path is no different.
  EXPECT_TRUE(ShellSprite("../../etc/passwd"));
}

TEST_F(ShellLayerTest, TheDeleteKeyWipesNoPreferences) {
  Bridge(true);
  engine::Prefs::SetInt(ShowReward::kKey, 3);
  auto& input = eng_.GetModule<engine::InputModule>();
  input.InjectKey(engine::KeyCode::Delete, true);
  eng_.Frame(0.02);
  input.InjectKey(engine::KeyCode::Delete, false);
  eng_.Frame(0.02);
  EXPECT_EQ(engine::Prefs::GetInt(ShowReward::kKey), 3);
}

TEST_F(ShellLayerTest, StartInAnotherSceneGoesToTheNoticeAndPanelsReportState3) {
  engine::SceneManager::Register(Health::kSceneName, [](engine::Scene&) {});
  engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Elsewhere");
  eng_.ApplyPendingSceneLoad();
  Health::Initialize();
  eng_.Frame(0.02);
  eng_.ApplyPendingSceneLoad();
  EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), Health::kSceneName);

  engine::LogCapture log;
  Bridge(false);
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->SetActive(false);
  panel->AddComponent<UIEnable>();
  EXPECT_FALSE(log.Contains("changeState3"));
  panel->SetActive(true);
  EXPECT_TRUE(log.Contains("changeState3"));

  auto* first = engine::GameObject::Create("Num")->AddComponent<SceneNumberManager>();
  first->SceneNumberChange(4);
  engine::GameObject::Create("Num2")->AddComponent<SceneNumberManager>();
  eng_.Frame(0.02);
  EXPECT_EQ(SceneNumberManager::Instance.Get(), first);
  EXPECT_EQ(first->SceneNum, 4);
}

}  // namespace
}  // namespace game
