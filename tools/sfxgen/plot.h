// A picture of a clip for checking it by eye without listening: the waveform (its first channel) on
// top, a spectrogram from 40 Hz to 10 kHz below (low pitches at the bottom, louder is brighter).
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/sfxgen/clip.h"

namespace sfxgen {

artgen::Canvas Plot(const Clip& clip, int width = 640);

}  // namespace sfxgen
