/*
 * Builds a demo scene in code: textures are painted pixel by pixel, turned into sprites and placed
 * in the world, and three panels of widgets are laid over them. RegisterUiGallery stores a builder
 * that runs when the scene loads; it makes the rounded sprite once and hands it to BuildWorld and
 * BuildCanvas, which use it for the speech bubble, the panels, the Play button and the grid items.
 * GalleryCounter turns button and slider events into label text, and those events reach it by
 * method name.
 */
#include "content/demos/ui_gallery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_factory.h"

namespace game::content {

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
namespace ui = engine::ui;

// Shows how often the Play button was clicked; bound to the button by method name.
class GalleryCounter : public engine::Component {
  // Two instances live in the scene: one on the Play button, whose label shows clicks, and one on
  // the middle panel, whose label shows the volume. Each is bound to just one of the two methods.
  ENGINE_COMPONENT(GalleryCounter)
 public:
  // Set by BuildCanvas after the component is added. Both methods skip the text when Get returns
  // null, though CountClick still raises its count.
  engine::Ref<engine::Text> label;
  void CountClick() {
    ++clicks_;
    if (engine::Text* t = label.Get()) t->text = "Clicks: " + std::to_string(clicks_);
  }
  // Takes the slider value as a fraction and rounds it to whole percent: 0.456 gives 45.6 and
  // shows as 46, where the cast alone would cut it to 45.
  void ShowVolume(float v) {
    if (engine::Text* t = label.Get())
      t->text = "Volume " + std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
  }
  // Handlers are bound through these strings, so a name here and the one passed to AddPersistent
  // in BuildCanvas must change together.
  static void DeclareMethods(engine::MethodTable& m) {
    m.Add("CountClick", &GalleryCounter::CountClick);
    m.Add("ShowVolume", &GalleryCounter::ShowVolume);
  }

 private:
  // Starts at 0 to agree with the text "Clicks: 0" that BuildCanvas writes, as the label is not
  // refreshed before the first click.
  int clicks_ = 0;
};

// A white rounded rectangle with a soft edge, drawn sliced for panels and buttons.
std::shared_ptr<engine::Sprite> RoundedSprite() {
  constexpr int kSize = 32;
  constexpr float kRadius = 10;
  auto tex = engine::Texture2D::Create(kSize, kSize, "gallery_rounded");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Clamping the pixel centre to 10..22 finds the nearest point of an inner square; the
      // distance to it is what rounds the corners and keeps the sides straight.
      float cx = std::clamp(x + 0.5f, kRadius, kSize - kRadius), cy = std::clamp(y + 0.5f, kRadius, kSize - kRadius);
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Alpha drops from 1 to 0 within one pixel around the radius. Pixel (0,0) is 9.5 off on both
      // axes, so d is about 13.4 and alpha 0; pixel (3,2) has d of about 9.92 and alpha of about
      // 0.58; pixel (0,16) on a straight side has d 9.5 and alpha 1.
      tex->SetPixel(x, y, {1, 1, 1, engine::mathf::Clamp01(kRadius - d + 0.5f)});
    }
  tex->Apply();
  // The border of 12 is wider than the radius of 10, so the curves lie wholly inside the corner
  // slices and slicing stretches only plain pixels.
  return engine::Sprite::Create(tex, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 100, {12, 12, 12, 12}, "gallery_rounded");
}

// World sprites: a disc with shading, a checker board and a sky-to-ground gradient.
std::shared_ptr<engine::Sprite> DiscSprite(Color c) {
  constexpr int kSize = 96;
  auto tex = engine::Texture2D::Create(kSize, kSize, "gallery_disc");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Maps pixel centres to -1..1 on both axes, so r is 1 at the rim and above 1 in the corners.
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float r = std::sqrt(dx * dx + dy * dy);
      // Light grows towards low x and high y: 0.55 at the centre, 0.82 at dx -0.5, dy 0.5. The
      // clamp keeps it from going past the colour passed in.
      float light = engine::mathf::Clamp01(0.55f + 0.45f * (-dx * 0.5f + dy * 0.7f));
      // Half the size turns the distance to the rim into pixels, so the edge fades over the last
      // pixel; outside the disc the value is negative and clamps to 0.
      float a = engine::mathf::Clamp01((1 - r) * kSize * 0.5f);
      tex->SetPixel(x, y, {c.r * light, c.g * light, c.b * light, a});
    }
  tex->Apply();
  return engine::Sprite::Create(tex, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 100);
}

std::shared_ptr<engine::Sprite> CheckerSprite() {
  constexpr int kSize = 128;
  auto tex = engine::Texture2D::Create(kSize, kSize, "gallery_checker");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Cells are 16 pixels wide, 8 by 8 in all. The sum of column and row alternates: pixel (0,0)
      // is dark, (16,0) light, (16,16) dark again.
      bool dark = ((x / 16) + (y / 16)) % 2 == 0;
      tex->SetPixel32(x, y, dark ? Color32{70, 60, 110, 255} : Color32{200, 190, 230, 255});
    }
  tex->Apply();
  return engine::Sprite::Create(tex, {0, 0, kSize, kSize}, {0.5f, 0.5f}, 100);
}

std::shared_ptr<engine::Sprite> GroundSprite() {
  constexpr int kW = 64, kH = 64;
  auto tex = engine::Texture2D::Create(kW, kH, "gallery_ground");
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Dividing by kH - 1 makes t reach exactly 1 in the last row, so both end colours appear in
      // full.
      float t = static_cast<float>(y) / (kH - 1);
      float stripe = (x / 8 + y / 8) % 2 ? 0.04f : 0.0f;
      tex->SetPixel(x, y, {0.18f + 0.2f * t + stripe, 0.32f + 0.25f * t + stripe, 0.16f + 0.1f * t, 1});
    }
  tex->Apply();
  // The pivot is the middle of the top edge, so the position given to WorldSprite is the ground
  // line and scaling grows the ground downwards and sideways from it.
  return engine::Sprite::Create(tex, {0, 0, kW, kH}, {0.5f, 1}, 100);
}

// Everything sits at z 0, so the sorting order settles what covers what: the ground is 0, the sun
// and boards 1, the balls 2.
void WorldSprite(const char* name, const std::shared_ptr<engine::Sprite>& s, Vector2 pos, float scale, float degrees,
                 int order) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition({pos.x, pos.y, 0});
  go->transform()->SetLocalScale({scale, scale, 1});
  go->transform()->SetLocalEulerZ(degrees);
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->set_sprite(s);
  r->set_sortingOrder(order);
}

void BuildWorld(const std::shared_ptr<engine::Sprite>& round) {
  engine::GameObject* camObj = engine::GameObject::Create("Main Camera");
  camObj->set_tag("MainCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  // Half the visible height: at 16:9 the view is 12.8 units wide, just what the 64-pixel ground
  // covers at 100 pixels per unit and scale 20.
  cam->set_orthographicSize(3.6f);
  cam->set_backgroundColor({0.2f, 0.32f, 0.5f, 1});
  // The canvas panels leave a band at the bottom of the screen where the world shows.
  WorldSprite("Ground", GroundSprite(), {0, -2.45f}, 20, 0, 0);
  WorldSprite("Sun", DiscSprite({1, 0.85f, 0.3f}), {5.3f, -2.75f}, 1.1f, 0, 1);
  WorldSprite("Board", CheckerSprite(), {-5.3f, -3.0f}, 0.7f, 20, 1);
  WorldSprite("Board 2", CheckerSprite(), {-3.9f, -3.1f}, 0.5f, -10, 1);
  auto ball = DiscSprite({0.95f, 0.45f, 0.2f});
  WorldSprite("Ball", ball, {0.2f, -3.05f}, 0.8f, 0, 2);
  WorldSprite("Small Ball", ball, {1.1f, -3.25f}, 0.45f, 0, 2);
  // A speech bubble over the ball: a world-space canvas with a rounded background.
  engine::Text* bubble =
      ui::CreateWorldText("Speech", nullptr, "Привет! 你好!", {2.6f, -2.75f}, 24, {0.1f, 0.1f, 0.15f, 1}, {220, 46});
  // CreateWorldText returns only the text, so the canvas is found by searching up from it, and the
  // background goes on the canvas's own object.
  auto* bg = bubble->GetComponentInParent<engine::Canvas>()->gameObject()->AddComponent<engine::Image>();
  bg->sprite = round.get();
  bg->type = engine::Image::Type::Sliced;
  bg->color = {1, 1, 1, 0.92f};
}

// Callers parent their widgets to the returned image, so widget positions count from the panel and
// move along with it.
engine::Image* Panel(engine::Transform* parent, const std::shared_ptr<engine::Sprite>& round, Vector2 pos,
                     Vector2 size) {
  engine::Image* p = ui::CreateImage("Panel", parent, size, {0.08f, 0.09f, 0.12f, 0.85f}, round.get());
  p->type = engine::Image::Type::Sliced;
  p->GetComponent<engine::RectTransform>()->anchoredPosition = pos;
  return p;
}

// Labels share the left edge of the widgets under them (340 wide), so a list that opens over a
// label hides it whole instead of leaving its first letters showing.
engine::Text* Label(engine::Transform* parent, std::string s, Vector2 pos, int size = 22,
                    Color c = {0.85f, 0.87f, 0.92f, 1}, Vector2 box = {340, 34}) {
  engine::Text* t = ui::CreateText("Label", parent, std::move(s), size, c, engine::TextAnchor::MiddleLeft, box);
  t->GetComponent<engine::RectTransform>()->anchoredPosition = pos;
  return t;
}

// Returns the widget it was given, so creating, placing and configuring fit in one expression. The
// widget must not be null and needs a RectTransform. The word template is required because the
// type of w depends on W.
template <class W>
W* At(W* w, Vector2 pos) {
  w->template GetComponent<engine::RectTransform>()->anchoredPosition = pos;
  return w;
}

// Positions are laid out for 1280 by 720. Panels 400 wide at x -420, 0 and 420 leave gaps of 20;
// being 560 high at y 70, they end at -210, which leaves the lowest 150 units to the world
// sprites.
void BuildCanvas(const std::shared_ptr<engine::Sprite>& round) {
  engine::Canvas* canvas = ui::CreateCanvas("Canvas", {1280, 720}, 0.5f);
  engine::Transform* root = canvas->transform();

  // Left: texts and buttons.
  engine::Transform* left = Panel(root, round, {-420, 70}, {400, 560})->transform();
  Label(left, "UI Gallery", {0, 240}, 38, Color::White());
  Label(left, "Загрузка...", {0, 195}, 26, {0.7f, 0.9f, 1, 1});
  Label(left, "金币:1234", {0, 158}, 26, {1, 0.85f, 0.3f, 1});
  engine::Button* play = At(ui::CreateButton("Play", left, "Play", {170, 54}), {-95, 100});
  auto* playImage = play->targetGraphic->GetComponent<engine::Image>();
  playImage->sprite = round.get();
  playImage->type = engine::Image::Type::Sliced;
  auto* counter = play->gameObject()->AddComponent<GalleryCounter>();
  counter->label = Label(left, "Clicks: 0", {90, 100}, 22, {0.85f, 0.87f, 0.92f, 1}, {170, 34});
  play->onClick.AddPersistent(counter, "CountClick");
  engine::Button* locked = At(ui::CreateButton("Locked", left, "Locked", {170, 54}), {-95, 35});
  locked->SetInteractable(false);
  Label(left, "(disabled)", {90, 35}, 20, {0.6f, 0.6f, 0.65f, 1}, {170, 34});
  At(ui::CreateToggle("Sound", left, "Sound", {340, 38}), {0, -25})->SetIsOnWithoutNotify(true);
  At(ui::CreateToggle("Hints", left, "Hints", {340, 38}), {0, -72});
  Label(left, "Fill 60%", {0, -115}, 20);
  engine::Image* bar = At(ui::CreateImage("Fill Bar", left, {340, 20}, {0.3f, 0.85f, 0.4f, 1}), {0, -143});
  bar->type = engine::Image::Type::Filled;
  // Filled images draw only this share of their rectangle: 0.6 of 340 is 204 units.
  bar->SetFillAmount(0.6f);
  At(ui::CreateImage("Gauge Back", left, {36, 90}, {0.25f, 0.25f, 0.3f, 1}), {-152, -215});
  // Same size and place as the dark back created just before it, which shows wherever the gauge is
  // not filled.
  engine::Image* gauge = At(ui::CreateImage("Gauge", left, {36, 90}, {0.9f, 0.35f, 0.3f, 1}), {-152, -215});
  gauge->type = engine::Image::Type::Filled;
  gauge->fillMethod = engine::Image::FillMethod::Vertical;
  gauge->SetFillAmount(0.35f);
  engine::Text* wrapped = Label(left, "Long text wraps inside its box, 文字也会自动换行。", {40, -215}, 18,
                                {0.8f, 0.8f, 0.85f, 1}, {250, 90});
  wrapped->alignment = engine::TextAnchor::MiddleLeft;

  // Middle: value widgets.
  engine::Transform* mid = Panel(root, round, {0, 70}, {400, 560})->transform();
  Label(mid, "Settings", {0, 240}, 30, Color::White());
  engine::Slider* volume = At(ui::CreateSlider("Volume", mid, {340, 32}), {0, 188});
  auto* volumeLabel = mid->gameObject()->AddComponent<GalleryCounter>();
  volumeLabel->label = Label(mid, "Volume 70%", {0, 155});
  volume->onValueChanged.AddPersistent(volumeLabel, "ShowVolume");
  // Set without notifying, so ShowVolume does not run here; the label's starting "Volume 70%" is
  // written by hand and has to match this value.
  volume->SetValueWithoutNotify(0.7f);
  Label(mid, "Ragdolls", {0, 112});
  // The value is an index into the options, so 1 selects "5".
  At(ui::CreateDropdown("Ragdolls", mid, {"3", "5", "10", "20"}, {340, 42}), {0, 75})->SetValueWithoutNotify(1);
  Label(mid, "Name", {0, 30});
  engine::InputField* name = At(ui::CreateInputField("Name", mid, "Enter a name", {340, 46}), {0, -6});
  name->characterLimit = 16;
  name->SetTextWithoutNotify("Player");
  Label(mid, "Empty field", {0, -52});
  At(ui::CreateInputField("Empty", mid, "Type here...", {340, 46}), {0, -88});
  Label(mid, "Read only", {0, -134});
  engine::InputField* ro = At(ui::CreateInputField("ReadOnly", mid, "", {340, 46}), {0, -170});
  ro->readOnly = true;
  ro->SetTextWithoutNotify("金币:1234 (只读)");

  // Right: a scroll view with a grid of items.
  engine::Transform* right = Panel(root, round, {420, 70}, {400, 560})->transform();
  Label(right, "Items", {0, 240}, 30, Color::White());
  engine::ScrollView* list = At(ui::CreateScrollView("Items", right, {360, 460}), {0, -30});
  engine::RectTransform* content = list->content.Get();
  auto* grid = content->gameObject()->AddComponent<engine::GridLayout>();
  grid->cellSize = {80, 80};
  grid->spacing = {6, 6};
  grid->padding = {6, 6, 6, 6};
  // The content has to grow with its rows to scroll. If it is 360 wide, four columns fit (4 * 80 +
  // 3 * 6 + 12 = 350), and 30 items make 8 rows, 694 high in a view of 460.
  grid->fitHeight = true;
  for (int i = 0; i < 30; ++i) {
    // Colours repeat every seven items. The shifted sines keep each channel within 0.35..0.85,
    // light enough for the dark numbers; item 1 gets about 0.35, 0.77, 0.80.
    float hue = static_cast<float>(i % 7) / 7;
    Color c{0.35f + 0.5f * std::fabs(std::sin(hue * 3.1f)), 0.35f + 0.5f * std::fabs(std::sin(hue * 3.1f + 1)),
            0.35f + 0.5f * std::fabs(std::sin(hue * 3.1f + 2)), 1};
    engine::Image* cell =
        ui::CreateImage("Item " + std::to_string(i + 1), content->transform(), {80, 80}, c, round.get());
    cell->type = engine::Image::Type::Sliced;
    engine::Text* n = ui::CreateText("Number", cell->transform(), std::to_string(i + 1), 26, {0.1f, 0.1f, 0.12f, 1});
    n->GetComponent<engine::RectTransform>()->Stretch();
  }
  // Comes after the loop, once the content holds all its items.
  list->ScrollToTop();
}

}  // namespace

void RegisterUiGallery() {
  engine::SceneManager::Register("UiGallery", [](engine::Scene&) {
    auto round = RoundedSprite();
    BuildWorld(round);
    BuildCanvas(round);
  });
}

}  // namespace game::content
