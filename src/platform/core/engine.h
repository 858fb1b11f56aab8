// Engine: one running game. It owns every object, the scenes, the clock, the schedulers and the
// modules, and runs one frame at a time in the documented order:
//   input -> fixed steps (FixedUpdate, module step, fixed-step routines) -> Start -> Update ->
//   delayed calls and routines -> animation -> LateUpdate -> draw -> end-of-frame routines ->
//   frees -> pending scene load.
// Tests make a fresh Engine each and step it by hand with Frame(dt).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/module.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/time.h"

namespace engine {

namespace detail {
// Each module type gets a small index once, so finding a module is an array read: colliders and
// queries look up the physics world on every call.
int NewModuleSlot();
template <class T>
int ModuleSlot() {
  static const int slot = NewModuleSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current() { return current_; }

  // Runs one frame of `unscaledDt` seconds of real time.
  void Frame(double unscaledDt);
  // Applies a queued scene load now (used at start-up before the first frame).
  void ApplyPendingSceneLoad();

  TimeState& time() { return time_; }
  Random& random() { return random_; }
  InvokeScheduler& invokes() { return invokes_; }
  RoutineScheduler& routines() { return routines_; }
  ObjectRegistry& registry() { return registry_; }

  template <class T>
  T& GetModule() {
    if (T* found = FindModule<T>()) return *found;
    auto m = std::make_unique<T>();
    T& ref = *m;
    AddModule(detail::ModuleSlot<T>(), std::move(m));
    return ref;
  }
  template <class T>
  T* FindModule() {
    const size_t slot = static_cast<size_t>(detail::ModuleSlot<T>());
    return slot < moduleSlots_.size() ? static_cast<T*>(moduleSlots_[slot]) : nullptr;
  }

  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // Focus and pause reach every awake component of the loaded scenes.
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool paused);

  // --- engine internals used by GameObject, Component and the scene manager ---
  GameObject* NewObject(std::string name, Transform* parent, bool asTemplate);
  void OnComponentAttached(Component& c);
  void NoteParentChanged() { ++treeEdits_; }
  uint64_t treeEdits() const { return treeEdits_; }
  void Activate(GameObject& go);    // effective active became true
  void Deactivate(GameObject& go);  // effective active became false
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void DestroyObject(Object* obj, float delay);
  GameObject* InstantiateTree(const GameObject& original, Transform* parent);
  std::vector<Scene*> LoadedScenes() const;
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene* s) { activeScene_ = s; }
  Scene* targetScene() const;
  Scene& persistentScene() { return *persistent_; }
  void MoveToScene(GameObject& root, Scene& scene);
  void RemoveRoot(GameObject& go);
  void AddRoot(GameObject& go, Scene& scene, int index = -1);
  bool batching() const { return batchDepth_ > 0; }
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
    int buildIndex;
  };
  std::vector<SceneEntry>& sceneRegistry() { return sceneRegistry_; }
  struct PendingLoad {
    int entry = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    std::string unloadName;
  };
  std::vector<PendingLoad>& pendingLoads() { return pendingLoads_; }
  std::function<void()>& firstLoadHook() { return firstLoadHook_; }
  std::vector<std::function<void(const std::string&)>>& sceneLoadedListeners() { return sceneLoadedListeners_; }
  size_t liveObjectCount() const { return objects_.size(); }

 private:
  void AddModule(int slot, std::unique_ptr<Module> m);
  void RunStarts();
  void RunCallbacks(std::vector<Component*>& list, uint32_t bit);
  void ProcessDestroys();
  void ProcessTimedDestroys();
  void FreeObject(GameObject* go);
  void CallDestroyCallbacks(GameObject& go);
  void CallDestroyCallbacks(Component& c);
  void UnloadSceneNow(Scene& s);
  void LoadSceneNow(const PendingLoad& p);
  void Compact(std::vector<Component*>& list);

  ObjectRegistry registry_;
  TimeState time_;
  Random random_;
  InvokeScheduler invokes_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::vector<std::unique_ptr<Module>> modules_;
  std::vector<Module*> moduleSlots_;  // by detail::ModuleSlot<T>(); null where that type is not added
  std::vector<Module*> moduleOrder_;
  std::vector<Component*> updateList_, fixedList_, lateList_, startQueue_;
  std::vector<Component*> batchAwake_;
  std::vector<Object*> pendingDestroy_;
  std::vector<GameObject*> treePool_;  // see ScratchTree
  struct TimedDestroy {
    double at;
    Ref<Object> target;
  };
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<SceneEntry> sceneRegistry_;
  std::vector<PendingLoad> pendingLoads_;
  std::function<void()> firstLoadHook_;
  std::vector<std::function<void(const std::string&)>> sceneLoadedListeners_;
  uint64_t treeEdits_ = 0;  // components attached and parents changed, ever
  double fixedAccumulator_ = 0;
  int batchDepth_ = 0;
  bool quit_ = false;
  bool listsDirty_ = false;
  Engine* previous_ = nullptr;
  static inline Engine* current_ = nullptr;
};

// Destroys an object, a component or an asset: marked now (Refs read null, no more callbacks),
// OnDisable/OnDestroy and the free at the end of the frame. With a delay, on scaled time.
void Destroy(Object* obj, float delay = 0);
template <class T>
void Destroy(const Ref<T>& r, float delay = 0) {
  Destroy(static_cast<Object*>(r.Get()), delay);
}

// Copies a whole object tree with its components; Refs into the tree point into the copy.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vector3 position, float eulerZ, Transform* parent = nullptr);
// Copies the object tree of a component and returns the copy's matching component.
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
  if (!component || !component->gameObject()) return nullptr;
  const GameObject* go = component->gameObject();
  GameObject* copy = Instantiate(go, parent);
  if (!copy) return nullptr;
  size_t index = 0;
  for (auto& c : go->components()) {
    if (c.get() == component) break;
    ++index;
  }
  return index < copy->components().size() ? dynamic_cast<T*>(copy->components()[index].get()) : nullptr;
}

// Visits every component of the loaded scenes (templates never), depth first per root.
void ForEachComponent(bool includeInactive, const std::function<void(Component&)>& fn);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachComponent(includeInactive, [&](Component& c) {
    if (!found) found = dynamic_cast<T*>(&c);
  });
  return found;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  ForEachComponent(includeInactive, [&](Component& c) {
    if (T* t = dynamic_cast<T*>(&c)) out.push_back(t);
  });
  return out;
}
// Calls an interface on every component of the loaded scenes that implements it.
template <class I, class F>
void SendToAll(F&& fn, bool includeInactive = false) {
  for (I* t : FindObjectsOfType<I>(includeInactive)) fn(*t);
}

}  // namespace engine
