// AudioSource: plays a clip. Play() restarts from the beginning; PlayOneShot() layers another clip
// without touching the main one; Stop() ends both. Disabling the source or deactivating its
// object stops it. playOnAwake (on by default) starts the clip when the source is enabled.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // Settings only; a copy does not play what the original plays.
  AudioSource(const AudioSource& o)
      : Component(o),
        clip_(o.clip_),
        volume_(o.volume_),
        loop_(o.loop_),
        playOnAwake_(o.playOnAwake_),
        mute_(o.mute_) {}
  ~AudioSource() override;

  AudioClip* clip() const { return clip_.Get(); }
  void set_clip(AudioClip* c) { clip_ = c; }
  void set_clip(const std::shared_ptr<AudioClip>& c) { clip_ = c.get(); }
  float volume() const { return volume_; }
  void set_volume(float v);
  bool loop() const { return loop_; }
  void set_loop(bool l) { loop_ = l; }
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool p) { playOnAwake_ = p; }
  bool mute() const { return mute_; }
  void set_mute(bool m);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  // The main clip or a one-shot is sounding (paused counts as not playing).
  bool isPlaying() const;
  // Seconds into the main clip (0 when stopped).
  float time() const;

  void OnEnable() override;
  void OnDisable() override;

  // Audio module internals: advances the play clock; false when nothing plays any more.
  bool Advance(double dt);
  void ApplyVolume();
  // Pauses this source's channels again after the global pause lifts, if the source is paused.
  void ApplyPauseState();

 private:
  struct Voice {
    Ref<AudioClip> clip;
    int channel = -1;
    double elapsed = 0;
    float volumeScale = 1;
    bool loop = false;
  };
  bool StartVoice(Voice& v);
  void EndVoice(Voice& v);
  void Register();

  Ref<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool playing_ = false, paused_ = false;
  Voice main_;
  std::vector<Voice> shots_;
  bool registered_ = false;
};

}  // namespace engine
