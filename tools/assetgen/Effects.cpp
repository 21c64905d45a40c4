// The sound effects: short, each with its own shape so that a player can
// tell them apart without looking (a dry click for typing, a bright tick for
// every cracked character, a two-tone alarm for the trace, and so on).
#include <algorithm>
#include <cmath>

#include "Files.h"
#include "Sound.h"
#include "Synth.h"
#include "engine/AssetNames.h"

namespace {

std::vector<float> silence(double seconds) { return std::vector<float>(size_t(seconds * kSampleRate), 0.0f); }

// A tone whose frequency glides from f1 to f2, with a short attack and an
// exponential decay.
void glide(std::vector<float>& s, double start, double length, double f1, double f2, double level, double decay,
           double square = 0) {
  double phase = 0;
  long i0 = long(start * kSampleRate), n = long(length * kSampleRate);
  for (long i = 0; i < n && size_t(i0 + i) < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    double f = f1 + (f2 - f1) * (t / length);
    phase += f / kSampleRate;
    double v = fastSin(phase);
    if (square > 0) v = (1 - square) * v + square * (v > 0 ? 0.7 : -0.7);
    double env = std::min(1.0, t * 600) * std::exp(-t * decay) * std::min(1.0, (length - t) * 200);
    s[size_t(i0 + i)] += float(v * env * level);
  }
}

void noiseBurst(std::vector<float>& s, double start, double length, double level, double decay, double smooth,
                unsigned seed) {
  Random rng(seed);
  double lp = 0;
  long i0 = long(start * kSampleRate), n = long(length * kSampleRate);
  for (long i = 0; i < n && size_t(i0 + i) < s.size(); ++i) {
    double t = double(i) / kSampleRate;
    lp += (rng.unit() * 2 - 1 - lp) * smooth;
    s[size_t(i0 + i)] += float(lp * std::exp(-t * decay) * level);
  }
}

// Every effect ends in a 4 ms fade, so that no sound stops with a click.
bool save(const std::string& path, const std::vector<float>& s) {
  std::vector<float> out = finish(s, 0.7);
  const size_t fade = std::min(out.size(), size_t(kSampleRate / 250));
  for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= float(i) / fade;
  return writeWav(path, out, kSampleRate);
}

// Morse code over radio static, for a sound message.
std::vector<float> radioMorse(const char* text, double hz) {
  const char* codes[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                           ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                           "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
  const double unit = 0.07;
  double t = 0.6;
  std::vector<float> s = silence(0.6 + 0.3 + 0.07 * 10 * 14);
  for (const char* p = text; *p; ++p) {
    if (*p == ' ') {
      t += unit * 7;
      continue;
    }
    int k = (*p | 32) - 'a';
    if (k < 0 || k >= 26) continue;
    for (const char* c = codes[k]; *c; ++c) {
      double len = (*c == '.' ? 1 : 3) * unit;
      glide(s, t, len, hz, hz, 0.5, 0.5);
      t += len + unit;
    }
    t += unit * 2;
  }
  s.resize(size_t((t + 0.5) * kSampleRate));
  noiseBurst(s, 0, double(s.size()) / kSampleRate, 0.12, 0.2, 0.3, 7);
  glide(s, 0.05, 0.25, 1200, 400, 0.3, 8, 0.5);  // the squelch of the radio opening
  return s;
}

std::vector<float> foghorn() {
  std::vector<float> s = silence(3.2);
  for (int k = 1; k <= 7; ++k) {
    long n = long(2.8 * kSampleRate);
    for (long i = 0; i < n; ++i) {
      double t = double(i) / kSampleRate;
      double env = std::min(1.0, t * 3) * std::min(1.0, (2.8 - t) * 1.5);
      s[size_t(i + 2000)] += float(fastSin(98.0 * k * t * (1 + 0.002 * fastSin(3 * t))) * env * 0.5 / k);
    }
  }
  return s;
}

}  // namespace

bool makeEffects(const std::string& game) {
  bool ok = true;
  {  // typing: a dry tick
    std::vector<float> s = silence(0.03);
    noiseBurst(s, 0, 0.03, 0.9, 180, 0.9, 1);
    glide(s, 0, 0.012, 2600, 1800, 0.4, 200);
    ok &= save(game + "/" + kSoundClick, s);
  }
  {  // a cracked character or decrypted block: a bright double tick
    std::vector<float> s = silence(0.09);
    glide(s, 0, 0.04, 1760, 1760, 0.8, 60, 0.6);
    glide(s, 0.045, 0.04, 2637, 2637, 0.6, 60, 0.6);
    ok &= save(game + "/" + kSoundHit, s);
  }
  {  // trace warning: a two-tone alarm
    std::vector<float> s = silence(0.34);
    glide(s, 0, 0.15, 988, 988, 0.8, 3, 0.8);
    glide(s, 0.17, 0.15, 740, 740, 0.8, 3, 0.8);
    ok &= save(game + "/" + kSoundTrace, s);
  }
  {  // a host added to the bounce link: a rising boing
    std::vector<float> s = silence(0.2);
    glide(s, 0, 0.2, 300, 1400, 0.8, 10);
    ok &= save(game + "/" + kSoundBounce, s);
  }
  {  // connect: a quick handshake of tones and a burst of carrier noise
    std::vector<float> s = silence(0.6);
    const double tones[4] = {1200, 2100, 1650, 2400};
    for (int i = 0; i < 4; ++i) glide(s, i * 0.07, 0.065, tones[i], tones[i], 0.6, 5, 0.3);
    noiseBurst(s, 0.3, 0.28, 0.5, 6, 0.6, 3);
    glide(s, 0.3, 0.28, 1800, 1800, 0.25, 4);
    ok &= save(game + "/" + kSoundConnect, s);
  }
  {  // disconnect: the line drops away
    std::vector<float> s = silence(0.4);
    glide(s, 0, 0.38, 1400, 180, 0.8, 5, 0.4);
    ok &= save(game + "/" + kSoundDisconnect, s);
  }
  {  // scan: a sonar ping with its echo
    std::vector<float> s = silence(0.6);
    glide(s, 0, 0.3, 1500, 1480, 0.8, 14);
    glide(s, 0.22, 0.3, 1500, 1480, 0.3, 16);
    ok &= save(game + "/" + kSoundScan, s);
  }
  {  // purchase: a coin on the counter
    std::vector<float> s = silence(0.45);
    glide(s, 0, 0.12, 1975, 1975, 0.7, 12, 0.2);
    glide(s, 0.09, 0.33, 2637, 2637, 0.7, 9, 0.2);
    ok &= save(game + "/" + kSoundPurchase, s);
  }
  {  // a new private message: a soft chime of two bells
    std::vector<float> s = silence(0.7);
    glide(s, 0, 0.7, 1046, 1046, 0.6, 5);
    glide(s, 0.12, 0.58, 1568, 1568, 0.5, 5);
    ok &= save(game + "/" + kSoundNewMessage, s);
  }
  {  // mission failed: a falling minor line over a low drone
    std::vector<float> s = silence(3.2);
    const double notes[5] = {69, 67, 64, 60, 57};
    for (int i = 0; i < 5; ++i) glide(s, i * 0.32, 1.2, midiToHz(notes[i]), midiToHz(notes[i]), 0.5, 2.2, 0.3);
    glide(s, 0, 3.1, 55, 52, 0.6, 0.6, 0.5);
    ok &= save(game + "/" + kSoundGameLost, s);
  }
  {  // the menu's blip, in its own folder
    std::vector<float> s = silence(0.06);
    glide(s, 0, 0.05, 880, 1320, 0.7, 40);
    ok &= save(game + "/kvnze-soundfx/menu.wav", s);
  }
  return ok;
}

bool makeSoundMessage(const std::string& path, const std::string& name) {
  if (name == "causeway-horn.wav") return save(path, foghorn());
  if (name == "wren-voice.wav") return save(path, radioMorse("lantern", 700));
  return save(path, radioMorse("k", 650));
}
