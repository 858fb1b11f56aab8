// SoundMgr: the sword mode's two audio sources, background music and effects, and its clips by
// `Clips`. The static calls go to the scene's manager; without one, or for a clip that did not
// load, they do nothing. A second manager in the scene destroys itself.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "sword/sword_types.h"

namespace game {

class SoundMgr : public engine::Component {
  ENGINE_COMPONENT(SoundMgr)
 public:
  static inline engine::Ref<SoundMgr> Instance;

  std::vector<engine::Ref<engine::AudioClip>> clips;
  engine::Ref<engine::AudioSource> source_Bgm;
  engine::Ref<engine::AudioSource> source_Sfx;

  void Awake() override;

  static void Play_Bgm(Clips clip);
  static void Play_OneShot(Clips clip);
  static engine::AudioClip* Get_Clip(Clips clip);
  static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
