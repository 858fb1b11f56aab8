// AudioModule: the mixer (SDL2_mixer) and the play clock of every audio source. The device opens
// once per process on first use; when it cannot, the dummy driver is tried, and without any device
// sources still keep time and play silently (never a crash).
// Play time is counted by the module in unscaled frame time, so sources stop at the same moment in
// every run; the global pause stops that clock and the mixer together.
#pragma once

#include <vector>

#include "platform/core/module.h"
#include "platform/core/ref.h"

namespace engine {

class AudioSource;

class AudioModule : public Module {
 public:
  AudioModule();
  ~AudioModule() override;
  void OnBeginFrame() override;

  // True when sound reaches a device (the dummy driver counts).
  static bool DeviceOpen();
  // Opens the device if it is not open yet (called on first use).
  static bool EnsureDevice();

  bool paused() const { return paused_; }
  void SetPaused(bool p);
  float volume() const { return volume_; }
  void SetVolume(float v);

  // Channel bookkeeping: a channel belongs to one voice until released, whatever the mixer did.
  int AcquireChannel();
  void ReleaseChannel(int channel);
  void AddActive(AudioSource& s);
  void RemoveActive(AudioSource& s);

 private:
  std::vector<bool> owned_;
  std::vector<Ref<AudioSource>> active_;
  bool paused_ = false;
  float volume_ = 1;
};

// The global pause and volume of the current engine's audio.
namespace AudioListener {
bool pause();
void set_pause(bool p);
float volume();
// Clamped to [0, 1]; non-finite values are ignored.
void set_volume(float v);
}  // namespace AudioListener

}  // namespace engine
