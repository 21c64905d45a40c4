// The music: five original loops built by one small sequencer. Each song is
// a tempo, a key, a chord progression and a few switches for which parts
// play in which section; the notes of the arpeggio and the melody come from
// a seeded generator, so every build writes the same music.
#include <cstdio>
#include <iterator>
#include <string>

#include "Files.h"
#include "Sound.h"
#include "Synth.h"
#include "engine/AssetNames.h"

namespace {

struct Song {
  const char* file;
  double bpm;
  int root;               // MIDI note of the key's tonic (octave 3)
  const int* scale;       // seven semitone steps from the root
  const int* progression; // scale degrees, one chord per bar, cycling
  int progressionLength;
  int bars;
  unsigned seed;
  bool drums, bass, arp, lead, rain;
  int padBrightness;
  double arpDecay;
};

const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};

int degreeNote(const Song& s, int degree, int octave) {
  int d = ((degree % 7) + 7) % 7;
  int up = (degree - d) / 7;
  return s.root + s.scale[d] + 12 * (octave + up);
}

void chord(const Song& s, int degree, int notes[3]) {
  notes[0] = degreeNote(s, degree, 0);
  notes[1] = degreeNote(s, degree + 2, 0);
  notes[2] = degreeNote(s, degree + 4, 0);
}

std::vector<float> render(const Song& s) {
  const double beat = 60.0 / s.bpm * kSampleRate;
  const long barLen = long(beat * 4);
  const long total = barLen * s.bars;
  Loop pads(total), bass(total), arp(total), lead(total), drums(total), rain(total);
  Random rng(s.seed);
  Random noise(s.seed + 1);

  int leadNote_ = 4;  // melody position as a scale degree
  for (int bar = 0; bar < s.bars; ++bar) {
    const long t0 = barLen * bar;
    const int degree = s.progression[bar % s.progressionLength];
    const int section = bar * 4 / s.bars;  // 0 intro, 1..2 body, 3 outro-into-loop
    int c[3];
    chord(s, degree, c);

    for (int n : c) padNote(pads, t0, long(barLen * 1.25), midiToHz(n + 12), 0.5, s.padBrightness);
    padNote(pads, t0, long(barLen * 1.25), midiToHz(c[0]), 0.35, 2);

    if (s.bass && section > 0) {
      int root = degreeNote(s, degree, -1);
      for (int e = 0; e < 8; ++e) {
        bool play = e % 2 == 0 || (s.bpm > 100 && rng.range(0, 2) > 0);
        if (!play) continue;
        int note = root + ((e == 6 && rng.range(0, 3) == 0) ? 7 : 0);
        bassNote(bass, t0 + long(e * beat / 2), long(beat / 2 * 0.9), midiToHz(note), 0.8);
      }
    }

    if (s.arp) {
      const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
      int steps = s.bpm > 100 ? 16 : 8;
      for (int k = 0; k < steps; ++k) {
        if (section == 0 && k % 2) continue;
        int note = c[pattern[k % 8]] + 24 + (k >= steps / 2 && (bar % 2) ? 12 : 0);
        double level = 0.18 * (k % 4 == 0 ? 1.0 : 0.7);
        pluckNote(arp, t0 + long(k * beat * 4 / steps), midiToHz(note), level, s.arpDecay);
      }
    }

    if (s.lead && (section == 1 || section == 2)) {
      for (int e = 0; e < 8; ++e) {
        int r = rng.range(0, 9);
        if (r < 3) continue;  // rest
        leadNote_ += rng.range(-2, 2);
        if (leadNote_ < 0) leadNote_ = 2;
        if (leadNote_ > 9) leadNote_ = 7;
        int len = r > 7 ? 3 : (r > 5 ? 2 : 1);
        if (e + len > 8) len = 8 - e;
        int note = degreeNote(s, leadNote_, 2);
        if (e == 0) note = c[1] + 24;  // land on the chord at the bar line
        leadNote(lead, t0 + long(e * beat / 2), long(len * beat / 2 * 0.95), midiToHz(note), 0.35);
        e += len - 1;
      }
    }

    if (s.drums && section > 0) {
      for (int b = 0; b < 4; ++b) {
        long tb = t0 + long(b * beat);
        if (s.bpm > 100 || b % 2 == 0) kick(drums, tb, 0.9);
        if (b % 2 == 1) snare(drums, tb, 0.55, noise);
        hat(drums, tb + long(beat / 2), 0.5, noise, b == 3 && bar % 4 == 3);
        if (s.bpm > 100) hat(drums, tb, 0.3, noise, false);
      }
      if (bar % 8 == 7)  // a fill into the next phrase
        for (int k = 0; k < 4; ++k) snare(drums, t0 + long(beat * 3 + k * beat / 4), 0.3 + 0.1 * k, noise);
    }
  }

  if (s.rain) {  // soft rain on the harbour: filtered noise with drops
    std::vector<float> bed(static_cast<size_t>(total));
    for (float& v : bed) v = float(noise.unit() * 2 - 1);
    lowpass(bed, 1800);
    for (size_t i = 0; i < bed.size(); ++i) rain.s[i] = bed[i] * 0.25f;
    for (int d = 0; d < s.bars * 6; ++d) pluckNote(rain, noise.range(0, int(total - 1)), 1800 + noise.range(0, 1400), 0.03, 0.01);
  }

  echo(arp, long(beat * 0.75), 0.35);
  echo(lead, long(beat * 1.5), 0.3);
  Loop mix(total);
  mixInto(mix, pads, 0.8);
  mixInto(mix, bass, 0.9);
  mixInto(mix, arp, 0.8);
  mixInto(mix, lead, 0.7);
  mixInto(mix, drums, 0.8);
  mixInto(mix, rain, 1.0);
  return finish(mix.s, 0.8);
}

// Slow chords and bells for the pause screen.
std::vector<float> renderPause() {
  const int prog[4] = {0, 3, 5, 4};
  Song s{"", 60, 50, kDorian, prog, 4, 16, 404, false, false, false, false, false, 3, 0.4};
  const double beat = 60.0 / s.bpm * kSampleRate;
  const long barLen = long(beat * 4), total = barLen * s.bars;
  Loop out(total);
  Random rng(5);
  for (int bar = 0; bar < s.bars; ++bar) {
    int c[3];
    chord(s, prog[bar % 4], c);
    for (int n : c) padNote(out, barLen * bar, long(barLen * 1.4), midiToHz(n + 12), 0.6, 3);
    if (bar % 2 == 0) bellNote(out, barLen * bar + long(beat * rng.range(0, 3)), midiToHz(c[rng.range(0, 2)] + 36), 0.25);
  }
  echo(out, long(beat * 1.5), 0.4);
  return finish(out.s, 0.6);
}

}  // namespace

bool makeMusic(const std::string& game) {
  const int menuProg[4] = {0, 5, 2, 6};      // i VI III VII
  const int rainProg[4] = {0, 3, 5, 4};      // i iv VI V
  const int glassProg[4] = {0, 6, 5, 6};     // i VII VI VII
  const int vanProg[8] = {0, 5, 3, 4, 0, 5, 6, 4};
  const Song songs[] = {
      {kMusicMenu, 84, 45, kMinor, menuProg, 4, 24, 101, true, true, true, true, false, 4, 0.35},
      {kMusicHarbourRain, 92, 52, kMinor, rainProg, 4, 28, 202, true, true, true, true, true, 3, 0.25},
      {kMusicGlasshouse, 112, 48, kMinor, glassProg, 4, 32, 303, true, true, true, false, false, 5, 0.12},
      {kMusicTracevan, 124, 54, kDorian, vanProg, 8, 36, 404, true, true, true, true, false, 4, 0.1},
  };
  bool ok = true;
  for (const Song& s : songs) ok &= writeWav(game + "/" + s.file, render(s), kSampleRate);
  ok &= writeWav(game + "/" + kMusicPaused, renderPause(), kSampleRate);

  std::string list = std::to_string(std::size(kMusicTracks)) + "\n";
  for (const char* track : kMusicTracks) list += std::string(track) + "\n";
  ok &= writeTextFile(game + "/" + kMusicPlaylist, list);
  return ok;
}
