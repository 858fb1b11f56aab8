// The music loops, one per place: calm and wistful for the start menu, tense and driving in the
// zombie house, bright and heroic for the sword, relaxed and swung at the card table. Each is eight
// bars that run on into their own beginning.
#include <string>

#include "tools/sfxgen/catalog.h"
#include "tools/sfxgen/sequencer.h"

namespace sfxgen {

namespace {

// The drum kit: a pattern per drum, one bar long, repeated over the song.
void Drums(Song& s, float step, const char* kick, const char* snare, const char* hat, Instrument hatKind, float gain) {
  // A pattern's characters times `step` must fill one bar, because Repeat places the copies a bar
  // apart: 8 characters at 0.5 or 16 at 0.25 make 4 beats. The factors 1, 0.5 and 0.35 balance the
  // drums among themselves, while `gain` moves the whole kit.
  const int bars = s.bars;
  const float bar = static_cast<float>(s.beatsPerBar);
  s.parts.push_back({Instrument::Kick, Repeat(Hits(kick, step), bars, bar), 1.0f * gain});
  s.parts.push_back({Instrument::Snare, Repeat(Hits(snare, step), bars, bar), 0.5f * gain, 0.1f});
  s.parts.push_back({hatKind, Repeat(Hits(hat, step), bars, bar), 0.35f * gain, -0.3f});
}

// At 96 beats a minute, 8 bars of 4 beats last 20 s. The parts share one chord per bar (A minor,
// F, C, G, A minor, F, G, E), so a changed chord has to be changed in each of them. The closing E
// major, with its g#, pulls back to the A minor of the first bar.
Song Menu() {
  Song s;
  s.bpm = 96, s.bars = 8, s.seed = 11, s.echoBeats = 0.75f, s.echoFeedback = 0.4f;
  s.parts.push_back({Instrument::Pad,
                     Line("a3+c4+e4 - - - | f3+a3+c4 - - - | c4+e4+g4 - - - | g3+b3+d4 - - - |"
                          "a3+c4+e4 - - - | f3+a3+c4 - - - | g3+b3+d4 - - - | e3+g#3+b3 - - -",
                          1),
                     0.35f});
  s.parts.push_back({Instrument::Bass,
                     Line("a2 - a2 - | f2 - f2 - | c3 - c3 - | g2 - g2 - | a2 - a2 - | f2 - f2 - | g2 - g2 - |"
                          "e2 - e2 -",
                          1),
                     0.5f});
  // Eight entries at half a beat fill the same bar as the pad's four at one beat; a missing entry
  // would shift the rest of the line against the other parts.
  s.parts.push_back({Instrument::Pluck,
                     Line("a3 c4 e4 a4 e4 c4 e4 c4 | f3 a3 c4 f4 c4 a3 c4 a3 | c4 e4 g4 c5 g4 e4 g4 e4 |"
                          "g3 b3 d4 g4 d4 b3 d4 b3 | a3 c4 e4 a4 e4 c4 e4 c4 | f3 a3 c4 f4 c4 a3 c4 a3 |"
                          "g3 b3 d4 g4 d4 b3 d4 b3 | e3 g#3 b3 e4 b3 g#3 b3 g#3",
                          0.5f, 0, 0.7f),
                     0.45f, 0.35f, 0.5f});
  s.parts.push_back({Instrument::Bell,
                     Line("e5 - - . | c5 - a4 . | g4 - e5 - | d5 - - . | e5 - - . | c5 - a4 - | b4 - d5 - |"
                          "g#4 - - .",
                          1, 0, 0.6f),
                     0.4f, -0.35f, 0.4f});
  Drums(s, 0.5f, "x...x...", "......o.", "..o...o.", Instrument::Shaker, 0.5f);
  return s;
}

Song Zombies() {
  Song s;
  s.bpm = 124, s.bars = 8, s.seed = 12, s.echoBeats = 1.5f, s.echoFeedback = 0.35f;
  // One-bar bass figures of eight half-beats, named after their chords and strung together below
  // in the pad's order.
  const char* dm = "d2 d2 d3 d2 d2 d2 c3 d2 |";
  const char* bb = "bb1 bb1 bb2 bb1 bb1 bb1 a2 bb1 |";
  const char* a = "a1 a1 a2 a1 a1 a1 g2 a1 |";
  const char* gm = "g1 g1 g2 g1 g1 g1 f2 g1 |";
  // The first piece is made a std::string because two plain character pointers cannot be added.
  const std::string bass = std::string(dm) + dm + bb + a + dm + dm + gm + a;
  s.parts.push_back({Instrument::Bass, Line(bass, 0.5f), 0.6f});
  s.parts.push_back({Instrument::Pad,
                     Line("d3+f3+a3 - - - | d3+f3+a3 - - - | bb2+d3+f3 - - - | a2+c#3+e3 - - - |"
                          "d3+f3+a3 - - - | d3+f3+a3 - - - | g2+bb2+d3 - - - | a2+c#3+e3 - - -",
                          1, 0, 0.8f),
                     0.3f});
  // The last bar rests on c#, the leading note of D minor, so the tune leans into the loop's first
  // chord.
  s.parts.push_back({Instrument::Lead,
                     Line("a4 - - bb4 | a4 - - . | f4 - e4 - | e4 - - . | a4 - - bb4 | a4 - d5 - | bb4 - a4 - |"
                          "c#5 - - .",
                          1, 0, 0.6f),
                     0.3f, 0.25f, 0.5f});
  // Sixteen quarter-beat steps to the bar: the kick at steps 0, 6 and 8 falls on beats 0, 1.5 and
  // 2, and its off-beat hit drives the rhythm.
  Drums(s, 0.25f, "x.....x.x.......", "....x.......x..o", "x.o.x.o.x.o.x.ox", Instrument::Hat, 0.9f);
  // An open hat hissing into every second bar.
  s.parts.push_back({Instrument::OpenHat, Repeat(Hits("..............o.", 0.25f, 4), 4, 8), 0.3f, 0.3f});
  return s;
}

// The chords are C, G, A minor, F, C, G, F, G, one a bar; ending on G leads back to the opening C.
// At 140 beats a minute the 32 beats last about 13.7 s.
Song Sword() {
  Song s;
  s.bpm = 140, s.bars = 8, s.seed = 13, s.echoBeats = 0.75f, s.echoFeedback = 0.3f;
  s.parts.push_back({Instrument::Lead,
                     Line("g4 - c5 - e5 - g5 - | f5 e5 d5 - b4 - g4 - | a4 - c5 - e5 - a5 - | g5 f5 e5 - c5 - a4 - |"
                          "g4 - c5 - e5 - g5 - | b5 - a5 g5 - f5 d5 - | c5 - f5 - a5 - g5 f5 | e5 - d5 - b4 - g4 -",
                          0.5f),
                     0.45f, 0.15f, 0.35f});
  // Octave leaps on each bar's root, except at the very end: b1 and d2 lie on either side of the
  // c2 that opens the loop.
  s.parts.push_back({Instrument::Bass,
                     Line("c2 c3 c2 c3 c2 c3 c2 c3 | g1 g2 g1 g2 g1 g2 g1 g2 | a1 a2 a1 a2 a1 a2 a1 a2 |"
                          "f1 f2 f1 f2 f1 f2 f1 f2 | c2 c3 c2 c3 c2 c3 c2 c3 | g1 g2 g1 g2 g1 g2 g1 g2 |"
                          "f1 f2 f1 f2 f1 f2 f1 f2 | g1 g2 g1 g2 g1 g2 b1 d2",
                          0.5f),
                     0.5f});
  // The chords are inverted so that the voices move little: from the first bar to the second, c4
  // steps to b3, e4 to d4, and g4 stays.
  s.parts.push_back({Instrument::Pad,
                     Line("c4+e4+g4 - - - | b3+d4+g4 - - - | c4+e4+a4 - - - | c4+f4+a4 - - - |"
                          "c4+e4+g4 - - - | b3+d4+g4 - - - | c4+f4+a4 - - - | b3+d4+g4 - - -",
                          1, 0, 0.7f),
                     0.25f, -0.2f});
  Drums(s, 0.25f, "x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", Instrument::Hat, 0.8f);
  return s;
}

// The one song that sets a swing. Its four-bar chord round is played twice to fill the eight bars.
Song Cards() {
  Song s;
  s.bpm = 92, s.bars = 8, s.seed = 14, s.swing = 0.8f, s.echoBeats = 1.0f, s.echoFeedback = 0.25f;
  // These chords leave out their roots (d, g, c, a), which the bass plays at the start of each
  // bar; without the bass the harmony is ambiguous. They enter at entries 2 and 6, counted from 0,
  // together with the snare below.
  const char* chords[4] = {". . f3+a3+c4+e4 . . . f3+a3+c4+e4 - |", ". . f3+b3+d4+e4 . . . f3+b3+d4+e4 - |",
                           ". . e3+g3+b3+d4 . . . e3+g3+b3+d4 - |", ". . e3+g3+c#4+f4 . . . e3+g3+c#4+f4 - |"};
  std::string comp;
  for (int r = 0; r < 2; ++r)
    for (const char* c : chords) comp += c;
  s.parts.push_back({Instrument::Organ, Line(comp, 0.5f, 0, 0.7f), 0.3f, -0.25f});
  s.parts.push_back({Instrument::Bass,
                     Line("d2 f2 a2 c3 | g2 b2 d3 f2 | c2 e2 g2 b2 | a2 c#3 e3 g2 | d2 f2 a2 c3 | g2 b2 d3 f2 |"
                          "c2 e2 g2 b2 | a2 c#3 e3 g2",
                          1, 0, 0.8f),
                     0.55f});
  s.parts.push_back({Instrument::Bell,
                     Line("a4 . f4 a4 c5 - a4 . | b4 . g4 b4 d5 - b4 . | e5 - d5 c5 b4 - g4 . | c#5 - e5 - g5 - e5 . |"
                          "a4 c5 f5 - e5 d5 c5 a4 | b4 d5 g5 - f5 e5 d5 b4 | e5 - - - g5 - e5 . | c#5 - a4 - e4 - g4 .",
                          0.5f, 0, 0.7f),
                     0.35f, 0.3f, 0.3f});
  Drums(s, 0.5f, "x...x...", "..o...o.", "xoxoxoxo", Instrument::Shaker, 0.45f);
  return s;
}

}  // namespace

// Loops bypass AddEffects, because Finish would trim and fade the ends that have to join. They do
// not use SoundRng either: each song carries its own fixed seed. All four are set to the same peak
// of 0.8, so changing place does not jump in peak level.
void MakeMusic(Sounds& out) {
  struct Loop {
    const char* path;
    Song (*song)();
  };
  for (const Loop& l : {Loop{"music/menu.wav", Menu}, Loop{"music/zombies.wav", Zombies},
                        Loop{"music/sword.wav", Sword}, Loop{"music/cards.wav", Cards}})
    out.push_back({l.path, FinishLoop(Render(l.song()), 0.8f)});
}

}  // namespace sfxgen
