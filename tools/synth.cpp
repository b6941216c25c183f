/*
 * Synthesises sounds and music as 16-bit mono WAV bytes for manifest entries. Track holds the
 * samples: Tone and Noise add enveloped oscillators and filtered noise into it, Normalise rescales
 * the sum, and Wav wraps it in a RIFF header. SynthesiseSound renders one named recipe from a
 * fixed table at the entry's length and pitch. SynthesiseMusic composes a four-bar loop from
 * scale, chord and rhythm choices. All randomness in both comes from an Rng seeded with the
 * entry's seed.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "canvas.h"  // Rng

namespace dbbuild {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Saw, Triangle };

double Osc(Wave w, double phase) {
  const double t = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * t);
    case Wave::Square: return t < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return 2 * t - 1;
    case Wave::Triangle: return 4 * std::fabs(t - 0.5) - 1;
  }
  return 0;
}

// A mono buffer; writes past its end wrap round when it is a loop, so a
// note's tail at the end of the loop sounds again at its start.
struct Track {
  std::vector<double> s;
  bool loop = false;
  explicit Track(double seconds, bool isLoop = false)
      : s(static_cast<size_t>(std::ceil(seconds * kSampleRate)), 0.0), loop(isLoop) {}

  // An index past the end is dropped for a one-shot track. A loop adds it at i modulo the length,
  // however far past the end it lands.
  void Add(size_t i, double v) {
    if (i < s.size()) {
      s[i] += v;
    } else if (loop) {
      s[i % s.size()] += v;
    }
  }

  // A tone sliding from f0 to f1 with a short attack and an exponential decay
  // (decay: seconds to fall to about a third).
  void Tone(double start, double dur, double f0, double f1, Wave w, double amp, double attack = 0.004,
            double decay = 0) {
    const size_t a = static_cast<size_t>(start * kSampleRate);
    const size_t n = static_cast<size_t>(dur * kSampleRate);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      // The frequency slides linearly by sample index. phase accumulates f / kSampleRate each
      // sample rather than being f times t, so a slide stays continuous, without jumps in the
      // wave.
      const double f = f0 + (f1 - f0) * (static_cast<double>(i) / n);
      phase += f / kSampleRate;
      // The level rises linearly over attack seconds; with the default 0.004, a sample 2 ms in is
      // at half strength. A decay of 0 skips the decay, so the tone holds until the end fade.
      double env = std::min(1.0, t / attack);
      if (decay > 0) env *= std::exp(-t / decay);
      env *= std::min(1.0, (dur - t) / 0.006);  // no click at the end
      Add(a + i, amp * env * Osc(w, phase));
    }
  }

  // Noise through a low-pass whose cut-off slides from c0 to c1 Hz; highPass
  // keeps only what the filter takes away (hats, hiss).
  void Noise(Rng& rng, double start, double dur, double c0, double c1, double amp, double decay, bool highPass = false) {
    const size_t a = static_cast<size_t>(start * kSampleRate);
    const size_t n = static_cast<size_t>(dur * kSampleRate);
    double low = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double cut = c0 + (c1 - c0) * (static_cast<double>(i) / n);
      // A one-pole low-pass: each sample, low moves the fraction k of the way toward the new noise
      // value. k grows with the cut-off, so a higher cut-off lets more hiss through.
      const double k = 1 - std::exp(-kTwoPi * cut / kSampleRate);
      const double x = rng.Uniform() * 2 - 1;
      low += k * (x - low);
      // decay is a divisor here, with no zero case as in Tone, so callers pass a positive decay;
      // every call in this file does.
      double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (dur - t) / 0.006);
      Add(a + i, amp * env * (highPass ? x - low : low));
    }
  }

  // Scales to the peak, but keeps steady tones (sirens, buzzes) from being
  // far louder than short blips of the same peak.
  void Normalise(double peak, double maxRms = 1.0) {
    double top = 0, power = 0;
    for (double v : s) {
      top = std::max(top, std::fabs(v));
      power += v * v;
    }
    // A silent track is left as it is, which also keeps its zero rms out of the division below.
    if (top <= 0) return;
    const double rms = std::sqrt(power / s.size());
    // The gain is the smaller of the one reaching peak and the one holding rms to maxRms times
    // peak. With peak 0.85 and maxRms 0.35, a steady tone with top and rms both 0.5 gets k =
    // 0.595, about 0.3 at its peak. A blip with top 0.5 and rms 0.05 gets k = 1.7. Since rms never
    // exceeds top, maxRms 1 leaves only the peak limit.
    const double k = std::min(peak / top, maxRms * peak / rms);
    for (double& v : s) v *= k;
  }
};

// Writes the 44-byte WAV header and then the samples, every field little-endian because the
// helpers emit the low byte first.
std::vector<uint8_t> Wav(const Track& t) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(t.s.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  // The RIFF size counts everything after this field: the remaining 36 header bytes plus the data.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  // Byte rate, then block align, for one channel of 2-byte samples.
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(dataBytes);
  for (double v : t.s) {
    // Each sample is clamped, scaled to ±32767, rounded and stored in two's complement; 0.5
    // becomes 16384 and -1 becomes -32767.
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
  }
  return out;
}

// Converts a MIDI note number to hertz, with note 69 at 440 Hz and 12 notes per octave: note 81
// gives 880 and note 45 gives 110.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Each recipe draws into a track of the given length; p scales the pitch.
struct Recipe {
  double seconds;
  // Called as make(track, rng, pitch factor, length in seconds); recipes time their notes from the
  // length, so a longer entry stretches the whole sound.
  std::function<void(Track&, Rng&, double p, double len)> make;
};

// Built once on first use. Arguments follow Tone(start, dur, f0, f1, wave, amp, attack, decay) and
// Noise(rng, start, dur, c0, c1, amp, decay, highPass). Most frequencies scale with p, but a few
// fixed ones, such as the shot's noise, do not.
const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = {
      {"click", {0.06, [](Track& t, Rng& r, double p, double l) {
                   t.Tone(0, l, 1800 * p, 1200 * p, Wave::Sine, 0.8, 0.002, l / 3);
                   t.Noise(r, 0, 0.006, 6000, 6000, 0.3, 0.003);
                 }}},
      {"move", {0.035, [](Track& t, Rng&, double p, double l) {
                  t.Tone(0, l, 950 * p, 950 * p, Wave::Triangle, 0.8, 0.002, l / 2);
                }}},
      {"cancel", {0.14, [](Track& t, Rng&, double p, double l) {
                    t.Tone(0, l * 0.45, 700 * p, 690 * p, Wave::Square, 0.5, 0.003, l / 3);
                    t.Tone(l * 0.45, l * 0.55, 470 * p, 440 * p, Wave::Square, 0.5, 0.003, l / 3);
                  }}},
      {"buy", {0.32, [](Track& t, Rng&, double p, double l) {
                 // Four sine notes enter 0.18 of the length apart, each with a quieter tone an
                 // octave up, and all ring to the end. At the default 0.32 s they start at 0,
                 // 57.6, 115.2 and 172.8 ms.
                 const double notes[] = {988, 1319, 1568, 1976};
                 for (int i = 0; i < 4; ++i) {
                   const double at = l * 0.18 * i;
                   t.Tone(at, l - at, notes[i] * p, notes[i] * p, Wave::Sine, 0.5, 0.002, 0.08);
                   t.Tone(at, l - at, notes[i] * 2 * p, notes[i] * 2 * p, Wave::Sine, 0.15, 0.002, 0.04);
                 }
               }}},
      {"switch", {0.09, [](Track& t, Rng&, double p, double l) {
                    t.Tone(0, l * 0.45, 1000 * p, 1000 * p, Wave::Triangle, 0.7, 0.002, l / 4);
                    t.Tone(l * 0.5, l * 0.5, 1400 * p, 1400 * p, Wave::Triangle, 0.7, 0.002, l / 4);
                  }}},
      {"shield", {0.45, [](Track& t, Rng&, double p, double l) {
                    t.Tone(0, l, 300 * p, 1300 * p, Wave::Sine, 0.6, 0.02, l / 2);
                    t.Tone(0, l, 600 * p, 2600 * p, Wave::Triangle, 0.2, 0.05, l / 3);
                  }}},
      {"score", {0.18, [](Track& t, Rng&, double p, double l) {
                   t.Tone(0, l, 2093 * p, 2093 * p, Wave::Sine, 0.6, 0.001, l / 3);
                   t.Tone(0, l, 3136 * p, 3136 * p, Wave::Sine, 0.3, 0.001, l / 5);
                 }}},
      {"explosion", {0.7, [](Track& t, Rng& r, double p, double l) {
                       t.Noise(r, 0, l, 4000 * p, 150 * p, 1.0, l / 3);
                       t.Tone(0, l * 0.6, 70 * p, 35 * p, Wave::Sine, 0.8, 0.003, l / 5);
                     }}},
      {"shot", {0.09, [](Track& t, Rng& r, double p, double l) {
                  t.Tone(0, l, 1500 * p, 600 * p, Wave::Square, 0.45, 0.001, l / 3);
                  t.Noise(r, 0, l * 0.4, 8000, 3000, 0.2, l / 6, true);
                }}},
      {"alarm", {0.9, [](Track& t, Rng&, double p, double l) {
                   // Six equal steps alternate between 620 and 830 Hz. With no decay the sound is
                   // steady, which is where Normalise's rms cap lowers it.
                   const int steps = 6;
                   for (int i = 0; i < steps; ++i) {
                     const double f = (i % 2 ? 830 : 620) * p;
                     t.Tone(l * i / steps, l / steps, f, f, Wave::Square, 0.5, 0.004);
                   }
                 }}},
      {"hit", {0.08, [](Track& t, Rng& r, double p, double l) {
                 t.Noise(r, 0, l, 3000 * p, 800 * p, 0.8, l / 3);
                 t.Tone(0, l, 320 * p, 160 * p, Wave::Sine, 0.6, 0.001, l / 3);
               }}},
      {"laser", {0.4, [](Track& t, Rng&, double p, double l) {
                   t.Tone(0, l, 2000 * p, 200 * p, Wave::Saw, 0.5, 0.002, l / 2);
                 }}},
      {"charge", {0.8, [](Track& t, Rng&, double p, double l) {
                    // Here l / 2 is the attack, not the decay, so the rising tone swells for half
                    // its length and then holds.
                    t.Tone(0, l, 200 * p, 1600 * p, Wave::Sine, 0.6, l / 2);
                    t.Tone(0, l, 400 * p, 3200 * p, Wave::Triangle, 0.15, l / 2);
                  }}},
      {"jingle", {0.9, [](Track& t, Rng&, double p, double l) {
                    const double notes[] = {72, 76, 79, 84};
                    for (int i = 0; i < 4; ++i) {
                      const double at = l * 0.12 * i;
                      t.Tone(at, l - at, Midi(notes[i]) * p, Midi(notes[i]) * p, Wave::Triangle, 0.4, 0.003, 0.25);
                    }
                  }}},
      {"whoosh", {0.5, [](Track& t, Rng& r, double p, double l) {
                    // High-passed noise whose cut-off rises, with a decay as long as the sound
                    // itself.
                    t.Noise(r, 0, l, 300 * p, 5000 * p, 0.9, l, true);
                  }}},
      {"bell", {0.6, [](Track& t, Rng&, double p, double l) {
                  t.Tone(0, l, 1046 * p, 1046 * p, Wave::Sine, 0.6, 0.001, l / 3);
                  t.Tone(0, l, 2637 * p, 2637 * p, Wave::Sine, 0.25, 0.001, l / 6);
                }}},
  };
  return recipes;
}

}  // namespace

const std::vector<std::string>& SoundRecipes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& [name, recipe] : Recipes()) v.push_back(name);
    return v;
  }();
  return names;
}

std::vector<uint8_t> SynthesiseSound(const Entry& e) {
  const auto it = Recipes().find(e.synth);
  if (it == Recipes().end()) {
    std::string all;
    // The error names every known recipe, comma-separated.
    for (const auto& n : SoundRecipes()) all += (all.empty() ? "" : ", ") + n;
    throw ManifestError(e.where + ": " + (e.synth.empty() ? "no synth" : "unknown synth '" + e.synth + "'") + " (" +
                        all + ")");
  }
  const Recipe& recipe = it->second;
  // A positive length or pitch overrides the recipe's own value; zero or less keeps the default.
  const double seconds = e.length > 0 ? e.length / 1000 : recipe.seconds;
  const double pitch = e.pitch > 0 ? e.pitch / 100 : 1.0;  // percent of the recipe's own pitch
  // A one-shot track, so any tail past its end is dropped.
  Track t(seconds);
  Rng rng(e.seed);
  recipe.make(t, rng, pitch, seconds);
  t.Normalise(0.85 * e.volume / 100, 0.35);
  return Wav(t);
}

std::vector<uint8_t> SynthesiseMusic(const Entry& e) {
  Rng rng(e.seed);
  static const std::vector<std::vector<int>> kScales = {
      {0, 2, 3, 5, 7, 8, 10}, {0, 2, 3, 5, 7, 9, 10}, {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 8, 11}, {0, 1, 3, 5, 7, 8, 10}};
  static const std::vector<std::vector<int>> kProgressions = {{0, 5, 3, 4}, {0, 3, 5, 4}, {0, 6, 5, 4},
                                                              {0, 4, 5, 3}, {0, 2, 3, 4}, {0, 5, 6, 4}};
  // Rng draws come in a fixed order, and the tempo draw happens only when no tempo is given.
  // Setting a tempo therefore shifts every later draw, so the same seed may pick a different
  // scale, chord order, root and patterns.
  const double tempo = e.tempo > 0 ? e.tempo : 128 + 8 * rng.Int(6);
  const auto& scale = kScales[rng.Int(static_cast<int>(kScales.size()))];
  const auto& progression = kProgressions[rng.Int(static_cast<int>(kProgressions.size()))];
  const int root = 45 + rng.Int(12);
  // Seconds per beat: at 120 bpm it is 0.5 s, making the four-bar loop 8 s.
  const double beat = 60.0 / tempo;
  const int bars = 4;
  Track t(bars * 4 * beat, true);

  // A scale step (any integer) as a MIDI note above the root.
  auto note = [&](int step) {
    const int n = static_cast<int>(scale.size());
    // Floor division lets negative steps reach below the root. With seven notes, step 9 is root +
    // 12 + scale[2] and step -1 is root - 12 + scale[6].
    const int octave = static_cast<int>(std::floor(static_cast<double>(step) / n));
    return root + 12 * octave + scale[step - octave * n];
  };

  // The patterns are drawn once and repeat every bar, as loops do.
  int bassPattern[8], arpPattern[16], kickExtra = rng.Int(12);
  for (int& b : bassPattern) b = rng.Int(4);
  for (int& a : arpPattern) a = rng.Uniform() < 0.15 ? -1 : rng.Int(4);
  int melody[16];
  // -100 marks a rest; any other value is a scale step above the bar's degree.
  for (int& m : melody) m = rng.Uniform() < 0.25 ? -100 : rng.Int(7) - 1;
  const Wave lead = rng.Int(2) ? Wave::Square : Wave::Triangle;

  for (int bar = 0; bar < bars; ++bar) {
    const int degree = progression[bar];
    const double barStart = bar * 4 * beat;
    const int chord[3] = {degree, degree + 2, degree + 4};
    // Pad: the chord held through the bar.
    for (int c : chord) {
      const double f = Midi(note(c + 7));
      // Each chord note gets a saw and a triangle 0.4% sharper, so the two beat slowly against
      // each other; decay 0 holds them through the bar.
      t.Tone(barStart, 4 * beat, f, f, Wave::Saw, 0.035, 0.08, 0);
      t.Tone(barStart, 4 * beat, f * 1.004, f * 1.004, Wave::Triangle, 0.05, 0.08, 0);
    }
    // Bass in eighths: root, octave, fifth or rest.
    for (int i = 0; i < 8; ++i) {
      const int choice = bassPattern[i];
      if (choice == 3) continue;
      // 0 is the chord root, 1 its octave seven steps up and 2 its fifth four steps up;
      // subtracting 12 puts the bass an octave lower.
      const int step = choice == 0 ? degree : choice == 1 ? degree + 7 : degree + 4;
      const double f = Midi(note(step) - 12);
      t.Tone(barStart + i * beat / 2, beat / 2, f, f, Wave::Saw, 0.22, 0.004, beat / 3);
    }
    // Arpeggio in sixteenths over the chord, two octaves up.
    for (int i = 0; i < 16; ++i) {
      if (arpPattern[i] < 0) continue;
      // 3 plays the chord root an octave up and 0 to 2 play chord notes; +14 lifts every arpeggio
      // note two octaves.
      const int step = arpPattern[i] == 3 ? chord[0] + 7 : chord[arpPattern[i]];
      const double f = Midi(note(step + 14));
      t.Tone(barStart + i * beat / 4, beat / 4, f, f, Wave::Square, 0.05, 0.002, beat / 8);
    }
    // Melody in quarters; the second half of the loop answers the first an
    // octave-step higher.
    for (int i = 0; i < 4; ++i) {
      // The index uses each of the sixteen melody slots once per loop: bar 0 takes 0 to 3, bar 1
      // takes 4 to 7, bar 2 takes 8 to 11 and bar 3 takes 12 to 15.
      const int m = melody[(bar % 2) * 4 + i + (bar >= 2 ? 8 : 0)];
      if (m == -100) continue;
      const double f = Midi(note(degree + m + 7 + (bar >= 2 ? 2 : 0)));
      t.Tone(barStart + i * beat, beat * 0.9, f, f, lead, 0.09, 0.01, beat);
    }
    // Drums.
    for (int b = 0; b < 4; ++b) {
      const double at = barStart + b * beat;
      // Kick on beats one and three; snare as low-passed noise over a short tone on two and four;
      // a high-passed tick on every eighth.
      if (b == 0 || b == 2) t.Tone(at, 0.18, 150, 45, Wave::Sine, 0.5, 0.001, 0.06);
      if (b == 1 || b == 3) {
        // Drum noise keeps drawing from rng after all patterns are set, so the hits vary from bar
        // to bar while the patterns repeat.
        t.Noise(rng, at, 0.14, 5000, 2500, 0.25, 0.05);
        t.Tone(at, 0.1, 190, 170, Wave::Sine, 0.15, 0.001, 0.04);
      }
      for (int h = 0; h < 2; ++h) t.Noise(rng, at + h * beat / 2, 0.04, 7000, 7000, 0.1, 0.012, true);
    }
    // Adds an extra kick on eighth number kickExtra in every bar; values of 8 and up add none.
    if (kickExtra < 8) t.Tone(barStart + kickExtra * beat / 2, 0.18, 150, 45, Wave::Sine, 0.4, 0.001, 0.06);
  }
  t.Normalise(0.8 * e.volume / 100);
  return Wav(t);
}

}  // namespace dbbuild
