// The UI reads the real input module: the mouse as pointer 0, fingers by id, typed text.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_module.h"

using namespace engine;

namespace {

class InputWiring : public testing::Test {
 protected:
  InputWiring() {
    ui.SetScreenSizeSource([] { return Vector2{1280, 720}; });
    ui::CreateCanvas("Canvas", {1280, 720});
  }
  void Step() { eng.Frame(1.0 / 60); }
  Engine eng;
  InputModule& input = eng.GetModule<InputModule>();
  UiModule& ui = eng.GetModule<UiModule>();
};

TEST_F(InputWiring, MouseAndFingersClickTheButtonsUnderThem) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  Button* left = ui::CreateButton("left", canvas->transform(), "L");
  left->GetComponent<RectTransform>()->anchoredPosition = {-300, 0};
  Button* right = ui::CreateButton("right", canvas->transform(), "R");
  right->GetComponent<RectTransform>()->anchoredPosition = {300, 0};
  int l = 0, r = 0;
  left->onClick.AddListener([&] { ++l; });
  right->onClick.AddListener([&] { ++r; });

  input.InjectMouseMove({340, 360});
  Step();
  EXPECT_EQ(left->currentState(), Selectable::State::Highlighted);  // the mouse hovers
  input.InjectMouseButton(0, true, {340, 360});
  Step();
  input.InjectTouch(1, TouchPhase::Began, {940, 360});
  Step();
  input.InjectTouch(1, TouchPhase::Ended, {940, 360});
  input.InjectMouseButton(0, false, {340, 360});
  Step();
  Step();
  EXPECT_EQ(l, 1);
  EXPECT_EQ(r, 1);
  EXPECT_FALSE(ui.IsPointerOverUi(1));  // the finger is gone
}

TEST_F(InputWiring, FocusedFieldTakesTypedTextAndBackspace) {
  Canvas* canvas = FindObjectOfType<Canvas>();
  InputField* f = ui::CreateInputField("name", canvas->transform(), "Name");
  input.InjectMouseButton(0, true, {640, 360});
  input.InjectMouseButton(0, false, {640, 360});
  Step();
  Step();
  ASSERT_TRUE(f->isFocused());
  input.InjectText("Жук");
  Step();
  input.InjectKey(KeyCode::Backspace, true);
  Step();
  input.InjectKey(KeyCode::Backspace, false);
  input.InjectKey(KeyCode::Return, true);
  Step();
  EXPECT_EQ(f->text(), "Жу");
  EXPECT_FALSE(f->isFocused());
}

}  // namespace
