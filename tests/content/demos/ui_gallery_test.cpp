// The UI gallery as a player uses it, through the input layer and read back from the drawn frame:
// the open dropdown covers the labels behind it, the pointer brightens a button, the keyboard
// reaches the Play button, the wheel scrolls the item list and a long name stays in its field.
// THREEFOLD_SHOTS=DIR saves the frames looked at as PNGs there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_module.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"

namespace {

using engine::Rect;
using engine::Vector2;

class Gallery : public ::testing::Test {
 protected:
  Gallery() {
    input.Init();
    ready = render.InitHeadless(1280, 720);
    game::content::RegisterAllScenes();
    engine::SceneManager::LoadScene("UiGallery");
    eng.ApplyPendingSceneLoad();
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0 / 60.0);
  }
  void Click(Vector2 at) {
    input.InjectMouseMove(at);
    input.InjectMouseButton(0, true, at);
    Frames(1);
    input.InjectMouseButton(0, false, at);
    Frames(2);
  }
  void Key(engine::KeyCode k) {
    input.InjectKey(k, true);
    Frames(1);
    input.InjectKey(k, false);
    Frames(1);
  }
  void Shot(const char* name) {
    if (const char* dir = std::getenv("THREEFOLD_SHOTS")) render.SavePNG(std::string(dir) + "/" + name + ".png");
  }
  // The screen box of a named object's rectangle (the gallery's canvas is not rotated).
  Rect Box(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    if (!go) return {};
    Rect r = go->GetComponent<engine::RectTransform>()->rect();
    engine::Matrix2D m = ui.LocalToScreen(go->transform());
    Vector2 a = m.MultiplyPoint(r.min()), b = m.MultiplyPoint(r.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  static Vector2 Centre(Rect r) { return r.center(); }
  int Brightness(int x, int y) {
    auto c = render.ReadPixel(x, y);
    return c ? (c->r + c->g + c->b) / 3 : -1;
  }
  // The brightest pixel in a screen box.
  int Brightest(Rect r) {
    int best = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
        best = std::max(best, Brightness(x, y));
    return best;
  }

  engine::Engine eng;
  engine::InputModule& input = eng.GetModule<engine::InputModule>();
  engine::RenderModule& render = eng.GetModule<engine::RenderModule>();
  engine::UiModule& ui = eng.GetModule<engine::UiModule>();
  bool ready = false;
};

// No label pokes out from under the open list: the strip just left of it is bare panel.
TEST_F(Gallery, OpenDropdownCoversTheLabelsBehindIt) {
  ASSERT_TRUE(ready);
  Click(Centre(Box("Ragdolls")));
  Rect list = Box("Dropdown List");
  ASSERT_GT(list.height, 100) << "the list did not open";
  Frames(1);
  Shot("gallery-dropdown");
  const Rect strip{list.x - 12, list.y, 12, list.height};
  EXPECT_LT(Brightest(strip), 90) << "label letters show left of the list";
}

TEST_F(Gallery, PointerOverPlayBrightensItAndTheKeyboardPressesIt) {
  ASSERT_TRUE(ready);
  const Rect play = Box("Play");
  const Vector2 spot{play.x + 8, play.y + play.height * 0.5f};  // on the face, clear of the label
  const int normal = Brightness(static_cast<int>(spot.x), static_cast<int>(spot.y));
  input.InjectMouseMove(Centre(play));
  Frames(2);
  Shot("gallery-hover");
  EXPECT_GT(Brightness(static_cast<int>(spot.x), static_cast<int>(spot.y)), normal + 12);
  input.InjectMouseMove({5, 5});
  Frames(1);
  Key(engine::KeyCode::Tab);
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->name(), "Play");
  Key(engine::KeyCode::Return);
  Key(engine::KeyCode::Space);
  engine::GameObject* clicks = nullptr;
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
    if (t->text.rfind("Clicks", 0) == 0) clicks = t->gameObject();
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->GetComponent<engine::Text>()->text, "Clicks: 2");
  Frames(1);
  Shot("gallery-focus");
}

TEST_F(Gallery, WheelScrollsTheItemsAndALongNameStaysInItsField) {
  ASSERT_TRUE(ready);
  auto* items = engine::GameObject::Find("Items")->GetComponent<engine::ScrollView>();
  ASSERT_NE(items, nullptr);
  ASSERT_FLOAT_EQ(items->verticalNormalizedPosition(), 1);
  input.InjectMouseMove(Centre(Box("Items")));
  input.InjectMouseWheel({0, -4});
  Frames(2);
  EXPECT_LT(items->verticalNormalizedPosition(), 1);

  const Rect field = Box("Empty");
  Click(Centre(field));
  input.InjectText("A name much longer than the field can show at once");
  Frames(2);
  Shot("gallery-long-name");
  auto* f = engine::GameObject::Find("Empty")->GetComponent<engine::InputField>();
  EXPECT_GT(f->scrollOffset(), 0);
  // Right of the field (past its focus ring) is the dark panel: no letters ran out of it.
  EXPECT_LT(Brightest({field.x + field.width + 7, field.y, 8, field.height}), 90);
}

}  // namespace
