/*
 * Opens the SDL mixer at most once per process, hands out its channels and drives the play clock
 * of registered sources. The open state lives in file-level flags shared by all modules, while
 * channel ownership, pause and volume belong to one module. Sources take a channel with
 * AcquireChannel, register with AddActive and are then advanced in OnBeginFrame until Advance
 * returns false. The AudioListener functions forward to the current engine's module.
 */
#include "platform/audio/audio_module.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

namespace {
bool g_tried = false, g_open = false;
constexpr int kFirstChannels = 32;

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // SDL counts subsystem starts, so without this the next attempt would keep the driver already
    // chosen and ignore the dummy hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

bool AudioModule::DeviceOpen() { return g_open; }

bool AudioModule::EnsureDevice() {
  if (g_tried) return g_open;
  // Set before the attempt, so a failure is remembered too and later calls do not try again.
  g_tried = true;
  Mix_Init(MIX_INIT_OGG);
  g_open = OpenMixer();
  if (!g_open) {
    Log::Warning(std::string("Audio: cannot open the audio device (") + SDL_GetError() + "); using the dummy driver");
    // Above the environment: SDL_AUDIODRIVER may name the very driver that just failed.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    g_open = OpenMixer();
  }
  if (!g_open) {
    Log::Warning(std::string("Audio: no audio device (") + Mix_GetError() + "); sounds are silent");
    return false;
  }
  Mix_AllocateChannels(kFirstChannels);
  return true;
}

AudioModule::AudioModule() { EnsureDevice(); }

// The device outlives the module, so channels, pause and master volume are put back for the next
// one.
AudioModule::~AudioModule() {
  if (!g_open) return;
  for (size_t i = 0; i < owned_.size(); ++i)
    if (owned_[i]) Mix_HaltChannel(static_cast<int>(i));
  if (paused_) Mix_Resume(-1);
  Mix_MasterVolume(MIX_MAX_VOLUME);
}

void AudioModule::OnBeginFrame() {
  if (paused_) return;
  const double dt = Time::unscaledDeltaTime();
  std::vector<Ref<AudioSource>> active;
  // The list is rebuilt from the sources that still play; dead Refs and finished sources drop out
  // here.
  active.swap(active_);
  for (const Ref<AudioSource>& r : active) {
    AudioSource* s = r.Get();
    if (s && s->Advance(dt)) active_.push_back(r);
  }
}

void AudioModule::SetPaused(bool p) {
  if (p == paused_) return;
  paused_ = p;
  if (!g_open) return;
  if (p) {
    Mix_Pause(-1);
  } else {
    // This resumes every channel, including those of sources paused on their own, which the loop
    // below pauses again.
    Mix_Resume(-1);
    for (const Ref<AudioSource>& r : active_)
      if (AudioSource* s = r.Get()) s->ApplyPauseState();
  }
}

void AudioModule::SetVolume(float v) {
  if (!std::isfinite(v)) return;
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (g_open) Mix_MasterVolume(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

// Returns the lowest free index, which is also the mixer channel number, or -1 without a device.
// The table grows from 0 to 32, then to 64 and so on.
int AudioModule::AcquireChannel() {
  if (!g_open) return -1;
  auto it = std::find(owned_.begin(), owned_.end(), false);
  if (it == owned_.end()) {
    const size_t n = std::max<size_t>(kFirstChannels, owned_.size() * 2);
    // Passing -1 only asks for the count. The mixer is never shrunk here, since that would halt
    // the channels cut off.
    if (static_cast<size_t>(Mix_AllocateChannels(-1)) < n) Mix_AllocateChannels(static_cast<int>(n));
    const size_t old = owned_.size();
    owned_.resize(n, false);
    it = owned_.begin() + static_cast<long>(old);
  }
  *it = true;
  return static_cast<int>(it - owned_.begin());
}

void AudioModule::ReleaseChannel(int channel) {
  if (channel < 0 || static_cast<size_t>(channel) >= owned_.size() || !owned_[channel]) return;
  Mix_HaltChannel(channel);
  owned_[channel] = false;
}

void AudioModule::AddActive(AudioSource& s) { active_.push_back(Ref<AudioSource>(&s)); }

void AudioModule::RemoveActive(AudioSource& s) {
  std::erase_if(active_, [&](const Ref<AudioSource>& r) { return r.Get() == &s || r.IsNull(); });
}

namespace AudioListener {
namespace {
// Readers pass false and fall back to defaults when there is no module; setters pass true so the
// value has a place to go.
AudioModule* Module(bool create) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return create ? &e->GetModule<AudioModule>() : e->FindModule<AudioModule>();
}
}  // namespace
bool pause() {
  AudioModule* m = Module(false);
  return m && m->paused();
}
void set_pause(bool p) {
  if (AudioModule* m = Module(true)) m->SetPaused(p);
}
float volume() {
  AudioModule* m = Module(false);
  return m ? m->volume() : 1.0f;
}
void set_volume(float v) {
  if (AudioModule* m = Module(true)) m->SetVolume(v);
}
}  // namespace AudioListener

}  // namespace engine
