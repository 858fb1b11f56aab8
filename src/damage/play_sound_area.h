// PlaySoundArea: a shared reaction asset that plays a sound when an area activates, on the audio
// source of the area's object or of its nearest ancestor that has one. With random clips each of
// them, and the main clip, is equally likely.
#pragma once

#include <vector>

#include "damage/area_scriptable_component.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"

namespace game {

class PlaySoundArea : public AreaScriptableComponent {
 public:
  engine::Ref<engine::AudioClip> audioClip;
  std::vector<engine::Ref<engine::AudioClip>> randomClip;

  // Draws one of randomClip and audioClip and restarts the source with it. Without a source the
  // sound is skipped with a warning; the area's activation goes on.
  void OnActivation(AreaDamage* area) override;

  // The source used last.
  engine::AudioSource* source() const { return source_.Get(); }

 private:
  engine::Ref<engine::AudioSource> source_;
};

}  // namespace game
