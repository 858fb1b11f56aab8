/*
 * Checks the whole set of synthesised sounds against the paths the game needs, and against limits
 * on format, level, length and tone. The set is built once, on first use, and the tests share it
 * through All and Get, so they must treat it as read-only. The determinism test alone synthesises
 * a second set, to compare with the shared one. Loop joins, brightness and hashes are measured by
 * the helpers in levels.h, and a failure names the path of the sound at fault wherever one sound
 * is being checked.
 */
#include <gtest/gtest.h>

#include <set>

#include "levels.h"
#include "tools/sfxgen/catalog.h"

namespace {

// The function-local static is filled on the first call and lives until the program ends, so
// synthesis is paid for once and references into it stay valid.
const sfxgen::Sounds& All() {
  static const sfxgen::Sounds sounds = sfxgen::MakeAll();
  return sounds;
}

// An unknown path records a failure and returns a static empty clip, so the reference is valid and
// the test can go on to its other checks.
const sfxgen::Clip& Get(const std::string& path) {
  for (const sfxgen::Sound& s : All())
    if (s.path == path) return s.clip;
  static const sfxgen::Clip none;
  ADD_FAILURE() << "no sound " << path;
  return none;
}

// Joins prefix, name and suffix: "pistol" with the suffix "_shot.wav" gives
// sfx/weapons/pistol_shot.wav.
std::vector<std::string> Expand(const std::string& prefix, std::initializer_list<const char*> names,
                                const std::string& suffix = ".wav") {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(prefix + n + suffix);
  return out;
}

// The paths the game refers to, and no others.
std::set<std::string> Wanted() {
  std::vector<std::vector<std::string>> groups = {
      Expand("sfx/weapons/",
             {"pistol", "revolver", "smg", "rifle", "shotgun", "double", "sniper", "bow", "flamer", "rocket"},
             "_shot.wav"),
      Expand("sfx/weapons/", {"mag_out", "mag_in", "shell_insert", "pump", "bolt", "dry_fire", "switch", "shell_drop",
                              "mag_drop", "explosion", "arrow_hit", "fire_loop"}),
      Expand("sfx/player/", {"kick", "kick_hit", "step1", "step2", "pain1", "pain2", "death"}),
      Expand("sfx/impact/", {"flesh", "wood", "metal", "concrete", "glass"}),
      Expand("sfx/gore/", {"splat", "cut"}),
      Expand("sfx/house/", {"door_open", "door_locked", "barricade_hit", "barricade_break", "mine_beep", "mine_explode",
                            "repair", "buy", "coin"}),
      Expand("sfx/ui/", {"click"}),
      Expand("sfx/sword/", {"hit", "step", "grow", "checkpoint", "dragon_roar", "fire", "win"}),
      Expand("sfx/cards/", {"deal", "flip", "win", "lose"}),
      Expand("music/", {"menu", "zombies", "sword", "cards"}),
  };
  // Five kinds with five cries each add 25 paths to the 61 listed above, 86 in all.
  for (const char* kind : {"common", "runner", "heavy", "woman", "person"})
    groups.push_back(Expand(std::string("sfx/zombie/") + kind + "/", {"rage", "pain", "strike", "eat", "death"}));
  std::set<std::string> out;
  for (const auto& g : groups) out.insert(g.begin(), g.end());
  return out;
}

TEST(SoundCatalog, HoldsExactlyTheSoundsTheGameLoadsEachOnce) {
  std::set<std::string> made;
  // insert reports false for a path already present, which is how a sound made twice shows up. The
  // two loops below then compare the sets in both directions, so a missing sound and a surplus one
  // are each named.
  for (const sfxgen::Sound& s : All()) EXPECT_TRUE(made.insert(s.path).second) << "made twice: " << s.path;
  const std::set<std::string> wanted = Wanted();
  for (const std::string& p : wanted) EXPECT_TRUE(made.count(p)) << "missing " << p;
  for (const std::string& p : made) EXPECT_TRUE(wanted.count(p)) << "not asked for: " << p;
}

// Effects are mono at 22050 Hz, the music stereo; every clip is audible, leaves headroom, and a
// one-shot starts and ends at rest (no click when it starts or stops).
TEST(SoundCatalog, EveryClipIsAudibleUnclippedAndStartsAndEndsQuietly) {
  for (const sfxgen::Sound& s : All()) {
    const sfxgen::Clip& c = s.clip;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    const bool music = s.path.rfind("music/", 0) == 0;
    EXPECT_EQ(c.rate, 22050) << s.path;
    EXPECT_EQ(c.channels, music ? 2 : 1) << s.path;
    EXPECT_EQ(c.loop, music || s.path == "sfx/weapons/fire_loop.wav") << s.path;
    EXPECT_GT(c.seconds(), 0.02f) << s.path;
    EXPECT_LT(c.seconds(), music ? 30.0f : 4.0f) << s.path;
    const sfxgen::Level level = sfxgen::Measure(c);
    EXPECT_GT(level.rms, 0.02f) << s.path << " is nearly silent";
    EXPECT_GT(level.peak, 0.3f) << s.path;
    // Just above 0.95, the cap that the synthesiser's tests expect from Finish, to leave room for
    // rounding.
    EXPECT_LE(level.peak, 0.951f) << s.path;
    int atFullScale = 0;
    // Each comparison adds 0 or 1, so this counts the samples at either end of the 16-bit range,
    // -32768 included.
    for (int16_t v : c.samples) atFullScale += v >= 32767 || v <= -32767;
    EXPECT_EQ(atFullScale, 0) << s.path;
    // 200 is about 0.6% of full scale. Loops are left out because their ends need to meet each
    // other, which the next test checks.
    if (!c.loop && !c.samples.empty()) {
      EXPECT_LT(std::abs(c.samples.front()), 200) << s.path;
      EXPECT_LT(std::abs(c.samples.back()), 200) << s.path;
    }
  }
}

TEST(SoundCatalog, LoopsRunOnIntoTheirStartWithoutAClick) {
  int loops = 0;
  for (const sfxgen::Sound& s : All()) {
    if (!s.clip.loop) continue;
    ++loops;
    for (int ch = 0; ch < s.clip.channels; ++ch) {
      // Stereo samples are interleaved, so each channel is taken out first; otherwise the join
      // would compare the right channel's end with the left one's start.
      const std::vector<float> samples = sfxgen_test::Channel(s.clip, ch);
      EXPECT_TRUE(sfxgen_test::JoinsSmoothly(samples)) << s.path << " channel " << ch;
      // Playback begins on a quiet sample, not on a jump out of silence.
      EXPECT_LT(std::fabs(samples.front()), 0.05f) << s.path << " channel " << ch;
    }
  }
  // The four music tracks and fire_loop. The count also keeps the test from passing because
  // nothing was marked as a loop.
  EXPECT_EQ(loops, 5);
  // The check itself: a tone cut at an arbitrary point jumps at the join.
  std::vector<float> cut;
  // The last sample is about -0.43 while the first is 0. Neighbouring samples differ by at most
  // about 0.0155, so the helper allows a jump of only about 0.023 and must refuse this one.
  for (int i = 0; i < 5000; ++i) cut.push_back(0.5f * std::sin(static_cast<float>(i) * 0.031f));
  EXPECT_FALSE(sfxgen_test::JoinsSmoothly(cut));
}

// The kinds of zombie and the guns sound their part: measured by length and brightness.
TEST(SoundCatalog, KindsAndWeaponsDifferTheWayTheirNamesSay) {
  // Channel 0 is the whole sound here, since effects are mono.
  auto bright = [](const std::string& p) { return sfxgen_test::Brightness(sfxgen_test::Channel(Get(p), 0)); };
  auto length = [](const std::string& p) { return Get(p).seconds(); };
  for (const char* cry : {"rage", "pain", "death"}) {
    const std::string c = std::string("/") + cry + ".wav";
    // Together these two lines order the kinds from dull to bright: heavy, common, woman.
    EXPECT_LT(bright("sfx/zombie/heavy" + c), bright("sfx/zombie/common" + c)) << cry;
    EXPECT_LT(bright("sfx/zombie/common" + c), bright("sfx/zombie/woman" + c)) << cry;
    EXPECT_LT(length("sfx/zombie/runner" + c), length("sfx/zombie/common" + c)) << cry;
    EXPECT_GT(length("sfx/zombie/heavy" + c), length("sfx/zombie/common" + c)) << cry;
  }
  EXPECT_LT(bright("sfx/weapons/shotgun_shot.wav"), bright("sfx/weapons/pistol_shot.wav"));
  EXPECT_GT(length("sfx/weapons/sniper_shot.wav"), length("sfx/weapons/pistol_shot.wav"));
  EXPECT_GT(length("sfx/weapons/shotgun_shot.wav"), length("sfx/weapons/smg_shot.wav"));
  EXPECT_LT(length("sfx/ui/click.wav"), 0.1f);
  // Each loop has its own tempo, so no two are the same length.
  std::set<int> musicLengths;
  // Lengths are cut to whole hundredths of a second, so loops of 8.001 s and 8.004 s would count
  // as the same.
  for (const char* m : {"menu", "zombies", "sword", "cards"})
    musicLengths.insert(static_cast<int>(length(std::string("music/") + m + ".wav") * 100));
  EXPECT_EQ(musicLengths.size(), 4u);
}

TEST(SoundCatalog, NoTwoSoundsAreTheSame) {
  // Only the clip is encoded, not its path, so one sound stored under two names gives the same
  // hash twice.
  std::set<uint64_t> hashes;
  for (const sfxgen::Sound& s : All())
    EXPECT_TRUE(hashes.insert(sfxgen_test::Fnv(sfxgen::EncodeWav(s.clip))).second) << s.path;
}

// Same program, same bytes. The recorded hash changes only when this sound is changed on purpose:
// then put the new value printed by the failure here.
TEST(SoundCatalog, SynthesisIsDeterministicAndWarnsOfNothing) {
  // The capture has to be open before synthesis starts, because the note parser reports bad tokens
  // on stderr while the music is being made.
  testing::internal::CaptureStderr();
  const sfxgen::Sounds again = sfxgen::MakeAll();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a music line names something that is not a note";
  // Stops the test when the sizes differ, since the loop below indexes both sets by the same i.
  ASSERT_EQ(again.size(), All().size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].clip.samples, All()[i].clip.samples) << again[i].path;
  // The comparison above sees only differences between two runs of one program. A fixed hash also
  // catches a change that affects both runs alike.
  const uint64_t hash = sfxgen_test::Fnv(sfxgen::EncodeWav(Get("sfx/ui/click.wav")));
  EXPECT_EQ(hash, 0x0ee27f2f3700c337ull) << std::hex << "sfx/ui/click.wav hash 0x" << hash;
}

}  // namespace
