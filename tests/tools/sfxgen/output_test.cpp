#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "levels.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "tools/sfxgen/catalog.h"

namespace {

// The build synthesised the sounds into the generated folder: every one is there, byte for byte what
// the current program makes, and the game loads it by its resource path through the mixer.
TEST(SoundOutput, GeneratedFolderHoldsTheCurrentSounds) {
  const char* root = std::getenv("THREEFOLD_GENERATED");
  ASSERT_NE(root, nullptr) << "THREEFOLD_GENERATED is not set";
  engine::Engine eng;
  for (const sfxgen::Sound& s : sfxgen::MakeAll()) {
    const std::string path = std::string(root) + "/" + s.path;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sfxgen_test::Fnv(bytes), sfxgen_test::Fnv(sfxgen::EncodeWav(s.clip))) << path;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(s.path);
    ASSERT_NE(clip, nullptr) << s.path;
    EXPECT_NE(clip->chunk(), nullptr) << s.path;
    EXPECT_NEAR(clip->length(), s.clip.seconds(), 0.01f) << s.path;
  }
}

}  // namespace
