/*
 * Lays out the registered canvases, routes pointers and keys to event handlers, and fills the draw
 * list. Layout rebuilds passes_, a back-to-front record of graphics with their matrices and clips:
 * drawing and focus moves read it forwards, raycasts backwards. A frame starts with layout, then
 * pointers, then keys, and drawing lays out again to pick up what handlers changed. The selection
 * is shared by presses, focus keys and the focus ring. Handlers may destroy objects, so targets
 * are held as Refs and fetched again before use.
 */
#include "platform/ui/ui_module.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_hooks.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_kinds.h"

namespace engine {

namespace {

bool Usable(const Component* c) { return c && !c->IsDestroyed() && c->isActiveAndEnabled(); }

// Takes the bounds of all four corners, since under rotation any of them can be the extreme one. A
// 2 by 2 square turned by 45 degrees gives a box about 2.83 wide, so a rotated mask clips to its
// upright bounding box.
Rect ScreenBox(const Matrix2D& m, Rect r) {
  Vector2 p[4] = {m.MultiplyPoint(r.min()), m.MultiplyPoint({r.x, r.y + r.height}), m.MultiplyPoint(r.max()),
                  m.MultiplyPoint({r.x + r.width, r.y})};
  Vector2 mn = p[0], mx = p[0];
  for (auto& q : p) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Rectangles that don't overlap give a zero size, never a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and width 0.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool InClip(Rect clip, Vector2 p) {
  return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.width && p.y <= clip.y + clip.height;
}

// The outermost canvas above (or on) the object.
Canvas* RootCanvasOf(const Transform* t) {
  Canvas* found = nullptr;
  // The walk doesn't stop at the first canvas; each one found higher up replaces the last, so
  // nested canvases resolve to their root.
  for (const Transform* p = t; p; p = p->parent())
    if (GameObject* g = p->gameObject())
      if (Canvas* c = g->GetComponent<Canvas>()) found = c;
  return found;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* go) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r == go; });
}

}  // namespace

namespace detail {
void ConnectUiPlatform(UiModule& ui);
}

UiModule::UiModule() { detail::ConnectUiPlatform(*this); }

Vector2 UiModule::screenSize() const {
  Vector2 s = screenSource_ ? screenSource_() : Vector2{1280, 720};
  // Written as !(x > 0) so that NaN fails as well as zero and negative sizes; the finite check
  // catches infinity.
  if (!(s.x > 0) || !(s.y > 0) || !s.IsFinite()) s = {1280, 720};
  return s;
}

void UiModule::RegisterCanvas(Canvas* c) {
  Ref<Canvas> r(c);
  if (std::find(canvases_.begin(), canvases_.end(), r) == canvases_.end()) canvases_.push_back(r);
}

void UiModule::UnregisterCanvas(Canvas* c) {
  // Refs that have become null are swept out along with the canvas being removed.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return r.IsNull() || r == c; });
}

std::vector<Canvas*> UiModule::SortedRootCanvases(bool drawOrder) const {
  std::vector<Canvas*> out;
  for (auto& r : canvases_)
    if (Canvas* c = r.Get(); Usable(c) && c->isRootCanvas()) out.push_back(c);
  // World-space canvases come first, and so lie beneath the screen ones whatever their
  // sortingOrder: world 5, screen 0, screen 2 is a valid draw order. The stable sort keeps
  // registration order among equals.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    bool aw = a->renderMode == Canvas::RenderMode::WorldSpace, bw = b->renderMode == Canvas::RenderMode::WorldSpace;
    if (aw != bw) return aw;
    return a->sortingOrder < b->sortingOrder;
  });
  if (!drawOrder) std::reverse(out.begin(), out.end());
  return out;
}

Matrix2D UiModule::CanvasToScreen(const Canvas& c) const {
  if (c.renderMode == Canvas::RenderMode::WorldSpace) return haveWorldToScreen_ ? worldToScreen_ : Matrix2D{};
  Vector2 screen = screenSize();
  float s = c.ScaleFor(screen);
  // The canvas origin lands on the screen's centre, with canvas units scaled by s. At 1920 by 1080
  // and a scale of 1.5, canvas point (100, 0) becomes (1110, 540). worldToLocal first takes out
  // the canvas's own transform.
  Matrix2D place = Matrix2D::TRS(screen * 0.5f, 0, {s, s});
  return place * c.transform()->worldToLocal();
}

Matrix2D UiModule::LocalToScreen(const Transform* t) const {
  if (!t) return {};
  Canvas* c = RootCanvasOf(t);
  if (!c) return t->localToWorld();
  return CanvasToScreen(*c) * t->localToWorld();
}

bool UiModule::ScreenToLocal(const Transform* t, Vector2 screen, Vector2& local) const {
  Matrix2D m = LocalToScreen(t);
  // A transform scaled to zero has no inverse; `local` is then left untouched, so callers must
  // check the result.
  if (std::fabs(m.Determinant()) < 1e-12f) return false;
  local = m.Inverse().MultiplyPoint(screen);
  return local.IsFinite();
}

void UiModule::Layout() {
  // Must come before any canvas is walked, because CanvasToScreen reads both fields. Without a
  // world matrix, world-space canvases are skipped below and so are neither drawn nor hit.
  haveWorldToScreen_ = worldSource_ && worldSource_(worldToScreen_);
  Vector2 screen = screenSize();
  passes_.clear();
  for (Canvas* c : SortedRootCanvases(true)) {
    if (c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay) c->FitScreen(screen);
    if (c->renderMode == Canvas::RenderMode::WorldSpace && !haveWorldToScreen_) continue;
    // Two walks are needed: a controller may still move things after its subtree was visited, so
    // matrices recorded during the placing walk could be stale.
    LayoutCanvas(*c, nullptr);
    CanvasPass pass{Ref<Canvas>(c), {}};
    LayoutCanvas(*c, &pass);
    passes_.push_back(std::move(pass));
  }
}

void UiModule::LayoutCanvas(Canvas& c, CanvasPass* pass) {
  Transform* t = c.transform();
  if (!t) return;
  LayoutNode(*t, CanvasToScreen(c), false, {}, pass);
}

// Without a pass: places rectangles (groups before their children, controllers after their
// subtree). With a pass: records the graphics with their final matrices and clips.
void UiModule::LayoutNode(Transform& t, const Matrix2D& canvasToScreen, bool clipped, Rect clip, CanvasPass* pass) {
  GameObject* go = t.gameObject();
  // An inactive or destroyed object ends the walk here, which drops its whole subtree from layout,
  // drawing and raycasts.
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
  const auto& comps = go->components();
  Matrix2D toScreen = canvasToScreen * t.localToWorld();
  uint8_t kinds = 0;
  for (auto& c : comps) kinds |= detail::UiKindsOf(*c);
  // Hooks may add components: index, never iterators, and only the ones there at the start.
  const size_t count = comps.size();
  // Each index is checked again right before use, because an earlier hook may have destroyed,
  // disabled or removed a component since the kinds were gathered.
  auto usableAt = [&](size_t i, uint8_t kind) {
    return i < comps.size() && (detail::UiKindsOf(*comps[i]) & kind) && Usable(comps[i].get());
  };
  if (!pass) {
    if (kinds & detail::kUiLayoutGroup)
      for (size_t i = 0; i < count; ++i)
        if (usableAt(i, detail::kUiLayoutGroup)) dynamic_cast<ILayoutGroup*>(comps[i].get())->ArrangeChildren();
  } else {
    // Graphics are recorded before this object's mask takes effect, so a mask clips its children
    // but not the graphics on its own object.
    if (kinds & detail::kUiGraphic)
      for (size_t i = 0; i < count; ++i)
        if (usableAt(i, detail::kUiGraphic))
          pass->entries.push_back({Ref<Graphic>(static_cast<Graphic*>(comps[i].get())), toScreen, clipped, clip});
    if (kinds & detail::kUiRectMask)
      for (size_t i = 0; i < count; ++i)
        if (usableAt(i, detail::kUiRectMask))
          if (RectTransform* rt = detail::FindRectTransform(*go)) {
            Rect box = ScreenBox(toScreen, rt->rect());
            // Nested masks narrow the clip to their common area. `clip` and `clipped` are by-value
            // parameters, so siblings of this object are unaffected.
            clip = clipped ? Intersect(clip, box) : box;
            clipped = true;
            break;
          }
  }
  // Children may be re-parented by callbacks of the hooks; walk a copy.
  std::vector<Transform*> children = t.children();
  for (Transform* child : children) {
    // The child's rectangle is settled before its own layout group runs, since the group arranges
    // within that rectangle.
    if (!pass && child->gameObject())
      if (RectTransform* rt = detail::FindRectTransform(*child->gameObject())) rt->ApplyLayout();
    LayoutNode(*child, canvasToScreen, clipped, clip, pass);
  }
  if (!pass && (kinds & detail::kUiLayoutController))
    for (size_t i = 0; i < count; ++i)
      if (usableAt(i, detail::kUiLayoutController)) dynamic_cast<ILayoutController*>(comps[i].get())->AfterLayout();
}

std::vector<Graphic*> UiModule::RaycastAll(Vector2 screen) {
  std::vector<Graphic*> out;
  // Canvases and entries are walked from last drawn to first, so the topmost hit comes first in
  // the result.
  for (auto p = passes_.rbegin(); p != passes_.rend(); ++p)
    for (auto e = p->entries.rbegin(); e != p->entries.rend(); ++e) {
      Graphic* g = e->graphic.Get();
      // The entries date from the last Layout; a handler may have disabled or destroyed a graphic
      // since then.
      if (!Usable(g) || !g->raycastTarget) continue;
      if (e->clipped && !InClip(e->clip, screen)) continue;
      if (std::fabs(e->toScreen.Determinant()) < 1e-12f) continue;
      if (g->HitTest(e->toScreen.Inverse().MultiplyPoint(screen))) out.push_back(g);
    }
  return out;
}

GameObject* UiModule::Raycast(Vector2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

bool UiModule::IsPointerOverUi(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.over;
}

void UiModule::SetSelected(GameObject* go) {
  GameObject* old = selected_.Get();
  if (old == go) return;
  // The new selection is stored before either handler runs, so a handler that asks sees the new
  // object. The old one is told first.
  selected_ = Ref<GameObject>(go);
  if (old) ExecuteEvent<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
  if (go) ExecuteEvent<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void UiModule::NotifyTextInput(bool on) {
  int before = textUsers_;
  textUsers_ = std::max(0, textUsers_ + (on ? 1 : -1));
  // The switch is called only when the count leaves or reaches zero. Two users starting and
  // stopping give 0, 1, 2, 1, 0, and only the first and last steps call it. A surplus stop stays
  // at zero.
  if (textSwitch_ && (before == 0) != (textUsers_ == 0)) textSwitch_(textUsers_ > 0);
}

void UiModule::OnBeginFrame() {
  keyActions_.clear();
  if (keySource_) keySource_(keyActions_);
  // Raycasts read passes_, so layout precedes the pointers. Keys come last and therefore go to
  // whatever a press in the same frame selected.
  Layout();
  RoutePointers();
  HandleKeys();
}

void UiModule::OnDraw() {
  Layout();
  drawList_.Clear();
  for (auto& p : passes_) {
    drawList_.SetCanvasOrder(p.canvas ? p.canvas->sortingOrder : 0);
    const RingPlace ring = FocusRingPlace(p);
    for (size_t i = 0; i < p.entries.size(); ++i) {
      const Entry& e = p.entries[i];
      Graphic* g = e.graphic.Get();
      if (Usable(g)) {
        drawList_.SetClip(e.clipped, e.clip);
        g->Populate(drawList_, e.toScreen);
      }
      // Stands outside the check above, so the ring is still drawn when the entry it follows has
      // just become unusable.
      if (static_cast<int>(i) == ring.after) AddFocusRing(p.entries[static_cast<size_t>(ring.own)]);
    }
  }
  if (overlaySink_) overlaySink_(drawList_);
}

// ---- keyboard focus ----

namespace {
bool IsUnder(const GameObject* go, const GameObject* top) {
  for (const GameObject* g = go; g; g = g->parent())
    if (g == top) return true;
  return false;
}
}  // namespace

// The ring goes right after the focused widget's own subtree, so whatever covers the widget (an
// open list) covers its ring too.
UiModule::RingPlace UiModule::FocusRingPlace(const CanvasPass& p) const {
  RingPlace place;
  const GameObject* focused = selected_.Get();
  if (!focused || !focused->activeInHierarchy()) return place;
  // With entries panel 0, button 1, its label 2 and popup 3, focus on the button gives own = 1 and
  // after = 2. A focused object with no graphic of its own gets no ring, since there is no matrix
  // or clip to draw it with.
  for (size_t i = 0; i < p.entries.size(); ++i) {
    const Graphic* g = p.entries[i].graphic.Get();
    if (!g || !IsUnder(g->gameObject(), focused)) continue;
    if (g->gameObject() == focused && place.own < 0) place.own = static_cast<int>(i);
    place.after = static_cast<int>(i);
  }
  if (place.own < 0) place.after = -1;
  return place;
}

void UiModule::AddFocusRing(const Entry& own) {
  GameObject* focused = selected_.Get();
  RectTransform* rt = focused ? detail::FindRectTransform(*focused) : nullptr;
  if (!rt || focusRingWidth <= 0) return;
  // The determinant is the area scale, so its root is the length scale. At a uniform scale of 2 it
  // is 4, the root is 2, and halving the width and gap in local units keeps them constant on
  // screen.
  const float scale = std::sqrt(std::fabs(own.toScreen.Determinant()));
  if (!(scale > 1e-4f) || !std::isfinite(scale)) return;
  const float w = focusRingWidth / scale, gap = 2 / scale;
  const Rect r = rt->rect();
  const float x0 = r.x - gap - w, y0 = r.y - gap - w, x1 = r.x + r.width + gap, y1 = r.y + r.height + gap;
  // The two horizontal strips include the corners and the vertical ones fit between them, so no
  // corner is painted twice. For a 100 by 40 rectangle at the origin with w = 3 and gap = 2, the
  // horizontals run from x = -5 to 105 and the verticals from y = -2 to 42.
  const Rect sides[4] = {
      {x0, y0, x1 + w - x0, w}, {x0, y1, x1 + w - x0, w}, {x0, y0 + w, w, y1 - y0 - w}, {x1, y0 + w, w, y1 - y0 - w}};
  // The clip is reset to the widget's own because the last entry drawn, such as a child inside a
  // mask, may have left a narrower one.
  drawList_.SetClip(own.clipped, own.clip);
  for (const Rect& side : sides) {
    UiQuad q;
    q.local = side;
    q.toScreen = own.toScreen;
    q.color = focusColor;
    drawList_.Add(q);
  }
}

// Focus order is drawing order across all canvases. Only an interactable Selectable with a usable
// graphic on the same object takes part, and it counts once however many graphics it has.
void UiModule::MoveFocus(bool forward) {
  std::vector<GameObject*> order;
  for (const CanvasPass& p : passes_)
    for (const Entry& e : p.entries) {
      Graphic* g = e.graphic.Get();
      GameObject* go = g ? g->gameObject() : nullptr;
      Selectable* sel = go ? go->GetComponent<Selectable>() : nullptr;
      if (!Usable(g) || !sel || !sel->IsInteractable()) continue;
      if (std::find(order.begin(), order.end(), go) == order.end()) order.push_back(go);
    }
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), selected_.Get());
  size_t next;
  // With nothing selected, or a selection outside the list, forward starts at the first and
  // backward at the last. Adding the size before subtracting 1 keeps the unsigned index from
  // wrapping: from 0 of 3, (0 + 3 - 1) % 3 = 2.
  if (at == order.end())
    next = forward ? 0 : order.size() - 1;
  else if (forward)
    next = (static_cast<size_t>(at - order.begin()) + 1) % order.size();
  else
    next = (static_cast<size_t>(at - order.begin()) + order.size() - 1) % order.size();
  SetSelected(order[next]);
}

void UiModule::HandleKeys() {
  using Kind = KeyAction::Kind;
  for (const KeyAction& k : keyActions_) {
    // Handled before the editing check below, so these keys can leave a field that is being
    // edited.
    if (k.kind == Kind::Next || k.kind == Kind::Previous) {
      MoveFocus(k.kind == Kind::Next);
      continue;
    }
    // Read again for each key, since an earlier key in the same frame may have moved the focus or
    // destroyed the object.
    GameObject* focused = selected_.Get();
    if (!focused) continue;
    // A field being edited takes Return and the arrows itself, and Space as typed text.
    if (InputField* f = focused->GetComponent<InputField>(); f && f->isFocused()) continue;
    if (k.kind == Kind::Submit || k.kind == Kind::Press) {
      ExecuteEvent<ISubmitHandler>(focused, [](ISubmitHandler& h) { h.OnSubmit(); });
    } else if (k.kind == Kind::Left || k.kind == Kind::Right || k.kind == Kind::Up || k.kind == Kind::Down) {
      const int x = k.kind == Kind::Left ? -1 : k.kind == Kind::Right ? 1 : 0;
      const int y = k.kind == Kind::Down ? -1 : k.kind == Kind::Up ? 1 : 0;
      ExecuteEvent<IMoveHandler>(focused, [&](IMoveHandler& h) { h.OnMove(x, y); });
    }
  }
}

// ---- pointer routing ----

void UiModule::RoutePointers() {
  samples_.clear();
  if (pointerSource_) pointerSource_(samples_);
  for (const PointerSample& s : samples_) {
    auto [it, fresh] = pointers_.try_emplace(s.id);
    if (fresh) {
      it->second.data.pointerId = s.id;
      // Starting at the sample's own position makes a new pointer's first delta zero instead of a
      // jump from the origin.
      it->second.data.position = s.position;
    }
    ProcessPointer(it->second, s);
  }
  // Pointers missing from this frame's samples get their closing events before their state is
  // erased.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool seen =
        std::any_of(samples_.begin(), samples_.end(), [&](const PointerSample& s) { return s.id == it->first; });
    if (seen) {
      ++it;
      continue;
    }
    ReleaseVanished(it->second);
    it = pointers_.erase(it);
  }
}

void UiModule::ProcessPointer(PointerState& st, const PointerSample& s) {
  PointerEventData& d = st.data;
  d.delta = s.position - d.position;
  d.position = s.position;
  GameObject* hit = Raycast(s.position);
  st.over = hit != nullptr;
  d.pointerCurrentRaycast = Ref<GameObject>(hit);
  // Hover is updated before the press, so an object receives its enter event before its pointer
  // down.
  UpdateHover(st, hit);

  if (s.pressed && !st.pressed) {
    Press(st, hit);
  } else if (s.pressed && st.pressed) {
    GameObject* dragObj = d.pointerDrag.Get();
    // The distance is measured from the press position, not per frame: with a threshold of 10, two
    // moves of 6 the same way start the drag on the second.
    if (dragObj && !d.dragging && (d.position - d.pressPosition).Magnitude() >= dragThreshold) {
      d.dragging = true;
      ExecuteEvent<IBeginDragHandler>(dragObj, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
      // A drag taken by another object (a scroll view under a button) cancels the press.
      GameObject* pressObj = d.pointerPress.Get();
      if (pressObj && pressObj != dragObj) {
        ExecuteEvent<IPointerUpHandler>(pressObj, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.pointerPress = nullptr;
      }
      // An object that is itself the drag target stays eligible, so it can still be clicked after
      // a drag that ends on it.
      if (pressObj != dragObj) d.eligibleForClick = false;
    }
    if (d.dragging && d.delta != Vector2{}) {
      if (GameObject* g = d.pointerDrag.Get()) ExecuteEvent<IDragHandler>(g, [&](IDragHandler& h) { h.OnDrag(d); });
    }
    // Fires at most once per press, and only while the pointer still rests on the object that was
    // pressed. The click stays possible unless the handler clears eligibleForClick.
    if (!st.holdFired && !d.dragging && Time::unscaledTime() - d.pressTime >= holdSeconds) {
      GameObject* holdObj = st.holdTarget.Get();
      if (holdObj && FindEventHandler<IPointerHoldHandler>(hit) == holdObj) {
        st.holdFired = true;
        ExecuteEvent<IPointerHoldHandler>(holdObj, [&](IPointerHoldHandler& h) { h.OnPointerHold(d); });
      }
    }
  } else if (!s.pressed && st.pressed) {
    Release(st, hit);
  }
  if (s.scroll != 0) {
    d.scrollDelta = s.scroll;
    if (GameObject* g = FindEventHandler<IScrollHandler>(hit))
      ExecuteEvent<IScrollHandler>(g, [&](IScrollHandler& h) { h.OnScroll(d); });
    d.scrollDelta = 0;
  }
}

// Compares the old and new chains from the hit object up to its root, so moving between two
// children of one parent sends an exit and an enter but nothing to the parent. Exits run innermost
// first, enters outermost first.
void UiModule::UpdateHover(PointerState& st, GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = hit; g; g = g->parent()) chain.emplace_back(g);
  auto old = std::move(st.hoverChain);
  st.hoverChain = chain;
  st.data.pointerEnter = Ref<GameObject>(hit);
  for (auto& r : old)
    if (GameObject* g = r.Get(); g && !Contains(chain, g))
      ExecuteEvent<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(st.data); });
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (GameObject* g = it->Get(); g && !Contains(old, g))
      ExecuteEvent<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(st.data); });
}

void UiModule::Press(PointerState& st, GameObject* hit) {
  PointerEventData& d = st.data;
  st.pressed = true;
  st.holdFired = false;
  d.pressPosition = d.position;
  d.pressTime = Time::unscaledTime();
  d.dragging = false;
  d.eligibleForClick = true;
  d.pointerPressRaycast = Ref<GameObject>(hit);
  // A press that finds no select handler clears the selection.
  SetSelected(FindEventHandler<ISelectHandler>(hit));
  GameObject* clickObj = FindEventHandler<IPointerClickHandler>(hit);
  GameObject* downObj = FindEventHandler<IPointerDownHandler>(hit);
  st.clickTarget = Ref<GameObject>(clickObj);
  st.holdTarget = Ref<GameObject>(FindEventHandler<IPointerHoldHandler>(hit));
  d.pointerDrag = Ref<GameObject>(FindEventHandler<IDragHandler>(hit));
  // pointerPress is the object that will get the pointer up; where nothing handles pointer down,
  // the click target takes that place.
  d.pointerPress = Ref<GameObject>(downObj ? downObj : clickObj);
  // Sent last, so the handler sees the press data complete.
  if (downObj) ExecuteEvent<IPointerDownHandler>(downObj, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void UiModule::Release(PointerState& st, GameObject* hit) {
  PointerEventData& d = st.data;
  st.pressed = false;
  if (GameObject* p = d.pointerPress.Get())
    ExecuteEvent<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  GameObject* clickObj = st.clickTarget.Get();
  // Handlers are compared, not the raw hits, so pressing a button's label and releasing on its
  // background still counts as a click.
  if (d.eligibleForClick && clickObj && FindEventHandler<IPointerClickHandler>(hit) == clickObj)
    ExecuteEvent<IPointerClickHandler>(clickObj, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (d.dragging)
    if (GameObject* g = d.pointerDrag.Get())
      ExecuteEvent<IEndDragHandler>(g, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Cleared only after the handlers above, which read these fields through `d`.
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  st.clickTarget = nullptr;
  st.holdTarget = nullptr;
}

// A finger that is gone: it is released where it was last seen, then it leaves what it was over.
void UiModule::ReleaseVanished(PointerState& st) {
  if (st.pressed) Release(st, st.data.pointerCurrentRaycast.Get());
  // A null hit gives an empty chain, so each object still alive in the old one gets its exit
  // event.
  UpdateHover(st, nullptr);
}

}  // namespace engine
