/*
 * Plays one main clip and any number of layered one-shots, each as a voice with its own clock and,
 * where possible, a mixer channel. The clock and not the mixer decides when a voice ends, so a
 * voice with channel -1 runs its full length in silence. Starting a voice registers the source
 * with the audio module, which then calls Advance each unpaused frame until nothing is left. The
 * registered_ flag must match the module's list.
 */
#include "platform/audio/audio_source.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

namespace {
AudioModule* Audio() {
  Engine* e = Engine::Current();
  return e ? &e->GetModule<AudioModule>() : nullptr;
}
}  // namespace

AudioSource::~AudioSource() = default;

void AudioSource::set_volume(float v) {
  if (!std::isfinite(v)) return;
  volume_ = std::clamp(v, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::set_mute(bool m) {
  mute_ = m;
  ApplyVolume();
}

// A voice's level is source volume times its own scale: 0.5 * 0.5 * 128 gives 32. Voices without a
// channel are skipped.
void AudioSource::ApplyVolume() {
  auto apply = [&](const Voice& v) {
    if (v.channel >= 0)
      Mix_Volume(v.channel, mute_ ? 0 : static_cast<int>(std::lround(volume_ * v.volumeScale * MIX_MAX_VOLUME)));
  };
  apply(main_);
  for (const Voice& v : shots_) apply(v);
}

void AudioSource::ApplyPauseState() {
  if (paused_ && main_.channel >= 0) Mix_Pause(main_.channel);
}

void AudioSource::Register() {
  if (registered_) return;
  if (AudioModule* a = Audio()) {
    a->AddActive(*this);
    registered_ = true;
  }
}

// Fails only without a clip or an engine. With no free device, no chunk or a refused play, the
// voice still starts, with channel -1.
bool AudioSource::StartVoice(Voice& v) {
  AudioClip* clip = v.clip.Get();
  AudioModule* a = Audio();
  if (!clip || !a) return false;
  v.elapsed = 0;
  v.channel = a->AcquireChannel();
  if (v.channel >= 0 && clip->chunk()) {
    if (Mix_PlayChannel(v.channel, clip->chunk(), v.loop ? -1 : 0) < 0) {
      a->ReleaseChannel(v.channel);
      v.channel = -1;  // plays silently: the clock still runs
    } else if (a->paused()) {
      // A voice started during the global pause must wait with the others.
      Mix_Pause(v.channel);
    }
  } else if (v.channel >= 0) {
    a->ReleaseChannel(v.channel);
    v.channel = -1;
  }
  Register();
  return true;
}

void AudioSource::EndVoice(Voice& v) {
  if (v.channel >= 0)
    if (AudioModule* a = Audio()) a->ReleaseChannel(v.channel);
  v.channel = -1;
  v.elapsed = 0;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  // The old channel goes back before main_ is overwritten, or its number would be lost.
  EndVoice(main_);
  playing_ = paused_ = false;
  main_.clip = clip_;
  main_.loop = loop_;
  main_.volumeScale = 1;
  if (!main_.clip) return;
  playing_ = StartVoice(main_);
  ApplyVolume();
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  Voice v;
  v.clip = clip;
  // A one-shot's scale has no upper limit here, only a lower one of 0; a non-finite scale counts
  // as 1.
  v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
  if (StartVoice(v)) shots_.push_back(v);
  ApplyVolume();
}

void AudioSource::Stop() {
  EndVoice(main_);
  for (Voice& v : shots_) EndVoice(v);
  shots_.clear();
  playing_ = paused_ = false;
}

void AudioSource::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  if (main_.channel >= 0) Mix_Pause(main_.channel);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioModule* a = Audio();
  // While the global pause holds, the channel stays paused; lifting that pause resumes it.
  if (main_.channel >= 0 && !(a && a->paused())) Mix_Resume(main_.channel);
}

bool AudioSource::isPlaying() const { return (playing_ && !paused_) || !shots_.empty(); }

float AudioSource::time() const {
  if (!playing_) return 0;
  const AudioClip* c = main_.clip.Get();
  const double len = c ? c->length() : 0;
  if (len <= 0) return 0;
  // With a 2 second clip and 5 seconds elapsed, a loop reports 1 and a single play reports 2.
  return static_cast<float>(main_.loop ? std::fmod(main_.elapsed, len) : std::min(main_.elapsed, len));
}

bool AudioSource::Advance(double dt) {
  // A voice whose clip was destroyed counts as finished; a looping one never ends by time.
  auto finished = [&](Voice& v) {
    const AudioClip* c = v.clip.Get();
    if (!c) return true;
    v.elapsed += dt;
    return !v.loop && v.elapsed >= c->length();
  };
  // Pausing the source stops only the main clock; one-shots run on.
  if (playing_ && !paused_ && finished(main_)) {
    EndVoice(main_);
    playing_ = false;
  }
  // A null clip marks the ended voices for the erase below.
  for (Voice& v : shots_)
    if (finished(v)) EndVoice(v), v.clip = nullptr;
  std::erase_if(shots_, [](const Voice& v) { return v.clip.IsNull(); });
  // A false result makes the module drop this source, so the flag is cleared with it and the next
  // voice registers again.
  registered_ = playing_ || !shots_.empty();
  return registered_;
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (registered_)
    if (Engine* e = Engine::Current())
      if (auto* a = e->FindModule<AudioModule>()) a->RemoveActive(*this);
  registered_ = false;
}

}  // namespace engine
