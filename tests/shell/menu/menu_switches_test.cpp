// The start menu's switches: the language button relabels every localized text at once, and the
// music switch turns the global volume off and on through the "music" preference.
#include <gtest/gtest.h>

#include "content/shell/shell_scenes.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_factory.h"
#include "shell/localization.h"

namespace game {
namespace {

engine::Button* ButtonNamed(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

std::string LabelOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  auto* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
  return t ? t->text : "";
}

TEST(MenuSwitches, LanguageAndMusicTurnOverAtOnce) {
  engine::Engine eng;
  LocalizationManager::ResetStatics();
  engine::Prefs::DeleteAll();
  engine::Canvas* canvas = engine::ui::CreateCanvas("Canvas");
  content::AddMenuSwitches(canvas->transform());
  eng.Frame(0.02);
  EXPECT_EQ(LabelOf("Language"), "语言：中文");
  ASSERT_TRUE(ButtonNamed("Language"));
  ButtonNamed("Language")->Press();
  eng.Frame(0.02);
  EXPECT_EQ(engine::Prefs::GetString("lang"), "en");
  EXPECT_EQ(LabelOf("Language"), "Language: English");
  EXPECT_EQ(LabelOf("MusicOn"), "Music: on");

  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  ASSERT_TRUE(ButtonNamed("MusicOn"));
  ButtonNamed("MusicOn")->Press();
  eng.Frame(0.02);
  EXPECT_EQ(engine::Prefs::GetInt("music"), 0);
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_FALSE(ButtonNamed("MusicOn"));  // hidden: Find sees active objects only
  ASSERT_TRUE(ButtonNamed("MusicOff"));
  ButtonNamed("MusicOff")->Press();
  eng.Frame(0.02);
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  LocalizationManager::ResetStatics();
}

}  // namespace
}  // namespace game
