// A finished sound as the game gets it: 16-bit samples (interleaved when stereo) at a rate, whether
// it is meant to loop, and its WAV file. Finishing takes a track to a clip: the DC offset removed,
// a silent tail trimmed, no click at the ends, and the level set to a chosen peak so nothing clips.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/track.h"

namespace sfxgen {

struct Clip {
  int rate = kRate;
  int channels = 1;
  bool loop = false;
  std::vector<int16_t> samples;

  float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate * channels); }
};

// A one-shot: `peak` is its loudness against the other sounds (at most 0.95 of full scale).
Clip Finish(Track track, float peak);
// A loop: the tracks (one per channel, of equal length) already join end to start. The level is set
// and the loop turned round to start at its quietest moment of the first 20 ms (so playback does
// not begin on a click); the join stays intact.
Clip FinishLoop(std::vector<Track> channels, float peak);
// Folds a track longer than `loopSeconds` into a loop of that length: the overhang fades into the
// start (an equal-power cross-fade of `fadeSeconds`), so the end runs on into the beginning.
Track CrossfadeLoop(const Track& track, float loopSeconds, float fadeSeconds);

// The clip as a RIFF/WAVE file: 16-bit PCM.
std::vector<uint8_t> EncodeWav(const Clip& clip);

struct Level {
  float peak = 0, rms = 0;  // of full scale
};
Level Measure(const Clip& clip);

}  // namespace sfxgen
