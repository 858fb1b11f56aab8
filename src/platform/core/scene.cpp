/*
 * Keeps the list of scenes that can be built and turns requests to load or unload them into
 * entries on the engine's pending queue. Nothing is built or torn down here: a true result from a
 * load means only that it was queued. All state lives in the current engine, so without one the
 * calls do nothing and return false, null or an empty value.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace SceneManager {

namespace {
Engine* E() { return Engine::Current(); }
}  // namespace

void Register(std::string name, SceneBuilder builder, int buildIndex) {
  Engine* e = E();
  if (!e) return;
  auto& reg = e->sceneRegistry();
  if (buildIndex < 0) {
    buildIndex = 0;
    // One past the highest index in use, so gaps stay unfilled: with 0 and 4 taken, the next is 5.
    for (auto& s : reg) buildIndex = std::max(buildIndex, s.buildIndex + 1);
  }
  for (auto& s : reg)
    if (s.name == name) {
      // Overwriting in place keeps every entry at its position, which queued loads refer to.
      s.builder = std::move(builder);
      s.buildIndex = buildIndex;
      return;
    }
  reg.push_back({std::move(name), std::move(builder), buildIndex});
}

bool IsRegistered(std::string_view name) {
  Engine* e = E();
  if (!e) return false;
  for (auto& s : e->sceneRegistry())
    if (s.name == name) return true;
  return false;
}

std::vector<std::string> RegisteredNames() {
  std::vector<std::string> out;
  if (Engine* e = E())
    for (auto& s : e->sceneRegistry()) out.push_back(s.name);
  return out;
}

bool LoadScene(std::string_view name, LoadSceneMode mode) {
  Engine* e = E();
  if (!e) return false;
  auto& reg = e->sceneRegistry();
  for (size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) {
      // The first field is the position in the registry, not the build index.
      e->pendingLoads().push_back({static_cast<int>(i), mode, false, {}});
      return true;
    }
  Log::Error("Scene '" + std::string(name) +
             "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
             "been loaded.");
  return false;
}

bool LoadScene(int buildIndex, LoadSceneMode mode) {
  Engine* e = E();
  if (!e) return false;
  auto& reg = e->sceneRegistry();
  // If two scenes were registered with the same index, the one registered first is loaded.
  for (size_t i = 0; i < reg.size(); ++i)
    if (reg[i].buildIndex == buildIndex) {
      e->pendingLoads().push_back({static_cast<int>(i), mode, false, {}});
      return true;
    }
  Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
  return false;
}

void ReloadActiveScene() {
  std::string name = GetActiveSceneName();
  // The reload goes through the lookup by name, so the active scene must be registered for it to
  // succeed.
  if (!name.empty()) LoadScene(name, LoadSceneMode::Single);
}

Scene* GetActiveScene() {
  Engine* e = E();
  return e ? e->activeScene() : nullptr;
}

std::string GetActiveSceneName() {
  Scene* s = GetActiveScene();
  return s ? s->name() : std::string();
}

void SetActiveScene(Scene* scene) {
  // The scene that holds surviving objects can't become the active one.
  if (Engine* e = E())
    if (scene && scene->isLoaded() && scene != &e->persistentScene()) e->SetActiveScene(scene);
}

std::vector<Scene*> LoadedScenes() {
  Engine* e = E();
  return e ? e->LoadedScenes() : std::vector<Scene*>{};
}

void UnloadScene(std::string_view name) {
  // An unload carries the name itself and -1 as position, so an unknown name is not reported here.
  if (Engine* e = E()) e->pendingLoads().push_back({-1, LoadSceneMode::Additive, true, std::string(name)});
}

void SetFirstSceneLoadedHook(std::function<void()> hook) {
  if (Engine* e = E()) e->firstLoadHook() = std::move(hook);
}

void AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  if (Engine* e = E()) e->sceneLoadedListeners().push_back(std::move(listener));
}

}  // namespace SceneManager

void DontDestroyOnLoad(GameObject* go) {
  Engine* e = Engine::Current();
  if (!e || !go || go->IsDestroyed()) return;
  // Scenes hold root objects, so passing a child moves its whole tree, from the topmost parent
  // down.
  GameObject* root = go;
  while (GameObject* p = root->parent()) root = p;
  e->MoveToScene(*root, e->persistentScene());
}

}  // namespace engine
