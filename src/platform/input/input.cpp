/*
 * Turns SDL events and injected events into the state of one frame. Both become Pending records
 * that pass through Apply, which updates keys, buttons and pointer and hands touches to
 * FingerEvent. OnBeginFrame first clears what lasted one frame, then applies postponed touch
 * events, SDL's queue and injected events, in that order. A touch change that would hide an
 * earlier one in the same frame goes to deferred_ and is applied at the start of the next. The
 * Input functions read the result from the current engine's module.
 */
#include "platform/input/input.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/render_module.h"

namespace engine {

namespace {
bool Contains(const std::vector<int32_t>& v, int32_t k) { return std::find(v.begin(), v.end(), k) != v.end(); }
// Maps SDL's numbering (left 1, middle 2, right 3) to left 0, right 1, middle 2. Other buttons
// give -1, which Apply ignores after moving the pointer.
int MouseIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}
bool Finite(Vector2 v) { return v.IsFinite(); }
}  // namespace

// Fills the fields most kinds share; wheel and text events set their payload afterwards.
InputModule::Pending InputModule::Ev(Pending::Kind kind, int32_t code, bool down, TouchPhase phase, Vector2 pos) {
  Pending p;
  p.kind = kind;
  p.code = code;
  p.down = down;
  p.phase = phase;
  p.pos = pos;
  return p;
}

bool InputModule::Init() {
  // Touches must not also arrive as mouse clicks (the mouse is finger 0 already).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Input: cannot start SDL events: ") + SDL_GetError());
    return false;
  }
  eventsInit_ = true;
  return true;
}

// Falls back to 1280x720 while no render module is ready, so positions can still be computed
// without a renderer.
Vector2 InputModule::OutputSize() const {
  if (Engine* e = Engine::Current())
    if (auto* r = e->FindModule<RenderModule>(); r && r->ready())
      return {float(r->outputWidth()), float(r->outputHeight())};
  return {1280, 720};
}

void InputModule::OnBeginFrame() {
  // Only the one-frame edges are cleared. held_ and mouseHeld_ stay until a release arrives.
  down_.clear();
  up_.clear();
  std::fill(std::begin(mouseDown_), std::end(mouseDown_), false);
  std::fill(std::begin(mouseUp_), std::end(mouseUp_), false);
  text_.clear();
  presses_.clear();
  wheel_ = {};
  // A finished touch has been visible for its frame by now. Removing it also frees its id for a
  // new finger.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches_) {
    // Needed before the deferred events run: an end postponed because the touch was still Began
    // would otherwise be postponed again. A quick tap thus reads Began in frame 1, Ended in frame
    // 2 and is gone in frame 3.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  std::vector<Pending> deferred;
  // Swapped out because Apply may add to deferred_ during the loop; such additions wait for the
  // next frame.
  deferred.swap(deferred_);
  for (const Pending& p : deferred) Apply(p);
  // Polls as well when other code started SDL's events. Without either, only deferred and injected
  // input is applied.
  if (eventsInit_ || SDL_WasInit(SDL_INIT_EVENTS)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleSdlEvent(e);
  }
  std::vector<Pending> injected;
  injected.swap(injected_);
  for (const Pending& p : injected) Apply(p);
}

void InputModule::HandleSdlEvent(const SDL_Event& e) {
  const Vector2 out = OutputSize();
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      if (Engine* eng = Engine::Current()) eng->RequestQuit();
      break;
    case SDL_KEYDOWN:
      // SDL sends repeated key-downs while a key is held. They get their own kind so that they do
      // not count as new presses.
      Apply(Ev(e.key.repeat ? Pending::KeyRepeat : Pending::Key, e.key.keysym.sym, true));
      break;
    case SDL_KEYUP:
      Apply(Ev(Pending::Key, e.key.keysym.sym, false));
      break;
    case SDL_TEXTINPUT:
      text_ += e.text.text;
      break;
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches are skipped, since the finger events already
      // report them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // SDL counts y down from the top. With a height of 720, row 0 becomes 719 and row 719
      // becomes 0.
      Apply(Ev(Pending::MouseMove, 0, false, TouchPhase::Moved, {float(e.motion.x), out.y - 1 - float(e.motion.y)}));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With a flipped (natural) scroll direction SDL reports opposite signs; this turns them
      // back.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Pending p = Ev(Pending::MouseWheel);
      p.pos = Vector2{e.wheel.preciseX, e.wheel.preciseY} * flip;
      Apply(p);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      Apply(Ev(Pending::MouseButton, MouseIndex(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, TouchPhase::Began,
               {float(e.button.x), out.y - 1 - float(e.button.y)}));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t sdlId = e.tfinger.fingerId;
      auto it = std::find_if(fingerIds_.begin(), fingerIds_.end(), [&](auto& p) { return p.first == sdlId; });
      int id;
      if (it != fingerIds_.end()) {
        id = it->second;
      } else {
        // A move or lift of an unknown finger is dropped. This happens after ReleaseAll clears the
        // map: a finger still on the glass is ignored until it touches again.
        if (e.type != SDL_FINGERDOWN) break;
        id = 1;
        // An id is also taken while its touch is still listed, because a lifted finger leaves
        // fingerIds_ at once but its touch stays for a while. If fingers 1 and 2 are down, 1 lifts
        // and a new one lands in the same frame, the new one gets 3.
        auto taken = [&](int k) {
          return std::any_of(fingerIds_.begin(), fingerIds_.end(), [&](auto& p) { return p.second == k; }) ||
                 FindTouch(k) != nullptr;
        };
        while (taken(id)) ++id;
        fingerIds_.push_back({sdlId, id});
      }
      // Finger coordinates run from 0 to 1 with y down. On 1280x720, (0.5, 0.25) becomes (640,
      // 540).
      const Vector2 pos{e.tfinger.x * out.x, (1.0f - e.tfinger.y) * out.y};
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      Apply(Ev(Pending::Finger, id, false, phase, pos));
      if (e.type == SDL_FINGERUP) std::erase_if(fingerIds_, [&](auto& p) { return p.first == sdlId; });
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // SDL also sends MAXIMIZED for a window that was never minimized; that must not end a
          // pause which has another cause.
          if (minimized_) {
            minimized_ = false;
            SetPaused(false);
          }
          break;
        default:
          break;
      }
      break;
    // Both events of each pair may arrive; SetPaused ignores the second, so the engine hears of a
    // change once.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      SetPaused(true);
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      break;
    default:
      break;
  }
}

void InputModule::SetFocus(bool f) {
  if (f == focused_) return;
  focused_ = f;
  // Without focus the releases never arrive: let go of everything now so nothing stays held.
  if (!f) ReleaseAll();
  // Sent after the release, so focus handlers already see the keys and buttons up.
  if (Engine* eng = Engine::Current()) eng->SendApplicationFocus(f);
}

void InputModule::ReleaseAll() {
  // Loops over a copy, because each release erases from held_.
  for (int32_t k : std::vector<int32_t>(held_)) Apply(Ev(Pending::Key, k, false));
  for (int b = 0; b < 3; ++b)
    if (mouseHeld_[b]) Apply(Ev(Pending::MouseButton, b, false, TouchPhase::Ended, mouse_));
  for (const Touch& t : std::vector<Touch>(touches_)) FingerEvent(t.fingerId, TouchPhase::Canceled, t.position);
  // Forgets SDL's ids so that later moves of these fingers cannot revive a cancelled touch.
  fingerIds_.clear();
}

void InputModule::SetPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  if (Engine* eng = Engine::Current()) eng->SendApplicationPause(p);
}

void InputModule::Apply(const Pending& p) {
  switch (p.kind) {
    case Pending::KeyRepeat:
      // A repeat adds to presses_ but not to down_, so GetKeyDown is true only in the frame of the
      // real press.
      if (Contains(held_, p.code)) presses_.push_back(static_cast<KeyCode>(p.code));
      return;
    case Pending::Key:
      if (p.down) {
        if (Contains(held_, p.code)) return;
        held_.push_back(p.code);
        down_.push_back(p.code);
        presses_.push_back(static_cast<KeyCode>(p.code));
      } else {
        // A release without a known press is ignored. After a focus loss has let go of a key, its
        // late release therefore reports nothing more.
        if (!Contains(held_, p.code)) return;
        std::erase(held_, p.code);
        up_.push_back(p.code);
      }
      return;
    case Pending::MouseButton: {
      // The pointer moves first, so finger 0 begins or ends where the click happened. A position
      // that is not finite leaves the pointer where it was.
      if (Finite(p.pos)) mouse_ = p.pos;
      const int b = p.code;
      if (b < 0 || b > 2) return;
      // Only changes count. A press and release in one frame set both mouseDown_ and mouseUp_ and
      // leave mouseHeld_ false.
      if (p.down && !mouseHeld_[b]) {
        mouseHeld_[b] = mouseDown_[b] = true;
        if (b == 0) FingerEvent(0, TouchPhase::Began, mouse_);
      } else if (!p.down && mouseHeld_[b]) {
        mouseHeld_[b] = false;
        mouseUp_[b] = true;
        if (b == 0) FingerEvent(0, TouchPhase::Ended, mouse_);
      }
      return;
    }
    case Pending::MouseMove:
      if (!Finite(p.pos)) return;
      mouse_ = p.pos;
      // Finger 0 exists only while the left button is held; a plain hover moves just the pointer.
      if (mouseHeld_[0]) FingerEvent(0, TouchPhase::Moved, mouse_);
      return;
    case Pending::MouseWheel:
      // Several wheel events in one frame add up.
      if (Finite(p.pos)) wheel_ += p.pos;
      return;
    case Pending::Finger:
      if (Finite(p.pos)) FingerEvent(p.code, p.phase, p.pos);
      return;
    case Pending::Text:
      text_ += p.text;
      return;
  }
}

// Moves one touch through its phases. At most one touch per id is listed, and one that has ended
// accepts no more changes.
void InputModule::FingerEvent(int id, TouchPhase phase, Vector2 pos) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  const bool live = it != touches_.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
  switch (phase) {
    case TouchPhase::Began:
      if (live) {
        // A second Began for a finger that is still down counts as a move, which keeps the id
        // unique.
        FingerEvent(id, TouchPhase::Moved, pos);
      } else if (it == touches_.end()) {
        touches_.push_back({id, pos, {}, pos, TouchPhase::Began});
      } else {
        // The same id lifted and touched again within one frame: show the new touch next frame.
        deferred_.push_back(Ev(Pending::Finger, id, false, phase, pos));
      }
      return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      if (!live) return;
      // Summing the steps gives the net movement of the frame: x going 10, 14, 13 adds 4 and -1,
      // so the delta is 3.
      it->deltaPosition += pos - it->position;
      it->position = pos;
      // Began outlasts moves in the same frame, so readers do not miss the start.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!live) return;
      if (it->phase == TouchPhase::Began) {
        // Began this frame: keep it one frame so the touch is seen, end it in the next.
        deferred_.push_back(Ev(Pending::Finger, id, false, phase, pos));
        return;
      }
      it->deltaPosition += pos - it->position;
      it->position = pos;
      it->phase = phase;
      return;
  }
}

// Also finds touches that ended this frame. The pointer leads into touches_, so do not keep it
// past the next input event.
const Touch* InputModule::FindTouch(int fingerId) const {
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputModule::GetKey(KeyCode k) const { return Contains(held_, static_cast<int32_t>(k)); }
bool InputModule::GetKeyDown(KeyCode k) const { return Contains(down_, static_cast<int32_t>(k)); }
bool InputModule::GetKeyUp(KeyCode k) const { return Contains(up_, static_cast<int32_t>(k)); }

// Injected input waits for the next OnBeginFrame and then follows the same rules in Apply as real
// input.
void InputModule::InjectKey(KeyCode key, bool down) {
  injected_.push_back(Ev(Pending::Key, static_cast<int32_t>(key), down));
}
void InputModule::InjectMouseButton(int button, bool down, Vector2 screen) {
  injected_.push_back(Ev(Pending::MouseButton, button, down, TouchPhase::Began, screen));
}
void InputModule::InjectMouseMove(Vector2 screen) {
  injected_.push_back(Ev(Pending::MouseMove, 0, false, TouchPhase::Moved, screen));
}
void InputModule::InjectMouseWheel(Vector2 steps) {
  Pending p = Ev(Pending::MouseWheel);
  p.pos = steps;
  injected_.push_back(p);
}
void InputModule::InjectTouch(int fingerId, TouchPhase phase, Vector2 screen) {
  if (fingerId < 1) return;  // finger 0 is the mouse
  injected_.push_back(Ev(Pending::Finger, fingerId, false, phase, screen));
}
void InputModule::InjectText(std::string utf8) {
  Pending p = Ev(Pending::Text);
  p.text = std::move(utf8);
  injected_.push_back(std::move(p));
}

namespace Input {
namespace {
// Looked up on each read, so no pointer outlives its engine.
const InputModule* Module() {
  Engine* e = Engine::Current();
  return e ? e->FindModule<InputModule>() : nullptr;
}
// touches() returns a reference, so the empty case needs a list that outlives the call.
const std::vector<Touch> kNoTouches;
}  // namespace
bool GetKey(KeyCode k) { return Module() && Module()->GetKey(k); }
bool GetKeyDown(KeyCode k) { return Module() && Module()->GetKeyDown(k); }
bool GetKeyUp(KeyCode k) { return Module() && Module()->GetKeyUp(k); }
bool anyKey() { return Module() && Module()->anyKey(); }
bool anyKeyDown() { return Module() && Module()->anyKeyDown(); }
bool GetMouseButton(int b) { return Module() && Module()->GetMouseButton(b); }
bool GetMouseButtonDown(int b) { return Module() && Module()->GetMouseButtonDown(b); }
bool GetMouseButtonUp(int b) { return Module() && Module()->GetMouseButtonUp(b); }
Vector2 mousePosition() { return Module() ? Module()->mousePosition() : Vector2{}; }
Vector2 mouseScrollDelta() { return Module() ? Module()->mouseScrollDelta() : Vector2{}; }
int touchCount() { return Module() ? static_cast<int>(Module()->touches().size()) : 0; }
Touch GetTouch(int index) {
  const auto& t = touches();
  return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
const std::vector<Touch>& touches() { return Module() ? Module()->touches() : kNoTouches; }
std::string inputString() { return Module() ? Module()->inputString() : std::string(); }
}  // namespace Input

}  // namespace engine
