// Small synthesis kit: a looping sample buffer that notes are mixed into
// (writes wrap around its end, so a piece loops without a seam), a few
// instruments and effects.
#pragma once

#include <cmath>
#include <vector>

#include "Canvas.h"  // Random

struct Loop {
  explicit Loop(size_t length) : s(length, 0.0f) {}
  std::vector<float> s;
  void add(long index, float v) {
    long n = long(s.size());
    long i = index % n;
    if (i < 0) i += n;
    s[size_t(i)] += v;
  }
  size_t size() const { return s.size(); }
};

double midiToHz(double note);
double fastSin(double phase);  // phase in turns

// Instruments: start and length in samples, frequency in Hz, level 0..1.
void padNote(Loop& out, long start, long length, double hz, double level, int brightness);
void pluckNote(Loop& out, long start, double hz, double level, double decaySeconds);
void bassNote(Loop& out, long start, long length, double hz, double level);
void leadNote(Loop& out, long start, long length, double hz, double level);
void bellNote(Loop& out, long start, double hz, double level);
void kick(Loop& out, long start, double level);
void snare(Loop& out, long start, double level, Random& rng);
void hat(Loop& out, long start, double level, Random& rng, bool open);

// Effects on a whole loop.
void echo(Loop& loop, long delaySamples, double feedback);
void lowpass(std::vector<float>& s, double cutoffHz);
void mixInto(Loop& dest, const Loop& src, double gain);
// Peak to the given level, with a soft clip.
std::vector<float> finish(const std::vector<float>& s, double peak);
