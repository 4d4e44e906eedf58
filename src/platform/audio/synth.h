#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

// A small synthesiser for making clips in code: band-limited oscillators, envelopes, filters,
// drums, plucked strings and bells, and a score that places notes on a beat grid. Everything is
// deterministic (noise comes from fixed seeds) and renders mono at AudioClip::kDefaultRate.
namespace fr::synth {

constexpr int kRate = AudioClip::kDefaultRate;

// Samples being composed, as floats around 0.
using Samples = std::vector<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Midi(double note);
// A note name such as "C4", "F#5", "Bb3" as a MIDI number; -1 when it is not one.
int NoteNumber(std::string_view name);

// Attack, decay, sustain level, release (seconds; sustain 0 to 1). The note holds for its length,
// then releases.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.08;
  // Level at time t of a note held for `held` seconds.
  double At(double t, double held) const;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

struct Tone {
  Wave wave = Wave::Sine;
  double freq = 440;
  double glideTo = 0;    // > 0: slides exponentially to this frequency over the held time
  double seconds = 0.2;  // held time; the release follows
  Adsr env;
  double duty = 0.5;       // of the square
  double detuneCents = 0;  // > 0 adds a second oscillator this far above (chorus)
  double vibratoHz = 0;
  double vibratoCents = 0;
  double vibratoDelay = 0;  // seconds before the vibrato sets in
  double cutoff = 0;        // > 0: resonant low-pass from this frequency ...
  double cutoffEnd = 0;     // ... sweeping to this one over the held time (0: stays)
  double resonance = 0.2;   // 0 to 0.95
  uint32_t seed = 1;        // noise
  float gain = 1;
};
Samples Render(const Tone& tone);

// Frequency-modulated bell: bright strike, long ringing tail.
Samples Bell(double freq, double seconds, double ratio = 3.5, double index = 2.5, float gain = 1);
// Karplus-Strong plucked string; brightness 0 to 1.
Samples Pluck(double freq, double seconds, double brightness = 0.6, uint32_t seed = 7,
              float gain = 1);
// Drums.
Samples Kick(double seconds = 0.3, double from = 150, double to = 45, float gain = 1);
Samples Snare(double seconds = 0.2, uint32_t seed = 11, float gain = 1);
Samples Hat(double seconds = 0.05, uint32_t seed = 13, float gain = 1);
// Filtered noise burst: band around centre Hz (0: full band), exponential decay.
Samples NoiseBurst(double seconds, double centre, double q, uint32_t seed, float gain = 1);
// A metallic coin "ting": a few inharmonic partials with fast decay.
Samples Coin(double freq, double seconds = 0.25, float gain = 1);

// Adds src into dst starting at second `at`, growing dst as needed (or, when wrap is set and dst
// has its final length, folding the overflow back to the start: a seamless loop).
void MixAt(Samples& dst, const Samples& src, double at, float gain = 1, bool wrap = false);
void FadeOut(Samples& s, double seconds);
void FadeIn(Samples& s, double seconds);
// One-pole low-pass over the whole buffer; with loop set the filter starts warm from the
// buffer's end, as it would when the clip repeats.
void LowPass(Samples& s, double cutoff, bool loop = false);
// Feedback echo (delay in seconds, feedback 0 to 0.9), in place, length unchanged.
void Echo(Samples& s, double delay, float feedback, float mix);
size_t Frames(double seconds);

// The samples as a clip, scaled so that the loudest sample reaches `peak` (0 to 1, of full
// scale); silent input stays silent.
AudioClip ToClip(std::string name, const Samples& s, float peak = 0.85f);
// The same samples as 16-bit PCM, for a clip made on first use.
AudioClip::Pcm ToPcm(const Samples& s, float peak = 0.85f);

// Instruments of the score.
enum class Inst {
  Lead,
  Square,
  Pluck,
  Bass,
  Pad,
  Bell,
  Brass,
  Marimba,
  Organ,
  Flute,  // soft triangle with breath and a late vibrato
  Kick,
  Snare,
  Hat
};

// Notes on a beat grid at a tempo. Lines are written as space-separated tokens:
//   "C5"       a note of one beat          "E5/0.5"  half a beat
//   "C4+E4+G4/2"  a chord of two beats     "r/1"     a rest
// A drum line uses "x" for a hit ("x/0.5 r/0.5 x/0.5").
class Score {
 public:
  explicit Score(double bpm) : bpm_(bpm) {}
  double Beat() const { return 60.0 / bpm_; }

  void Note(Inst inst, double midi, double beat, double beats, float gain = 1);
  // Returns the beat after the line's last token. An unknown note keeps its time as a rest; a
  // token with a bad length is dropped.
  double Line(Inst inst, double beat, std::string_view tokens, float gain = 1,
              double transpose = 0);

  // Renders every note. With loopBeats > 0 the result lasts exactly that many beats and tails
  // that run past the end continue at the start, so the clip loops without a seam.
  Samples Render(double loopBeats = 0) const;

 private:
  struct Event {
    Inst inst;
    double midi;
    double beat;
    double beats;
    float gain;
  };
  double bpm_;
  std::vector<Event> events_;
};

// One instrument note, as the score renders it.
Samples Play(Inst inst, double midi, double seconds, float gain = 1);

}  // namespace fr::synth
