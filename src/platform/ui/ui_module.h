// UiModule: runs the UI in the frame. At the start of the frame (after input) it lays out every
// canvas and routes the pointers: each finger by its id, the mouse as pointer 0, to the front-most
// graphic that catches pointers (down, up, click, enter, exit, press-and-hold, drag, scroll). At
// draw time it lays out again, walks the canvases in draw order and hands the quads to the
// renderer's overlay pass, after the world.
//
// Layout is recomputed from the rectangles every time, so widgets may change any setting at any
// moment and the next pass shows it. Screen positions are pixels, origin bottom-left, y up.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/guard.h"
#include "platform/core/module.h"
#include "platform/core/ref.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;
class Transform;

class UiModule : public Module {
 public:
  // One pointer as the input layer sees it this frame.
  struct PointerSample {
    int id = 0;
    Vector2 position{};  // screen pixels, bottom-left origin
    bool pressed = false;
    float scroll = 0;  // wheel steps this frame
  };
  using PointerSource = std::function<void(std::vector<PointerSample>&)>;
  using ScreenSizeSource = std::function<Vector2()>;
  // Maps world space to screen pixels for world-space canvases; false when there is no camera.
  using WorldToScreenSource = std::function<bool(Matrix2D&)>;
  using OverlaySink = std::function<void(const UiDrawList&)>;
  // Text typed this frame for the focused input field.
  struct TextInput {
    std::string typed;  // UTF-8
    int backspaces = 0;
    bool submit = false;  // return pressed
  };
  using TextInputSource = std::function<void(TextInput&)>;
  // Asks the platform to start (true) or stop (false) text entry (an on-screen keyboard).
  using TextInputSwitch = std::function<void(bool)>;

  UiModule();
  // After the input module (which polls at order -100) and before game code reads the frame.
  ModuleOrder Order() const override { return ModuleOrder::Ui; }
  void OnBeginFrame() override;
  void OnDraw() override;

  // Where the module gets its input and where it draws; the platform wiring sets them.
  void SetPointerSource(PointerSource s) { pointerSource_ = std::move(s); }
  void SetScreenSizeSource(ScreenSizeSource s) { screenSource_ = std::move(s); }
  void SetWorldToScreenSource(WorldToScreenSource s) { worldSource_ = std::move(s); }
  void SetOverlaySink(OverlaySink s) { overlaySink_ = std::move(s); }
  void SetTextInputSource(TextInputSource s) { textSource_ = std::move(s); }
  void SetTextInputSwitch(TextInputSwitch s) { textSwitch_ = std::move(s); }
  const TextInput& textInput() const { return textInput_; }
  // Input fields say when they start and stop taking text.
  void NotifyTextInput(bool on);
  Vector2 screenSize() const;

  // A press that stays this long (unscaled seconds) without a drag fires OnPointerHold.
  float holdSeconds = 0.5f;
  // A pressed pointer that moves this far (pixels) starts a drag.
  float dragThreshold = 10.0f;

  // Lays out every canvas now (also done at the start of each frame and before drawing).
  void Layout();
  // The graphics under a screen point, front-most first (only those that catch pointers).
  std::vector<Graphic*> RaycastAll(Vector2 screen);
  // The object of the front-most graphic under the point, or null.
  GameObject* Raycast(Vector2 screen);
  // True when the pointer's last position was over a graphic that catches pointers.
  bool IsPointerOverUi(int pointerId) const;
  // The matrix from an object's local space to screen pixels (identity when it is on no canvas).
  Matrix2D LocalToScreen(const Transform* t) const;
  // A screen point in the local space of a rectangle; false when the map is degenerate.
  bool ScreenToLocal(const Transform* t, Vector2 screen, Vector2& local) const;
  // The quads of the last draw, in draw order.
  const UiDrawList& lastDrawList() const { return drawList_; }

  GameObject* selected() const { return selected_.Get(); }
  void SetSelected(GameObject* go);

  // Canvas registration (Canvas::OnEnable / OnDisable).
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);

 private:
  struct Entry {
    Ref<Graphic> graphic;
    Matrix2D toScreen;
    bool clipped;
    Rect clip;
  };
  struct CanvasPass {
    Ref<Canvas> canvas;
    std::vector<Entry> entries;  // draw order
  };
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool holdFired = false;
    bool over = false;
    std::vector<Ref<GameObject>> hoverChain;
    Ref<GameObject> clickTarget;
    Ref<GameObject> holdTarget;
  };

  std::vector<Canvas*> SortedRootCanvases(bool drawOrder) const;
  void LayoutCanvas(Canvas& c, CanvasPass* pass);
  void LayoutNode(Transform& t, const Matrix2D& canvasToScreen, bool clipped, Rect clip, CanvasPass* pass);
  Matrix2D CanvasToScreen(const Canvas& c) const;
  void RoutePointers();
  void ProcessPointer(PointerState& st, const PointerSample& s);
  void UpdateHover(PointerState& st, GameObject* hit);
  void Press(PointerState& st, GameObject* hit);
  void Release(PointerState& st, GameObject* hit);
  void ReleaseVanished(PointerState& st);

  PointerSource pointerSource_;
  ScreenSizeSource screenSource_;
  WorldToScreenSource worldSource_;
  OverlaySink overlaySink_;
  TextInputSource textSource_;
  TextInputSwitch textSwitch_;
  TextInput textInput_;
  int textUsers_ = 0;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasPass> passes_;
  std::map<int, PointerState> pointers_;
  std::vector<PointerSample> samples_;
  Ref<GameObject> selected_;
  UiDrawList drawList_;
  Matrix2D worldToScreen_{};
  bool haveWorldToScreen_ = false;
};

// Finds the first object, from `from` up through its ancestors, with an enabled component
// implementing I.
template <class I>
GameObject* FindEventHandler(GameObject* from) {
  for (GameObject* g = from; g; g = g->parent()) {
    if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (!c->IsDestroyed() && c->enabled() && dynamic_cast<I*>(c.get())) return g;
  }
  return nullptr;
}

// Calls fn on every enabled component of `go` implementing I; a component destroyed or disabled
// by an earlier call is skipped. True when at least one was called.
template <class I, class F>
bool ExecuteEvent(GameObject* go, F&& fn) {
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& r : targets) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    Guarded(c->TypeName(), ShortTypeName(typeid(I)), [&] { fn(*dynamic_cast<I*>(c)); });
    any = true;
  }
  return any;
}

}  // namespace engine
