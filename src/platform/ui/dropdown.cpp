/*
 * Runs a dropdown: stores the chosen index, keeps the caption in step with it and builds the open
 * list out of ordinary UI objects. A click or submit switches between Show and Hide. Show puts a
 * blocker and then the list under the outermost canvas; clicking a row hands its index to SetValue
 * and closes the list, while clicking the blocker only closes it.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

// One row of an open list: a click picks its index.
class DropdownItem : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(DropdownItem)
 public:
  Ref<Dropdown> owner;
  int index = 0;
  void OnPointerClick(PointerEventData&) override {
    Dropdown* d = owner.Get();
    if (!d) return;
    // Listeners run inside SetValue, before the list closes. Picking the row already chosen calls
    // none but still closes the list.
    d->SetValue(index);
    d->Hide();
  }
};

// The full-canvas catcher behind an open list: a click outside the list closes it.
class DropdownBlocker : public Component, public IPointerClickHandler {
  ENGINE_COMPONENT(DropdownBlocker)
 public:
  Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner.Get()) d->Hide();
  }
};

GameObject* NewUiObject(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace

int Dropdown::Clamp(int index) const {
  // Without options the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (options_.empty()) return 0;
  return std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // The old index may lie past the end of the new list: 4 with three options becomes 2. No
  // listener is told, even when the pick changes this way.
  SetValueWithoutNotify(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options_.insert(options_.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int v = Clamp(index);
  // Compared after clamping: with three options and 2 chosen, SetValue(7) also ends as 2 and calls
  // no listener.
  if (v == value_) {
    RefreshShownValue();
    return;
  }
  // Value and caption change before Invoke, so a listener that reads the dropdown sees the new
  // pick.
  value_ = v;
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
  value_ = Clamp(index);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* t = captionText.Get()) t->text = options_.empty() ? std::string() : options_[static_cast<size_t>(value_)];
}

void Dropdown::Start() {
  Selectable::Start();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list and blocker hang under the root canvas, not under the dropdown, so they have to be
  // removed separately.
  Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded())
    Hide();
  else
    Show();
}

void Dropdown::OnSubmit() {
  PointerEventData none;
  OnPointerClick(none);
}

void Dropdown::OnMove(int, int y) {
  if (!IsInteractable() || y == 0 || options_.empty()) return;
  // A positive y moves towards the start: with y = 1, index 2 becomes 1. Clamping stops the move
  // at either end instead of wrapping round.
  SetValue(value_ - y);
  // The open list shows the new pick.
  if (expanded()) {
    // Row colours are set only in Show, so the list is rebuilt. Hide must come first, because Show
    // returns at once while the list is expanded.
    Hide();
    Show();
  }
}

// The list goes under the root canvas, last, so it draws over everything; it opens below the
// dropdown with the dropdown's width.
void Dropdown::Show() {
  if (expanded() || options_.empty() || !IsInteractable()) return;
  RectTransform* self = GetComponent<RectTransform>();
  Canvas* root = nullptr;
  // The walk goes on to the top without stopping at a match, so the last canvas found is the
  // outermost.
  for (Transform* p = transform(); p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>()) root = c;
  if (!self || !root || !root->transform()) return;
  Transform* rootT = root->transform();
  Rect r = self->rect();
  // Going through world space takes in the offsets and scales of every parent in between. The
  // corner is the bottom left one, where the list's top left will sit.
  Matrix2D toRoot = rootT->worldToLocal() * transform()->localToWorld();
  Vector2 corner = toRoot.MultiplyPoint({r.x, r.y});
  float width = r.width;
  int fontSize = 20;
  if (Text* t = captionText.Get()) fontSize = t->fontSize;

  // Made before the list, so as the earlier sibling it is drawn behind it.
  GameObject* blocker = NewUiObject("Dropdown Blocker", rootT);
  blocker->GetComponent<RectTransform>()->Stretch();
  auto* bi = blocker->AddComponent<Image>();
  bi->color = Color::Clear();
  blocker->AddComponent<DropdownBlocker>()->owner = Ref<Dropdown>(this);
  blocker_.ref = Ref<GameObject>(blocker);

  GameObject* list = NewUiObject("Dropdown List", rootT);
  auto* lrt = list->GetComponent<RectTransform>();
  RectTransform* rootRt = rootT->gameObject()->GetComponent<RectTransform>();
  Rect rootRect = rootRt ? rootRt->rect() : Rect{};
  lrt->anchorMin = lrt->anchorMax = {0, 0};
  lrt->pivot = {0, 1};
  // Anchored to the root's bottom left, the position counts from there, not from the root's
  // origin. If the root rectangle starts at (-640, -360), a corner at (-100, 50) becomes (540,
  // 410).
  lrt->anchoredPosition = corner - rootRect.min();
  lrt->sizeDelta = {width, itemHeight * static_cast<float>(options_.size()) + 4};
  list->AddComponent<Image>()->color = listColor;
  // A label longer than the list is cut at its edge instead of running over what lies beside it.
  list->AddComponent<RectMask>();
  list_.ref = Ref<GameObject>(list);

  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = NewUiObject("Item", list->transform());
    auto* irt = item->GetComponent<RectTransform>();
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    // The anchors span the list's width, so -4 leaves 2 units free on each side.
    irt->sizeDelta = {-4, itemHeight - 2};
    // With itemHeight 30 and three options, the list is 94 high and the rows, each 28 high, start
    // at -2, -32 and -62; the last ends at -90.
    irt->anchoredPosition = {0, -2 - itemHeight * static_cast<float>(i)};
    auto* img = item->AddComponent<Image>();
    img->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
    auto* di = item->AddComponent<DropdownItem>();
    di->owner = Ref<Dropdown>(this);
    di->index = static_cast<int>(i);
    GameObject* label = NewUiObject("Item Label", item->transform());
    label->GetComponent<RectTransform>()->Stretch({10, 0}, {10, 0});
    auto* t = label->AddComponent<Text>();
    t->text = options_[i];
    t->fontSize = fontSize;
    t->color = itemTextColor;
    t->alignment = TextAnchor::MiddleLeft;
    t->wrap = false;
  }
}

// May be called with nothing open, as OnDisable does: both Refs then read null and nothing is
// destroyed.
void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  if (GameObject* b = blocker_.Get()) Destroy(b);
  list_.ref = nullptr;
  blocker_.ref = nullptr;
}

}  // namespace engine
