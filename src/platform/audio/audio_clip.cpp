/*
 * Turns encoded bytes or generated samples into shared clips that hold an SDL_mixer chunk and a
 * length in seconds. Load and FromSamples both end in FromBytes, which decodes through the mixer
 * when a device can be opened and otherwise only measures a WAV, leaving the chunk null. A clip
 * made there is handed to AssetStore::Keep before it is returned. The clip owns its chunk and
 * frees it in the destructor.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/asset_store.h"
#include "platform/resources/resource_cache.h"

namespace engine {

namespace {
// The mixer converts a chunk to the device format on loading, so the length follows from the
// device's spec and not the file's: 176400 bytes at 44100 Hz, stereo, 16 bits last 176400 / (44100
// * 2 * 2) = 1 second.
float ChunkSeconds(const Mix_Chunk* c) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!c || !Mix_QuerySpec(&freq, &format, &channels) || freq <= 0 || channels <= 0) return 0;
  const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
  return bytes > 0 ? static_cast<float>(c->alen) / static_cast<float>(freq * channels * bytes) : 0.0f;
}

// Length of a WAV without a device (the mixer cannot decode then).
float WavSeconds(std::span<const uint8_t> bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close the stream, also on failure. Minus one tells an unreadable sound from
  // one of zero length.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) return -1;
  SDL_FreeWAV(buf);
  const int per = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels * wav.freq;
  return per > 0 ? static_cast<float>(len) / static_cast<float>(per) : 0.0f;
}

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  // WAV fields are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
  b.push_back(v & 0xff);
  b.push_back(v >> 8);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
}
}  // namespace

AudioClip::AudioClip(Mix_Chunk* chunk, float length) : chunk_(chunk), length_(length) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
  ReleaseAssetSlot(*this);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) {
    Log::Error("AudioClip: " + name + " is empty");
    return nullptr;
  }
  Mix_Chunk* chunk = nullptr;
  float length = 0;
  if (AudioModule::EnsureDevice()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), INT32_MAX)));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Error("AudioClip: cannot read " + name + ": " + Mix_GetError());
      return nullptr;
    }
    length = ChunkSeconds(chunk);
  } else {
    length = WavSeconds(bytes);
    if (length < 0) {
      Log::Error("AudioClip: cannot read " + name + " without an audio device");
      return nullptr;
    }
  }
  auto clip = std::make_shared<AudioClip>(chunk, length);
  clip->set_name(std::move(name));
  AssetStore::Keep(clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::span<const float> samples, int channels, int frequency,
                                                  std::string name) {
  // The sample limit keeps the byte count at or below 2^29, so the 32-bit sizes in the header
  // cannot overflow.
  if (channels < 1 || channels > 8 || frequency < 1000 || frequency > 384000 || samples.size() > (1u << 28)) {
    Log::Error("AudioClip: bad sample format for " + name);
    return nullptr;
  }
  // A 16-bit PCM WAV in memory, so generated sounds take the same road as files.
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> wav;
  wav.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) wav.push_back(static_cast<uint8_t>(c));
  // The RIFF size leaves out its own first 8 bytes: 100 samples give 200 data bytes, a size of 236
  // and 244 bytes in all.
  Put32(wav, 36 + dataBytes);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, 16);
  Put16(wav, 1);
  Put16(wav, static_cast<uint16_t>(channels));
  Put32(wav, static_cast<uint32_t>(frequency));
  Put32(wav, static_cast<uint32_t>(frequency * channels * 2));
  Put16(wav, static_cast<uint16_t>(channels * 2));
  Put16(wav, 16);
  for (char c : std::string_view("data")) wav.push_back(static_cast<uint8_t>(c));
  Put32(wav, dataBytes);
  for (float s : samples) {
    // Clamping passes NaN through and rounding it has no defined result, so non-finite samples
    // become silence.
    float v = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    Put16(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
  }
  return FromBytes(wav, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  return Resources::LoadCached<AudioClip>(resourcePath, [](const std::vector<uint8_t>& bytes, std::string name) {
    return FromBytes(bytes, std::move(name));
  });
}

}  // namespace engine
