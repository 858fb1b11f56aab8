// The zombie main menu's modes screen and picture book: a button only for the modes the game has,
// the selected mode's page and the shared play button that starts only the selected mode, and the
// sound muted while either screen shows.
#include "platform/audio/audio_module.h"
#include "platform/ui/button.h"
#include "run/mode_help.h"
#include "run/zombie_flow/flow_fixture.h"

namespace game {
namespace {

using testing::FlowTest;

class HelpScreensTest : public FlowTest {
 protected:
  HelpScreensTest() {
    // One more mode than the run's scenes: the wave walk (a stand-in level).
    engine::SceneManager::Register("Waves", [](engine::Scene&) {});
  }
  void OpenMenu() {
    Load("SceneMainMenu");
    for (int i = 0; i < 10; ++i) eng_->Frame(0.05);  // the fade-in takes the taps until it ends
  }
  static bool Shown(const std::string& path) {
    const engine::GameObject* go = engine::GameObject::Find(path);
    return go && go->activeInHierarchy();
  }
  static engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
};

TEST_F(HelpScreensTest, TheModesScreenShowsTheSelectedModesPageAndPlaysOnlyIt) {
  OpenMenu();
  Press("Canvas/MainScreen/Modes");
  ASSERT_TRUE(Shown("Canvas/ModesScreen"));
  // Only the modes whose scenes are in the game have a button.
  EXPECT_TRUE(Shown("Canvas/ModesScreen/Corridors"));
  EXPECT_TRUE(Shown("Canvas/ModesScreen/Waves"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ModesScreen/Crowd"));
  EXPECT_FALSE(engine::GameObject::Find("Canvas/ModesScreen/Training"));

  // It opens on the first mode.
  EXPECT_EQ(GameModeHelp::selectedMode, "RunStart");
  EXPECT_TRUE(Shown("Canvas/ModesScreen/Title Corridors"));
  EXPECT_FALSE(Shown("Canvas/ModesScreen/Title Waves"));
  EXPECT_FALSE(ButtonAt("Canvas/ModesScreen/Corridors")->interactable());

  Press("Canvas/ModesScreen/Waves");
  EXPECT_EQ(GameModeHelp::selectedMode, "Waves");
  EXPECT_TRUE(Shown("Canvas/ModesScreen/Text Waves"));
  EXPECT_FALSE(Shown("Canvas/ModesScreen/Text Corridors"));
  EXPECT_TRUE(ButtonAt("Canvas/ModesScreen/Corridors")->interactable());
  EXPECT_FALSE(ButtonAt("Canvas/ModesScreen/Waves")->interactable());

  Press("Canvas/ModesScreen/Play");
  EXPECT_EQ(ActiveScene(), "Waves") << "the shared play button starts the selected mode only";

  // Back in the menu the screen opens on the mode chosen last.
  OpenMenu();
  Press("Canvas/MainScreen/Modes");
  EXPECT_TRUE(Shown("Canvas/ModesScreen/Title Waves"));
  EXPECT_FALSE(Shown("Canvas/ModesScreen/Title Corridors"));
}

TEST_F(HelpScreensTest, TheHelpScreensMuteTheSoundWhileTheyShow) {
  PlayerPrefsFile::SetFloat("volume", 0.8f);  // the settings apply it as the menu is built
  OpenMenu();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);
  Press("Canvas/MainScreen/Modes");
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  Press("Canvas/ModesScreen/Back");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);

  Press("Canvas/MainScreen/Help");
  EXPECT_EQ(engine::AudioListener::volume(), 0);
  Press("Canvas/HelpScreen/Back");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);

  // Leaving the menu from the modes screen gives the sound back too.
  Press("Canvas/MainScreen/Modes");
  Press("Canvas/ModesScreen/Play");
  EXPECT_EQ(ActiveScene(), "RunStart");
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.8f);
}

TEST_F(HelpScreensTest, ThePictureBookTurnsItsPagesRoundAndRound) {
  OpenMenu();
  Press("Canvas/MainScreen/Help");
  const char* expected[] = {"1 / 4", "2 / 4", "3 / 4", "4 / 4", "1 / 4"};
  for (int i = 0; i < 5; ++i) {
    if (i > 0) Press("Canvas/HelpScreen/Next");
    EXPECT_EQ(TextAt("Canvas/HelpScreen/PageNumber"), expected[i]);
    const int page = i % 4 + 1;
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(Shown("Canvas/HelpScreen/Page " + std::to_string(n)), n == page) << "tap " << i << ", page " << n;
  }
}

}  // namespace
}  // namespace game
