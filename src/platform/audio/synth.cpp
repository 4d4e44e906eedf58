/*
 * Composes sounds as float buffers: each generator sizes its buffer with Frames and fills it
 * sample by sample from the oscillators, noise, filters and decays in the anonymous namespace.
 * Play maps an instrument and note to those generators, and Score::Render lays the results on the
 * beat grid through MixAt. Mixing and shaping leave the floats unclamped; ToPcm scales to the
 * loudest sample and rounds to 16 bits, so it belongs last. Generators share just the constant
 * sine table; phase, filter and noise state is local to a call, so equal arguments give equal
 * samples.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <tuple>

namespace fr::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDt = 1.0 / kRate;

// Sine by table: fast even in unoptimised builds, and exact enough for sound.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    // The loop includes kSize itself, so interpolation in the last cell has a right-hand neighbour
    // to read.
    for (int i = 0; i <= kSize; ++i) table_[size_t(i)] = float(std::sin(kTwoPi * i / kSize));
  }
  // phase in cycles, any value
  float operator()(double phase) const { return Unit(phase - std::floor(phase)); }
  // phase in cycles, 0 <= phase < 1
  float Unit(double phase) const {
    const double x = phase * kSize;
    // A tiny negative phase such as -1e-20 minus its floor rounds to exactly 1.0, which makes x
    // 4096; the limit then gives i = 4095 and f = 1, reading the last entry instead of running
    // past the table.
    const int i = std::min(int(x), kSize - 1);
    const float f = float(x - i);
    return table_[size_t(i)] + (table_[size_t(i) + 1] - table_[size_t(i)]) * f;
  }

 private:
  std::array<float, kSize + 1> table_{};
};

const SineTable& Sin() {
  // Built on the first call. Generators take the reference once, before their sample loop, which
  // keeps the initialisation check out of it.
  static const SineTable table;
  return table;
}

// Deterministic noise in [-1, 1].
class Noise {
 public:
  // The shifts and xors below map zero to zero, so a zero seed would give silence; it is replaced
  // by a fixed non-zero one.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float operator()() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(int32_t(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

// The usual polynomial correction of a step, against aliasing.
double PolyBlep(double t, double dt) {
  // t is the phase and dt its step per sample, both in cycles. The correction runs from -1 to 0 in
  // the sample after the jump and from 0 to 1 in the one before it. A saw at phase 0 becomes -1 -
  // (-1) = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Chamberlin state-variable low-pass, stable for cutoffs well below a sixth of the rate. The
// coefficient is worked out again only when the cutoff changes.
class LowPassFilter {
 public:
  float Step(float in, double cutoff, double resonance) {
    if (cutoff != cutoff_) {
      cutoff_ = cutoff;
      // The upper limit keeps f_ at about 0.93 or less, since 2 sin(pi / 6.5) = 0.93; larger
      // values bring this filter towards instability.
      const double fc = std::clamp(cutoff, 20.0, kRate / 6.5);
      f_ = 2.0 * std::sin(std::numbers::pi * fc / kRate);
    }
    // q is the damping. Capping the resonance at 0.95 leaves at least 0.05 of it, so the ringing
    // dies away.
    const double q = 1.0 - std::clamp(resonance, 0.0, 0.95);
    // The order matters: low_ moves by the previous band_, and high is then taken from the new
    // low_.
    low_ += f_ * band_;
    const double high = in - low_ - q * band_;
    band_ += f_ * high;
    return float(low_);
  }

 private:
  // Negative, so that the first real cutoff differs from it and f_ gets computed; with f_ at 0 the
  // output would stay at 0.
  double cutoff_ = -1;
  double f_ = 0;
  double low_ = 0;
  double band_ = 0;
};

// exp(-rate * t) advanced one sample at a time.
class Decay {
 public:
  explicit Decay(double perSecond) : step_(std::exp(-perSecond * kDt)) {}
  double Next() {
    // Returns the value before advancing it, so the first call gives 1. Time passes by calls, so
    // call it once per sample.
    const double v = value_;
    value_ *= step_;
    return v;
  }

 private:
  double value_ = 1;
  double step_;
};

// Hits start within half a millisecond rather than in one step, which would click.
double Onset(double t) {
  return t < 0.0005 ? t / 0.0005 : 1.0;
}

double Cents(double cents) {
  return std::pow(2.0, cents / 1200.0);
}

}  // namespace

double Midi(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

int NoteNumber(std::string_view name) {
  if (name.size() < 2) return -1;
  // Semitones above C, since octave numbers change at C and not at A.
  static constexpr std::array<int, 7> kSteps{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // Clearing this bit turns a lower-case ASCII letter into its capital. A leading 'b' is therefore
  // the note B, and later ones are flats.
  const char letter = char(name[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return -1;
  int note = kSteps[size_t(letter - 'A')];
  size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) note += name[i++] == '#' ? 1 : -1;
  if (i >= name.size()) return -1;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must remain, and it must end the name.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return -1;
  const int octave = (negative ? -1 : 1) * (name[i] - '0');
  // "C4" gives 5 * 12 + 0 = 60 and "Bb3" gives 4 * 12 + 11 - 1 = 58. An accidental may cross the
  // octave: "B#4" is 72, the same as "C5".
  const int midi = (octave + 1) * 12 + note;
  return midi >= 0 && midi <= 127 ? midi : -1;
}

double Adsr::At(double t, double held) const {
  auto level = [this](double x) {
    if (x < 0) return 0.0;
    // A zero attack or decay fails its comparison, so neither division can be by zero.
    if (x < attack) return x / attack;
    x -= attack;
    if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
    return sustain;
  };
  if (t < held) return level(t);
  if (release <= 0) return 0.0;
  const double r = (t - held) / release;
  // The release starts from the level reached at `held`, so a note let go during its attack
  // doesn't jump: with attack 0.01 and held 0.005 it falls from 0.5. Squaring makes the fall steep
  // at first; halfway through, a quarter of the level is left.
  return r >= 1 ? 0.0 : level(held) * (1.0 - r) * (1.0 - r);
}

size_t Frames(double seconds) {
  return seconds > 0 ? size_t(std::lround(seconds * kRate)) : 0;
}

Samples Render(const Tone& tone) {
  const double total = tone.seconds + tone.env.release;
  Samples out(Frames(total));
  Noise noise(tone.seed);
  LowPassFilter filter;
  double phase = 0, phase2 = 0;
  const double detune = tone.detuneCents > 0 ? Cents(tone.detuneCents) : 1.0;
  const auto& sine = Sin();
  // At least one frame, so the exponents below stay finite for a zero-length note.
  const double heldFrames = std::max(1.0, tone.seconds * kRate);
  // Glides and sweeps are exponential: one constant factor per sample while the note is held.
  const double glideStep =
      tone.glideTo > 0 ? std::pow(tone.glideTo / tone.freq, 1.0 / heldFrames) : 1.0;
  // Multiplying by this once per held frame reaches cutoffEnd at the end of the hold: from 800 to
  // 200 over 1000 frames the factor is 0.25^(1/1000).
  const double sweepStep = tone.cutoff > 0 && tone.cutoffEnd > 0
                               ? std::pow(tone.cutoffEnd / tone.cutoff, 1.0 / heldFrames)
                               : 1.0;
  // Small pitch deviations: 2^(c/1200) is close enough to 1 + c ln2 / 1200.
  const double vibrato = tone.vibratoCents * std::numbers::ln2 / 1200.0;
  double baseFreq = tone.freq;
  double cutoff = tone.cutoff;
  double filterCutoff = cutoff;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    const bool held = t < tone.seconds;
    // The vibrato bends this copy. Applied to baseFreq itself, it would pile up from sample to
    // sample.
    double freq = baseFreq;
    // During the release the pitch and cutoff stay where the glide and sweep left them.
    if (held) {
      baseFreq *= glideStep;
      cutoff *= sweepStep;
    }
    if (tone.vibratoHz > 0 && t > tone.vibratoDelay)
      freq *= 1.0 + vibrato * sine(tone.vibratoHz * (t - tone.vibratoDelay));
    // Returns the value at the current phase, then advances it. Accumulating the phase, rather
    // than computing freq * t, keeps the wave continuous while the frequency changes, and wrapping
    // it below 1 is what sine.Unit requires.
    auto osc = [&](double& ph, double f) -> double {
      const double dt = f * kDt;
      double v = 0;
      switch (tone.wave) {
        case Wave::Sine:
          v = sine.Unit(ph);
          break;
        case Wave::Triangle:
          v = 1.0 - 4.0 * std::abs(ph - 0.5);
          break;
        case Wave::Saw:
          v = 2.0 * ph - 1.0 - PolyBlep(ph, dt);
          break;
        case Wave::Square: {
          v = ph < tone.duty ? 1.0 : -1.0;
          v += PolyBlep(ph, dt);
          // A square jumps twice per cycle: up at phase 0 and down at `duty`. The shifted phase is
          // 0 at the second jump: with duty 0.25, phase 0.25 becomes 0.25 + 0.75 = 1, wrapped to
          // 0.
          double shifted = ph + (1.0 - tone.duty);
          if (shifted >= 1.0) shifted -= 1.0;
          v -= PolyBlep(shifted, dt);
          break;
        }
        case Wave::Noise:
          v = noise();
          break;
      }
      ph += dt;
      if (ph >= 1.0) ph -= std::floor(ph);
      return v;
    };
    double v = osc(phase, freq);
    if (tone.detuneCents > 0) v = 0.5 * (v + osc(phase2, freq * detune));
    if (tone.cutoff > 0) {
      // The filter takes a new sine whenever its cutoff changes, so a sweep costs one every 16
      // samples instead of one per sample.
      if ((i & 15) == 0) filterCutoff = cutoff;  // a sweep needs no finer steps
      v = filter.Step(float(v), filterCutoff, tone.resonance);
    }
    out[i] = float(v * tone.env.At(t, tone.seconds)) * tone.gain;
  }
  return out;
}

Samples Bell(double freq, double seconds, double ratio, double index, float gain) {
  Samples out(Frames(seconds));
  const auto& sine = Sin();
  // The ring falls to e^-4.5, about 1% of its start, by the end, whatever the length.
  const double decay = 4.5 / seconds;
  Decay ring(decay), bright(decay * 1.6);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    const double env = ring.Next() * std::min(1.0, t / 0.002);
    // The modulation fades 1.6 times as fast as the ring, so the tone starts rich in overtones and
    // ends close to a plain sine.
    const double mod = index * bright.Next() * sine(freq * ratio * t);
    // `mod` is in radians and the table takes cycles, hence the division.
    out[i] = float(env * sine(freq * t + mod / kTwoPi)) * gain;
  }
  return out;
}

Samples Pluck(double freq, double seconds, double brightness, uint32_t seed, float gain) {
  Samples out(Frames(seconds));
  // One cycle of the string in whole frames, so high notes are slightly off pitch. At least 2, so
  // that a sample and its neighbour differ.
  const size_t period = std::max<size_t>(2, size_t(std::lround(kRate / freq)));
  std::vector<float> ring(period);
  Noise noise(seed);
  // Softer strings start from smoother noise.
  float prev = 0;
  const float smooth = float(std::clamp(1.0 - brightness, 0.0, 0.95));
  for (auto& r : ring) {
    prev = prev * smooth + noise() * (1 - smooth);
    r = prev;
  }
  // From 0.996 at brightness 1 down to 0.992 at 0: duller strings also die sooner.
  const float damping = 0.996f - float(0.004 * (1.0 - brightness));
  size_t pos = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const size_t next = (pos + 1) % period;
    const float v = ring[pos];
    // Each pass replaces a sample by the damped mean of itself and the next. Averaging weakens
    // high harmonics most, so the initial noise settles into a mellow tone.
    ring[pos] = damping * 0.5f * (ring[pos] + ring[next]);
    pos = next;
    out[i] = v * gain * float(Onset(double(i) * kDt));
  }
  // The string may still be ringing where the buffer stops; the fade avoids a click there.
  FadeOut(out, std::min(0.02, seconds / 4));
  return out;
}

Samples Kick(double seconds, double from, double to, float gain) {
  Samples out(Frames(seconds));
  const auto& sine = Sin();
  double phase = 0;
  Decay drop(30.0), body(4.5 / seconds);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    // The pitch falls quickly towards `to`: with 150 and 45 it is 45 + 105 * e^-3, about 50 Hz,
    // after 0.1 s.
    const double f = to + (from - to) * drop.Next();
    phase += f * kDt;
    // The decay alone would still be at about 1% at the end; the linear factor brings it down to
    // zero.
    const double env = body.Next() * (1.0 - t / seconds) * Onset(t);
    const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.4 : 0.0;
    out[i] = float((sine(phase) + click) * env) * gain;
  }
  return out;
}

Samples Snare(double seconds, uint32_t seed, float gain) {
  Samples out(Frames(seconds));
  Noise noise(seed);
  LowPassFilter band;
  const auto& sine = Sin();
  Decay rattle(22.0), skin(40.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    const double envN = rattle.Next() * (1.0 - t / seconds) * Onset(t);
    // Needs no onset ramp, because the sine it shapes starts at zero.
    const double envT = skin.Next();
    const float n = noise();
    const float low = band.Step(n, 5000, 0.1);
    // Subtracting half of the low-passed noise weakens what lies below about 5 kHz without
    // removing it.
    out[i] = float((n - 0.5 * low) * envN * 0.8 + sine(190.0 * t) * envT * 0.6) * gain;
  }
  return out;
}

Samples Hat(double seconds, uint32_t seed, float gain) {
  Samples out(Frames(seconds));
  Noise noise(seed);
  LowPassFilter low;
  Decay decay(6.0 / seconds);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    const float n = noise();
    const float high = n - low.Step(n, 6000, 0.0);  // keep the hiss, drop the body
    out[i] = float(high * decay.Next() * (1.0 - t / seconds) * Onset(t)) * gain;
  }
  return out;
}

Samples NoiseBurst(double seconds, double centre, double q, uint32_t seed, float gain) {
  Samples out(Frames(seconds));
  Noise noise(seed);
  LowPassFilter lp1, lp2;
  Decay decay(5.0 / seconds);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    float n = noise();
    if (centre > 0) {
      // Band-pass as the difference of two low-passes around the centre.
      const double width = centre / std::max(0.5, q);
      // With centre 1000 and q 2 the width is 500, so the low-passes sit at 1250 and 750 and their
      // difference keeps what lies between. Both must see the same noise sample, and each needs
      // its own state.
      n = lp1.Step(n, centre + width / 2, 0.3) -
          lp2.Step(n, std::max(30.0, centre - width / 2), 0.3);
      n *= 2.0f;
    }
    const double env = std::min(1.0, t / 0.003) * decay.Next() * (1.0 - t / seconds);
    out[i] = float(n * env) * gain;
  }
  return out;
}

Samples Coin(double freq, double seconds, float gain) {
  Samples out(Frames(seconds));
  const auto& sine = Sin();
  static constexpr std::array<double, 4> kRatio{1.0, 2.76, 5.40, 8.93};
  static constexpr std::array<double, 4> kLevel{1.0, 0.5, 0.25, 0.12};
  // Higher partials die faster, leaving mostly the fundamental in the tail.
  std::array<Decay, 4> decay{Decay(3.0 / seconds), Decay(5.4 / seconds), Decay(7.8 / seconds),
                             Decay(10.2 / seconds)};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) * kDt;
    double v = 0;
    for (size_t p = 0; p < kRatio.size(); ++p)
      if (freq * kRatio[p] < 0.45 * kRate)  // partials past the Nyquist limit would fold back
        v += kLevel[p] * sine(freq * kRatio[p] * t) * decay[p].Next();
    const double env = std::min(1.0, t / 0.001) * (1.0 - t / seconds);
    // The levels add up to 1.87, so halving keeps the sum below 1 before the gain.
    out[i] = float(v * env * 0.5) * gain;
  }
  return out;
}

void MixAt(Samples& dst, const Samples& src, double at, float gain, bool wrap) {
  const size_t start = Frames(std::max(0.0, at));
  if (!wrap && dst.size() < start + src.size()) dst.resize(start + src.size());
  // Also protects the modulo below from a zero size.
  if (dst.empty()) return;
  // With wrap, a start past the end folds back too. For 100 frames, a 30-frame source at 90 fills
  // 90 to 99, then 0 to 19. Without wrap, dst has already grown enough that no sample folds.
  size_t at0 = start % dst.size();
  for (size_t i = 0; i < src.size(); ++i) {
    dst[at0] += src[i] * gain;
    if (++at0 == dst.size()) at0 = 0;
  }
}

void FadeOut(Samples& s, double seconds) {
  const size_t n = std::min(s.size(), Frames(seconds));
  // Counts back from the end, so the last sample becomes exactly 0. With n = 0 the loop doesn't
  // run and nothing is divided.
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= float(i) / float(n);
}

void FadeIn(Samples& s, double seconds) {
  const size_t n = std::min(s.size(), Frames(seconds));
  for (size_t i = 0; i < n; ++i) s[i] *= float(i) / float(n);
}

void LowPass(Samples& s, double cutoff, bool loop) {
  // The share of the gap to the input that y closes per sample; between 0 and 1 for a positive
  // cutoff, so y doesn't overshoot.
  const float a = float(1.0 - std::exp(-kTwoPi * cutoff / kRate));
  float y = 0;
  // A loop starts from the state its own end leaves, so the seam stays smooth.
  if (loop)
    for (float v : s) y += a * (v - y);
  for (auto& v : s) {
    y += a * (v - y);
    v = y;
  }
}

void Echo(Samples& s, double delay, float feedback, float mix) {
  const size_t d = Frames(delay);
  if (d == 0 || d >= s.size()) return;
  Samples wet(s.size(), 0.0f);
  // Reading wet[i - d] feeds earlier echoes back in, so i must ascend. With feedback 0.5 a click
  // returns at 0.5 after one delay and 0.25 after two. The separate buffer keeps s dry until the
  // mix.
  for (size_t i = d; i < s.size(); ++i) wet[i] = (s[i - d] + wet[i - d]) * feedback;
  for (size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix;
}

AudioClip::Pcm ToPcm(const Samples& s, float peak) {
  AudioClip::Pcm pcm(s.size());
  float top = 0;
  for (float v : s) top = std::max(top, std::abs(v));
  // With peak 0.85 and a loudest sample of 2.0 the scale is about 13926, which puts that sample at
  // 27852. Silence gets scale 0 instead of a division by zero.
  const float scale = top > 0 ? std::clamp(peak, 0.0f, 1.0f) * 32767.0f / top : 0.0f;
  for (size_t i = 0; i < s.size(); ++i)
    pcm[i] = int16_t(std::clamp(std::nearbyint(s[i] * scale), -32767.0f, 32767.0f));
  return pcm;
}

AudioClip ToClip(std::string name, const Samples& s, float peak) {
  return AudioClip(std::move(name), ToPcm(s, peak));
}

Samples Play(Inst inst, double midi, double seconds, float gain) {
  const double f = Midi(midi);
  // The common fields are set once and each case adds its own sound. Rendered tones outlast
  // `seconds` by their release.
  Tone t;
  t.freq = f;
  t.seconds = seconds;
  t.gain = gain;
  switch (inst) {
    case Inst::Lead:
      t.wave = Wave::Square;
      t.duty = 0.25;
      t.env = {0.01, 0.15, 0.6, 0.08};
      t.vibratoHz = 5.5;
      t.vibratoCents = 18;
      t.vibratoDelay = 0.15;
      // Cutoffs tied to f pass about the same number of harmonics on every note, so the timbre
      // holds across the range.
      t.cutoff = f * 6;
      t.gain *= 0.45f;
      return Render(t);
    case Inst::Square:
      t.wave = Wave::Square;
      t.env = {0.004, 0.08, 0.5, 0.04};
      t.cutoff = std::min(9000.0, f * 8);
      t.gain *= 0.35f;
      return Render(t);
    case Inst::Pluck:
      // The seed follows the pitch: note 60 gives 1865 every time, while other notes start from
      // different noise.
      return Pluck(f, seconds + 0.3, 0.7, uint32_t(midi * 31 + 5), gain * 0.8f);
    case Inst::Bass:
      t.wave = Wave::Saw;
      t.env = {0.005, 0.2, 0.5, 0.06};
      t.cutoff = f * 8;
      t.cutoffEnd = f * 2.5;
      t.resonance = 0.5;
      t.gain *= 0.7f;
      return Render(t);
    case Inst::Pad:
      t.wave = Wave::Saw;
      // Short notes get a shorter attack, so they still reach full level: at 0.5 s it is 0.2
      // rather than 0.3.
      t.env = {std::min(0.3, seconds * 0.4), 0.3, 0.8, 0.35};
      t.detuneCents = 9;
      t.cutoff = 1400;
      t.gain *= 0.3f;
      return Render(t);
    case Inst::Bell:
      return Bell(f, std::max(0.6, seconds + 0.5), 3.5, 2.0, gain * 0.5f);
    case Inst::Brass:
      t.wave = Wave::Saw;
      t.env = {0.03, 0.2, 0.75, 0.12};
      t.detuneCents = 6;
      t.cutoff = f * 1.5;
      t.cutoffEnd = f * 7;
      t.resonance = 0.25;
      t.vibratoHz = 5;
      t.vibratoCents = 12;
      t.vibratoDelay = 0.25;
      t.gain *= 0.5f;
      return Render(t);
    case Inst::Marimba: {
      Samples a = Bell(f, std::max(0.35, seconds), 4.0, 0.8, gain * 0.6f);
      return a;
    }
    case Inst::Organ: {
      t.wave = Wave::Sine;
      t.env = {0.01, 0.05, 0.9, 0.06};
      t.gain *= 0.4f;
      Samples a = Render(t);
      t.freq = f * 2;
      // Set from `gain` afresh, since t.gain already carries the fundamental's 0.4.
      t.gain = gain * 0.2f;
      MixAt(a, Render(t), 0);
      t.freq = f * 3;
      t.gain = gain * 0.12f;
      MixAt(a, Render(t), 0);
      return a;
    }
    case Inst::Flute: {
      t.wave = Wave::Triangle;
      t.env = {0.05, 0.1, 0.85, 0.12};
      t.vibratoHz = 5;
      t.vibratoCents = 14;
      t.vibratoDelay = 0.2;
      t.gain *= 0.55f;
      Samples a = Render(t);
      Tone breath;
      breath.wave = Wave::Noise;
      breath.seconds = seconds;
      breath.env = {0.03, 0.08, 0.4, 0.1};
      breath.cutoff = std::min(8000.0, f * 3);
      breath.seed = uint32_t(midi * 17 + 3);
      breath.gain = gain * 0.05f;
      MixAt(a, Render(breath), 0);
      return a;
    }
    case Inst::Kick:
      // The drums ignore midi and seconds; their pitch and length are fixed here.
      return Kick(0.3, 150, 45, gain);
    case Inst::Snare:
      return Snare(0.2, 11, gain * 0.6f);
    case Inst::Hat:
      return Hat(0.05, 13, gain * 0.3f);
  }
  return {};
}

void Score::Note(Inst inst, double midi, double beat, double beats, float gain) {
  events_.push_back({inst, midi, beat, beats, gain});
}

double Score::Line(Inst inst, double beat, std::string_view tokens, float gain, double transpose) {
  size_t pos = 0;
  while (pos < tokens.size()) {
    while (pos < tokens.size() && tokens[pos] == ' ') ++pos;
    const size_t end = std::min(tokens.find(' ', pos), tokens.size());
    // Reached when just spaces, or nothing, remained.
    if (end == pos) break;
    const std::string_view token = tokens.substr(pos, end - pos);
    pos = end;
    const size_t slash = token.find('/');
    const std::string_view notes = token.substr(0, slash);
    double beats = 1;
    if (slash != std::string_view::npos) {
      // strtod needs a terminated string, which a string_view doesn't guarantee.
      const std::string number(token.substr(slash + 1));
      char* stop = nullptr;
      beats = std::strtod(number.c_str(), &stop);
      // The negated test also rejects NaN. `continue` skips the advance below, so a dropped token
      // takes no time.
      if (stop == number.c_str() || !(beats > 0)) continue;
    }
    if (notes != "r") {
      size_t p = 0;
      // `<=` pairs with the step past the '+': for "C4+E4" p goes 0, 3, 6 and stops beyond length
      // 5.
      while (p <= notes.size()) {
        const size_t plus = std::min(notes.find('+', p), notes.size());
        const std::string_view name = notes.substr(p, plus - p);
        if (name == "x")
          Note(inst, 60, beat, beats, gain);
        else if (const int midi = NoteNumber(name); midi >= 0)
          Note(inst, midi + transpose, beat, beats, gain);
        p = plus + 1;
      }
    }
    // Advances once per token, so the notes of a chord share their start. "C4+E4/2 r/1" from beat
    // 0 returns 3.
    beat += beats;
  }
  return beat;
}

Samples Score::Render(double loopBeats) const {
  Samples out;
  const bool loop = loopBeats > 0;
  if (loop) out.assign(Frames(loopBeats * Beat()), 0.0f);
  // Scores repeat themselves: each distinct note is rendered once and mixed at every place.
  std::map<std::tuple<Inst, double, double>, Samples> rendered;
  for (const Event& e : events_) {
    // Notes sound a little shorter than their slot, as played.
    const double seconds = std::max(0.02, e.beats * Beat() * 0.9);
    // Gain is left out of the key and applied while mixing, so loud and soft repeats share one
    // rendering.
    auto [it, fresh] = rendered.try_emplace({e.inst, e.midi, seconds});
    if (fresh) it->second = Play(e.inst, e.midi, seconds);
    MixAt(out, it->second, e.beat * Beat(), e.gain, loop);
  }
  return out;
}

}  // namespace fr::synth
