/*
 * Turns short text patterns into timed notes and mixes a song's parts into audio. Line and Hits
 * build the note lists, and Repeat copies them along the beat grid. Render and RenderOnce both go
 * through PlayNotes, which renders each note and hands it with its start time to a sink; the sinks
 * mix the dry sound and fill a separate echo send. The repeats are laid down only after every note
 * is in that send.
 */
#include "tools/sfxgen/sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace sfxgen {

namespace {

// The parts of `text` between any of the `separators`.
std::vector<std::string_view> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> out;
  auto isSep = [separators](char c) { return separators.find(c) != std::string_view::npos; };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSep(text[i])) ++i;
    size_t j = i;
    while (j < text.size() && !isSep(text[j])) ++j;
    // Runs of separators, or ones at either end, give no empty tokens. The views point into
    // `text`, so they are valid only as long as its characters are.
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

float Swung(float beat, float swing) {
  const float frac = beat - std::floor(beat);
  return std::fabs(frac - 0.5f) < 1e-3f ? beat + swing / 6.0f : beat;
}

// Left and right shares of a pan position, at equal power.
std::pair<float, float> PanGains(float pan) {
  // Maps -1..1 onto a quarter circle. The root-two factor makes the centre 1 on both sides, while
  // a hard left gives 1.414 and 0.
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.7853982f;
  return {std::cos(a) * 1.4142136f, std::sin(a) * 1.4142136f};
}

// Every note of the song as a rendered track and its start in seconds, in a fixed order.
template <class Sink>
void PlayNotes(const Song& song, int rate, Sink sink) {
  const float beatSeconds = 60.0f / song.bpm;
  for (size_t p = 0; p < song.parts.size(); ++p) {
    const Part& part = song.parts[p];
    for (size_t n = 0; n < part.notes.size(); ++n) {
      const Note& note = part.notes[n];
      // Seeding from the part and note index gives each note its own random stream, so a changed
      // note leaves the others as they were. Inserting or reordering notes or parts does shift the
      // seeds.
      Rng rng(song.seed * 1000003ull + p * 7919ull + n);
      Track t = Play(part.instrument, Hz(note.midi), note.beats * beatSeconds, note.velocity, rng, rate);
      sink(part, t.Scale(part.gain), Swung(note.beat, song.swing) * beatSeconds);
    }
  }
}

}  // namespace

float NoteNumber(std::string_view name) {
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  if (name.size() < 2 || name[0] < 'a' || name[0] > 'g') return -1;
  int semitone = kSteps[name[0] - 'a'];
  size_t i = 1;
  // A 'b' after the letter is a flat only if more text follows. "bb3" is 11 - 1 + 12 * 4 = 58,
  // while "bb" has no octave and is refused.
  if (name[i] == '#') {
    ++semitone, ++i;
  } else if (name[i] == 'b' && i + 1 < name.size()) {
    --semitone, ++i;
  }
  if (i >= name.size()) return -1;
  int octave = 0;
  for (; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    octave = octave * 10 + (name[i] - '0');
  }
  return static_cast<float>(12 * (octave + 1) + semitone);
}

std::vector<Note> Line(std::string_view text, float stepBeats, float startBeat, float velocity) {
  std::vector<Note> out;
  size_t held = 0;  // how many notes at the end of `out` a "-" lengthens
  float beat = startBeat;
  // Bar lines take no time, and may touch the notes beside them.
  for (std::string_view token : Tokens(text, " |")) {
    if (token == "-") {
      // `held` counts only the notes started by the latest note token, so a whole chord is
      // lengthened together, and a "-" after a rest changes nothing. At half-beat steps, "a3+c4 -"
      // leaves both notes one beat long.
      for (size_t k = out.size() - held; k < out.size(); ++k) out[k].beats += stepBeats;
    } else if (token == ".") {
      held = 0;
    } else {
      held = 0;
      for (std::string_view name : Tokens(token, "+")) {
        const float midi = NoteNumber(name);
        // Only the bad name is dropped: the rest of its chord still sounds, and the step still
        // takes its time.
        if (midi < 0) {
          std::fprintf(stderr, "sfxgen: \"%.*s\" is not a note; resting\n", static_cast<int>(name.size()), name.data());
          continue;
        }
        out.push_back({beat, stepBeats, midi, velocity});
        ++held;
      }
    }
    beat += stepBeats;
  }
  return out;
}

std::vector<Note> Hits(std::string_view pattern, float stepBeats, float startBeat) {
  std::vector<Note> out;
  float beat = startBeat;
  for (char c : pattern) {
    if (c == '|' || c == ' ') continue;
    if (c == 'x' || c == 'o') out.push_back({beat, stepBeats, 60, c == 'x' ? 1.0f : 0.55f});
    beat += stepBeats;
  }
  return out;
}

std::vector<Note> Repeat(const std::vector<Note>& notes, int times, float everyBeats) {
  std::vector<Note> out;
  for (int r = 0; r < times; ++r)
    for (Note n : notes) {
      n.beat += everyBeats * static_cast<float>(r);
      out.push_back(n);
    }
  return out;
}

std::vector<Track> Render(const Song& song, int rate) {
  std::vector<Track> lr(2, Track(song.seconds(), rate));
  Track send(song.seconds(), rate);
  const size_t n = lr[0].size();
  // A loop of no samples has to leave here, since `n` is a divisor below.
  if (n == 0) return lr;
  // Everything lands modulo the loop's length: tails wrap round onto the first bars.
  auto wrapAdd = [n](Track& dst, const Track& src, size_t start, float gain) {
    for (size_t i = 0, at = start; i < src.size(); ++i, ++at) {
      // Wrapping inside the loop lets a source longer than the whole track go round more than
      // once. `start` must already be below `n`, which both callers ensure by taking the
      // remainder.
      if (at == n) at = 0;
      dst[at] += gain * src[i];
    }
  };
  PlayNotes(song, rate, [&](const Part& part, const Track& t, float at) {
    const size_t start = static_cast<size_t>(std::lround(at * static_cast<float>(rate))) % n;
    const auto [l, r] = PanGains(part.pan);
    wrapAdd(lr[0], t, start, l);
    wrapAdd(lr[1], t, start, r);
    if (part.echo > 0) wrapAdd(send, t, start, part.echo);
  });
  // Ping-pong: the first repeat on the right, the next on the left, and so on.
  const size_t delay = static_cast<size_t>(std::lround(song.echoBeats * 60.0f / song.bpm * static_cast<float>(rate)));
  float gain = 1;
  for (int k = 1; k <= 6 && delay > 0; ++k) {
    gain *= song.echoFeedback;
    // The send holds only dry notes, so each repeat is a delayed copy with a smaller gain, not an
    // echo of an echo. At feedback 0.35 the first two gains are 0.35 and 0.1225.
    wrapAdd(lr[k % 2], send, (delay * static_cast<size_t>(k)) % n, gain);
  }
  return lr;
}

// Mixes to a single track, so `pan` is ignored, and lays down at most four echoes against the six
// in Render.
Track RenderOnce(const Song& song, int rate) {
  Track out(song.seconds(), rate), send(song.seconds(), rate);
  PlayNotes(song, rate, [&](const Part& part, const Track& t, float at) {
    out.Add(t, at);
    if (part.echo > 0) send.Add(t, at, part.echo);
  });
  float gain = 1;
  const float delay = song.echoBeats * 60.0f / song.bpm;
  for (int k = 1; k <= 4 && delay > 0; ++k) {
    gain *= song.echoFeedback;
    out.Add(send, delay * static_cast<float>(k), gain);
  }
  return out;
}

}  // namespace sfxgen
