// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform and an
// ordered list of components. Objects are made through the engine (Create, Instantiate) and die
// through Destroy; the memory is freed at the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  // A new active object at the root of the scene being built, or of the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // A template ("prefab"): lives in the scene that builds it, never runs, never found by Find;
  // Instantiate makes live copies of it.
  static GameObject* CreateTemplate(std::string name);

  ~GameObject() override;

  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int layer);
  // Counts layer changes of all objects, so systems that cache layers can check them cheaply.
  static uint64_t layerChangeCount() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const;

  Transform* transform() const { return transform_; }
  Scene* scene() const;
  GameObject* parent() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitTree(includeInactive, [&](const GameObject& g) {
      found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    VisitTree(includeInactive, [&](const GameObject& g) {
      g.GetComponents(out);
      return true;
    });
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->parent())
      if (includeInactive || g->activeInHierarchy())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  // Calls fn on every component of this object that implements interface I.
  template <class I, class F>
  void SendToAll(F&& fn) const {
    std::vector<I*> targets;
    GetComponents(targets);
    for (I* t : targets) fn(*t);
  }
  // The same over the whole subtree (inactive objects included when asked).
  template <class I, class F>
  void SendToAllInChildren(F&& fn, bool includeInactive = false) const {
    std::vector<I*> targets;
    GetComponentsInChildren(targets, includeInactive);
    for (I* t : targets) fn(*t);
  }

  // Visits this object and its descendants depth first until fn returns false.
  void VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

  // Find over the loaded scenes: active objects only, templates never.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Engine internals.
  void Attach(std::unique_ptr<Component> c);
  void AdoptTransform() { transform_ = components_.empty() ? nullptr : dynamic_cast<Transform*>(components_[0].get()); }
  void OnParentChanged();
  void RefreshActiveFromParent();
  int RootIndex() const;
  void SetRootIndex(int index);
  void SetScene(Scene* s) { scene_ = s; }
  void SetTemplateRoot(bool t) { templateRoot_ = t; }
  bool templateRoot() const { return templateRoot_; }
  void SetActiveSelfRaw(bool a) { activeSelf_ = a; }
  void SetActiveInHierarchyRaw(bool a) { activeInHierarchy_ = a; }
  std::vector<std::unique_ptr<Component>>& mutable_components() { return components_; }
  size_t engineIndex = 0;
  bool sceneRoot = false;  // listed in its scene's roots
  GameObject();            // use Create

 private:
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool templateRoot_ = false;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  static inline uint64_t layerChanges_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
