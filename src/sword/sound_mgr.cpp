/*
 * Static calls look up the scene's manager and a clip, then hand the clip to the music or the
 * effects source.
 */
#include "sword/sound_mgr.h"

#include "platform/core/engine.h"

namespace game {

void SoundMgr::Awake() {
  if (Instance && Instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
}

engine::AudioClip* SoundMgr::Get_Clip(Clips clip) {
  SoundMgr* m = Instance.Get();
  const auto i = static_cast<size_t>(clip);
  // The enum value is a plain index into `clips`, so the list must keep the enum's order; an index
  // past its end gives null.
  if (!m || i >= m->clips.size()) return nullptr;
  return m->clips[i].Get();
}

void SoundMgr::Play_Bgm(Clips clip) {
  SoundMgr* m = Instance.Get();
  engine::AudioClip* c = Get_Clip(clip);
  if (!m || !c) return;
  if (engine::AudioSource* s = m->source_Bgm.Get()) {
    // Asking again for the music already playing leaves it running instead of starting it over.
    if (s->clip() == c && s->isPlaying()) return;
    s->set_clip(c);
    s->Play();
  }
}

void SoundMgr::Play_OneShot(Clips clip) {
  SoundMgr* m = Instance.Get();
  engine::AudioClip* c = Get_Clip(clip);
  if (!m || !c) return;
  if (engine::AudioSource* s = m->source_Sfx.Get()) s->PlayOneShot(c);
}

}  // namespace game
