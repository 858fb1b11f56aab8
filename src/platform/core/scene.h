// Scenes: builder functions registered under a name and a build index. Loading (single or
// additive) happens at the end of the frame. Objects marked to survive scene loads live in a scene
// of their own. Names are looked up only in this registry.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

  // Engine internals.
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  std::vector<GameObject*>& mutable_roots() { return roots_; }
  void SetLoaded(bool l) { loaded_ = l; }

 private:
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

namespace SceneManager {
// Registers a builder; buildIndex < 0 takes the next free index.
void Register(std::string name, SceneBuilder builder, int buildIndex = -1);
bool IsRegistered(std::string_view name);
std::vector<std::string> RegisteredNames();
// Queues a load for the end of the frame. An unknown name or index logs an error and loads nothing.
bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
void ReloadActiveScene();
Scene* GetActiveScene();
std::string GetActiveSceneName();
void SetActiveScene(Scene* scene);
std::vector<Scene*> LoadedScenes();
// Unloads an additively loaded scene at the end of the frame.
void UnloadScene(std::string_view name);
// Runs once, after the first scene load has been applied.
void SetFirstSceneLoadedHook(std::function<void()> hook);
// Listeners told after every applied load (name of the loaded scene).
void AddSceneLoadedListener(std::function<void(const std::string&)> listener);
}  // namespace SceneManager

void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
