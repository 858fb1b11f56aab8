// The synthesiser's parts: the WAV writer against SDL's reader, finishing, filters, the note parser
// and the sequencer's loops.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "levels.h"
#include "tools/sfxgen/clip.h"
#include "tools/sfxgen/sequencer.h"
#include "tools/sfxgen/synth.h"

namespace {

using sfxgen::Track;

// Root mean square of the samples from index from onward. A start at or past the end gives 0
// instead of a division by zero.
float Rms(const Track& t, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < t.size(); ++i) sum += t[i] * t[i];
  return t.size() > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(t.size() - from))) : 0.0f;
}

TEST(SynthWav, SdlReadsBackTheSamplesRateAndChannels) {
  for (int channels : {1, 2}) {
    sfxgen::Clip clip;
    clip.channels = channels;
    // A different rate for each channel count shows that both values are really read from the
    // header.
    clip.rate = channels == 1 ? 22050 : 44100;
    // The ramp runs from -30000 to 30939, inside the 16-bit range, and the two pushes after it add
    // the extremes. That makes 1002 samples, an even number, so the stereo case holds 501 whole
    // frames.
    for (int i = 0; i < 1000; ++i) clip.samples.push_back(static_cast<int16_t>(i * 61 - 30000));
    clip.samples.push_back(-32768);
    clip.samples.push_back(32767);
    const std::vector<uint8_t> wav = sfxgen::EncodeWav(clip);
    SDL_AudioSpec wavFormat;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 tells SDL to close the memory reader itself. The reader points into wav without
    // copying, so wav must outlive the call, and buf belongs to the test until SDL_FreeWAV.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &wavFormat, &buf, &len),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(wavFormat.channels, channels);
    EXPECT_EQ(wavFormat.freq, clip.rate);
    // len counts bytes, 2004 for 1002 samples. It must match before the memcpy, which copies len
    // bytes into a buffer sized from the clip.
    ASSERT_EQ(len, clip.samples.size() * 2);
    std::vector<int16_t> back(clip.samples.size());
    std::memcpy(back.data(), buf, len);
    SDL_FreeWAV(buf);
    EXPECT_EQ(back, clip.samples);
  }
}

// A loud tone with a DC offset and a long silent tail: the offset goes, the tail is cut, the level
// is the one asked for and nothing reaches full scale, however loud the track was.
TEST(SynthFinish, RemovesOffsetTrimsSilenceAndSetsThePeak) {
  Track t = sfxgen::Tone(sfxgen::Wave::Sine, 440, 0.5f);
  t.Scale(3).Shape(sfxgen::Decay{0.01f, 0.05f});
  // The offset goes on before Resize, so it covers the half-second tone and not the silence added
  // after it.
  for (size_t i = 0; i < t.size(); ++i) t[i] += 0.5f;
  t.Resize(2.0f);
  // 2.0 asks for more than the cap, so the expected peak is 0.95; the other two come out as asked.
  for (float peak : {0.5f, 0.95f, 2.0f}) {
    const sfxgen::Clip c = sfxgen::Finish(t, peak);
    EXPECT_LT(c.seconds(), 0.6f) << peak;
    EXPECT_NEAR(sfxgen::Measure(c).peak, std::min(peak, 0.95f), 0.01f) << peak;
    double mean = 0;
    for (int16_t v : c.samples) mean += v / 32767.0;
    EXPECT_LT(std::fabs(mean / static_cast<double>(c.samples.size())), 0.02) << peak;
  }
  // A silent track has a peak of 0, and scaling by its inverse would produce NaN.
  EXPECT_EQ(sfxgen::Measure(sfxgen::Finish(Track(0.1f), 0.8f)).peak, 0) << "silence stays silent, never NaN";
}

TEST(SynthFilter, PassesWhatItShouldAndStopsTheRest) {
  struct Case {
    sfxgen::Pass pass;
    float cutoff, q, hz;
    bool passes;
  };
  // Each filter gets one tone it should keep and one well outside its range, such as 4000 Hz
  // against a 500 Hz low-pass, three octaves above the cutoff.
  const Case cases[] = {{sfxgen::Pass::Low, 500, 0.707f, 100, true},    {sfxgen::Pass::Low, 500, 0.707f, 4000, false},
                        {sfxgen::Pass::High, 2000, 0.707f, 6000, true}, {sfxgen::Pass::High, 2000, 0.707f, 200, false},
                        {sfxgen::Pass::Band, 1000, 3.0f, 1000, true},   {sfxgen::Pass::Band, 1000, 3.0f, 6000, false}};
  for (const Case& c : cases) {
    Track t = sfxgen::Tone(sfxgen::Wave::Sine, c.hz, 0.3f);
    sfxgen::Filter(t, c.pass, c.cutoff, c.q);
    // A full-scale sine has an RMS of 0.7071, so a gain of 1 means unchanged. The first 2000
    // samples are skipped to keep the filter's settling out of the figure.
    const float gain = Rms(t, 2000) / 0.7071f;
    if (c.passes) {
      EXPECT_GT(gain, 0.7f) << c.cutoff << " " << c.hz;
    } else {
      EXPECT_LT(gain, 0.15f) << c.cutoff << " " << c.hz;
    }
  }
}

TEST(SynthNotes, NamesAndLinesParse) {
  // The number is 12 * (octave + 1) plus the step within the octave: a4 is 60 + 9 = 69 and bb3 is
  // 48 + 11 - 1 = 58. An unknown letter, a missing octave or an empty name gives -1, while e10 is
  // accepted although 136 lies above MIDI's 127.
  const std::pair<const char*, float> names[] = {{"c4", 60}, {"a4", 69},  {"c#4", 61},  {"bb3", 58},
                                                 {"b3", 59}, {"f#2", 42}, {"e10", 136}, {"h3", -1},
                                                 {"c", -1},  {"c#", -1},  {"cx4", -1},  {"", -1}};
  for (auto [name, midi] : names) EXPECT_EQ(sfxgen::NoteNumber(name), midi) << name;

  testing::internal::CaptureStderr();
  // Each token takes half a beat, counting from beat 4, and bar lines take none. a2 starts at 4
  // and one dash makes it 1 beat long; after the rest, c3+e3 starts two notes at 5.5 that last 1.5
  // beats. zz uses up the step at 7, so g3 lands on 7.5.
  const std::vector<sfxgen::Note> notes = sfxgen::Line("a2 - . |c3+e3 - - zz g3|", 0.5f, 4);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\"zz\" is not a note"), std::string::npos);
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0].midi, 45);
  EXPECT_FLOAT_EQ(notes[0].beat, 4.0f);
  EXPECT_FLOAT_EQ(notes[0].beats, 1.0f);
  for (int k : {1, 2}) {
    EXPECT_FLOAT_EQ(notes[k].beat, 5.5f);
    EXPECT_FLOAT_EQ(notes[k].beats, 1.5f);
  }
  EXPECT_EQ(notes[3].midi, 55);
  EXPECT_FLOAT_EQ(notes[3].beat, 7.5f) << "a token that is not a note rests";

  // Spaces and the bar line take no time, so the last x is step 6 and falls on 6 * 0.25 = 1.5. An
  // o is a softer hit than an x.
  const std::vector<sfxgen::Note> hits = sfxgen::Hits("x.o. | ..x.", 0.25f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[1].beat, 0.5f);
  EXPECT_LT(hits[1].velocity, hits[0].velocity);
  EXPECT_FLOAT_EQ(hits[2].beat, 1.5f);
}

// A note held over the loop's end sounds on at its start, and the loop is exactly its bars long.
TEST(SynthSequencer, LoopsWrapTheirTailsOntoTheStart) {
  sfxgen::Song s;
  // One bar at 120 bpm is four beats, or 2 s. The echo is turned off so that only the note's own
  // release can be heard at the loop's start.
  s.bpm = 120, s.bars = 1, s.echoFeedback = 0;
  // The note fills the fourth beat, from 1.5 s to 2 s, so its release falls entirely past the
  // loop's end.
  s.parts.push_back({sfxgen::Instrument::Pad, sfxgen::Line(". . . a3", 1), 1.0f});
  const std::vector<Track> lr = sfxgen::Render(s);
  ASSERT_EQ(lr.size(), 2u);
  EXPECT_EQ(lr[0].size(), static_cast<size_t>(2.0f * sfxgen::kRate));
  // A copy, because Resize shortens the track and FinishLoop below still needs the full one.
  Track start = lr[0];
  start.Resize(0.2f);
  EXPECT_GT(Rms(start), 0.01f) << "the release should ring on at the start";
  const sfxgen::Clip c = sfxgen::FinishLoop(lr, 0.8f);
  for (int ch = 0; ch < 2; ++ch) EXPECT_TRUE(sfxgen_test::JoinsSmoothly(sfxgen_test::Channel(c, ch))) << ch;
  // Played once, the same notes are not wrapped: the start is silent.
  Track once = sfxgen::RenderOnce(s);
  EXPECT_GT(once.seconds(), 2.0f);
  once.Resize(0.2f);
  // Exactly zero is expected, as the only note starts at 1.5 s and the track is cut to its first
  // 0.2 s.
  EXPECT_EQ(once.Peak(), 0.0f);
}

TEST(SynthLoops, CrossfadeJoinsAnyTrackSmoothly) {
  // A fixed seed gives the same noise on each run, so the result cannot vary.
  sfxgen::Rng rng(5);
  Track noise = sfxgen::Noise(rng, 1.3f);
  // Raw noise jumps as far between neighbours as it does at a cut, which would hide the cut from
  // the join check. The low-pass makes the neighbouring steps small.
  sfxgen::Filter(noise, sfxgen::Pass::Low, 400);
  // At 173.3 Hz one second ends 0.3 of the way through a cycle, near the sine's top, so a plain
  // cut there is sure to jump.
  Track tone = sfxgen::Tone(sfxgen::Wave::Sine, 173.3f, 1.3f);
  for (Track* t : {&noise, &tone}) {
    // The source lasts 1.3 s, more than the 1.2 s of loop and fade together.
    Track loop = sfxgen::CrossfadeLoop(*t, 1.0f, 0.2f);
    EXPECT_EQ(loop.size(), static_cast<size_t>(sfxgen::kRate));
    EXPECT_TRUE(sfxgen_test::JoinsSmoothly(loop.samples()));
    Track cut = *t;
    cut.Resize(1.0f);
    EXPECT_FALSE(sfxgen_test::JoinsSmoothly(cut.samples())) << "the check should see the plain cut";
  }
}

}  // namespace
