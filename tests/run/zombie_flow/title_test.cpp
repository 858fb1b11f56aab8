// The level title: it jitters for its first 0.3 s, settles back where it was placed, hides after
// 1.75 s, and stands still while the game is paused.
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "run/screen_title_level.h"
#include "run/zombie_flow/flow_fixture.h"

namespace game {
namespace {

using testing::FlowTest;

// Loads a level and steps the clock in frames of 0.02 s to follow the start title through jitter,
// rest and disappearance. Title() looks the object up afresh on each call and gives null once it
// cannot be found, which is how hiding is detected. The test is one timeline, so the frame counts
// of its parts add up.
class TitleTest : public FlowTest {
 protected:
  engine::RectTransform* Title() {
    engine::GameObject* go = engine::GameObject::Find("Canvas/LevelTitle/TitleStart");
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
  }
};

TEST_F(TitleTest, TheStartTitleJittersSettlesAndHides) {
  SettingsStartGame::currentCorridor = 3;
  engine::SceneManager::LoadScene("RunLevel");
  eng_->Frame(0.02);
  eng_->Frame(0.02);
  ASSERT_NE(Title(), nullptr);
  EXPECT_EQ(TextAt("Canvas/LevelTitle/TitleStart"), "3 коридор");
  const engine::Vector2 placed{0, 230};
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    eng_->Frame(0.02);
    moved = moved || Title()->anchoredPosition.x != placed.x || Title()->transform()->localEulerZ() != 0;
  }
  EXPECT_TRUE(moved) << "it jitters at first";
  // With the ten frames before, 20 x 0.02 = 0.4 s have passed, beyond the 0.3 s of jitter.
  for (int i = 0; i < 10; ++i) eng_->Frame(0.02);
  EXPECT_EQ(Title()->anchoredPosition.x, placed.x);
  EXPECT_EQ(Title()->anchoredPosition.y, placed.y);
  EXPECT_EQ(Title()->transform()->localScale().x, 1);
  EXPECT_EQ(Title()->transform()->localEulerZ(), 0) << "settled after 0.3 s";

  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 100; ++i) eng_->Frame(0.02);
  EXPECT_NE(Title(), nullptr) << "a stopped clock holds the title";
  engine::Time::SetTimeScale(1);
  // 70 frames add 1.4 s to the 0.4 s before the pause, about 1.8 s; the 2 s at scale 0 do not
  // count.
  for (int i = 0; i < 70; ++i) eng_->Frame(0.02);
  EXPECT_EQ(Title(), nullptr) << "hidden after 1.75 s";
}

}  // namespace
}  // namespace game
