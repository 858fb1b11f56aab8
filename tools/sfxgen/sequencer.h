// A tiny sequencer: parts of notes on a beat grid, each part one instrument with a level, a place in
// the stereo field and a share sent to a ping-pong echo. Notes are written as short text lines.
//
// Render() makes a loop: whatever rings past the last bar (a release, an echo) is laid over the
// start, so the end runs on into the beginning without a click. RenderOnce() plays the notes once,
// in mono, for jingles.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/sfxgen/instruments.h"
#include "tools/sfxgen/track.h"

namespace sfxgen {

struct Note {
  float beat, beats;  // start and held length, in beats
  float midi;
  float velocity = 1;
};

struct Part {
  Instrument instrument;
  std::vector<Note> notes;
  float gain = 1;
  float pan = 0;   // -1 left .. 1 right
  float echo = 0;  // share sent to the echo
};

struct Song {
  float bpm = 120;
  int beatsPerBar = 4, bars = 4;
  float swing = 0;  // 0 straight; 1 delays each off-beat eighth to the last triplet
  float echoBeats = 0.75f, echoFeedback = 0.35f;
  uint64_t seed = 1;
  std::vector<Part> parts;

  float seconds() const { return static_cast<float>(bars * beatsPerBar) * 60.0f / bpm; }
};

// Notes from a line of tokens, one token a step of `stepBeats`: a note name ("a2", "c#3", "eb4") or a
// chord of them joined by "+" ("a3+c4+e4") starts notes, "-" holds the last ones a step longer, "."
// rests; "|" (a bar line) takes no time. A name that is not a note rests, with a line on stderr.
std::vector<Note> Line(std::string_view text, float stepBeats, float startBeat = 0, float velocity = 1);
// Drum hits, one character a step: 'x' a hit, 'o' a soft one, '.' nothing; '|' and spaces take no time.
std::vector<Note> Hits(std::string_view pattern, float stepBeats, float startBeat = 0);
// The same notes `times` times over, each copy `everyBeats` later.
std::vector<Note> Repeat(const std::vector<Note>& notes, int times, float everyBeats);
// MIDI number of a note name such as "c4" (60), "f#2" or "bb3"; -1 when it is not one.
float NoteNumber(std::string_view name);

// Left and right tracks of exactly song.seconds().
std::vector<Track> Render(const Song& song, int rate = kRate);
Track RenderOnce(const Song& song, int rate = kRate);

}  // namespace sfxgen
