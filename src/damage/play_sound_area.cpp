/*
 * Picks a clip and looks the audio source up afresh on each activation, so one asset can serve
 * many areas while source_ keeps only the latest.
 */
#include "damage/play_sound_area.h"

#include "damage/area_damage.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace game {

void PlaySoundArea::OnActivation(AreaDamage* area) {
  const int n = static_cast<int>(randomClip.size());
  // n + 1 outcomes: k == n stands for the main clip.
  const int k = engine::Random::RangeInt(0, n + 1);
  if (!area) return;
  source_ = area->GetComponentInParent<engine::AudioSource>(true);
  engine::AudioSource* s = source_.Get();
  if (!s) {
    engine::Log::Warning("PlaySoundArea: no audio source on \"" + area->objectName() +
                         "\" or above it; the sound is skipped");
    return;
  }
  // With two random clips, k of 0 or 1 picks one of them and 2 the main clip.
  const engine::Ref<engine::AudioClip>& clip = n > 0 && k != n ? randomClip[static_cast<size_t>(k)] : audioClip;
  s->set_clip(clip.Get());
  s->Play();
}

}  // namespace game
