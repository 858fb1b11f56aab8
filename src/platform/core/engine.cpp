/*
 * Runs the life of game objects: creation, activation, copying, destruction, scene changes and the
 * frame that orders them all. objects_ owns the game objects and each object owns its components,
 * while scene roots, callback lists and the registry hold plain pointers. Destruction is therefore
 * staged: DestroyObject marks and queues, and ProcessDestroys runs the callbacks, clears the plain
 * pointers and frees last. Scene builds and copies open a batch so that Awake runs once the whole
 * tree stands. Frame frees objects and swaps scenes at its end, when its own walks over the lists
 * are done.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "platform/core/guard.h"
#include "platform/core/log.h"

namespace engine {

namespace {
void SafeCall(Component& c, void (Component::*fn)(), const char* what) {
  // The type's name only when there is something to report: hit boxes switch around every shot.
  Guarded([&c] { return c.TypeName(); }, what, [&] { (c.*fn)(); });
}

// A module's frame hook; a throwing module is named and the frame goes on.
template <class... A>
void CallHook(Module& m, void (Module::*hook)(A...), const char* what, A... args) {
  try {
    (m.*hook)(args...);
  } catch (...) {
    ReportCurrentException(ShortTypeName(typeid(m)), what);
  }
}

// Depth-first list of a subtree (includes inactive and destroyed nodes).
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  // A parent comes before its children. The activation flags, the copying of a tree and the
  // freeing in reverse order rely on this.
  out.push_back(&root);
  for (Transform* t : root.transform()->children()) CollectTree(*t->gameObject(), out);
}

// A list borrowed from a pool for one call, so walking a tree allocates nothing in steady state.
// A nested call (game code that runs meanwhile) finds the pool empty and allocates its own.
class ScratchTree {
 public:
  // The moved list keeps its capacity, but also the pointers of its last use, so it is cleared.
  explicit ScratchTree(std::vector<GameObject*>& pool) : pool_(pool), list_(std::move(pool)) { list_.clear(); }
  ~ScratchTree() { pool_ = std::move(list_); }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;
  std::vector<GameObject*>& operator*() { return list_; }

 private:
  std::vector<GameObject*>& pool_;
  std::vector<GameObject*> list_;
};
}  // namespace

// Engines nest like a stack: the newest is current and its destructor brings back the one before,
// so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(current_) {
  current_ = this;
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent_->SetLoaded(true);
}

Engine::~Engine() {
  // Everything dies as if its scene were unloaded: OnDisable and OnDestroy run first.
  pendingLoads_.clear();
  while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
  // The persistent scene is not in scenes_, so the loop above does not reach it.
  UnloadSceneNow(*persistent_);
  // Catches objects that no unloaded scene listed. DestroyObject only marks and queues them, so
  // objects_ does not change during this loop.
  for (auto& o : objects_)
    if (!o->IsDestroyed()) DestroyObject(o.get(), 0);
  ProcessDestroys();
  routines_.Clear();
  invokes_.Clear();
  // The order and slot tables point into modules_, so they are emptied first. The engine stays
  // current until the modules and objects are gone.
  moduleOrder_.clear();
  moduleSlots_.clear();
  modules_.clear();
  objects_.clear();
  current_ = previous_;
}

// Slot numbers are shared by all engines in the process, so one engine's table may have gaps.
int detail::NewModuleSlot() {
  static std::atomic<int> next{0};
  return next.fetch_add(1);
}

void Engine::AddModule(int slot, std::unique_ptr<Module> m) {
  moduleOrder_.push_back(m.get());
  // Gaps are filled with null: adding slot 5 to a table of 2 grows it to 6 and leaves slots 2 to 4
  // null.
  if (moduleSlots_.size() <= static_cast<size_t>(slot)) moduleSlots_.resize(static_cast<size_t>(slot) + 1, nullptr);
  moduleSlots_[static_cast<size_t>(slot)] = m.get();
  modules_.push_back(std::move(m));
  // The stable sort keeps modules of equal order in the sequence in which they were added.
  std::stable_sort(moduleOrder_.begin(), moduleOrder_.end(),
                   [](Module* a, Module* b) { return a->Order() < b->Order(); });
}

// ---------------------------------------------------------------- objects

Scene* Engine::targetScene() const {
  // A scene under construction comes before the active one, so objects made by a builder land in
  // their own scene. With neither, an unnamed scene is created and made active, which is why a
  // const method changes the engine.
  if (buildingScene_) return buildingScene_;
  if (activeScene_) return activeScene_;
  auto* self = const_cast<Engine*>(this);
  self->scenes_.push_back(std::make_unique<Scene>("", -1));
  Scene* s = self->scenes_.back().get();
  s->SetLoaded(true);
  self->activeScene_ = s;
  return s;
}

GameObject* Engine::NewObject(std::string name, Transform* parent, bool asTemplate) {
  auto go = std::make_unique<GameObject>();
  GameObject* raw = go.get();
  auto [slot, id] = registry_.Reserve();
  registry_.Bind(slot, id, raw);
  raw->set_name(std::move(name));
  // engineIndex must stay equal to the object's position in objects_; FreeObject uses it to remove
  // the object without a search.
  raw->engineIndex = objects_.size();
  objects_.push_back(std::move(go));
  // The flag is read only on objects without a parent, so it is not set on a child.
  raw->SetTemplateRoot(asTemplate && !parent);
  raw->Attach(std::make_unique<Transform>());
  if (parent && !parent->IsDestroyed()) {
    raw->SetScene(parent->gameObject()->scene());
    parent->LinkChild(raw->transform());
  } else {
    AddRoot(*raw, *targetScene());
  }
  // Comes last, so that activation finds the scene and the parent link already in place.
  raw->RefreshActiveFromParent();
  return raw;
}

void Engine::AddRoot(GameObject& go, Scene& scene, int index) {
  if (go.sceneRoot) {
    // An object that is already a root of this scene keeps its place, even when another index is
    // asked for.
    if (go.scene() == &scene) return;
    RemoveRoot(go);
  }
  go.SetScene(&scene);
  go.sceneRoot = true;
  auto& r = scene.mutable_roots();
  // An index outside the list, such as -1, appends.
  if (index < 0 || index >= static_cast<int>(r.size()))
    r.push_back(&go);
  else
    r.insert(r.begin() + index, &go);
}

void Engine::RemoveRoot(GameObject& go) {
  Scene* s = go.scene();
  if (!s || !go.sceneRoot) return;
  // The flag and the list entry must change together: ProcessDestroys takes the flag as proof of
  // membership.
  go.sceneRoot = false;
  auto& r = s->mutable_roots();
  auto it = std::find(r.begin(), r.end(), &go);
  if (it != r.end()) r.erase(it);
}

void Engine::MoveToScene(GameObject& root, Scene& scene) {
  // Children follow their root, so a call for a child is ignored.
  if (root.parent()) return;
  RemoveRoot(root);
  AddRoot(root, scene);
  root.VisitTree(true, [&](const GameObject& g) {
    const_cast<GameObject&>(g).SetScene(&scene);
    return true;
  });
}

// Brings one component to life as far as its object allows. It is also called on reactivation and
// at the end of a batch, so each step checks whether it was already done.
void Engine::OnComponentAttached(Component& c) {
  // Counted before any return, so that ProcessDestroys also notices components attached to
  // inactive objects.
  ++treeEdits_;
  GameObject* go = c.gameObject();
  if (!go || !go->activeInHierarchy()) return;
  if (batching()) {
    batchAwake_.push_back(&c);
    return;
  }
  if (!c.life().awoken) {
    // Set before Awake runs, so that a nested activation cannot wake the component twice. This
    // branch is also the one place that adds to the callback lists, which keeps each component in
    // them once; while it is disabled it stays listed and is skipped.
    c.life().awoken = true;
    uint32_t mask = c.CallbackMask();
    if (mask & Component::kUpdate) updateList_.push_back(&c);
    if (mask & Component::kFixedUpdate) fixedList_.push_back(&c);
    if (mask & Component::kLateUpdate) lateList_.push_back(&c);
    startQueue_.push_back(&c);
    c.life().queuedForStart = true;
    SafeCall(c, &Component::Awake, "Awake");
  }
  // Awake may have disabled or destroyed the component or switched its object off, so everything
  // is asked again.
  if (c.enabled() && !c.life().enabledCalled && !c.IsDestroyed() && go->activeInHierarchy()) EnableComponent(c);
}

void Engine::EnableComponent(Component& c) {
  if (c.life().enabledCalled) return;
  // The flag pairs the callbacks: no second OnEnable without an OnDisable between. It is set
  // first, so a component that disables itself inside OnEnable still gets its OnDisable.
  c.life().enabledCalled = true;
  SafeCall(c, &Component::OnEnable, "OnEnable");
}

void Engine::DisableComponent(Component& c) {
  if (!c.life().enabledCalled) return;
  c.life().enabledCalled = false;
  SafeCall(c, &Component::OnDisable, "OnDisable");
}

void Engine::Activate(GameObject& go) {
  ScratchTree scratch(treePool_);
  std::vector<GameObject*>& tree = *scratch;
  CollectTree(go, tree);
  // Flags for the whole subtree first, so every Awake sees the final hierarchy state.
  std::vector<GameObject*> changed;
  for (GameObject* g : tree) {
    GameObject* p = g->parent();
    // The parent's flag is already up to date here because parents come first in the list.
    bool eff = g->activeSelf() && !g->IsDestroyed() && (p ? p->activeInHierarchy() : !g->templateRoot());
    // The caller has decided that the top object is active; the rule above is for what lies below
    // it.
    if (g == &go) eff = true;
    if (eff && !g->activeInHierarchy()) {
      g->SetActiveInHierarchyRaw(true);
      changed.push_back(g);
    }
  }
  for (GameObject* g : changed) {
    // Components added by an Awake below attach themselves; index loop tolerates growth.
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      // An Awake earlier in this loop may have destroyed the component or switched the object off
      // again.
      if (c->IsDestroyed() || !g->activeInHierarchy()) continue;
      OnComponentAttached(*c);
    }
  }
}

void Engine::Deactivate(GameObject& go) {
  ScratchTree scratch(treePool_);
  std::vector<GameObject*>& tree = *scratch;
  CollectTree(go, tree);
  std::vector<GameObject*> changed;
  // As in Activate, all flags change before the first callback, so each OnDisable sees the whole
  // subtree inactive.
  for (GameObject* g : tree) {
    if (g->activeInHierarchy()) {
      g->SetActiveInHierarchyRaw(false);
      changed.push_back(g);
    }
  }
  for (GameObject* g : changed) {
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      // Routines end here for good; Activate does not start them again.
      routines_.StopAll(*c);
      if (!c->IsDestroyed()) DisableComponent(*c);
    }
  }
}

void Engine::EndBatch() {
  // Only the outermost end of nested batches goes on, and an end without a begin does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Component*> list;
  // Taken out first, because an Awake may open a batch of its own and fill batchAwake_ again.
  list.swap(batchAwake_);
  for (Component* c : list) {
    if (c->IsDestroyed() || !c->gameObject()->activeInHierarchy()) continue;
    OnComponentAttached(*c);
  }
}

// Destruction takes effect at once for Refs and IsDestroyed, but callbacks and freeing wait for
// ProcessDestroys. Pointers held during the frame thus stay readable until then.
void Engine::DestroyObject(Object* obj, float delay) {
  if (!obj || obj->IsDestroyed()) return;
  // Delays run on scaled game time. A zero, negative or non-finite delay means now.
  if (delay > 0 && std::isfinite(delay)) {
    timedDestroys_.push_back({time_.time + delay, Ref<Object>(obj)});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    ScratchTree scratch(treePool_);
    std::vector<GameObject*>& tree = *scratch;
    CollectTree(*go, tree);
    for (GameObject* g : tree) {
      if (g->IsDestroyed()) continue;
      g->MarkDestroyed();
      registry_.Revoke(g->slot());
      for (auto& c : g->components()) {
        if (c->IsDestroyed()) continue;
        c->MarkDestroyed();
        registry_.Revoke(c->slot());
        routines_.StopAll(*c);
      }
    }
    // Only the top object is queued; ProcessDestroys walks the subtree again from it.
    pendingDestroy_.push_back(go);
    listsDirty_ = true;
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the transform component is not permitted; destroy the game object instead.");
      return;
    }
    c->MarkDestroyed();
    registry_.Revoke(c->slot());
    routines_.StopAll(*c);
    pendingDestroy_.push_back(c);
    listsDirty_ = true;
    return;
  }
  // An asset: its Refs read null from now on; its owner keeps the memory.
  obj->MarkDestroyed();
  registry_.Revoke(obj->slot());
}

// OnDisable comes before OnDestroy. A component that never woke gets neither.
void Engine::CallDestroyCallbacks(Component& c) {
  if (c.life().enabledCalled) {
    c.life().enabledCalled = false;
    SafeCall(c, &Component::OnDisable, "OnDisable");
  }
  if (c.life().awoken) {
    c.life().awoken = false;  // OnDestroy once
    SafeCall(c, &Component::OnDestroy, "OnDestroy");
  }
}

void Engine::CallDestroyCallbacks(GameObject& go) {
  ScratchTree scratch(treePool_);
  std::vector<GameObject*>& tree = *scratch;
  CollectTree(go, tree);
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components().size(); ++i) CallDestroyCallbacks(*g->components()[i]);
}

// Reads the destroyed mark from each component, so it must run before any of them is freed. The
// order of the rest is kept.
void Engine::Compact(std::vector<Component*>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return c->IsDestroyed(); }), list.end());
}

void Engine::ProcessDestroys() {
  // Callbacks may destroy more objects. Those land in the emptied queue and are handled by the
  // next turn of the loop.
  while (!pendingDestroy_.empty()) {
    std::vector<Object*> batch;
    batch.swap(pendingDestroy_);
    const uint64_t editsBefore = treeEdits_;
    for (Object* o : batch) {
      if (auto* go = dynamic_cast<GameObject*>(o))
        CallDestroyCallbacks(*go);
      else
        CallDestroyCallbacks(*static_cast<Component*>(o));
    }
    // Anything attached under a dying object during its callbacks dies with it. Without such an
    // edit there is nothing to mark: the trees were marked when Destroy was called.
    const bool edited = treeEdits_ != editsBefore;
    std::vector<GameObject*> roots;
    ScratchTree scratch(treePool_);
    std::vector<GameObject*>& tree = *scratch;
    for (Object* o : batch) {
      auto* go = dynamic_cast<GameObject*>(o);
      if (!go) continue;
      roots.push_back(go);
      if (!edited) continue;
      tree.clear();
      CollectTree(*go, tree);
      for (GameObject* g : tree) {
        if (!g->IsDestroyed()) {
          g->MarkDestroyed();
          registry_.Revoke(g->slot());
        }
        for (auto& c : g->components())
          if (!c->IsDestroyed()) {
            c->MarkDestroyed();
            registry_.Revoke(c->slot());
            routines_.StopAll(*c);
          }
      }
    }
    // From here on memory is released, so every list that could still point at a dying component
    // is cleaned first.
    Compact(updateList_);
    Compact(fixedList_);
    Compact(lateList_);
    Compact(startQueue_);
    Compact(batchAwake_);
    // Lone components whose object lives on.
    for (Object* o : batch) {
      auto* c = dynamic_cast<Component*>(o);
      if (!c) continue;
      GameObject* owner = c->gameObject();
      if (!owner || owner->IsDestroyed()) continue;  // freed with its object
      auto& comps = owner->mutable_components();
      auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
      if (it == comps.end()) continue;
      // The handle is released while the component still exists, since the erase below frees it.
      registry_.Release(c->slot());
      comps.erase(it);
    }
    // Whole objects, skipping those inside another root of this batch. Each object is queued once
    // (Destroy skips the destroyed). One pass reads each root once: roots of a scene (a scene
    // unload) are never nested and leave their scene's list; only the others need the batch set.
    std::vector<GameObject*> tops, children;
    std::vector<Scene*> scenes;
    for (GameObject* go : roots) {
      if (go->parent()) {
        children.push_back(go);
        continue;
      }
      tops.push_back(go);
      if (!go->sceneRoot || !go->scene()) continue;
      // Only the flag is cleared here. The scene's list is then cleaned in one sweep, where
      // removing 1000 roots one by one would search the list 1000 times.
      go->sceneRoot = false;
      if (std::find(scenes.begin(), scenes.end(), go->scene()) == scenes.end()) scenes.push_back(go->scene());
    }
    // A scene's roots are exactly its objects flagged sceneRoot: the leaving ones just lost the flag.
    for (Scene* sc : scenes) std::erase_if(sc->mutable_roots(), [](const GameObject* g) { return !g->sceneRoot; });
    if (!children.empty()) {
      std::unordered_set<const GameObject*> inBatch(roots.begin(), roots.end());
      std::unordered_map<Transform*, std::unordered_set<const Transform*>> byParent;
      for (GameObject* go : children) {
        // If child B and then its ancestor A were destroyed, both are in the batch. B must be left
        // out, because freeing A also frees B and a second free would touch dead memory.
        bool nested = false;
        for (GameObject* p = go->parent(); p && !nested; p = p->parent()) nested = inBatch.count(p) > 0;
        if (nested) continue;
        tops.push_back(go);
        byParent[go->transform()->parent()].insert(go->transform());
      }
      // A parent that lives on must forget the leaving children before they are freed. Grouping
      // them lets each parent do it in one call.
      for (auto& [parent, leaving] : byParent) parent->UnlinkChildren(leaving);
    }
    for (GameObject* go : tops) FreeObject(go);
  }
  listsDirty_ = false;
}

// Expects a tree that no scene or surviving parent lists any more. Handles are released first,
// while every object and component can still be read.
void Engine::FreeObject(GameObject* go) {
  ScratchTree scratch(treePool_);
  std::vector<GameObject*>& tree = *scratch;
  CollectTree(*go, tree);
  for (GameObject* g : tree) {
    for (auto& c : g->components()) registry_.Release(c->slot());
    registry_.Release(g->slot());
  }
  // Free children before parents; objects_ owns them all.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    size_t idx = g->engineIndex;
    if (idx >= objects_.size() || objects_[idx].get() != g) continue;
    // The last object fills the gap, so removal does not shift the others: freeing index 1 of 5
    // moves the object at 4 to 1 and updates its engineIndex.
    if (idx != objects_.size() - 1) {
      std::swap(objects_[idx], objects_.back());
      objects_[idx]->engineIndex = idx;
    }
    objects_.pop_back();
  }
}

void Engine::ProcessTimedDestroys() {
  if (timedDestroys_.empty()) return;
  std::vector<TimedDestroy> due;
  // Entries still waiting stay in front and the due ones move behind them; a time equal to now is
  // due. The order among entries is not kept.
  auto it = std::partition(timedDestroys_.begin(), timedDestroys_.end(),
                           [&](const TimedDestroy& t) { return t.at > time_.time; });
  due.assign(std::make_move_iterator(it), std::make_move_iterator(timedDestroys_.end()));
  timedDestroys_.erase(it, timedDestroys_.end());
  // The target may have been destroyed earlier, in which case its Ref is null and there is nothing
  // to do.
  for (auto& t : due)
    if (Object* o = t.target.Get()) DestroyObject(o, 0);
}

// ---------------------------------------------------------------- copies

GameObject* Engine::InstantiateTree(const GameObject& original, Transform* parent) {
  if (original.IsDestroyed()) return nullptr;
  ScratchTree scratch(treePool_);
  std::vector<GameObject*>& tree = *scratch;
  CollectTree(const_cast<GameObject&>(original), tree);
  // Reserve every handle first, so Refs inside the tree can be remapped while copying.
  RefRemap remap;
  struct Reserved {
    uint32_t slot;
    int32_t id;
  };
  std::vector<Reserved> objSlots;
  std::vector<std::vector<Reserved>> compSlots(tree.size());
  // The position i ties each source object to its handle, its component handles and its copy, so
  // all these lists must keep the order of the tree.
  for (size_t i = 0; i < tree.size(); ++i) {
    auto [s, id] = registry_.Reserve();
    objSlots.push_back({s, id});
    remap.Add(tree[i]->GetInstanceID(), {s, id});
    for (auto& c : tree[i]->components()) {
      auto [cs, cid] = registry_.Reserve();
      compSlots[i].push_back({cs, cid});
      remap.Add(c->GetInstanceID(), {cs, cid});
    }
  }
  std::vector<GameObject*> copies(tree.size());
  BeginBatch();  // Awake runs once the whole copy exists
  {
    // The map must be active while CloneComponent runs, for that is when the Refs inside
    // components are copied.
    RefRemap::Scope scope(remap);
    for (size_t i = 0; i < tree.size(); ++i) {
      const GameObject& src = *tree[i];
      auto go = std::make_unique<GameObject>();
      GameObject* g = go.get();
      registry_.Bind(objSlots[i].slot, objSlots[i].id, g);
      g->set_name(src.name());
      g->set_tag(src.tag());
      g->set_layer(src.layer());
      // Set raw, so nothing is activated yet. The template mark is not carried over to the copy.
      g->SetActiveSelfRaw(src.activeSelf());
      g->engineIndex = objects_.size();
      objects_.push_back(std::move(go));
      copies[i] = g;
      auto& comps = src.components();
      for (size_t k = 0; k < comps.size(); ++k) {
        std::unique_ptr<Component> c = comps[k]->IsDestroyed() ? nullptr : comps[k]->CloneComponent();
        if (!c) {
          if (!comps[k]->IsDestroyed())
            Log::Error(std::string("Instantiate: component ") + comps[k]->TypeName() + " cannot be copied");
          // The handle was reserved for a component that will not exist, so it is given back
          // without ever being bound.
          registry_.Revoke(compSlots[i][k].slot);
          registry_.Release(compSlots[i][k].slot);
          continue;
        }
        registry_.Bind(compSlots[i][k].slot, compSlots[i][k].id, c.get());
        c->SetOwner(g);
        g->mutable_components().push_back(std::move(c));
      }
      // The Transform comes first in every object.
      auto& mc = g->mutable_components();
      for (size_t k = 0; k < mc.size(); ++k)
        if (dynamic_cast<Transform*>(mc[k].get())) {
          if (k != 0) std::swap(mc[0], mc[k]);
          break;
        }
    }
  }
  // Hierarchy: same shape, same order.
  for (GameObject* g : copies) g->AdoptTransform();
  // Starts at 1 because the root's parent lies outside the tree. Any other parent is found at a
  // smaller index, and linking in tree order keeps the order of siblings.
  for (size_t i = 1; i < tree.size(); ++i) {
    GameObject* srcParent = tree[i]->parent();
    size_t pi = static_cast<size_t>(std::find(tree.begin(), tree.end(), srcParent) - tree.begin());
    copies[pi]->transform()->LinkChild(copies[i]->transform());
    copies[i]->SetScene(copies[pi]->scene());
  }
  GameObject* root = copies[0];
  if (parent && !parent->IsDestroyed()) {
    root->SetScene(parent->gameObject()->scene());
    parent->LinkChild(root->transform());
  } else {
    AddRoot(*root, *targetScene());
    // A nested original copied to the top of a scene loses its parent's transform, so its world
    // pose is written into the copy. An object scaled 0.5 under a parent scaled 2 gets 1 in x and
    // y; z keeps its local scale.
    if (original.parent()) {
      Transform* st = original.transform();
      root->transform()->SetPositionAndRotation(st->position(), st->eulerZ());
      Vector2 ls = st->lossyScale();
      root->transform()->SetLocalScale({ls.x, ls.y, st->localScale().z});
    }
  }
  // The scene is known only once the root is placed, so the scenes copied while linking are
  // replaced here.
  for (GameObject* g : copies) g->SetScene(root->scene());
  // The batch is still open, so this sets the active flags and queues the components; EndBatch
  // then wakes them.
  root->RefreshActiveFromParent();
  EndBatch();
  return root;
}

// ---------------------------------------------------------------- frame

void Engine::RunStarts() {
  // Splits the queue before any Start runs: the ready ones go to run, the disabled or inactive
  // ones wait in keep.
  size_t n = startQueue_.size();
  std::vector<Component*> keep;
  std::vector<Component*> run;
  for (size_t i = 0; i < n; ++i) {
    Component* c = startQueue_[i];
    if (c->IsDestroyed()) continue;
    if (c->isActiveAndEnabled())
      run.push_back(c);
    else
      keep.push_back(c);
  }
  // Components queued while Starts run wait for the next pass.
  keep.insert(keep.end(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n), startQueue_.end());
  startQueue_.swap(keep);
  for (Component* c : run) {
    // An earlier Start in this pass may have disabled or destroyed this one. It goes back to the
    // queue unless it is destroyed.
    if (c->IsDestroyed() || !c->isActiveAndEnabled()) {
      if (!c->IsDestroyed()) startQueue_.push_back(c);
      continue;
    }
    c->life().started = true;
    c->life().queuedForStart = false;
    SafeCall(*c, &Component::Start, "Start");
  }
}

void Engine::RunCallbacks(std::vector<Component*>& list, uint32_t bit) {
  // The count is taken first, so components added by a callback wait for the next pass; the second
  // bound covers a list that shrank.
  size_t n = list.size();
  void (Component::*fn)() = bit == Component::kUpdate        ? &Component::Update
                            : bit == Component::kFixedUpdate ? &Component::FixedUpdate
                                                             : &Component::LateUpdate;
  const char* what = bit == Component::kUpdate        ? "Update"
                     : bit == Component::kFixedUpdate ? "FixedUpdate"
                                                      : "LateUpdate";
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i];
    // A component enabled after the last RunStarts has no Start yet and is skipped until it does.
    if (!c->life().started || c->IsDestroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
    SafeCall(*c, fn, what);
  }
}

void Engine::Frame(double unscaledDt) {
  if (!std::isfinite(unscaledDt) || unscaledDt < 0) unscaledDt = 0;
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  t.unscaledTime += unscaledDt;
  double scaled = unscaledDt * t.timeScale;
  // The cap holds for scaled time only: with a maximum of 0.1, a 2 second stall moves game time by
  // 0.1 and unscaled time by 2.
  if (scaled > t.maximumDeltaTime) scaled = t.maximumDeltaTime;

  for (Module* m : moduleOrder_) CallHook(*m, &Module::OnBeginFrame, "OnBeginFrame");
  RunStarts();

  // Fixed steps on scaled time: none at time scale 0, at most five a frame.
  if (t.timeScale > 0) {
    fixedAccumulator_ += scaled;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. With steps of 0.02, a
    // frame of 0.05 runs two and carries 0.01 over.
    while (fixedAccumulator_ + 1e-9 >= t.fixedDeltaTime && steps < 5) {
      fixedAccumulator_ -= t.fixedDeltaTime;
      ++steps;
      t.inFixedStep = true;
      t.fixedTime += t.fixedDeltaTime;
      // Fixed callbacks read the step length as deltaTime; the frame's own value is set after the
      // loop.
      t.deltaTime = t.fixedDeltaTime;
      RunCallbacks(fixedList_, Component::kFixedUpdate);
      for (Module* m : moduleOrder_) CallHook(*m, &Module::OnFixedStep, "OnFixedStep", t.fixedDeltaTime);
      ++t.fixedStepCount;
      t.inFixedStep = false;
      routines_.RunFixedStep();
    }
    // After five steps the whole steps still owed are dropped, so a slow frame cannot pile up
    // work. From 0.15 with steps of 0.02, 0.05 is left over and becomes 0.01.
    if (fixedAccumulator_ >= t.fixedDeltaTime) fixedAccumulator_ = std::fmod(fixedAccumulator_, t.fixedDeltaTime);
  }

  t.time += scaled;
  t.deltaTime = static_cast<float>(scaled);
  // A second pass, so that components created during the fixed steps get their Start before this
  // frame's Update.
  RunStarts();
  RunCallbacks(updateList_, Component::kUpdate);
  invokes_.RunDue(t.time);
  routines_.RunFrame();
  // This only marks and queues; the objects are freed after the drawing, in ProcessDestroys.
  ProcessTimedDestroys();
  for (Module* m : moduleOrder_) CallHook(*m, &Module::OnAnimate, "OnAnimate", t.deltaTime);
  RunCallbacks(lateList_, Component::kLateUpdate);
  for (Module* m : moduleOrder_) CallHook(*m, &Module::OnDraw, "OnDraw");
  routines_.RunEndOfFrame();
  for (Module* m : moduleOrder_) CallHook(*m, &Module::OnEndFrame, "OnEndFrame");
  ProcessDestroys();
  // Runs last, so no loop of this frame is still walking lists that belong to the old scenes.
  ApplyPendingSceneLoad();
}

void Engine::SendApplicationFocus(bool focus) {
  ForEachComponent(true, [&](Component& c) {
    // Inactive objects are included, but a component must have had its Awake before it hears of
    // application events.
    if (!c.life().awoken) return;
    Guarded(c.TypeName(), "OnApplicationFocus", [&] { c.OnApplicationFocus(focus); });
  });
}

void Engine::SendApplicationPause(bool paused) {
  ForEachComponent(true, [&](Component& c) {
    if (!c.life().awoken) return;
    Guarded(c.TypeName(), "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
  });
}

// ---------------------------------------------------------------- scenes

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_)
    if (s->isLoaded()) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

void Engine::UnloadSceneNow(Scene& s) {
  // A copy, because ProcessDestroys edits the scene's own list of roots.
  auto roots = s.roots();
  for (GameObject* r : roots) DestroyObject(r, 0);
  ProcessDestroys();
  s.SetLoaded(false);
  // The persistent scene is emptied and marked unloaded but not removed. Any other scene is
  // deleted below, so s must not be used after that.
  if (&s == persistent_.get()) return;
  if (activeScene_ == &s) activeScene_ = nullptr;
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &s; }), scenes_.end());
}

void Engine::LoadSceneNow(const PendingLoad& p) {
  if (p.unload) {
    for (auto& s : scenes_)
      if (s->name() == p.unloadName) {
        // Unloading erases from scenes_, which ends the validity of this loop's iterator; the
        // break must follow at once.
        UnloadSceneNow(*s);
        break;
      }
    if (!activeScene_ && !scenes_.empty()) activeScene_ = scenes_.front().get();
    return;
  }
  if (p.entry < 0 || p.entry >= static_cast<int>(sceneRegistry_.size())) return;
  // Copied, so that the entry stays valid if the builder or a listener changes the registry.
  SceneEntry entry = sceneRegistry_[static_cast<size_t>(p.entry)];
  if (p.mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.back());
    // Timed destroys and delayed calls of dead objects fall away by themselves (their Refs are null).
    for (Module* m : moduleOrder_) CallHook(*m, &Module::OnSingleSceneLoad, "OnSingleSceneLoad");
  }
  scenes_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
  Scene* scene = scenes_.back().get();
  scene->SetLoaded(true);
  // An additive load leaves the active scene as it is, unless there is none.
  if (p.mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
  Scene* prevBuilding = buildingScene_;
  buildingScene_ = scene;
  BeginBatch();
  // A builder that throws leaves a partly built scene loaded. The exception stops here, so the
  // building scene is still restored and the batch closed.
  try {
    if (entry.builder) entry.builder(*scene);
  } catch (const std::exception& e) {
    Log::Error("Scene '" + entry.name + "' failed to build: " + e.what());
  } catch (...) {
    Log::Error("Scene '" + entry.name + "' failed to build");
  }
  buildingScene_ = prevBuilding;
  // Awake runs after buildingScene_ is restored. In a load outside any other build, objects it
  // creates without a parent therefore go to the active scene, which after an additive load may
  // not be the new one.
  EndBatch();
  // A run's path through the scenes reads from the log.
  Log::Info("Scene loaded: " + entry.name);
  // Copied so that a listener may add or remove listeners while the loop runs.
  auto listeners = sceneLoadedListeners_;
  for (auto& l : listeners) Guarded("SceneManager", "sceneLoaded listener", [&] { l(entry.name); });
  if (firstLoadHook_) {
    // Moved out and cleared before the call, so it runs once even if it leads to another load.
    auto hook = std::move(firstLoadHook_);
    firstLoadHook_ = nullptr;
    Guarded("SceneManager", "first scene loaded hook", hook);
  }
}

void Engine::ApplyPendingSceneLoad() {
  // Loads requested by an Awake or a listener during this pass are carried out in the same frame.
  while (!pendingLoads_.empty()) {
    std::vector<PendingLoad> loads;
    loads.swap(pendingLoads_);
    for (auto& p : loads) LoadSceneNow(p);
  }
}

// ---------------------------------------------------------------- free functions

void Destroy(Object* obj, float delay) {
  if (Engine* e = Engine::Current()) e->DestroyObject(obj, delay);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  Engine* e = Engine::Current();
  if (!e || !original) return nullptr;
  return e->InstantiateTree(*original, parent);
}

GameObject* Instantiate(const GameObject* original, Vector3 position, float eulerZ, Transform* parent) {
  GameObject* g = Instantiate(original, parent);
  // InstantiateTree has closed its batch by now, so unless an outer batch is open, Awake has run
  // before this pose is applied.
  if (g) g->transform()->SetPositionAndRotation(position, eulerZ);
  return g;
}

void ForEachComponent(bool includeInactive, const std::function<void(Component&)>& fn) {
  Engine* e = Engine::Current();
  if (!e) return;
  // Collected first, because fn may add, move or destroy objects while the trees would still be
  // walked.
  std::vector<Component*> all;
  for (Scene* s : e->LoadedScenes())
    for (GameObject* root : s->roots()) {
      if (root->templateRoot()) continue;
      root->VisitTree(includeInactive, [&](const GameObject& g) {
        for (auto& c : g.components())
          if (!c->IsDestroyed()) all.push_back(c.get());
        return true;
      });
    }
  // A component destroyed by an earlier call is skipped. Its memory can still be read as long as
  // fn does not lead to ProcessDestroys.
  for (Component* c : all)
    if (!c->IsDestroyed()) fn(*c);
}

}  // namespace engine
