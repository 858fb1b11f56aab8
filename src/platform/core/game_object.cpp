/*
 * Keeps the object tree, active state and scene membership of game objects consistent, and hands
 * work on callbacks and root lists to the current Engine. Creation returns null when no engine is
 * current. Changes to the active flag are worked out from the parent's effective state before the
 * engine is told. The lookups at the end share one depth-first walk, VisitTree, and match only
 * objects that are active in the hierarchy and outside template trees.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return e->NewObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateTemplate(std::string name) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return e->NewObject(std::move(name), nullptr, true);
}

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
    return;
  }
  // Counts real changes only, so setting the same layer again leaves the counter alone.
  if (layer_ != layer) ++layerChanges_;
  layer_ = layer;
}

Scene* GameObject::scene() const { return scene_; }

GameObject* GameObject::parent() const {
  Transform* p = transform_ ? transform_->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}

// Climbs to the topmost parent because the template flag is read from the root; a child of a
// template therefore answers true as well.
bool GameObject::isTemplate() const {
  const GameObject* g = this;
  while (GameObject* p = g->parent()) g = p;
  return g->templateRoot_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveFromParent();
}

void GameObject::RefreshActiveFromParent() {
  Engine* e = Engine::Current();
  GameObject* p = parent();
  // A child needs its parent's effective state, a root only that it is no template. With an
  // inactive parent, SetActive(true) stores activeSelf_ but eff stays false, so the engine is not
  // called.
  bool eff = activeSelf_ && !IsDestroyed() && (p ? p->activeInHierarchy_ : !templateRoot_);
  if (eff == activeInHierarchy_ || !e) return;
  if (eff)
    e->Activate(*this);
  else
    e->Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Engine* e = Engine::Current();
  if (!e || !c) return;
  auto [slot, id] = e->registry().Reserve();
  e->registry().Bind(slot, id, c.get());
  // The id, owner and list entry must be in place before OnComponentAttached, which receives a
  // component that can already be looked up.
  c->SetOwner(this);
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
  e->OnComponentAttached(*raw);
}

void GameObject::OnParentChanged() {
  Engine* e = Engine::Current();
  if (!e) return;
  e->NoteParentChanged();
  GameObject* p = parent();
  if (p) {
    e->RemoveRoot(*this);
    if (p->scene_ != scene_) {
      Scene* target = p->scene_;
      // Inactive children are included, or they would keep pointing at the old scene.
      VisitTree(true, [&](const GameObject& g) {
        const_cast<GameObject&>(g).scene_ = target;
        return true;
      });
    }
  } else if (scene_) {
    e->AddRoot(*this, *scene_);
  }
}

int GameObject::RootIndex() const {
  if (!scene_) return 0;
  auto& r = scene_->roots();
  // Gives the list's size when this object is not among the roots.
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
  if (!scene_) return;
  auto& r = scene_->mutable_roots();
  auto it = std::find(r.begin(), r.end(), this);
  if (it == r.end()) return;
  r.erase(it);
  // The index counts positions after the removal: with roots A, B, C, moving A to 1 gives B, A, C,
  // and moving it to 9 clamps to 2 and gives B, C, A.
  size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(r.size())));
  r.insert(r.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void GameObject::VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
  if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    // False from fn ends the whole walk, not just this branch.
    if (!fn(*g)) return;
    auto& kids = g->transform_->children();
    // Pushed in reverse so that the first child is popped first, which visits parents before
    // children and siblings in order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      const GameObject* k = (*it)->gameObject();
      if (k && !k->IsDestroyed() && (includeInactive || k->activeInHierarchy_)) stack.push_back(k);
    }
  }
}

namespace {
GameObject* FindFirst(const std::function<bool(const GameObject&)>& pred) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  const GameObject* found = nullptr;
  for (Scene* s : e->LoadedScenes()) {
    for (GameObject* root : s->roots()) {
      if (root->templateRoot()) continue;
      root->VisitTree(false, [&](const GameObject& g) {
        if (pred(g)) found = &g;
        return found == nullptr;
      });
      if (found) return const_cast<GameObject*>(found);
    }
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  // A path such as "Canvas/Panel" finds by the root's name, then the path below it.
  size_t slash = name.find('/');
  if (slash == std::string_view::npos) return FindFirst([&](const GameObject& g) { return g.name() == name; });
  std::string_view rootName = name.substr(0, slash);
  GameObject* root = FindFirst([&](const GameObject& g) { return g.parent() == nullptr && g.name() == rootName; });
  if (!root) return nullptr;
  // For "Canvas/Panel" the slash is at 6, so the root name is "Canvas" and "Panel" is searched
  // below it. Only the first matching root is tried.
  Transform* t = root->transform()->Find(name.substr(slash + 1));
  return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindFirst([&](const GameObject& g) { return g.tag() == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindFirst([&](const GameObject& g) {
    if (g.tag() == tag) out.push_back(const_cast<GameObject*>(&g));
    // Never reporting a match keeps FindFirst going through all loaded scenes.
    return false;
  });
  return out;
}

}  // namespace engine
