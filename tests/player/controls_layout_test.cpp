// The stored layout of the touch controls: applied by version, sizes floored at 0.5, unusable
// values ignored; the editor's grid, size cycle, reset and save.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "player/controls_layout.h"
#include "save/player_prefs_file.h"

namespace {

class ControlsLayoutTest : public ::testing::Test {
 protected:
  // Stored preferences and recorded design places are static and outlive a test. Clearing them
  // lets each test expect its first control in slot 0 and no stored version.
  ControlsLayoutTest() {
    game::PlayerPrefsFile::ResetStatics();
    game::EditorControlls::ResetStatics();
  }
  ~ControlsLayoutTest() override { game::PlayerPrefsFile::ResetStatics(); }
  // The name matters: it is the key the control's position is stored under, and with ".scale"
  // added, the key of its size.
  engine::RectTransform* Control(const char* name, engine::Vector2 at) {
    engine::RectTransform* r = engine::ui::CreateRect(name, nullptr, {100, 100}, at);
    return r;
  }
  engine::Engine eng;
};

TEST_F(ControlsLayoutTest, AStoredLayoutAppliesOnlyForItsVersion) {
  game::PlayerPrefsFile::SetInt("versionEditorControlls", 2);
  game::PlayerPrefsFile::SetVector3("MoveLeft", {300, 40, 0});
  game::PlayerPrefsFile::SetFloat("MoveLeft.scale", 0.3f);
  engine::RectTransform* left = Control("MoveLeft", {90, 90});
  // Version 1 does not match the stored 2, so the control stays put, yet this call already records
  // its design place.
  game::EditorControlls::PositionButton(left, 1);
  EXPECT_EQ(left->anchoredPosition, (engine::Vector2{90, 90}));
  EXPECT_EQ(game::EditorControlls::startDefaultPosition[0].name, "MoveLeft");
  game::EditorControlls::PositionButton(left, 2);
  EXPECT_EQ(left->anchoredPosition, (engine::Vector2{300, 40}));
  // The stored 0.3 is below the floor, so 0.5 is applied.
  EXPECT_FLOAT_EQ(left->transform()->localScale().x, 0.5f);
  // The design place was recorded once, in the slot of its name.
  EXPECT_EQ(game::EditorControlls::startDefaultPosition[0].anchoredPosition, (engine::Vector2{90, 90}));
  // The second call found the name already in slot 0 and took no new slot. Otherwise the moved
  // position 300, 40 could pass for the design place.
  EXPECT_TRUE(game::EditorControlls::startDefaultPosition[1].name.empty());
}

TEST_F(ControlsLayoutTest, UnusableStoredValuesLeaveTheDesignPlace) {
  engine::LogCapture log;
  // The version matches the one passed below, so the bad values are really read and not skipped
  // with the whole layout.
  game::PlayerPrefsFile::SetInt("versionEditorControlls", 1);
  // 1e9 is finite but still refused as a position, so a check for infinity or NaN alone would not
  // be enough.
  game::PlayerPrefsFile::SetVector3("Kick", {1e9f, 5, 0});
  game::PlayerPrefsFile::SetString("Kick.scale", "garbage");
  game::PlayerPrefsFile::SetFloat("Use.scale", std::numeric_limits<float>::infinity());
  engine::RectTransform* kick = Control("Kick", {-90, 90});
  engine::RectTransform* use = Control("Use", {-200, -120});
  game::EditorControlls::PositionButton(kick, 1);
  game::EditorControlls::PositionButton(use, 1);
  EXPECT_EQ(kick->anchoredPosition, (engine::Vector2{-90, 90}));
  EXPECT_TRUE(std::isfinite(kick->transform()->localScale().x));
  EXPECT_GE(kick->transform()->localScale().x, 0.5f);
  const float useScale = use->transform()->localScale().x;
  EXPECT_TRUE(std::isfinite(useScale) && useScale >= 0.5f && useScale <= 1.0f) << useScale;
  EXPECT_TRUE(log.Contains("unusable"));
}

TEST_F(ControlsLayoutTest, TheEditorSnapsCyclesSizesResetsAndSaves) {
  // Halves go to the even multiple: 2.5 steps become 2, giving 20, and 3.5 become 4, giving 40.
  EXPECT_FLOAT_EQ(game::EditorControlls::Snap(25, 10), 20);
  EXPECT_FLOAT_EQ(game::EditorControlls::Snap(35, 10), 40);
  EXPECT_FLOAT_EQ(game::EditorControlls::Snap(-14, 10), -10);

  engine::GameObject* go = engine::GameObject::Create("Editor");
  auto* editor = go->AddComponent<game::EditorControlls>();
  engine::RectTransform* left = Control("MoveLeft", {90, 90});
  editor->buttons.emplace_back(left);
  // The control is still at 90, 90 during this frame, the place ResetPositions must bring back at
  // the end.
  eng.Frame(1.0 / 60);
  std::vector<float> sizes;
  // Fourteen presses go twice round the seven sizes, so the wrap from 1.4 to 0.8 and the return
  // through 1.0 are both covered.
  for (int i = 0; i < 14; ++i) {
    editor->ResizeButtons();
    sizes.push_back(editor->currentScale);
  }
  const std::vector<float> cycle{1.1f, 1.2f, 1.3f, 1.4f, 0.8f, 0.9f, 1.0f};
  for (size_t i = 0; i < sizes.size(); ++i) EXPECT_FLOAT_EQ(sizes[i], cycle[i % cycle.size()]) << i;
  // Off the grid on purpose: saving rounds to the nearest ten, 233 down to 230 and 47 up to 50.
  left->anchoredPosition = {233, 47};
  editor->SavePositions();
  EXPECT_EQ(game::PlayerPrefsFile::GetInt("versionEditorControlls"), 1);
  const engine::Vector3 saved = game::PlayerPrefsFile::GetVector3("MoveLeft");
  EXPECT_FLOAT_EQ(saved.x, 230);
  EXPECT_FLOAT_EQ(saved.y, 50);
  editor->ResetPositions();
  EXPECT_EQ(left->anchoredPosition, (engine::Vector2{90, 90}));
  // A reset also removes the stored position and version, so the old layout cannot be applied
  // again later.
  EXPECT_FALSE(game::PlayerPrefsFile::HasKey("MoveLeft"));
  EXPECT_FALSE(game::PlayerPrefsFile::HasKey("versionEditorControlls"));
}

}  // namespace
