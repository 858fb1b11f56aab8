// MusicManager: the music switch. The "music" preference (1 on, 0 off; 1 when missing) drives the
// global volume every frame and shows which of the switch's two pictures is current.
//
// BackgroundMusic: the persistent music player of the games that bring no player of their own: on
// every scene load it plays the loop the table gives for that scene (looped, starting over only
// when the loop changes), and is silent for scenes without a loop. A missing clip logs a warning
// and leaves the scene silent.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class MusicManager : public engine::Component {
  ENGINE_COMPONENT(MusicManager)
 public:
  static constexpr const char* kKey = "music";

  engine::Ref<engine::GameObject> music_on;
  engine::Ref<engine::GameObject> music_off;

  void Awake() override;
  void Update() override;
  void setMusic(int num);

  static void DeclareMethods(engine::MethodTable& m) { m.Add("setMusic", &MusicManager::setMusic); }
};

class BackgroundMusic : public engine::Component {
  ENGINE_COMPONENT(BackgroundMusic)
 public:
  void Awake() override;
  // Plays the loop of `sceneName` (see LoopFor), or nothing.
  void OnSceneLoaded(const std::string& sceneName);
  const std::string& current() const { return current_; }

  // The music resource of a scene, or "" for a scene whose game plays its own (the start menu and
  // the sword mode) or none.
  static std::string LoopFor(std::string_view sceneName);

 private:
  std::string current_;
};

}  // namespace game
