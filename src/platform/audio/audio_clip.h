// AudioClip: a decoded sound (WAV or OGG through SDL2_mixer) with its name and length in seconds.
// Clips are assets (see platform/resources/asset_store.h): Load caches them per engine by resource path.
// Without an audio device a clip still knows its name and length where it can (WAV), and plays
// silently.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/object.h"

struct Mix_Chunk;

namespace engine {

class AudioClip : public Object {
 public:
  // Null with a log line when the path is refused, missing or not a sound.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  static std::shared_ptr<AudioClip> FromBytes(std::span<const uint8_t> bytes, std::string name);
  // Mono or interleaved samples in [-1, 1] (generated sounds).
  static std::shared_ptr<AudioClip> FromSamples(std::span<const float> samples, int channels, int frequency,
                                                std::string name);

  AudioClip(Mix_Chunk* chunk, float length);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;

  float length() const { return length_; }
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  Mix_Chunk* chunk_;
  float length_;
};

}  // namespace engine
