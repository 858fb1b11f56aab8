/*
 * Applies the stored music switch to the listener volume and chooses a looping track per scene.
 * The two classes share no state: muting sets the volume to 0 while BackgroundMusic keeps its
 * source and its current loop.
 */
#include "shell/music_manager.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"

namespace game {

void MusicManager::Awake() {
  if (!engine::Prefs::HasKey(kKey)) engine::Prefs::SetInt(kKey, 1);
}

void MusicManager::Update() {
  // Exactly 1 means on; any other stored number mutes.
  const bool on = engine::Prefs::GetInt(kKey, 1) == 1;
  engine::AudioListener::set_volume(on ? 1.0f : 0.0f);
  if (engine::GameObject* o = music_on.Get()) o->SetActive(on);
  if (engine::GameObject* o = music_off.Get()) o->SetActive(!on);
}

// Stores the number alone; the next Update applies it to the volume and the pictures.
void MusicManager::setMusic(int num) { engine::Prefs::SetInt(kKey, num); }

std::string BackgroundMusic::LoopFor(std::string_view sceneName) {
  struct Row {
    std::string_view scene, loop;
  };
  static constexpr Row kTable[] = {
      {"Game", "music/cards.wav"},      {"RunStart", "music/zombies.wav"}, {"RunLevel", "music/zombies.wav"},
      {"RunMenu", "music/zombies.wav"}, {"health", "music/menu.wav"},
  };
  for (const Row& r : kTable)
    if (r.scene == sceneName) return std::string(r.loop);
  return {};
}

void BackgroundMusic::Awake() {
  if (!GetComponent<engine::AudioSource>()) {
    auto* src = gameObject()->AddComponent<engine::AudioSource>();
    // The source has no clip yet; OnSceneLoaded starts it once a loop is chosen.
    src->set_playOnAwake(false);
    src->set_loop(true);
  }
}

void BackgroundMusic::OnSceneLoaded(const std::string& sceneName) {
  auto* src = GetComponent<engine::AudioSource>();
  if (!src) return;
  std::string loop = LoopFor(sceneName);
  // Going from "RunMenu" to "RunLevel" gives "music/zombies.wav" both times, so the track plays on
  // without a restart.
  if (loop == current_) return;
  // Recorded before loading, so a missing clip is not tried again until a scene asks for a
  // different loop.
  current_ = loop;
  src->Stop();
  if (loop.empty()) return;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(loop);
  if (!clip) {
    engine::Log::Warning("BackgroundMusic: " + loop + " missing; the scene stays silent");
    return;
  }
  src->set_clip(clip);
  src->Play();
}

}  // namespace game
