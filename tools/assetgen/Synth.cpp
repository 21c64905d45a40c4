/*
 * Renders synthesised notes, drums and effects into sample buffers. Each voice walks its samples,
 * turns time into a phase in turns, reads a sine or pad table, shapes the result with an envelope
 * and adds it through Loop::add, which wraps past the end. Voices only add, so they can overlap in
 * any order, while echo and lowpass rewrite whatever the buffer holds when they run and so belong
 * after the notes they should colour. finish leaves its input alone and returns a levelled copy.
 */
#include "Synth.h"

#include <algorithm>

#include "Sound.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTable = 4096;

// The extra last entry repeats the first, so interpolating from entry 4095 has entry 4096 as its
// right neighbour.
struct SineTable {
  float v[kTable + 1];
  SineTable() {
    for (int i = 0; i <= kTable; ++i) v[i] = float(std::sin(kTwoPi * i / kTable));
  }
};
const SineTable& sineTable() {
  static SineTable t;
  return t;
}

// Despite the name there is no decay or sustain stage. Release is counted back from the note's
// end: in a 2 s note with release 0.9, the factor at 1.55 s is 0.45 / 0.9 = 0.5. The ramps
// multiply, so they may overlap in a short note.
double adsr(long i, long length, double attack, double release) {
  double t = double(i) / kSampleRate, total = double(length) / kSampleRate;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double r = release > 0 ? std::clamp((total - t) / release, 0.0, 1.0) : 1.0;
  return a * r;
}

}  // namespace

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double fastSin(double phase) {
  // Subtracting the floor also wraps negative phases: -0.25 becomes 0.75.
  phase -= std::floor(phase);
  double x = phase * kTable;
  int i = int(x);
  double f = x - i;
  const SineTable& t = sineTable();
  return t.v[i] + (t.v[i + 1] - t.v[i]) * f;
}

// One cycle of a pad voice with the given number of harmonics, so a note
// costs one table lookup per oscillator instead of a sine per harmonic.
struct PadWave {
  static constexpr int kSize = 2048;
  float v[kSize + 1];
  explicit PadWave(int harmonics) {
    for (int i = 0; i <= kSize; ++i) {
      double x = 0;
      for (int k = 1; k <= harmonics; ++k) x += std::sin(kTwoPi * k * i / kSize + k * 0.13) / (k * 1.3);
      v[i] = float(x);
    }
  }
  double at(double phase) const {
    phase -= std::floor(phase);
    double x = phase * kSize;
    int i = int(x);
    return v[i] + (v[i + 1] - v[i]) * (x - i);
  }
};

// Tables are built on first use and kept for the whole run, one per harmonic count; slot 0 stays
// empty because of the clamp.
const PadWave& padWave(int harmonics) {
  static const PadWave* waves[9] = {};
  harmonics = std::clamp(harmonics, 1, 8);
  if (!waves[harmonics]) waves[harmonics] = new PadWave(harmonics);
  return *waves[harmonics];
}

void padNote(Loop& out, long start, long length, double hz, double level, int brightness) {
  // Three copies slightly apart beat against each other: 440 Hz sounds as 438.68, 440 and 441.54.
  // The largest factor must match the one in the harmonic limit below.
  const double detune[3] = {0.997, 1.0, 1.0035};
  // keep the highest harmonic under the Nyquist frequency
  int harmonics = std::max(1, std::min(brightness, int(kSampleRate * 0.45 / (hz * 1.0035))));
  const PadWave& wave = padWave(harmonics);
  const double attack = std::min(1.2, length / double(kSampleRate) * 0.35);
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double env = adsr(i, length, attack, 0.9);
    double v = 0;
    for (double d : detune) v += wave.at(hz * d * t);
    out.add(start + i, float(v * env * level * 0.22));
  }
}

void pluckNote(Loop& out, long start, double hz, double level, double decaySeconds) {
  // Four decay times: the envelope has fallen to e^-4, about 2%, when the note is cut.
  long length = long(decaySeconds * 4 * kSampleRate);
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    // The 2.5 ms ramp keeps the start from clicking.
    double env = std::exp(-t / decaySeconds) * std::min(1.0, t * 400);
    double v = fastSin(hz * t) + 0.35 * fastSin(2 * hz * t) * std::exp(-t * 12) + 0.15 * fastSin(3 * hz * t);
    out.add(start + i, float(v * env * level));
  }
}

void bassNote(Loop& out, long start, long length, double hz, double level) {
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double env = adsr(i, length, 0.005, 0.05) * (0.6 + 0.4 * std::exp(-t * 6));
    double bright = std::exp(-t * 9);
    double v = fastSin(hz * t) + 0.5 * fastSin(2 * hz * t) * (0.3 + bright) + 0.25 * fastSin(3 * hz * t) * bright;
    out.add(start + i, float(v * env * level * 0.6));
  }
}

void leadNote(Loop& out, long start, long length, double hz, double level) {
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double env = adsr(i, length, 0.04, 0.12);
    double vib = 1.0 + 0.004 * fastSin(5.5 * t) * std::min(1.0, t * 2);
    double v = fastSin(hz * vib * t) + 0.2 * fastSin(2 * hz * vib * t) + 0.08 * fastSin(3 * hz * vib * t);
    out.add(start + i, float(v * env * level * 0.5));
  }
}

void bellNote(Loop& out, long start, double hz, double level) {
  long length = long(3.5 * kSampleRate);
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double v = fastSin(hz * t) * std::exp(-t * 1.2) + 0.5 * fastSin(2.76 * hz * t) * std::exp(-t * 2.5) +
               0.25 * fastSin(5.4 * hz * t) * std::exp(-t * 4);
    out.add(start + i, float(v * level * 0.4 * std::min(1.0, t * 300)));
  }
}

void kick(Loop& out, long start, double level) {
  long length = long(0.35 * kSampleRate);
  double phase = 0;
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double hz = 45 + 110 * std::exp(-t * 30);
    // The pitch falls from 155 towards 45 Hz, so the phase is summed step by step; hz * t would
    // apply each new pitch to all the time already past.
    phase += hz / kSampleRate;
    out.add(start + i, float(fastSin(phase) * std::exp(-t * 9) * level));
  }
}

void snare(Loop& out, long start, double level, Random& rng) {
  long length = long(0.22 * kSampleRate);
  double lp = 0;
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double n = rng.unit() * 2 - 1;
    lp += (n - lp) * 0.5;
    double v = (n - lp) * std::exp(-t * 18) * 0.8 + fastSin(190 * t) * std::exp(-t * 30) * 0.5;
    out.add(start + i, float(v * level));
  }
}

void hat(Loop& out, long start, double level, Random& rng, bool open) {
  long length = long((open ? 0.25 : 0.05) * kSampleRate);
  double prev = 0;
  for (long i = 0; i < length; ++i) {
    double t = double(i) / kSampleRate;
    double n = rng.unit() * 2 - 1;
    double hp = n - prev;  // crude high-pass
    prev = n;
    // Both lengths end at the same level: 0.05 * 70 and 0.25 * 14 are 3.5, about 3%.
    out.add(start + i, float(hp * std::exp(-t * (open ? 14 : 70)) * level * 0.35));
  }
}

void echo(Loop& loop, long delay, double feedback) {
  // Run twice around the loop so the echoes of the end reach the start.
  long n = long(loop.size());
  std::vector<float> wet(loop.s);
  for (int pass = 0; pass < 2; ++pass)
    for (long i = 0; i < n; ++i) {
      // The second modulo handles delays reaching before the start: with n 10, i 2 and delay 5, -3
      // becomes 7.
      long j = ((i - delay) % n + n) % n;
      wet[size_t(i)] = loop.s[size_t(i)] + float(feedback) * wet[size_t(j)];
    }
  loop.s = wet;
}

void lowpass(std::vector<float>& s, double cutoffHz) {
  double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  double y = 0;
  for (int pass = 0; pass < 2; ++pass)  // second pass settles the state across the loop point
    for (float& v : s) {
      y += (v - y) * a;
      // The first pass must not write, or the second would filter samples already filtered.
      if (pass == 1) v = float(y);
    }
}

void mixInto(Loop& dest, const Loop& src, double gain) {
  for (size_t i = 0; i < dest.size() && i < src.size(); ++i) dest.s[i] += float(src.s[i] * gain);
}

std::vector<float> finish(const std::vector<float>& s, double peak) {
  // The small floor keeps silence from dividing by zero.
  float maxAbs = 1e-6f;
  for (float v : s) maxAbs = std::max(maxAbs, std::fabs(v));
  std::vector<float> out(s.size());
  double g = 1.6 / maxAbs;
  // The loudest sample lands exactly on peak; one half as loud comes out at tanh(0.8) / tanh(1.6),
  // about 72% of it.
  for (size_t i = 0; i < s.size(); ++i) out[i] = float(std::tanh(s[i] * g) * peak / std::tanh(1.6));
  return out;
}
