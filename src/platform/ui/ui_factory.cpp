/*
 * Builds ready-wired widget trees in code. Most builders start from NewObject, which gives a
 * GameObject its RectTransform and size, then add the graphics, the widget component and the child
 * objects, and finally store references to those children in the widget's fields. Child sizes
 * derive from the `size` argument, so a widget keeps its proportions at other heights. Text
 * children come from AddLabel, whose fixed object name is what LabelOf later searches for.
 */
#include "platform/ui/ui_factory.h"

#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine::ui {

namespace {

constexpr Color kButtonColor{0.22f, 0.42f, 0.78f, 1};
constexpr Color kFieldColor{0.95f, 0.95f, 0.97f, 1};
constexpr Color kDarkText{0.1f, 0.1f, 0.12f, 1};
constexpr Color kTrackColor{0.3f, 0.3f, 0.34f, 1};

// An empty `size` sets a zero sizeDelta; callers that pass one follow up with Stretch or with
// their own anchors and sizeDelta.
GameObject* NewObject(std::string name, Transform* parent, Vector2 size, Vector2 pos = {}) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return go;
}

// The label follows its parent's rectangle less the two insets, so no size is needed here. The
// name "Label" must stay in step with LabelOf, and wrapping is off to keep the text on one line.
Text* AddLabel(GameObject* parent, std::string text, int fontSize, Color color, TextAnchor align, Vector2 insetMin,
               Vector2 insetMax) {
  GameObject* go = NewObject("Label", parent->transform(), {});
  go->GetComponent<RectTransform>()->Stretch(insetMin, insetMax);
  auto* t = go->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  t->wrap = false;
  return t;
}

}  // namespace

Canvas* CreateCanvas(std::string name, Vector2 referenceResolution, float match, int sortingOrder) {
  GameObject* go = GameObject::Create(std::move(name));
  go->AddComponent<RectTransform>();
  auto* c = go->AddComponent<Canvas>();
  c->scaleMode = Canvas::ScaleMode::ScaleWithScreenSize;
  c->referenceResolution = referenceResolution;
  c->matchWidthOrHeight = match;
  c->sortingOrder = sortingOrder;
  return c;
}

Canvas* CreateWorldCanvas(std::string name, Transform* parent, Vector2 size, float unitsPerWorldUnit) {
  GameObject* go = NewObject(std::move(name), parent, size);
  // The default of 100 canvas units per world unit gives a scale of 0.01, so a canvas 300 units
  // wide spans 3 world units. Zero or a negative value falls back to the same 0.01 instead of
  // dividing by it.
  float s = unitsPerWorldUnit > 0 ? 1.0f / unitsPerWorldUnit : 0.01f;
  go->transform()->SetLocalScale({s, s, 1});
  auto* c = go->AddComponent<Canvas>();
  c->renderMode = Canvas::RenderMode::WorldSpace;
  return c;
}

RectTransform* CreateRect(std::string name, Transform* parent, Vector2 size, Vector2 pos) {
  return NewObject(std::move(name), parent, size, pos)->GetComponent<RectTransform>();
}

Image* CreateImage(std::string name, Transform* parent, Vector2 size, Color color, Sprite* sprite) {
  GameObject* go = NewObject(std::move(name), parent, size);
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->sprite = Ref<Sprite>(sprite);
  return img;
}

Text* CreateText(std::string name, Transform* parent, std::string text, int fontSize, Color color, TextAnchor align,
                 Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  auto* t = go->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = align;
  return t;
}

Button* CreateButton(std::string name, Transform* parent, std::string label, Vector2 size, int fontSize) {
  GameObject* go = NewObject(std::move(name), parent, size);
  auto* img = go->AddComponent<Image>();
  img->color = kButtonColor;
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = Ref<Graphic>(img);
  // The insets keep the text 8 units away from the left and right edges.
  AddLabel(go, std::move(label), fontSize, Color::White(), TextAnchor::MiddleCenter, {8, 0}, {8, 0});
  return b;
}

Toggle* CreateToggle(std::string name, Transform* parent, std::string label, Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  go->AddComponent<Image>()->color = Color::Clear();  // the whole row catches presses
  // The row height drives all the other measures. With a height of 40 the box is 40 by 40, the
  // check mark is inset by 8 on each side and so 24 wide, the font size is 24 and the label starts
  // at 50.
  float box = size.y;
  GameObject* bg = NewObject("Background", go->transform(), {box, box});
  auto* bgRt = bg->GetComponent<RectTransform>();
  // Anchor and pivot both sit at the middle of the left edge, so the box stays flush left and
  // vertically centred whatever the row's width.
  bgRt->anchorMin = bgRt->anchorMax = {0, 0.5f};
  bgRt->pivot = {0, 0.5f};
  auto* bgImg = bg->AddComponent<Image>();
  bgImg->color = kFieldColor;
  GameObject* check = NewObject("Checkmark", bg->transform(), {});
  check->GetComponent<RectTransform>()->Stretch({box * 0.2f, box * 0.2f}, {box * 0.2f, box * 0.2f});
  auto* checkImg = check->AddComponent<Image>();
  checkImg->color = kButtonColor;
  auto* t = go->AddComponent<Toggle>();
  t->targetGraphic = Ref<Graphic>(bgImg);
  t->graphic = Ref<Graphic>(checkImg);
  // A new Toggle is off, so the check mark is hidden at once instead of showing until
  // Toggle::Start first syncs it.
  checkImg->set_enabled(false);
  AddLabel(go, std::move(label), static_cast<int>(box * 0.6f), Color::White(), TextAnchor::MiddleLeft, {box + 10, 0},
           {0, 0});
  return t;
}

Slider* CreateSlider(std::string name, Transform* parent, Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  // The clear image spans the whole slider, so presses beside the thin track are caught too.
  go->AddComponent<Image>()->color = Color::Clear();
  GameObject* track = NewObject("Background", go->transform(), {});
  auto* trackRt = track->GetComponent<RectTransform>();
  // The track takes the middle 30 percent of the height: for a slider 30 high it runs from 10.5 to
  // 19.5. With a zero sizeDelta the rectangle matches its anchors exactly.
  trackRt->anchorMin = {0, 0.35f};
  trackRt->anchorMax = {1, 0.65f};
  trackRt->sizeDelta = {};
  track->AddComponent<Image>()->color = kTrackColor;
  GameObject* fill = NewObject("Fill", go->transform(), {});
  auto* fillRt = fill->GetComponent<RectTransform>();
  fillRt->anchorMin = {0, 0.35f};
  // Both anchors have x = 0, so the fill starts with no width at the left edge; it shares the
  // track's vertical band so that the two line up.
  fillRt->anchorMax = {0, 0.65f};
  fillRt->sizeDelta = {};
  fill->AddComponent<Image>()->color = kButtonColor;
  GameObject* handle = NewObject("Handle", go->transform(), {});
  auto* handleRt = handle->GetComponent<RectTransform>();
  handleRt->anchorMin = {0, 0};
  handleRt->anchorMax = {0, 1};
  // The anchors span the full height, so only the width is set here: 24 for a slider 30 high.
  handleRt->sizeDelta = {size.y * 0.8f, 0};
  auto* handleImg = handle->AddComponent<Image>();
  auto* s = go->AddComponent<Slider>();
  s->fillRect = Ref<RectTransform>(fillRt);
  s->handleRect = Ref<RectTransform>(handleRt);
  s->targetGraphic = Ref<Graphic>(handleImg);
  return s;
}

Dropdown* CreateDropdown(std::string name, Transform* parent, std::vector<std::string> options, Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  auto* img = go->AddComponent<Image>();
  img->color = kFieldColor;
  auto* d = go->AddComponent<Dropdown>();
  d->targetGraphic = Ref<Graphic>(img);
  // The cast drops the fraction: a height of 45 gives 22.
  int fontSize = static_cast<int>(size.y * 0.5f);
  // A long caption is cut before the arrow.
  GameObject* captionArea = NewObject("Caption Area", go->transform(), {});
  // The right inset equals the arrow's square. A dropdown of 240 by 44 leaves 240 - 12 - 44 = 184
  // units for the caption.
  captionArea->GetComponent<RectTransform>()->Stretch({12, 0}, {size.y, 0});
  captionArea->AddComponent<RectMask>();
  // The caption sits inside the masked area, not directly under the dropdown, which is why LabelOf
  // reads captionText for dropdowns instead of searching by name.
  d->captionText = Ref<Text>(AddLabel(captionArea, {}, fontSize, kDarkText, TextAnchor::MiddleLeft, {}, {}));
  GameObject* arrow = NewObject("Arrow", go->transform(), {size.y, size.y});
  auto* arrowRt = arrow->GetComponent<RectTransform>();
  // Pins the arrow's square to the right edge, in the strip that the caption area leaves free.
  arrowRt->anchorMin = arrowRt->anchorMax = {1, 0.5f};
  arrowRt->pivot = {1, 0.5f};
  auto* at = arrow->AddComponent<Text>();
  at->text = "▼";
  at->fontSize = fontSize;
  at->color = kDarkText;
  at->alignment = TextAnchor::MiddleCenter;
  d->itemHeight = size.y;
  // Runs after captionText and itemHeight are set, so the dropdown is already wired when its
  // options arrive.
  d->SetOptions(std::move(options));
  return d;
}

InputField* CreateInputField(std::string name, Transform* parent, std::string placeholder, Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  auto* img = go->AddComponent<Image>();
  img->color = kFieldColor;
  auto* f = go->AddComponent<InputField>();
  f->targetGraphic = Ref<Graphic>(img);
  int fontSize = static_cast<int>(size.y * 0.5f);
  // The text area clips the line; the field slides the text inside it to keep the caret in view.
  GameObject* area = NewObject("Text Area", go->transform(), {});
  area->GetComponent<RectTransform>()->Stretch({12, 0}, {12, 0});
  area->AddComponent<RectMask>();
  Text* ph = AddLabel(area, std::move(placeholder), fontSize, {0.45f, 0.45f, 0.5f, 1}, TextAnchor::MiddleLeft, {}, {});
  // AddLabel names both texts "Label"; the new names tell the two siblings apart.
  ph->gameObject()->set_name("Placeholder");
  Text* t = AddLabel(area, {}, fontSize, kDarkText, TextAnchor::MiddleLeft, {}, {});
  t->gameObject()->set_name("Text");
  // The caret is 2 units wide and a little taller than the text: a field 48 high has font size 24
  // and a caret of 28.8.
  GameObject* caret = NewObject("Caret", area->transform(), {2, static_cast<float>(fontSize) * 1.2f});
  auto* caretRt = caret->GetComponent<RectTransform>();
  caretRt->anchorMin = caretRt->anchorMax = {0, 0.5f};
  caretRt->pivot = {0, 0.5f};
  auto* caretImg = caret->AddComponent<Image>();
  caretImg->color = kDarkText;
  // Raycasts skip the caret, so a press on it still reaches the field's own graphics.
  caretImg->raycastTarget = false;
  caretImg->set_enabled(false);
  f->placeholder = Ref<Text>(ph);
  f->textComponent = Ref<Text>(t);
  f->caret = Ref<Graphic>(caretImg);
  return f;
}

ScrollView* CreateScrollView(std::string name, Transform* parent, Vector2 size) {
  GameObject* go = NewObject(std::move(name), parent, size);
  go->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.85f};
  GameObject* view = NewObject("Viewport", go->transform(), {});
  auto* viewRt = view->GetComponent<RectTransform>();
  viewRt->Stretch({4, 4}, {4, 4});
  view->AddComponent<RectMask>();
  GameObject* content = NewObject("Content", view->transform(), {});
  auto* contentRt = content->GetComponent<RectTransform>();
  // The content spans the viewport's width and hangs from its top edge. With the pivot at the top
  // as well, a change of height grows or shrinks the bottom while the first row stays put.
  contentRt->anchorMin = {0, 1};
  contentRt->anchorMax = {1, 1};
  contentRt->pivot = {0.5f, 1};
  contentRt->sizeDelta = {0, size.y};
  auto* sv = go->AddComponent<ScrollView>();
  sv->viewport = Ref<RectTransform>(viewRt);
  sv->content = Ref<RectTransform>(contentRt);
  return sv;
}

Text* CreateWorldText(std::string name, Transform* parent, std::string text, Vector2 worldPosition, int fontSize,
                      Color color, Vector2 size, float unitsPerWorldUnit) {
  // `name` is copied here because it is used again below for the text object; moving it already
  // would leave that name unspecified.
  Canvas* c = CreateWorldCanvas(name, parent, size, unitsPerWorldUnit);
  Transform* t = c->transform();
  // Only x and y come from the caller; the depth already in place is kept.
  t->SetPosition({worldPosition.x, worldPosition.y, t->position().z});
  Text* label =
      CreateText(std::move(name) + " Text", t, std::move(text), fontSize, color, TextAnchor::MiddleCenter, {});
  // The text was created with a zero size and now takes the canvas's whole rectangle, so `size`
  // alone decides the room it has.
  label->GetComponent<RectTransform>()->Stretch();
  return label;
}

Text* LabelOf(const GameObject* widget) {
  if (!widget) return nullptr;
  // Dropdowns are tested first because their caption is nested too deep for the search by name
  // below.
  if (const Dropdown* d = widget->GetComponent<Dropdown>()) return d->captionText.Get();
  if (Transform* l = widget->transform()->Find("Label"))
    if (l->gameObject()) return l->gameObject()->GetComponent<Text>();
  return nullptr;
}

}  // namespace engine::ui
