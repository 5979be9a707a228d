#include "tools/sound/SoundData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/audio/AudioClip.h"

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSoundRate;

using Buffer = std::vector<double>;

// Deterministic noise, seeded from the clip's name.
struct Noise {
  uint32_t s;
  explicit Noise(const std::string& seed) : s(2166136261u) {
    for (unsigned char c : seed) s = (s ^ c) * 16777619u;
    if (s == 0) s = 1;
  }
  double Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<double>(s) / 4294967295.0 * 2.0 - 1.0;
  }
};

double Note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

size_t At(double t) { return static_cast<size_t>(std::max(0.0, t) * kRate); }

// A tone from t0 for dur seconds: attack, then exponential decay (per second),
// the frequency gliding from f0 to f1; `shape` 0 sine, 1 soft square, 2 triangle.
void Tone(Buffer& b, double t0, double dur, double f0, double f1, double amp, double attack, double decay,
          int shape = 0, double vibrato = 0) {
  const size_t start = At(t0), n = std::min(At(dur), b.size() > start ? b.size() - start : 0);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = dur > 0 ? t / dur : 0;
    double f = f0 + (f1 - f0) * u;
    if (vibrato > 0) f *= 1.0 + vibrato * std::sin(2 * kPi * 5.5 * t);
    phase += 2 * kPi * f / kRate;
    double w = std::sin(phase);
    if (shape == 1) w = std::tanh(3 * w) / std::tanh(3.0);
    if (shape == 2) w = 2 / kPi * std::asin(w);
    double env = (attack > 0 ? std::min(1.0, t / attack) : 1.0) * std::exp(-decay * t);
    // Ends softly, without a click.
    const double tail = std::min(1.0, (dur - t) / 0.01);
    b[start + i] += amp * env * std::max(0.0, tail) * w;
  }
}

// A struck bell: inharmonic partials, the high ones dying first.
void Bell(Buffer& b, double t0, double f, double amp, double dur) {
  const double ratios[] = {0.5, 1.0, 1.19, 1.56, 2.0, 2.51, 2.66, 3.01};
  const double amps[] = {0.5, 1.0, 0.6, 0.4, 0.5, 0.25, 0.2, 0.15};
  for (int k = 0; k < 8; ++k) Tone(b, t0, dur, f * ratios[k], f * ratios[k], amp * amps[k], 0.003, 0.6 + 0.5 * k);
}

// A piano-like note: a few harmonics, a quick attack, a long fall.
void Piano(Buffer& b, double t0, double f, double amp, double dur) {
  for (int h = 1; h <= 5; ++h) Tone(b, t0, dur, f * h, f * h, amp / (h * h * 0.6 + 0.4), 0.004, 1.5 + h);
}

// Noise through a one-pole low-pass (0..1, lower is darker), shaped by attack and decay.
void Hiss(Buffer& b, Noise& rng, double t0, double dur, double amp, double attack, double decay, double lowpass,
          double highpass = 0) {
  const size_t start = At(t0), n = std::min(At(dur), b.size() > start ? b.size() - start : 0);
  double lp = 0, hp = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    lp += lowpass * (rng.Next() - lp);
    hp += highpass * (lp - hp);
    const double x = lp - hp;
    double env = (attack > 0 ? std::min(1.0, t / attack) : 1.0) * std::exp(-decay * t);
    const double tail = std::min(1.0, (dur - t) / 0.01);
    b[start + i] += amp * env * std::max(0.0, tail) * x;
  }
}

// A short click: a bright blip and a tick of noise.
void Click(Buffer& b, Noise& rng, double t0, double f, double amp) {
  Tone(b, t0, 0.05, f, f * 0.8, amp, 0.0005, 80);
  Hiss(b, rng, t0, 0.015, amp * 0.6, 0.0, 300, 0.9);
}

// A hit: a low thump falling in pitch and a burst of noise.
void Thump(Buffer& b, Noise& rng, double t0, double amp) {
  Tone(b, t0, 0.25, 140, 45, amp, 0.001, 14);
  Hiss(b, rng, t0, 0.12, amp * 0.7, 0.0, 35, 0.5);
}

// A murmured voice: a pitch contour on a buzzy source with two vowel-ish
// bands, a syllable every `syllable` seconds.
void Murmur(Buffer& b, Noise& rng, double t0, double dur, double f0, double f1, double amp, double syllable,
            double breath) {
  const size_t start = At(t0), n = std::min(At(dur), b.size() > start ? b.size() - start : 0);
  double phase = 0, lp1 = 0, lp2 = 0, bp = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = t / dur;
    const double f = f0 + (f1 - f0) * std::sin(kPi * u) + 0.06 * f0 * std::sin(2 * kPi * t / syllable);
    phase += 2 * kPi * f / kRate;
    double src = 0;
    for (int h = 1; h <= 8; ++h) src += std::sin(phase * h) / h;
    src += breath * rng.Next();
    // Vowel colour: a mix of a low and a high pass of the source.
    lp1 += 0.18 * (src - lp1);
    lp2 += 0.5 * (src - lp2);
    bp = lp1 * 0.8 + (lp2 - lp1) * 0.6;
    const double syl = 0.5 - 0.5 * std::cos(2 * kPi * std::fmod(t, syllable) / syllable);
    const double env = std::min(1.0, t / 0.03) * std::min(1.0, (dur - t) / 0.08);
    b[start + i] += amp * env * (0.35 + 0.65 * syl) * bp;
  }
}

// A phrase of music: `bars` bars of four beats over a chord progression
// (semitones from A4 of each chord's root, major or minor), bass, a soft pad
// and a melody picked from the chord's notes; drums when `drums`.
void Song(Buffer& b, Noise& rng, double bpm, int bars, const std::vector<std::pair<int, bool>>& chords,
          double melodyAmp, bool drums, int melodyShape) {
  const double beat = 60.0 / bpm;
  for (int bar = 0; bar < bars; ++bar) {
    const auto [root, major] = chords[static_cast<size_t>(bar) % chords.size()];
    const int third = major ? 4 : 3;
    const double t0 = bar * 4 * beat;
    // Bass on each beat, the pad held for the bar.
    for (int k = 0; k < 4; ++k) Tone(b, t0 + k * beat, beat * 0.9, Note(root - 24), Note(root - 24), 0.25, 0.01, 2.0, 2);
    for (int iv : {0, third, 7})
      Tone(b, t0, 4 * beat * 0.98, Note(root - 12 + iv), Note(root - 12 + iv), 0.07, 0.3, 0.25, 2, 0.003);
    // Melody: eighth notes, some rests, chord tones with passing steps.
    const int scale[] = {0, 2, third, 5, 7, 9, 12};
    for (int e = 0; e < 8; ++e) {
      double r = rng.Next();
      if (r < -0.55) continue;
      int step = scale[static_cast<size_t>(std::abs(static_cast<int>(r * 1000)) % 7)];
      if (e % 2 == 0) step = (e / 2 % 2 == 0) ? 0 : (e == 2 ? third : 7);
      const double f = Note(root + step);
      if (melodyShape == 3) {
        Piano(b, t0 + e * beat / 2, f, melodyAmp, beat * 0.9);
      } else {
        Tone(b, t0 + e * beat / 2, beat * 0.45, f, f, melodyAmp, 0.01, 3.0, melodyShape, 0.004);
      }
    }
    if (drums) {
      for (int k = 0; k < 4; ++k) {
        Tone(b, t0 + k * beat, 0.2, 120, 40, 0.5, 0.001, 18);                         // kick
        Hiss(b, rng, t0 + (k + 0.5) * beat, 0.06, 0.12, 0.0, 60, 0.95, 0.6);          // hat
        if (k % 2 == 1) Hiss(b, rng, t0 + k * beat, 0.18, 0.3, 0.0, 20, 0.6, 0.1);   // snare
      }
    }
  }
}

Buffer Make(const std::string& name, double length) {
  Noise rng(name);
  Buffer b(At(length), 0.0);
  auto N = [](int s) { return Note(s); };
  if (name == "chime_longs") {
    // The school chime: four bells down and four back, then the last rings out.
    const int tune[] = {7, 3, 5, -2, -2, 5, 7, 3};  // E C D G / G D E C (from A4: E5=7 ...)
    for (int i = 0; i < 8; ++i) Bell(b, i * 0.8, N(tune[i]) / 2, 0.3, length - i * 0.8);
  } else if (name == "rejiopnm") {  // the till: a clack and a bright ding
    Click(b, rng, 0.0, 1800, 0.5);
    Hiss(b, rng, 0.02, 0.15, 0.3, 0.0, 30, 0.7);
    Bell(b, 0.18, N(24), 0.25, length - 0.2);
  } else if (name == "Water (2)") {  // running water: soft noise with bubbles
    Hiss(b, rng, 0, length, 0.35, 0.2, 0.2, 0.25, 0.05);
    for (int i = 0; i < 14; ++i) {
      double t = (i + 0.5) * length / 14 + 0.03 * rng.Next();
      double f = 500 + 400 * (0.5 + 0.5 * rng.Next());
      Tone(b, t, 0.06, f, f * 1.8, 0.12, 0.003, 40);
    }
  } else if (name == "camerashutterm") {
    Click(b, rng, 0.0, 2500, 0.6);
    Hiss(b, rng, 0.01, 0.08, 0.35, 0.005, 50, 0.8);
    Click(b, rng, 0.13, 2000, 0.5);
  } else if (name == "se_button_enter") {
    Click(b, rng, 0.0, 1600, 0.7);
    Tone(b, 0.02, 0.12, 2200, 2200, 0.15, 0.002, 40);
  } else if (name == "itemmodesem") {
    Tone(b, 0.0, 0.12, 880, 880, 0.4, 0.003, 20, 1);
    Tone(b, 0.12, 0.16, 1320, 1320, 0.4, 0.003, 18, 1);
  } else if (name == "bukimiC") {  // eerie: low detuned tones wobbling down
    Tone(b, 0, length, 110, 82, 0.35, 0.4, 0.4, 2, 0.02);
    Tone(b, 0, length, 116.5, 87, 0.3, 0.6, 0.4, 2, 0.03);
    Tone(b, 0.3, length - 0.3, 659, 523, 0.08, 0.5, 0.6, 0, 0.04);
    Hiss(b, rng, 0, length, 0.06, 1.0, 0.5, 0.05);
  } else if (name == "buis") {  // a whoosh: noise rising and falling
    const size_t n = b.size();
    double lp = 0;
    for (size_t i = 0; i < n; ++i) {
      double u = static_cast<double>(i) / n;
      lp += (0.05 + 0.5 * std::sin(kPi * u)) * (rng.Next() - lp);
      b[i] += 0.6 * std::sin(kPi * u) * lp;
    }
  } else if (name == "se_shield2") {  // a shimmering chord
    for (int iv : {0, 4, 7, 12}) Tone(b, 0, length, N(iv + 3), N(iv + 3), 0.14, 0.05, 2.5, 0, 0.01);
    Hiss(b, rng, 0, length, 0.05, 0.05, 3, 0.9, 0.7);
  } else if (name == "hit1") {
    Thump(b, rng, 0.0, 0.9);
  } else if (name == "fireburst1") {  // a burst of flame: a roar and crackles
    Hiss(b, rng, 0, length, 0.6, 0.02, 2.5, 0.15);
    for (int i = 0; i < 20; ++i) {
      // Drawn one at a time: the order of a call's arguments is the compiler's
      // choice. The pitch is drawn first, as the shipped file was made.
      const double pitch = 900 + 300 * rng.Next();
      const double at = (i + 0.5) * length / 20 + 0.02 * rng.Next();
      Click(b, rng, at, pitch, 0.15);
    }
  } else if (name == "fireboo1") {  // a low whoomph
    Hiss(b, rng, 0, length, 0.7, 0.05, 3, 0.06);
    Tone(b, 0, length, 70, 50, 0.3, 0.05, 3);
  } else if (name == "Piano_NekoFunjatta") {  // a bouncing tune on the black keys, repeated
    const int tune[] = {6, 4, -1, 6, 4, -1, 6, 4, -1, -1, 6, 4, 8, 6, 4, 1, 6, 4, 1, 6, 4, 1, 1, 8, 6, 4};
    const double step = 60.0 / 160 / 2;
    b.assign(At(std::min(length, 10.0)), 0.0);
    for (int i = 0; i * step < 10.0 - 0.5; ++i) {
      Piano(b, i * step, N(tune[i % 26] + 3), 0.25, 0.4);
      if (i % 4 == 0) Piano(b, i * step, N(tune[i % 26] - 9), 0.18, 0.6);
    }
  } else if (name == "Splash") {
    Hiss(b, rng, 0, length, 0.8, 0.005, 4, 0.5);
    for (int i = 0; i < 8; ++i) Tone(b, 0.1 + i * 0.1, 0.08, 400 + 90 * i, 900 + 90 * i, 0.1, 0.003, 30);
  } else if (name == "se_heal") {  // a rising sparkle
    const int arp[] = {0, 4, 7, 12, 16, 19};
    for (int i = 0; i < 6; ++i) Tone(b, i * 0.1, length - i * 0.1, N(arp[i] + 3), N(arp[i] + 3), 0.15, 0.005, 4);
  } else if (name == "Holy (2)") {  // a bright choir-like chord swelling
    for (int iv : {0, 4, 7, 12, 16}) Tone(b, 0, length, N(iv), N(iv), 0.1, 0.5, 0.6, 2, 0.006);
    Bell(b, 0.05, N(24), 0.08, length - 0.1);
  } else if (name == "HouseBreak") {  // a crash: thumps and breaking noise
    for (int i = 0; i < 5; ++i) {
      double t = i * 0.35 + 0.05 * rng.Next() + 0.05;
      Thump(b, rng, t, 0.8 - 0.12 * i);
      Hiss(b, rng, t, 0.5, 0.4 - 0.06 * i, 0.002, 6, 0.7, 0.2);
    }
  } else if (name == "itemg_pop1") {
    Tone(b, 0, 0.15, 500, 1400, 0.6, 0.002, 15);
  } else if (name == "itemgd") {  // picked up: three notes up
    const int jingle[] = {3, 10, 15};
    for (int i = 0; i < 3; ++i) Tone(b, i * 0.12, length - i * 0.12, N(jingle[i]), N(jingle[i]), 0.3, 0.003, 6, 1);
  } else if (name == "car_horn1") {
    Tone(b, 0, length, 415, 415, 0.35, 0.01, 0.2, 1);
    Tone(b, 0, length, 523, 523, 0.3, 0.01, 0.2, 1);
  } else if (name == "race_beep") {  // the race countdown's short beep
    Tone(b, 0, length, 880, 880, 0.4, 0.005, 0.08, 1);
  } else if (name == "nekonyaakawaii") {  // a cat-like "nyaa"
    Murmur(b, rng, 0.02, length - 0.05, 520, 860, 0.8, 0.7, 0.05);
  } else if (name == "hito_ge_himei01_Short_m") {  // a man's short cry
    Murmur(b, rng, 0.0, length - 0.02, 180, 340, 0.9, 0.5, 0.25);
  } else if (name == "dance_song_short") {  // 8 bars at 120 bpm, drums in
    b.assign(At(16.0), 0.0);
    Song(b, rng, 120, 8, {{3, true}, {10, true}, {0, false}, {8, true}}, 0.18, true, 1);
  } else {
    // Background music: a 12 s phrase of four bars (80 bpm), each piece its own key and colour.
    struct Piece {
      const char* name;
      std::vector<std::pair<int, bool>> chords;
      int shape;
    };
    const Piece pieces[] = {
        {"audiostock_95964s", {{3, true}, {8, true}, {10, true}, {3, true}}, 3},   // morning: bright piano
        {"audiostock_67673s", {{0, true}, {5, true}, {7, true}, {-3, false}}, 2},  // daytime
        {"audiostock_113067s", {{-2, false}, {3, true}, {-7, true}, {0, true}}, 0},  // evening
        {"audiostock_137981s", {{-3, false}, {-7, true}, {2, false}, {-5, true}}, 2},  // night
    };
    int shape = 0;
    std::vector<std::pair<int, bool>> chords = {{0, true}, {5, true}, {7, true}, {0, true}};
    for (const Piece& p : pieces)
      if (name == p.name) {
        chords = p.chords;
        shape = p.shape;
      }
    b.assign(At(std::min(length, 12.0)), 0.0);
    Song(b, rng, 80, 4, chords, 0.16, false, shape);
  }
  return b;
}

std::string Wav(const Buffer& b) {
  // Loud enough, never clipped: the peak at 0.8.
  double peak = 0;
  for (double x : b) peak = std::max(peak, std::abs(x));
  const double k = peak > 0 ? 0.8 / peak : 0;
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSoundRate);
  u32(kSoundRate * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(dataBytes);
  for (double x : b) {
    long v = std::lround(std::clamp(x * k, -1.0, 1.0) * 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace

std::vector<SoundFile> MakeSounds(const std::map<std::string, std::string>& tables) {
  std::vector<SoundFile> out;
  for (const auto& [folder, text] : tables)
    for (const auto& clip : engine::AudioClip::ParseTable(text, folder, "audio/" + folder + ".tsv"))
      out.push_back({folder, clip->name, Wav(Make(clip->name, clip->length))});
  return out;
}

}  // namespace tools
