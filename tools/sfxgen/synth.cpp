#include "tools/sfxgen/synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {

constexpr double kTau = 6.283185307179586;

// The correction that rounds off an oscillator's jump at phase 0 (t in [0, 1), dt = phase step).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// sin(2π·p) for p in [0, 1): folded onto a quarter wave and summed as a polynomial (error below
// 1e-7), several times cheaper than the library's sine and the same bits on every machine.
double SinTurns(double p) {
  double x = p < 0.5 ? p : p - 1.0;
  if (x > 0.25) {
    x = 0.5 - x;
  } else if (x < -0.25) {
    x = -0.5 - x;
  }
  const double z = x * kTau, z2 = z * z;
  return z * (1 + z2 * (-1.0 / 6 + z2 * (1.0 / 120 + z2 * (-1.0 / 5040 + z2 * (1.0 / 362880 - z2 / 39916800)))));
}

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(Pass pass, double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, 0.45 * rate);
    const double w = kTau * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * std::max(q, 0.05));
    const double a0 = 1 + alpha;
    switch (pass) {
      case Pass::Low:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case Pass::High:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      case Pass::Band:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    b0 /= a0, b1 /= a0, b2 /= a0;
    a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  }
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

}  // namespace

Track Tone(Wave wave, const Curve& pitch, float seconds, int rate) {
  Track t(seconds, rate);
  double phase = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const double dt = std::clamp(static_cast<double>(pitch(t.Time(i))) / rate, 0.0, 0.49);
    double v = 0;
    switch (wave) {
      case Wave::Sine:
        v = SinTurns(phase);
        break;
      case Wave::Square:
        v = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        break;
      case Wave::Saw:
        v = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Wave::Triangle:
        v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        break;
    }
    t[i] = static_cast<float>(v);
    phase += dt;
    if (phase >= 1) phase -= 1;
  }
  return t;
}

Track Noise(Rng& rng, float seconds, int rate) {
  Track t(seconds, rate);
  for (size_t i = 0; i < t.size(); ++i) t[i] = rng.Signed();
  return t;
}

Track PinkNoise(Rng& rng, float seconds, int rate) {
  // Sum of leaky integrators at spread rates (a well-known economical pink filter).
  Track t(seconds, rate);
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const double w = rng.Signed();
    b0 = 0.99886 * b0 + w * 0.0555179;
    b1 = 0.99332 * b1 + w * 0.0750759;
    b2 = 0.96900 * b2 + w * 0.1538520;
    b3 = 0.86650 * b3 + w * 0.3104856;
    b4 = 0.55000 * b4 + w * 0.5329522;
    b5 = -0.7616 * b5 - w * 0.0168980;
    t[i] = static_cast<float>((b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362) * 0.2);
    b6 = w * 0.115926;
  }
  return t;
}

Track Ring(const std::vector<Partial>& partials, float seconds, int rate) {
  Track t(seconds, rate);
  for (const Partial& p : partials) {
    // A partial above the Nyquist limit would fold back as a stray lower tone.
    if (p.hz >= 0.45f * static_cast<float>(rate)) continue;
    // A rotating phasor: one multiply per sample instead of a sine and an exponential.
    const double w = kTau * p.hz / rate, fall = std::exp(-1.0 / (std::max(p.tau, 1e-4f) * rate));
    const double cw = std::cos(w) * fall, sw = std::sin(w) * fall;
    double re = 1, im = 0;
    for (size_t i = 0; i < t.size(); ++i) {
      t[i] += static_cast<float>(p.gain * im);
      const double r = re * cw - im * sw;
      im = re * sw + im * cw;
      re = r;
    }
  }
  // Rings are cut off by their length; the last stretch fades so the cut is silent.
  return t.FadeOut(t.seconds() * 0.2f);
}

Track Pluck(Rng& rng, float hz, float seconds, float damping, int rate) {
  Track t(seconds, rate);
  const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(rate / std::max(hz, 20.0f))));
  std::vector<float> line(period);
  for (float& v : line) v = rng.Signed();
  for (size_t i = 0; i < t.size(); ++i) {
    const size_t k = i % period;
    t[i] = line[k];
    line[k] = damping * 0.5f * (line[k] + line[(k + 1) % period]);
  }
  return t;
}

Track& Filter(Track& t, Pass pass, const Curve& cutoff, float q) {
  Biquad f;
  for (size_t i = 0; i < t.size(); ++i) {
    // Moving cutoffs are followed every 8 samples (well below what the ear resolves).
    if (i % 8 == 0) f.Set(pass, cutoff(t.Time(i)), q, t.rate());
    t[i] = static_cast<float>(f.Step(t[i]));
  }
  return t;
}

Track& Smooth(Track& t, Pass pass, float cutoff) {
  const double a = std::exp(-kTau * std::clamp<double>(cutoff, 1.0, 0.45 * t.rate()) / t.rate());
  double low = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    low = (1 - a) * t[i] + a * low;
    t[i] = static_cast<float>(pass == Pass::High ? t[i] - low : low);
  }
  return t;
}

Track& Drive(Track& t, float amount) {
  if (amount <= 0) return t;
  const float peak = t.Peak();
  if (peak <= 0) return t;
  const float k = 1 + amount, norm = peak / std::tanh(k);
  for (size_t i = 0; i < t.size(); ++i) t[i] = norm * std::tanh(k * t[i] / peak);
  return t;
}

Track& Echo(Track& t, float delay, float feedback, int repeats) {
  const Track dry = t;
  float gain = 1;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    t.Add(dry, delay * static_cast<float>(r), gain);
  }
  return t;
}

}  // namespace sfxgen
