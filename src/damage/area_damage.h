// AreaDamage: a named circular hit region of a body part, optionally narrowed to an angular sector,
// with a small health of its own. Hits inside it with at least `minDamage` wear the health down; at
// zero the area activates: its callbacks, then its reaction components (`listComps`), then its shared
// reaction assets (`listScriptable`); afterwards its health is restored and it stays enabled only when
// `reuse` is set. Everything a bullet does to a body's pieces goes through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "damage/area_scriptable_component.h"
#include "damage/component_area.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/run_state.h"
#include "platform/core/scene_event.h"

namespace engine {
class GameObject;
}

namespace game {

class AreaDamage : public engine::Component {
  ENGINE_COMPONENT(AreaDamage)
 public:
  // One area callback; AddListener keeps them in order of addition.
  using Listener = engine::Event<AreaDamage*>::Callback;

  // A copy takes the settings, not the run-time state (start work, last hit, callbacks): the
  // default copy, with that state kept in a RunState.

  std::string areaName;
  bool reuse = false;
  engine::Vector2 position{};          // centre in the local space of the area's object
  engine::Vector2 positionHit{};       // world point of the last hit test that reached the distance test
  engine::Vector2 positionHitLocal{};  // the same point in local space
  float radius = 0.5f;                 // local units
  float angle = 0;                     // sector start, degrees counter-clockwise from local +x
  float limitAngle = 0;                // sector width; angle and limitAngle both 0 is the whole circle
  float health = 1;
  float startHealth = 0;  // taken from health at start, restored after each activation
  float minDamage = 0;
  bool updateListOnStart = false;  // carried with the scene data; no code reads it
  std::vector<engine::Ref<ComponentArea>> listComps;
  std::vector<engine::Ref<AreaScriptableComponent>> listScriptable;
  std::vector<std::string> events;  // group names the area answers to besides its own name

  void Start() override { StartArea(); }

  // The hit test with a point in world space; a hit activates with `damage`.
  bool HitTestPoint(engine::Vector2 point, float damage, float testRadius);
  bool HitTestPoint(engine::Vector2 globalPoint, float damage) { return HitTestPoint(globalPoint, damage, radius); }
  // False without testing unless the area answers to idEvent.
  bool HitTestPoint(engine::Vector2 globalPoint, float damage, float testRadius, std::string_view idEvent);

  // Wears the health down by `damage` and activates at zero.
  void Activation(float damage);
  // Activates at once (if enabled).
  void Activation() { Activation(health); }
  // Activates every area on this area's own object named `name` (children are not looked at).
  void Activation(std::string_view name);
  // Activates every area on `obj`.
  void Activation(engine::GameObject* obj);

  // Disable, enable or destroy every area on this area's own object named `name`.
  void Disable(std::string_view name);
  void Enable(std::string_view name);
  void Destroy(std::string_view name);

  // True when eventName is empty, is the area's name or one of its events.
  bool EventExists(std::string_view eventName) const;
  bool IsConnected(const ComponentArea* component) const;
  bool IsConnected(const AreaScriptableComponent* asset) const;

  // Adds an area callback. When the area has no callbacks, or only this very one, it replaces them;
  // otherwise it is appended (so the same callback may then run twice).
  void AddListener(const Listener& listener);
  template <class C>
  void AddListener(C* owner, void (C::*fn)(AreaDamage*)) {
    AddListener(engine::Event<AreaDamage*>::Bind(owner, fn));
  }

  // Hooks a typed callback into every EventComponentArea<T> of listComps; registering it again
  // leaves it once, at the end of that component's list.
  template <class T>
  void AddComponentListener(const typename ComponentListener<T>::Callback& listener) {
    for (const auto& ref : listComps)
      if (auto* c = dynamic_cast<EventComponentArea<T>*>(ref.Get())) {
        c->onActivationListener->Remove(listener);
        c->onActivationListener->Add(listener);
      }
  }
  template <class T, class C>
  void AddComponentListener(C* owner, void (C::*fn)(T*)) {
    AddComponentListener<T>(ComponentListener<T>::Bind(owner, fn));
  }

  // Whether any entry of listComps or listScriptable is a T.
  template <class T>
  bool ComponentInList() const {
    return GetAreaComponent<T>() != nullptr;
  }
  // The first T of listComps, else the first T of listScriptable, else null.
  template <class T>
  T* GetAreaComponent() const {
    for (const auto& c : listComps)
      if (T* t = dynamic_cast<T*>(c.Get())) return t;
    for (const auto& a : listScriptable)
      if (T* t = dynamic_cast<T*>(a.Get())) return t;
    return nullptr;
  }

  // `position` in world space.
  engine::Vector2 GetWorldPosition() const;
  // "<object>.AreaDamage(<name>:<x>;<y> [<radius>])".
  std::string ToString() const;

  bool startMade() const { return run_->startMade; }
  bool hit() const { return run_->hit; }  // result of the last hit test that got past the damage check
  float angleHit() const { return run_->angleHit; }
  const engine::Event<AreaDamage*>& activationListeners() const { return run_->onActivationListener; }

  // Named methods for scene-bound calls: "Activation" takes a name, a damage, an object or nothing;
  // "Disable", "Enable" and "Destroy" take a name.
  static void DeclareMethods(engine::MethodTable& m);

 private:
  void StartArea();
  std::vector<engine::Ref<AreaDamage>> AreasNamed(std::string_view name) const;

  struct Run {
    bool startMade = false;
    bool hit = false;
    bool activating = false;
    float angleHit = 0;
    engine::Event<AreaDamage*> onActivationListener;
  };
  engine::RunState<Run> run_;
};

// A scene-configured event with one area argument.
using AreaDamageEvent = engine::SceneEvent<AreaDamage*>;

// Which named areas a zombie kind switches on or off.
struct AreaNameEnabled {
  std::string areaName;
  bool enabled = false;
};

}  // namespace game
