/*
 * Composes the game's sounds in code and hands them out by name. Small maker functions build
 * samples from synth tones, noise and text scores; the GameSounds constructor registers them in a
 * Bank as deferred clips, so nothing is composed until a clip's samples are first needed. Find
 * looks a name up in the sorted clips_ and falls back to Music, which keeps the background pieces
 * in one process-wide array. List builds on Find to gather numbered clips, and IsLoop answers from
 * the names registered as loops plus the music names.
 */
#include "shell/game_sounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <tuple>

#include "platform/audio/synth.h"

namespace fr {

namespace {

using namespace synth;

// Each copy ends in a space, so results can be joined with + without two tokens running together:
// Repeat("x/1", 2) gives "x/1 x/1 ". Zero or negative times give an empty string.
std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += text;
    out += ' ';
  }
  return out;
}

// A shower of coins between two moments, at fixed pseudo-random places.
void Coins(Samples& s, double from, double to, int count, uint32_t seed, float gain,
           bool wrap = false) {
  // The five coin sounds are rendered once, on the first call, and then only mixed, so a shower of
  // 25 coins costs no more synthesis than one of 4.
  static const std::array<Samples, 5> kCoins{Coin(2093.0, 0.22), Coin(2349.3, 0.22),
                                             Coin(2637.0, 0.22), Coin(3136.0, 0.22),
                                             Coin(3520.0, 0.22)};
  // The sequence depends only on the seed, so a given sound comes out the same on each run. The
  // arithmetic is unsigned and wraps by definition; a signed type would overflow.
  uint32_t x = seed * 2654435761u + 1;
  for (int i = 0; i < count; ++i) {
    x = x * 1664525u + 1013904223u;
    // The shift leaves 24 bits, and dividing by 2^24 gives a fraction from 0 up to but not
    // including 1, so a coin starts before `to`. Between 1.9 and 3.2, a fraction of one half puts
    // it at 2.55 s. The coin's ring can still run past `to`.
    const double at = from + (to - from) * double(x >> 8) / double(1u << 24);
    x = x * 1664525u + 1013904223u;
    // The second draw decides both pitch and loudness from different bits: the high bits pick one
    // of the five coins, and bit 8 picks full gain or 0.6 of it. A gain of 0.35 therefore gives
    // coins at 0.35 or 0.21.
    MixAt(s, kCoins[(x >> 16) % kCoins.size()], at, gain * (0.6f + 0.4f * float((x >> 8) & 1)),
          wrap);
  }
}

// Mixes parts into one buffer, each at its start time in seconds. The buffer begins empty and
// grows as parts are added, so parts may overlap and their order in the list does not matter to
// the timing.
Samples Join(std::initializer_list<std::pair<double, Samples>> parts) {
  Samples out;
  for (const auto& [at, part] : parts) MixAt(out, part, at);
  return out;
}

// A little crowd: several bands of noise that swell and fade.
Samples Crowd(double seconds, uint32_t seed) {
  // The length is fixed up front and the four bands are added into it. Their centres are 500, 850,
  // 1200 and 1550, and each has its own seed; with one shared seed the bands would be built from
  // the same noise and sound less like separate voices.
  Samples out(Frames(seconds), 0.0f);
  for (int i = 0; i < 4; ++i) {
    Samples band = NoiseBurst(seconds, 500.0 + 350.0 * i, 1.2, seed + uint32_t(i), 1.0f);
    MixAt(out, band, 0, 0.5f);
  }
  // The fades take 30% and 40% of the length, which leaves a steady middle of 30%. For 1.8 s that
  // is 0.54 s rising, 0.54 s level and 0.72 s falling.
  FadeIn(out, seconds * 0.3);
  FadeOut(out, seconds * 0.4);
  return out;
}

// Nanoseconds spent composing one set's clips; shared with the makers, which may outlive the
// set.
using Spent = std::atomic<int64_t>;

// A clip made on first use: the samples `make` composes, scaled to `peak`, softened when the
// clip is a loop.
Clip Deferred(std::string name, std::function<Samples()> make, float peak, bool loop,
              std::shared_ptr<Spent> spent) {
  // The maker, peak, loop flag and counter are captured by value, so the clip can be composed long
  // after the caller's Bank is gone. The time measured covers composing, softening and the
  // conversion to PCM.
  return std::make_shared<const AudioClip>(AudioClip::Deferred(
      std::move(name), [make = std::move(make), peak, loop, spent = std::move(spent)] {
        const auto start = std::chrono::steady_clock::now();
        Samples s = make();
        // Music sits behind the game's own sounds: soften its edges.
        if (loop) LowPass(s, 9000, true);
        AudioClip::Pcm pcm = ToPcm(s, peak);
        // The background pieces pass a null counter, so their composing time is left out of the
        // total.
        if (spent)
          *spent += std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
        return pcm;
      }));
}

struct Bank {
  std::vector<Clip> clips;
  std::vector<std::string> loops;
  std::shared_ptr<Spent> spent;

  void Add(std::string name, std::function<Samples()> make, float peak, bool loop = false) {
    // The name is copied here before the next line moves it into the clip; in the other order an
    // emptied string could be recorded as the loop's name.
    if (loop) loops.push_back(name);
    clips.push_back(Deferred(std::move(name), std::move(make), peak, loop, spent));
  }
};

// ---- Sounds of every screen

Samples MenuButton() {
  Tone blip;
  blip.freq = 1250;
  blip.glideTo = 1900;
  // The click is a 0.03 s blip gliding up from 1250 to 1900 with a shorter noise tick on the same
  // start, which gives it a sharp edge.
  blip.seconds = 0.03;
  blip.env = {0.001, 0.02, 0.4, 0.04};
  return Join({{0, Render(blip)}, {0, NoiseBurst(0.012, 4200, 2, 3, 0.35f)}});
}

// Going back a step: a soft, falling tick, quieter and lower than the button's.
Samples Back() {
  Tone blip;
  blip.freq = 1050;
  blip.glideTo = 640;
  blip.seconds = 0.035;
  blip.env = {0.002, 0.025, 0.35, 0.05};
  blip.cutoff = 3000;
  return Join({{0, Render(blip)}, {0, NoiseBurst(0.01, 2400, 2, 5, 0.2f)}});
}

// Two coins a beat apart; looped it runs on as a stream of counted coins.
Samples Pay() {
  // The buffer is fixed at 0.12 s and the coins start at 0 and 0.06, so when looped a coin falls
  // every 0.06 s with no gap at the seam. The wrapping mix folds a ring that passes the end back
  // onto the start; without it the buffer would grow and the beat would break.
  Samples s(Frames(0.12), 0.0f);
  MixAt(s, Coin(2093.0, 0.11), 0.0, 1.0f, true);
  MixAt(s, Coin(2637.0, 0.11), 0.06, 0.8f, true);
  return s;
}

// A rattling reel run: ratchet ticks over a driving bass and a bright arpeggio.
Samples Spin() {
  // At 150 beats a minute a beat lasts 0.4 s. The bass, arpeggio and kick lines each add up to the
  // four beats rendered below, 1.6 s in all, so a change to one line's lengths needs the same
  // total.
  Score score(150);
  score.Line(Inst::Bass, 0, "C2/0.5 G2/0.5 C3/0.5 G2/0.5 F2/0.5 C3/0.5 G2/0.5 D3/0.5", 0.8f);
  score.Line(Inst::Square, 0,
             Repeat("C5/0.25 E5/0.25 G5/0.25 C6/0.25", 2) +
                 Repeat("F5/0.25 A5/0.25 C6/0.25 D6/0.25", 1) + "G5/0.25 B5/0.25 D6/0.25 G6/0.25",
             0.35f);
  score.Line(Inst::Kick, 0, "x/1 r/1 x/1 r/1", 0.45f);
  // A beat count asks for a loop of exactly that length, with the tails of the last notes folded
  // onto its start. One-shot sounds call Render without a count and keep their tails at the end.
  Samples s = score.Render(4);
  for (int i = 0; i < 16; ++i)
    MixAt(s, NoiseBurst(0.03, 3200, 3, uint32_t(20 + i % 2)), i * 0.1, i % 2 ? 0.45f : 0.8f, true);
  return s;
}

Samples RolStop() {
  return Join({{0, Kick(0.16, 240, 70, 1.0f)},
               {0, NoiseBurst(0.05, 1500, 1.5, 31, 0.5f)},
               {0.005, Play(Inst::Marimba, 67, 0.15, 0.35f)}});
}

Samples LineUp() {
  Score score(240);
  score.Line(Inst::Square, 0, "C6/0.25 G6/0.5");
  return score.Render();
}

Samples Bet() {
  Tone slot;
  slot.freq = 900;
  slot.glideTo = 500;
  slot.seconds = 0.05;
  slot.env = {0.001, 0.03, 0.5, 0.03};
  slot.gain = 0.4f;
  return Join({{0, Coin(1568.0, 0.18)}, {0.03, Render(slot)}});
}

Samples BetMax() {
  Score score(300);
  score.Line(Inst::Square, 0, "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/1");
  Samples s = score.Render();
  // At 300 beats a minute a beat is 0.2 s, so 0.4 s is beat 2, where the final E6 begins: the coin
  // lands on the top note.
  MixAt(s, Coin(2637.0, 0.25), 0.4, 0.8f);
  return s;
}

// A page turning and two soft bells.
Samples Help() {
  return Join({{0, NoiseBurst(0.18, 2500, 0.8, 41, 0.4f)},
               {0.05, Bell(Midi(79), 0.5, 3.5, 1.5)},
               {0.16, Bell(Midi(86), 0.6, 3.5, 1.5, 0.8f)}});
}

// "Uh-oh": two falling buzzes.
Samples NoCredit() {
  // One recipe serves both buzzes; only pitch and length differ. The second starts at 0.17 s, just
  // after the first 0.12 s note, four semitones lower and more than twice as long.
  auto buzz = [](double midi, double seconds) {
    Tone t;
    t.wave = Wave::Square;
    t.freq = Midi(midi);
    t.seconds = seconds;
    t.env = {0.005, 0.05, 0.8, 0.05};
    t.detuneCents = 30;
    t.vibratoHz = 14;
    t.vibratoCents = 35;
    t.cutoff = 1400;
    return Render(t);
  };
  return Join({{0, buzz(52, 0.12)}, {0.17, buzz(48, 0.28)}});
}

// Ta-ta-ta-taaa on brass, a drum roll and a shower of coins.
Samples JackpotWin() {
  Score score(132);
  // The three pickup notes last 0.33, 0.33 and 0.34 so that they total exactly one beat. The C5
  // then falls on beat 1, where the second brass line also starts, and the C6 on beat 4.
  score.Line(Inst::Brass, 0, "G4/0.33 G4/0.33 G4/0.34 C5/1.5 r/0.5 E5/0.5 G5/0.5 C6/3");
  score.Line(Inst::Brass, 1, "E4/1.5 r/0.5 C5/0.5 E5/0.5 G5/3", 0.7f);
  score.Line(Inst::Brass, 1, "C4+G4/1.5 r/1 C4+E4+G4/3", 0.6f);
  score.Line(Inst::Kick, 0, "x/0.33 x/0.33 x/0.34 x/1.5 r/1 x/3");
  // Twelve strokes of an eighth of a beat last 1.5 beats, so the roll begun at 2.5 ends at beat 4,
  // just as the high C6 and the bell run come in.
  score.Line(Inst::Snare, 2.5, Repeat("x/0.125", 12), 0.4f);
  score.Line(Inst::Bell, 4, "C6/0.25 E6/0.25 G6/0.25 C7/0.25 E7/0.25 G7/1", 0.6f);
  Samples s = score.Render();
  Coins(s, 1.9, 3.2, 24, 5, 0.35f);
  // The echo is applied after the coins are mixed in, so they are echoed along with the fanfare.
  Echo(s, 0.11, 0.3f, 0.3f);
  return s;
}

// ---- First three machines and the menu

Samples Bn1Move() {
  Score score(400);
  score.Line(Inst::Marimba, 0, "C5/0.5 G5/1");
  score.Line(Inst::Hat, 0, "x/0.5 x/1");
  return score.Render();
}

Samples Bn1Win() {
  Score score(280);
  score.Line(Inst::Square, 0, "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/0.5 G6/1.5");
  score.Line(Inst::Bell, 2.5, "C6+E6+G6/2", 0.7f);
  Samples s = score.Render();
  Coins(s, 0.5, 1.0, 6, 9, 0.3f);
  return s;
}

// The sad trombone.
Samples Bn1Lose() {
  Score score(140);
  score.Line(Inst::Brass, 0, "Bb3/0.75 A3/0.75 Ab3/0.75 G3/2.5");
  return score.Render();
}

// Jungle: marimba ostinato in A minor over toms and a pipe tune.
Samples Bn1Music() {
  Score score(120);
  // Two passes of the four-beat A minor figure and one bar each of F and G make 16 beats. The
  // other lines have to reach the same length, since the render cuts the loop at 16.
  score.Line(Inst::Marimba, 0,
             Repeat("A4/0.5 C5/0.5 E5/0.5 A5/0.5 E5/0.5 C5/0.5 E5/0.5 C5/0.5", 2) +
                 "F4/0.5 A4/0.5 C5/0.5 F5/0.5 C5/0.5 A4/0.5 C5/0.5 A4/0.5 "
                 "G4/0.5 B4/0.5 D5/0.5 G5/0.5 E5/0.5 B4/0.5 G#4/0.5 B4/0.5",
             0.7f);
  score.Line(Inst::Bass, 0,
             "A2/1.5 A2/0.5 E2/1 A2/1 A2/1.5 A2/0.5 G2/1 E2/1 F2/1.5 F2/0.5 C3/1 F2/1 "
             "G2/1.5 G2/0.5 E2/1 E2/1",
             0.8f);
  score.Line(Inst::Kick, 0, Repeat("x/1", 16), 0.5f);
  score.Line(Inst::Snare, 0, Repeat("r/1 x/0.75 x/0.25", 8), 0.35f);
  score.Line(Inst::Hat, 0, Repeat("r/0.5 x/0.5", 16), 0.6f);
  // The tune waits until beat 8 and fills the second half, so each pass of the loop opens with the
  // accompaniment alone.
  score.Line(Inst::Lead, 8, "E5/1.5 D5/0.5 C5/1 A4/1 B4/1.5 C5/0.5 D5/1 E5/1", 0.5f);
  return score.Render(16);
}

// Box pick: a bouncy plucked tune in F major.
Samples Bn2Music() {
  Score score(132);
  score.Line(Inst::Pluck, 0,
             "F5/0.5 A5/0.5 C6/0.5 A5/0.5 Bb5/1 G5/1 A5/0.5 F5/0.5 G5/0.5 E5/0.5 F5/2 "
             "D5/0.5 F5/0.5 Bb5/0.5 F5/0.5 C6/1 A5/1 G5/0.5 A5/0.5 Bb5/0.5 E5/0.5 F5/2",
             0.8f);
  // Fifteen notes and a closing rest, each one beat long, make the bass 16 beats like the tune.
  // The rest leaves a breath before the loop starts again.
  score.Line(Inst::Bass, 0,
             "F2/1 C3/1 F2/1 C3/1 C2/1 G2/1 F2/1 C3/1 Bb1/1 F2/1 F2/1 C3/1 C2/1 G2/1 F2/1 r/1",
             0.7f);
  score.Line(Inst::Kick, 0, Repeat("x/2", 8), 0.4f);
  score.Line(Inst::Hat, 0, Repeat("r/0.5 x/0.5", 16), 0.5f);
  return score.Render(16);
}

// A slow waltz on the organ in D minor.
Samples Bn3Music() {
  Score score(108);
  // Four bars of three beats: a low note or fifth on the first beat and chords on the other two.
  // The bell tune also adds up to 12 beats.
  score.Line(Inst::Organ, 0,
             "D3+A3/1 F4+A4/1 F4+A4/1 G2+D3/1 G4+Bb4/1 G4+Bb4/1 A2+E3/1 E4+G4/1 C#4+G4/1 "
             "D3+A3/1 F4+A4/1 D4+F4/1",
             0.6f);
  score.Line(Inst::Bell, 0, "A5/2 F5/1 G5/2 Bb5/1 A5/1.5 G5/0.5 E5/1 D5/3", 0.6f);
  return score.Render(12);
}

// Driving rock beat with an E minor riff.
Samples Bn4Music() {
  Score score(140);
  score.Line(Inst::Kick, 0, Repeat("x/1 r/1 x/0.5 x/0.5 r/1", 4), 0.8f);
  score.Line(Inst::Snare, 0, Repeat("r/1 x/1", 8), 0.6f);
  score.Line(Inst::Hat, 0, Repeat("x/0.5", 32), 0.5f);
  // The riff is played twice for 8 beats, then two different bars of 4 complete the 16. The four
  // bars match the four repeats of the kick pattern above.
  score.Line(Inst::Bass, 0,
             Repeat("E2/0.5 E2/0.5 G2/0.5 E2/0.5 A2/0.5 E2/0.5 B2/0.5 A2/0.5", 2) +
                 "C3/0.5 C3/0.5 B2/0.5 G2/0.5 A2/0.5 A2/0.5 B2/0.5 B2/0.5 "
                 "E2/0.5 E2/0.5 G2/0.5 E2/0.5 D3/0.5 B2/0.5 A2/0.5 G2/0.5",
             0.8f);
  score.Line(Inst::Lead, 0,
             "E5/0.5 r/1.5 G5/0.5 r/0.5 F#5/0.5 r/0.5 E5/0.5 r/1.5 B4/0.5 r/0.5 D5/0.5 r/0.5 "
             "C5/1 B4/1 A4/1 B4/1 E5/2 D5/1 B4/1",
             0.45f);
  return score.Render(16);
}

// Game show tension: pulsing eighths under changing chords.
Samples Bn5Music() {
  Score score(128);
  score.Line(Inst::Pad, 0, "A3+C4+E4/4 F3+A3+C4/4 C4+E4+G4/4 G3+B3+D4/4", 0.8f);
  // Each chord lasts four beats, and the pulse, the bass and the pad change together: eight
  // half-beat notes against four bass notes against one held chord. Changing one chord means
  // editing it in all three lines.
  score.Line(Inst::Square, 0,
             Repeat("A4/0.5", 8) + Repeat("F4/0.5", 8) + Repeat("C5/0.5", 8) + Repeat("B4/0.5", 8),
             0.25f);
  score.Line(Inst::Bass, 0,
             Repeat("A2/1", 4) + Repeat("F2/1", 4) + Repeat("C3/1", 4) + Repeat("G2/1", 4), 0.7f);
  score.Line(Inst::Kick, 0, Repeat("x/1", 16), 0.6f);
  score.Line(Inst::Hat, 0, Repeat("r/0.5 x/0.5", 16), 0.5f);
  score.Line(Inst::Bell, 0, "E5/0.5 r/3.5 C5/0.5 r/3.5 G5/0.5 r/3.5 D5/0.5 B4/0.5 G4/0.5 r/2.5",
             0.5f);
  return score.Render(16);
}

// Spooky: organ chords, a bell tune and a heartbeat.
Samples Bn6Music() {
  Score score(90);
  score.Line(Inst::Organ, 0, "D3+F3+A3/4 Bb2+D3+F3/4 G2+Bb2+D3/4 A2+C#3+E3/4", 0.6f);
  score.Line(Inst::Bell, 0, "A5/1 r/0.5 D6/0.5 C6/1 A5/1 Bb5/2 G5/2 G5/1 Bb5/1 D6/1 C6/1 C#6/3 r/1",
             0.5f);
  // Two thumps a quarter beat apart, then silence to the end of the second beat. At 90 beats a
  // minute that is a double beat 0.17 s apart, repeated every 1.33 s.
  score.Line(Inst::Kick, 0, Repeat("x/0.25 x/0.75 r/1", 8), 0.6f);
  return score.Render(16);
}

Samples Bn6Hit1() {
  // The brass notes 48 and 55 form a bare fifth for a short blow. Bn6Hit2 uses 60, 63 and 67, a
  // minor chord held for 0.5 s, so it sounds clearly heavier.
  return Join({{0, Kick(0.25, 200, 60)},
               {0, Snare(0.2, 17, 0.6f)},
               {0, Play(Inst::Brass, 48, 0.15, 0.7f)},
               {0, Play(Inst::Brass, 55, 0.15, 0.7f)}});
}

Samples Bn6Hit2() {
  return Join({{0, Kick(0.4, 180, 40)},
               {0, NoiseBurst(0.9, 6000, 0.7, 19, 0.5f)},
               {0, Play(Inst::Brass, 60, 0.5, 0.7f)},
               {0, Play(Inst::Brass, 63, 0.5, 0.7f)},
               {0, Play(Inst::Brass, 67, 0.5, 0.7f)}});
}

Samples SenaChange() {
  return Join({{0, Bell(Midi(91), 0.35, 3.5, 1.8)}, {0.08, Bell(Midi(98), 0.4, 3.5, 1.8, 0.8f)}});
}

Samples SenaWin() {
  Score score(360);
  score.Line(Inst::Bell, 0, "C6/0.5 D6/0.5 E6/0.5 G6/0.5 A6/0.5 C7/3");
  // Five half-beat bells come first, so the held C7 starts at beat 2.5, and this chord is placed
  // to sound under it.
  score.Line(Inst::Square, 2.5, "C5+E5+G5/3", 0.6f);
  Samples s = score.Render();
  Coins(s, 0.4, 1.4, 10, 23, 0.3f);
  return s;
}

// Winning hands by size.
Samples PrizeSmall() {
  Score score(300);
  score.Line(Inst::Marimba, 0, "E5/0.5 C6/1.5");
  Samples s = score.Render();
  MixAt(s, Coin(2637.0, 0.22), 0.1, 0.4f);
  return s;
}

Samples PrizeMedium() {
  Score score(320);
  score.Line(Inst::Square, 0, "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/1.5");
  // The four half-beat notes end at beat 2, where the long E6 begins; the bell chord joins it
  // there.
  score.Line(Inst::Bell, 2, "C6+G6/2", 0.7f);
  Samples s = score.Render();
  Coins(s, 0.3, 0.9, 6, 29, 0.3f);
  return s;
}

Samples PrizeBig() {
  Score score(150);
  score.Line(Inst::Brass, 0, "C5/0.5 E5/0.5 G5/0.5 C6/2.5");
  score.Line(Inst::Brass, 1.5, "E5+G5/2.5", 0.7f);
  score.Line(Inst::Kick, 0, "x/0.5 x/0.5 x/0.5 x/2.5");
  // Eight strokes of an eighth of a beat last one beat, so the roll runs from 0.5 to 1.5 and leads
  // into the held chord.
  score.Line(Inst::Snare, 0.5, Repeat("x/0.125", 8), 0.3f);
  Samples s = score.Render();
  // Beat 1.5 at 150 beats a minute is 0.6 s, so the coins begin to fall together with the held C6.
  Coins(s, 0.6, 2.0, 25, 31, 0.3f);
  Echo(s, 0.12, 0.3f, 0.25f);
  return s;
}

// A rising swoosh and a call to the bonus.
Samples PrizeBonus() {
  Tone rise;
  rise.wave = Wave::Saw;
  rise.freq = 300;
  // Pitch and filter open together over half a second, from 300 to 2400 and from 600 to 5000, so
  // the sweep gets brighter as it rises.
  rise.glideTo = 2400;
  rise.seconds = 0.5;
  rise.env = {0.05, 0.1, 0.8, 0.05};
  rise.cutoff = 600;
  rise.cutoffEnd = 5000;
  rise.resonance = 0.6;
  rise.gain = 0.4f;
  Score score(200);
  score.Line(Inst::Lead, 0, "G5/0.5 G5/0.5 C6/0.5 E6/1.5");
  score.Line(Inst::Brass, 1.5, "C5+E5+G5/1.5", 0.6f);
  score.Line(Inst::Snare, 0, Repeat("x/0.125", 12), 0.3f);
  Samples s = Render(rise);
  // The call is mixed in at 0.5 s, when the sweep's note ends. If rise.seconds changes, this
  // offset has to change with it.
  MixAt(s, score.Render(), 0.5);
  return s;
}

// ---- The horse-racing screen

Samples WoodBlock(double freq) {
  return Join({{0, Bell(freq, 0.15, 2.0, 1.2)},
               {0, Kick(0.12, 160, 80, 0.6f)},
               {0, NoiseBurst(0.03, 1200, 2, 37, 0.4f)}});
}

Samples Bugle() {
  Score score(160);
  score.Line(Inst::Brass, 0, "G4/0.5 C5/0.5 E5/0.5 G5/1 E5/0.5 G5/2");
  return score.Render();
}

Samples GoBonus2() {
  Samples s = Crowd(1.8, 43);
  Score score(160);
  // The brass enters on beat 1, which at 160 beats a minute is 0.375 s, while the crowd is still
  // swelling: its rise takes 0.54 s.
  score.Line(Inst::Brass, 1, "C5/0.5 G5/2", 0.6f);
  MixAt(s, score.Render(), 0);
  return s;
}

// A galop: hooves in triplets, oom-pah chords and a racing tune, played three times over, with
// a final chord.
Samples Race() {
  Score score(150);
  score.Line(Inst::Kick, 0, Repeat("x/0.25 x/0.25 x/0.5", 16), 0.5f);
  score.Line(Inst::Hat, 0, Repeat("x/0.25 x/0.25 x/0.5", 16), 0.6f);
  score.Line(Inst::Bass, 0,
             Repeat("C2/0.5 G2/0.5", 4) + Repeat("G1/0.5 D2/0.5", 4) + Repeat("C2/0.5 G2/0.5", 4) +
                 Repeat("G1/0.5 D2/0.5", 2) + "C2/0.5 G2/0.5 C2/1",
             0.8f);
  score.Line(Inst::Square, 0,
             Repeat("r/0.5 C4+E4+G4/0.5", 4) + Repeat("r/0.5 B3+D4+G4/0.5", 4) +
                 Repeat("r/0.5 C4+E4+G4/0.5", 4) + Repeat("r/0.5 B3+D4+F4/0.5", 2) +
                 Repeat("r/0.5 C4+E4+G4/0.5", 2),
             0.3f);
  score.Line(Inst::Lead, 0,
             "G5/0.5 G5/0.25 G5/0.25 G5/0.5 G5/0.5 C6/1 E6/1 "
             "D6/0.5 D6/0.25 D6/0.25 D6/0.5 B5/0.5 G5/2 "
             "E6/0.5 E6/0.25 E6/0.25 E6/0.5 D6/0.5 C6/0.5 B5/0.5 A5/0.5 G5/0.5 "
             "F5/0.5 A5/0.5 D6/0.5 B5/0.5 C6/2",
             0.5f);
  // The 16-beat tune is rendered once and mixed three times, which saves synthesis. It is rendered
  // as a loop because each copy must join the next on the beat.
  const Samples loop = score.Render(16);
  // A beat at 150 is 0.4 s, so one pass is 6.4 s; the copies start at 0, 6.4 and 12.8 s and the
  // final chord at 19.2 s. The clip is registered as a one-shot, so the repeats have to be in the
  // samples themselves.
  const double loopSeconds = 16 * score.Beat();
  Samples s;
  for (int i = 0; i < 3; ++i) MixAt(s, loop, i * loopSeconds);
  Score end(150);
  end.Line(Inst::Brass, 0, "C4+E4+G4+C5/3");
  end.Line(Inst::Kick, 0, "x/3");
  MixAt(s, end.Render(), 3 * loopSeconds);
  FadeOut(s, 0.3);
  return s;
}

Samples Shot() {
  Samples s = Join({{0, NoiseBurst(0.25, 0, 1, 47, 1.0f)}, {0, Kick(0.2, 120, 40, 0.8f)}});
  // The blast lasts about a quarter of a second. Padding it with silence to 0.7 s before the echo
  // gives the repeats, 0.09 s apart, room to die away.
  s.resize(Frames(0.7), 0.0f);
  Echo(s, 0.09, 0.35f, 0.4f);
  return s;
}

Samples RaceWin() {
  Score score(150);
  score.Line(Inst::Brass, 0, "C5/0.5 E5/0.5 G5/0.5 C6/1 G5/0.5 C6/2");
  score.Line(Inst::Brass, 2.5, "E5+G5/2", 0.6f);
  Samples s = score.Render();
  MixAt(s, Crowd(2.0, 53), 0.2, 0.5f);
  Coins(s, 1.0, 1.9, 10, 59, 0.25f);
  return s;
}

Samples RaceLose() {
  Score score(120);
  score.Line(Inst::Square, 0, "G4/0.5 E4/0.5 C4/1.5");
  Tone low;
  low.wave = Wave::Saw;
  // Note 36 is two octaves below the C4 that ends the tune. It is mixed in at 0.5 s, which at 120
  // beats a minute is beat 1, exactly where that C4 starts.
  low.freq = Midi(36);
  low.seconds = 0.6;
  low.cutoff = 300;
  low.gain = 0.4f;
  Samples s = score.Render();
  MixAt(s, Render(low), 0.5);
  return s;
}

// A camera: shutter clicks and the whine of the flash.
Samples Picture() {
  Tone flash;
  flash.freq = 1500;
  flash.glideTo = 5000;
  flash.seconds = 0.35;
  flash.gain = 0.15f;
  // Two shutter clicks come 0.07 s apart and the flash whine starts at 0.1 s, after the second
  // click, so the three events stay distinct.
  return Join({{0, NoiseBurst(0.02, 4500, 2, 61, 1.0f)},
               {0.07, NoiseBurst(0.02, 3500, 2, 67, 0.8f)},
               {0.1, Render(flash)}});
}

Samples Restart() {
  Score score(180);
  score.Line(Inst::Brass, 0, "G4/0.5 C5/1.5");
  return score.Render();
}

// Hoedown: oom-pah bass and plucked chords under a fiddle tune.
Samples TurfBn2Music() {
  Score score(140);
  score.Line(Inst::Bass, 0,
             "C2/1 G2/1 C2/1 G2/1 F2/1 C3/1 F2/1 C3/1 C2/1 G2/1 C2/1 G2/1 G2/1 D3/1 G2/1 B2/1",
             0.8f);
  // Chords fall on the half beats between the bass notes. Each group of four repeats is one bar,
  // following the bass through C, F, C and G.
  score.Line(Inst::Pluck, 0,
             Repeat("r/0.5 C4+E4+G4/0.5", 4) + Repeat("r/0.5 F4+A4+C5/0.5", 4) +
                 Repeat("r/0.5 C4+E4+G4/0.5", 4) + Repeat("r/0.5 B3+D4+G4/0.5", 4),
             0.5f);
  score.Line(Inst::Lead, 0,
             "C5/0.25 D5/0.25 E5/0.5 G5/0.5 E5/0.5 C5/0.5 D5/0.5 E5/1 "
             "F5/0.5 A5/0.5 C6/0.5 A5/0.5 G5/1 E5/1 "
             "C5/0.25 D5/0.25 E5/0.5 G5/0.5 E5/0.5 C6/0.5 B5/0.5 A5/1 "
             "G5/0.5 F5/0.5 E5/0.5 D5/0.5 B4/1 D5/1",
             0.5f);
  score.Line(Inst::Hat, 0, Repeat("x/0.5", 32), 0.4f);
  return score.Render(16);
}

Samples Open() {
  Tone creak;
  creak.wave = Wave::Saw;
  creak.freq = 180;
  creak.glideTo = 260;
  creak.seconds = 0.25;
  creak.env = {0.02, 0.1, 0.7, 0.05};
  creak.cutoff = 900;
  creak.resonance = 0.85;
  creak.vibratoHz = 23;
  creak.vibratoCents = 60;
  creak.gain = 0.5f;
  // The bell starts at 0.2 s, before the 0.25 s creak has ended, so the two sounds join without a
  // gap.
  return Join({{0, Render(creak)}, {0.2, Bell(Midi(88), 0.5, 3.5, 1.8)}});
}

Samples WinBig() {
  Score score(300);
  score.Line(Inst::Square, 0, "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/0.5 G6/0.5 C7/2");
  // Six half-beat notes lead up to the C7 at beat 3, where the brass chord enters. At 300 beats a
  // minute that is 0.6 s, the moment the coins start below.
  score.Line(Inst::Brass, 3, "C5+E5+G5/2", 0.6f);
  Samples s = score.Render();
  Coins(s, 0.6, 1.5, 20, 71, 0.3f);
  return s;
}

Samples WinSmall() {
  Score score(300);
  score.Line(Inst::Marimba, 0, "G5/0.5 C6/1");
  return score.Render();
}

// A line of `count` equal icons: the longer the line the grander the jingle; the icon sets the key.
Samples TurfPrize(int count, int icon) {
  static constexpr std::array<int, 7> kScale{0, 2, 4, 5, 7, 9, 11};
  // The icon picks a step of the major scale above note 72: icon 0 gives 72, icon 3 gives 77 and
  // icon 6 gives 83. Clamping keeps an icon outside 0 to 6 from reading past the table.
  const double root = 72 + kScale[size_t(std::clamp(icon, 0, 6))];
  Samples s;
  if (count >= 5) {
    Score score(160);
    // The offsets -12, -8 and -5 are a major chord one octave below the root. For icon 2 the root
    // is 76, so the brass climbs 64, 68, 71 and then 76. The two lower notes added from beat 1.5
    // turn the last note into a held chord.
    score.Note(Inst::Brass, root - 12, 0, 0.5);
    score.Note(Inst::Brass, root - 8, 0.5, 0.5);
    score.Note(Inst::Brass, root - 5, 1, 0.5);
    score.Note(Inst::Brass, root, 1.5, 2.5);
    score.Note(Inst::Brass, root - 8, 1.5, 2.5, 0.6f);
    score.Note(Inst::Brass, root - 5, 1.5, 2.5, 0.6f);
    score.Line(Inst::Kick, 0, "x/0.5 x/0.5 x/0.5 x/2.5");
    s = score.Render();
    // The icon is part of the seed, so the seven jingles differ in their coin patterns as well as
    // their key.
    Coins(s, 0.6, 1.6, 14, uint32_t(80 + icon), 0.3f);
  } else if (count == 4) {
    Score score(320);
    const std::array<double, 5> steps{0, 4, 7, 12, 16};
    // The five notes start half a beat apart, and the last, at beat 2, is held for 1.5 beats with
    // the bell. For icon 0 the notes are 60, 64, 67, 72 and 76.
    for (size_t i = 0; i < steps.size(); ++i)
      score.Note(Inst::Square, root - 12 + steps[i], double(i) * 0.5,
                 i + 1 == steps.size() ? 1.5 : 0.5);
    score.Note(Inst::Bell, root, 2, 1.5, 0.7f);
    s = score.Render();
    Coins(s, 0.3, 0.8, 4, uint32_t(90 + icon), 0.3f);
  } else {
    // This branch takes any count below 4, so three in a row gets the plain marimba chord: for
    // icon 0 the notes 60, 64 and 67.
    Score score(300);
    score.Note(Inst::Marimba, root - 12, 0, 0.5);
    score.Note(Inst::Marimba, root - 8, 0.5, 0.5);
    score.Note(Inst::Marimba, root - 5, 1, 1.5);
    s = score.Render();
    MixAt(s, Coin(2637.0, 0.22), 0.2, 0.3f);
  }
  return s;
}

// The bonus race is won: the bugle and a few hooves.
Samples TurfPrizeBonus() {
  Samples s = Bugle();
  Score hooves(160);
  // The bugle call lasts five beats at 160 beats a minute. Five one-beat hoof groups at the same
  // tempo run alongside it to the end.
  hooves.Line(Inst::Kick, 0, Repeat("x/0.25 x/0.25 x/0.5", 5), 0.4f);
  MixAt(s, hooves.Render(), 0);
  return s;
}

// ---- Background music: the menu's and one per machine screen. Each is a loop of 16 bars (24 in
// the waltz) with a chord progression, a bass line, an accompaniment and a tune, mixed soft so
// that the game's own sounds stay on top.

// Writes a pattern once per bar: "{0}", "{1}", ... stand for the bar's space-separated notes.
//   PerBar({"C2 G2", "F1 C2"}, "{0}/1 r/1 {1}/1 r/1")
std::string PerBar(const std::vector<std::string_view>& bars, std::string_view pattern) {
  std::string out;
  for (std::string_view bar : bars) {
    std::vector<std::string_view> notes;
    for (size_t p = 0; p < bar.size();) {
      // The last note has no space after it, so find returns npos, and the minimum turns that into
      // the end of the bar. Without it, npos + 1 would wrap to 0 and the loop would never end.
      const size_t end = std::min(bar.find(' ', p), bar.size());
      // Empty pieces are skipped, so doubled or leading spaces do not shift the note numbers.
      if (end > p) notes.push_back(bar.substr(p, end - p));
      p = end + 1;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
      // A placeholder is exactly three characters, so only one digit is read. The length test
      // keeps a brace near the end of the pattern from reading past it; such a brace is copied as
      // it stands.
      if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
        const size_t k = size_t(pattern[i + 1] - '0');
        // A bar with fewer notes than the pattern asks for gets a rest: "{2}/1" with the bar "C2
        // G2" becomes "r/1", so the bar keeps its length. The bar "C2 G2" in "{0}/1 r/1 {1}/1 r/1"
        // becomes "C2/1 r/1 G2/1 r/1".
        out += k < notes.size() ? std::string(notes[k]) : std::string("r");
        i += 2;
      } else {
        out += pattern[i];
      }
    }
    out += ' ';
  }
  return out;
}

// A drum hit placed by hand at a beat of a loop (toms, wood blocks: sounds the score's drum kit
// lacks), folded over the seam like the score's own tails.
void HitAt(Samples& loop, const Samples& hit, const Score& score, double beat, float gain) {
  // Beats are turned into seconds with the score's own tempo, so the hits stay in time if the
  // tempo changes. At 104 beats a minute, beat 1.5 is about 0.87 s.
  MixAt(loop, hit, beat * score.Beat(), gain, true);
}

// The menu: an easy lounge tune in F major. Pad chords, a walking bass, marimba arpeggios, a
// plucked tune doubled by a soft bell, brushed drums.
Samples MusicMenu() {
  Score score(112);
  // Sixteen bars of four beats give 64, about 34 s at this tempo. The pad, bass and marimba lists
  // describe the same chords bar by bar, so a change of harmony has to be made at the same
  // position in each.
  score.Line(Inst::Pad, 0,
             PerBar({"F3+A3+C4", "D3+F3+A3", "G3+Bb3+D4", "E3+G3+C4", "F3+A3+C4", "E3+A3+C4",
                     "F3+Bb3+D4", "E3+G3+C4", "D3+F3+A3", "F3+Bb3+D4", "F3+A3+C4", "E3+G3+C4",
                     "F3+Bb3+D4", "E3+G3+Bb3", "F3+A3+C4", "E3+G3+C4"},
                    "{0}/4"),
             0.45f);
  score.Line(Inst::Bass, 0,
             PerBar({"F2 C3 A2", "D2 A2 F2", "G2 D3 Bb2", "C2 G2 E2", "F2 C3 A2", "A2 E2 C3",
                     "Bb1 F2 D2", "C2 G2 E2", "D2 A2 F2", "Bb1 F2 D2", "F2 C3 A2", "C2 G2 E2",
                     "Bb1 F2 D2", "C2 G2 Bb2", "F2 C3 A2", "C2 G2 B2"},
                    "{0}/1.5 {0}/0.5 {1}/1 {2}/1"),
             0.7f);
  score.Line(Inst::Marimba, 0,
             PerBar({"F4 A4 C5", "D4 F4 A4", "G4 Bb4 D5", "C4 E4 G4", "F4 A4 C5", "A4 C5 E5",
                     "Bb4 D5 F5", "C4 E4 G4", "D4 F4 A4", "Bb4 D5 F5", "F4 A4 C5", "C4 E4 G4",
                     "Bb4 D5 F5", "C4 E4 Bb4", "F4 A4 C5", "C4 E4 G4"},
                    "r/0.5 {0}/0.5 {1}/0.5 {2}/0.5 r/0.5 {2}/0.5 {1}/0.5 {0}/0.5"),
             0.3f);
  const std::string tune =
      "A4/1 C5/1 F5/1.5 E5/0.5 D5/2 A4/2 Bb4/1 D5/1 G5/1.5 F5/0.5 E5/3 r/1 "
      "F5/1 A5/1 G5/1 F5/1 E5/1.5 C5/0.5 A4/2 D5/1 F5/1 Bb5/1 A5/1 G5/4 "
      "A5/1.5 G5/0.5 F5/1 D5/1 F5/1.5 E5/0.5 D5/2 C5/1 F5/1 A5/1 C6/1 Bb5/2 G5/2 "
      "F5/1 D5/1 Bb4/1 D5/1 E5/1 G5/1 C6/1 Bb5/1 A5/3 G5/0.5 F5/0.5 E5/2 G5/1 C5/1";
  score.Line(Inst::Pluck, 0, tune, 0.6f);
  // The last argument raises the same text by 12 semitones, one octave, so the bell follows the
  // plucked tune without a second copy of it.
  score.Line(Inst::Bell, 0, tune, 0.12f, 12);
  score.Line(Inst::Kick, 0, Repeat("x/2", 32), 0.3f);
  score.Line(Inst::Snare, 0, Repeat("r/1 x/1", 32), 0.12f);
  score.Line(Inst::Hat, 0, Repeat("r/0.5 x/0.5", 64), 0.35f);
  return score.Render(64);
}

// The classic machine: a bouncy fruit-machine rag in C. Oom-pah bass and organ stabs, a square
// lead that runs up and down the chords, bells on the big beats.
Samples MusicClassic() {
  Score score(132);
  // The bar gives two bass notes, played on the first and third beats with rests between. The
  // organ pattern below puts its chords on the second and fourth, so the two interlock.
  score.Line(Inst::Bass, 0,
             PerBar({"C2 G2", "A1 E2", "D2 A2", "G1 D2", "C2 G2", "C2 G2", "F1 C2", "F1 C2",
                     "C2 G2", "A1 E2", "D2 A2", "G1 D2", "C2 G2", "F1 C2", "G1 D2", "C2 G1"},
                    "{0}/1 r/1 {1}/1 r/1"),
             0.8f);
  score.Line(Inst::Organ, 0,
             PerBar({"C4+E4+G4", "C#4+E4+G4", "C4+F#4+A4", "B3+D4+F4", "C4+E4+G4", "Bb3+E4+G4",
                     "C4+F4+A4", "C4+F4+Ab4", "C4+E4+G4", "C#4+E4+G4", "C4+D4+F4+A4", "B3+D4+F4",
                     "C4+E4+G4", "C4+F4+A4", "B3+D4+F4", "C4+E4+G4"},
                    "r/1 {0}/0.5 r/1.5 {0}/0.5 r/0.5"),
             0.45f);
  // Sixteen bars have to add up to 64 beats. The last one ends in a half-beat rest and three short
  // rising notes, which lead back into the E5 that opens the loop.
  score.Line(Inst::Lead, 0,
             "E5/0.5 G5/0.5 C6/1 B5/0.5 C6/0.5 G5/1 A5/0.5 G5/0.5 E5/0.5 C#5/0.5 E5/2 "
             "F#5/0.5 A5/0.5 D6/1 C6/0.5 A5/0.5 F#5/1 G5/1 F5/0.5 D5/0.5 B4/2 "
             "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/1 D6/0.5 C6/0.5 Bb5/2 G5/1 E5/1 "
             "A5/0.5 C6/0.5 F6/1 E6/0.5 D6/0.5 C6/1 Ab5/1 F5/1 C5/2 "
             "G5/1 E5/0.5 G5/0.5 C6/1.5 G5/0.5 A5/1 C#6/1 E6/1 C#6/1 "
             "D6/1 C6/0.5 A5/0.5 F5/1 D5/1 G5/0.5 A5/0.5 B5/0.5 D6/0.5 F6/1 D6/1 "
             "E6/1 C6/1 G5/1 E5/1 F5/0.5 A5/0.5 C6/0.5 F6/0.5 E6/1 C6/1 "
             "D6/1 B5/1 G5/1 F5/1 E5/1 C5/1 r/0.5 G4/0.5 B4/0.5 D5/0.5",
             0.5f);
  // Only the first bar of each group of four has a note: C6, C6, E6 and G6. The "r" entries fill
  // "{0}/4" as four-beat rests, which keeps the notes on beats 0, 16, 32 and 48.
  score.Line(
      Inst::Bell, 0,
      PerBar({"C6", "r", "r", "r", "C6", "r", "r", "r", "E6", "r", "r", "r", "G6", "r", "r", "r"},
             "{0}/4"),
      0.25f);
  score.Line(Inst::Kick, 0, Repeat("x/1 r/1", 32), 0.4f);
  score.Line(Inst::Snare, 0, Repeat("r/1 x/1", 32), 0.22f);
  score.Line(Inst::Hat, 0, Repeat("x/0.5", 128), 0.3f);
  return score.Render(64);
}

// The Amazon machine: a jungle groove in A minor. Toms and shakers, a marimba ostinato, a
// breathy flute over it and now and then a bird.
Samples MusicJungle() {
  Score score(104);
  // One chord list drives both marimba and bass: the marimba plays it an octave up and the bass an
  // octave down, using the first and third notes. Editing a bar here keeps the two in harmony; the
  // flute tune is written separately.
  const std::vector<std::string_view> bars = {"A3 C4 E4", "A3 C4 E4", "G3 B3 D4",  "G3 B3 D4",
                                              "F3 A3 C4", "F3 A3 C4", "E3 G#3 B3", "E3 G#3 B3",
                                              "A3 C4 E4", "A3 C4 E4", "D4 F4 A4",  "D4 F4 A4",
                                              "F3 A3 C4", "G3 B3 D4", "A3 C4 E4",  "E3 G#3 B3"};
  score.Line(Inst::Marimba, 0,
             PerBar(bars, "{0}/0.5 {2}/0.5 {1}/0.5 {2}/0.5 {0}/0.5 {2}/0.5 {1}/0.5 {2}/0.5"), 0.4f,
             12);
  score.Line(Inst::Bass, 0, PerBar(bars, "{0}/1.5 {0}/0.5 {2}/1 {0}/1"), 0.75f, -12);
  score.Line(Inst::Flute, 0,
             "E5/1.5 D5/0.5 C5/1 A4/1 C5/1 D5/1 E5/2 D5/1.5 C5/0.5 B4/1 G4/1 A4/1 B4/1 D5/2 "
             "C5/1.5 A4/0.5 F4/1 A4/1 C5/1 D5/1 F5/2 E5/1 G#4/1 B4/1 D5/1 E5/4 "
             "A5/1.5 G5/0.5 E5/1 D5/1 E5/1 G5/1 A5/2 F5/1.5 E5/0.5 D5/1 A4/1 D5/1 E5/1 F5/2 "
             "E5/1 C5/1 A4/1 C5/1 D5/1 B4/1 G4/1 B4/1 C5/1 E5/1 A5/2 G#5/2 E5/1 B4/1",
             0.7f);
  score.Line(Inst::Kick, 0, Repeat("x/1 r/0.5 x/0.5 r/1 x/1", 16), 0.45f);
  score.Line(Inst::Hat, 0, Repeat("x/0.25 x/0.25 x/0.5", 64), 0.3f);
  Samples s = score.Render(64);
  // Each tom is rendered once and reused for its hits in all 16 bars.
  const Samples highTom = Kick(0.22, 260, 150, 1.0f);
  const Samples lowTom = Kick(0.3, 170, 90, 1.0f);
  for (int bar = 0; bar < 16; ++bar) {
    HitAt(s, highTom, score, bar * 4 + 1.5, 0.3f);
    HitAt(s, lowTom, score, bar * 4 + 3.5, 0.35f);
    // Each fourth bar adds a short fill. In bar 3 the high tom falls on beats 15 and 15.25, just
    // ahead of the low tom at 15.5, and leads into the next group of four.
    if (bar % 4 == 3) {
      HitAt(s, highTom, score, bar * 4 + 3.0, 0.3f);
      HitAt(s, highTom, score, bar * 4 + 3.25, 0.25f);
    }
  }
  // Two birds answering each other across the forest.
  for (const auto& [beat, from, to] : {std::tuple{14.5, 2600.0, 3900.0},
                                       {15.0, 2800.0, 4200.0},
                                       {46.5, 3000.0, 2200.0},
                                       {47.0, 3300.0, 2500.0}}) {
    // The first pair, at beats 14.5 and 15, glides upwards; the second comes 32 beats later, half
    // a loop on, and glides down. The notes are quiet and last 0.09 s.
    Tone chirp;
    chirp.freq = from;
    chirp.glideTo = to;
    chirp.seconds = 0.09;
    chirp.env = {0.01, 0.03, 0.6, 0.04};
    chirp.gain = 0.18f;
    HitAt(s, Render(chirp), score, beat, 1.0f);
  }
  return s;
}

// The Halloween machine: a ghostly waltz in D minor. Bass on one, plucked chords on two and
// three, a held organ, a music-box bell tune and a slow heartbeat.
Samples MusicHalloween() {
  Score score(138);
  // Each bar holds two items, a bass note and a chord joined by plus signs. PerBar splits at
  // spaces only, so the chord stays one token: {0} is the bass note and {1} the whole chord. The
  // 24 bars of three beats give the 72 rendered below.
  const std::vector<std::string_view> bars = {
      "D2 D4+F4+A4",  "D2 D4+F4+A4",  "A1 C#4+E4+G4",  "A1 C#4+E4+G4",  "D2 D4+F4+A4",
      "D2 D4+F4+A4",  "G1 D4+G4+Bb4", "A1 C#4+E4+G4",  "Bb1 D4+F4+Bb4", "Bb1 D4+F4+Bb4",
      "G1 D4+G4+Bb4", "G1 D4+G4+Bb4", "D2 D4+F4+A4",   "D2 D4+F4+A4",   "A1 C#4+E4+G4",
      "A1 C#4+E4+G4", "D2 D4+F4+A4",  "Bb1 D4+F4+Bb4", "G1 D4+G4+Bb4",  "A1 C#4+E4+G4",
      "D2 D4+F4+A4",  "G1 D4+G4+Bb4", "A1 C#4+E4+G4",  "A1 C#4+E4+G4"};
  score.Line(Inst::Bass, 0, PerBar(bars, "{0}/1 r/2"), 0.75f);
  score.Line(Inst::Pluck, 0, PerBar(bars, "r/1 {1}/1 {1}/1"), 0.4f);
  // The same chords are held for the whole bar, an octave below the plucked ones, so the organ
  // fills in beneath them.
  score.Line(Inst::Organ, 0, PerBar(bars, "{1}/3"), 0.22f, -12);
  score.Line(Inst::Bell, 0,
             "D5/1 F5/1 A5/1 D6/2 C#6/1 C#6/1 A5/1 G5/1 E5/2 r/1 "
             "F5/1 A5/1 D6/1 F6/2 E6/1 D6/1 Bb5/1 G5/1 C#6/2 A5/1 "
             "D6/1.5 C6/0.5 Bb5/1 F5/2 D5/1 G5/1 Bb5/1 D6/1 C6/1 Bb5/1 A5/1 "
             "A5/1 F5/1 D5/1 E5/1 F5/1 G5/1 A5/1 C#6/1 E6/1 G6/2 r/1 "
             "F6/1 E6/1 D6/1 D6/1 C6/1 Bb5/1 Bb5/1 A5/1 G5/1 A5/2 C#5/1 "
             "D5/1 E5/1 F5/1 G5/1 Bb5/1 D6/1 C#6/1 E6/1 A5/1 E5/1 C#5/1 A4/1",
             0.5f);
  // The two lengths add up to 3, one bar. At 138 beats a minute the thumps are 0.17 s apart and
  // the pair returns every 1.3 s.
  score.Line(Inst::Kick, 0, Repeat("x/0.4 x/2.6", 24), 0.35f);
  Samples s = score.Render(72);
  // A cold wind rising and falling over the whole loop: noise, fading in and out so that the
  // seam meets silence.
  Tone wind;
  wind.wave = Wave::Noise;
  wind.seconds = score.Beat() * 72;
  // The envelope is practically flat; the rise and fall comes from the swell applied below.
  wind.env = {0.001, 0.0, 1.0, 0.0};
  wind.cutoff = 650;
  wind.resonance = 0.7;
  wind.seed = 101;
  Samples gusts = Render(wind);
  // Brought to the loop's exact length, so that the swell reaches zero at the seam and the mix
  // does not wrap extra noise onto the start.
  gusts.resize(s.size(), 0.0f);
  for (size_t i = 0; i < gusts.size(); ++i) {
    // The angle runs from 0 to 4 pi, and the squared sine has four humps: silence at 0, 1/4, 1/2,
    // 3/4 and the end, full strength at 1/8, 3/8, 5/8 and 7/8. Each gust lasts six bars. Squaring
    // also keeps the factor from going negative and makes each gust start gently.
    const double swell = std::sin(std::numbers::pi * 4 * double(i) / double(gusts.size()));
    gusts[i] *= float(swell * swell);
  }
  MixAt(s, gusts, 0, 0.08f, true);
  return s;
}

// The turf machine: a country trot in G. Oom-pah bass, banjo rolls, clip-clopping wood blocks,
// a fiddle tune and a bugle call to open each half.
Samples MusicTurf() {
  Score score(140);
  // Five notes a bar: {0} and {1} are the bass pair, {2} to {4} the banjo's chord. Both lines read
  // this list, so they change chord together.
  const std::vector<std::string_view> bars = {
      "G2 D2 G4 B4 D5", "G2 D2 G4 B4 D5",  "C3 G2 G4 C5 E5",  "G2 D2 G4 B4 D5",
      "G2 D2 G4 B4 D5", "E2 B2 G4 B4 E5",  "A2 E2 A4 C#5 E5", "D2 A2 F#4 A4 D5",
      "G2 D2 G4 B4 D5", "G2 D2 F4 B4 D5",  "C3 G2 G4 C5 E5",  "C3 G2 G4 C5 Eb5",
      "G2 D2 G4 B4 D5", "D2 A2 F#4 A4 C5", "G2 D2 G4 B4 D5",  "D2 A2 F#4 A4 C5"};
  score.Line(Inst::Bass, 0, PerBar(bars, "{0}/1 {1}/1 {0}/1 {1}/1"), 0.75f);
  // Three notes cycle over eight half-beat steps, so the accent moves within the bar; the pattern
  // starts afresh at the next bar.
  score.Line(Inst::Pluck, 0,
             PerBar(bars, "{2}/0.5 {3}/0.5 {4}/0.5 {2}/0.5 {3}/0.5 {4}/0.5 {2}/0.5 {3}/0.5"),
             0.35f);
  score.Line(Inst::Lead, 0,
             "r/2 G5/0.5 A5/0.5 B5/1 D6/1 B5/1 G5/2 E5/0.5 G5/0.5 C6/1 B5/0.5 A5/0.5 G5/1 "
             "B5/1 A5/1 G5/2 D5/0.5 E5/0.5 G5/1 A5/0.5 B5/0.5 D6/1 E6/1 D6/1 B5/2 "
             "C#6/1 A5/1 E5/1 G5/1 F#5/1 A5/1 D6/1 C6/1 "
             "B5/0.5 A5/0.5 G5/1 D5/1 G5/1 F5/1 G5/1 B5/1 D6/1 E6/1.5 D6/0.5 C6/1 G5/1 "
             "Eb6/1.5 D6/0.5 C6/1 G5/1 B5/1 D6/1 G6/2 F#6/1 E6/1 D6/1 C6/1 "
             "B5/1 G5/1 D5/1 B4/1 A4/1 C5/1 F#5/1 r/1",
             0.4f);
  score.Line(Inst::Brass, 0, "D5/0.5 G5/0.5 r/3", 0.35f);
  // Beat 32 is the middle of the 64, the start of the ninth bar. The call is repeated there with
  // the same notes.
  score.Line(Inst::Brass, 32, "D5/0.5 G5/0.5 r/3", 0.35f);
  score.Line(Inst::Snare, 0, Repeat("r/1 x/1", 32), 0.15f);
  Samples s = score.Render(64);
  // Hooves: two wood blocks, trotting in pairs.
  const Samples high = Join({{0, Bell(900, 0.12, 2.0, 1.0)}, {0, NoiseBurst(0.02, 1800, 2, 113)}});
  const Samples low = Join({{0, Bell(650, 0.12, 2.0, 1.0)}, {0, NoiseBurst(0.02, 1300, 2, 127)}});
  // The high block falls on the beat and the low one half a beat later, 128 hits in all. The last,
  // at 63.5, may ring past the end, and HitAt folds it onto the start.
  for (int beat = 0; beat < 64; ++beat) {
    HitAt(s, high, score, beat, 0.18f);
    HitAt(s, low, score, beat + 0.5, 0.14f);
  }
  return s;
}

// Pairs a clip name with a plain function pointer. The makers capture nothing, which lets the
// table below be constexpr.
struct MusicEntry {
  std::string_view name;
  Samples (*make)();
};
// The names must keep the form "sndMusic" plus a game ID, because MusicFor builds them that way:
// "G02" gives "sndMusicG02" and so MusicJungle. Adding an entry here is enough for Music,
// MusicNames and IsLoop, which all walk this table.
constexpr std::array<MusicEntry, 5> kMusic{{{"sndMusicMenu", MusicMenu},
                                            {"sndMusicG01", MusicClassic},
                                            {"sndMusicG02", MusicJungle},
                                            {"sndMusicG03", MusicHalloween},
                                            {"sndMusicG04", MusicTurf}}};

}  // namespace

const GameSounds& GameSounds::Get() {
  // Built on the first call and shared from then on. Construction stores names and makers, so it
  // stays cheap; the sounds are composed later.
  static const GameSounds sounds;
  return sounds;
}

GameSounds::GameSounds() : spent_(std::make_shared<Spent>()) {
  // The counter is shared with the clips through the Bank. A clip still held by a player after
  // this set is destroyed can therefore be composed and add to it.
  Bank b{{}, {}, spent_};
  b.Add("sndMenuButton", MenuButton, 0.6f);
  b.Add("sndBack", Back, 0.52f);
  // The trailing true records the name in loops and has the samples softened. Sounds without it
  // are one-shots.
  b.Add("sndPay", Pay, 0.7f, true);
  b.Add("sndSpin", Spin, 0.8f, true);
  b.Add("sndRolStop", RolStop, 0.85f);
  b.Add("sndLine", LineUp, 0.6f);
  b.Add("sndBet", Bet, 0.65f);
  b.Add("sndBetMax", BetMax, 0.7f);
  b.Add("sndHelp", Help, 0.6f);
  b.Add("sndBn1Move", Bn1Move, 0.7f);
  b.Add("sndBn1Win", Bn1Win, 0.85f);
  b.Add("sndBn1Lose", Bn1Lose, 0.8f);
  b.Add("sndBn1Music", Bn1Music, 0.85f, true);
  b.Add("sndBn2Music", Bn2Music, 0.85f, true);
  b.Add(
      "sndBn2Win",
      [] {
        return Join({{0, Bell(Midi(88), 0.5, 3.5, 2.0)}, {0.1, Bell(Midi(95), 0.7, 3.5, 2.0)}});
      },
      0.8f);
  // The same maker is registered again as sndPrizes[3]. These are two clips, each composed on its
  // own first use, and comparing them gives unequal.
  b.Add("sndBn2Bonus", PrizeBonus, 0.9f);
  b.Add("sndBn3Music", Bn3Music, 0.85f, true);
  b.Add(
      "sndBn3Win",
      [] {
        // The notes 72, 76 and 79 enter 0.05 s apart and the coin follows at the same spacing, so
        // the chord sounds rolled.
        return Join({{0, Play(Inst::Marimba, 72, 0.5)},
                     {0.05, Play(Inst::Marimba, 76, 0.5)},
                     {0.1, Play(Inst::Marimba, 79, 0.6)},
                     {0.15, Coin(2637.0, 0.25)}});
      },
      0.8f);
  b.Add("sndBn4Music", Bn4Music, 0.85f, true);
  b.Add("sndBn5Music", Bn5Music, 0.85f, true);
  b.Add("sndBn6Music", Bn6Music, 0.85f, true);
  b.Add("sndBn6Hit1", Bn6Hit1, 0.85f);
  b.Add("sndBn6Hit2", Bn6Hit2, 0.9f);
  b.Add("sndBnJackpotWin", JackpotWin, 0.9f);
  b.Add("sndNoCredit", NoCredit, 0.7f);
  b.Add("sndSenaChange", SenaChange, 0.75f);
  b.Add("sndSenaWin", SenaWin, 0.85f);
  // The bracketed numbers are what List counts through. They must start at 0 and have no gaps, or
  // the entries after the gap are not found.
  b.Add("sndPrizes[0]", PrizeSmall, 0.75f);
  b.Add("sndPrizes[1]", PrizeMedium, 0.8f);
  b.Add("sndPrizes[2]", PrizeBig, 0.9f);
  b.Add("sndPrizes[3]", PrizeBonus, 0.9f);

  b.Add(
      "turf.sndRolStop[0]", [] { return WoodBlock(700); }, 0.85f);
  b.Add(
      "turf.sndRolStop[1]", [] { return WoodBlock(520); }, 0.85f);
  b.Add("turf.sndGoBonus", Bugle, 0.85f);
  b.Add("turf.sndGoBonus2", GoBonus2, 0.8f);
  b.Add("turf.sndBn1Race", Race, 0.85f);
  b.Add("turf.sndBn1Shot", Shot, 0.9f);
  b.Add("turf.sndBn1Win", RaceWin, 0.9f);
  b.Add("turf.sndBn1Lose", RaceLose, 0.8f);
  b.Add("turf.sndBn1Picture", Picture, 0.75f);
  b.Add("turf.sndBn1Restart", Restart, 0.8f);
  b.Add("turf.sndBn2Music", TurfBn2Music, 0.85f, true);
  b.Add("turf.sndBn2Open", Open, 0.75f);
  b.Add("turf.sndBn2WinBig", WinBig, 0.9f);
  b.Add("turf.sndBn2WinSmall", WinSmall, 0.75f);
  // Five, four and three of icon k are entries k, 7 + k and 14 + k; 20 is the bonus race won.
  for (int i = 0; i < 20; ++i)
    b.Add(
        "turf.sndPrizes[" + std::to_string(i) + "]", [i] { return TurfPrize(5 - i / 7, i % 7); },
        i < 7 ? 0.9f : 0.8f);
  // The loop above ends at 19, which is 5 - 19 / 7 = 3 of icon 19 % 7 = 5. Entry 16 is three of
  // icon 2. Index 20 is therefore free for this jingle, and three of icon 6 has no entry of its
  // own.
  b.Add("turf.sndPrizes[20]", TurfPrizeBonus, 0.9f);

  clips_ = std::move(b.clips);
  // Find uses a binary search, so the clips must be in name order; registration order is free. The
  // order is by text, which puts "[10]" before "[2]", but List asks for each name separately and
  // is not affected.
  std::sort(clips_.begin(), clips_.end(),
            [](const Clip& x, const Clip& y) { return x->name < y->name; });
  loops_ = std::move(b.loops);
}

double GameSounds::SynthesisSeconds() const {
  // The counter holds nanoseconds: 2,500,000,000 becomes 2.5. It grows as clips are first used, so
  // an early reading covers only those composed so far.
  return double(spent_->load()) * 1e-9;
}

Clip GameSounds::Find(std::string_view name) const {
  // The search returns the first clip whose name is not less than the one wanted, which may be a
  // different clip or the end. The next line therefore tests both before using it.
  const auto it = std::lower_bound(clips_.begin(), clips_.end(), name,
                                   [](const Clip& c, std::string_view n) { return c->name < n; });
  if (it != clips_.end() && (*it)->name == name) return *it;
  // Background pieces are not among clips_, so a failed search is tried there; a name unknown to
  // both ends as an empty clip.
  return Music(name);
}

const std::vector<std::string_view>& GameSounds::MusicNames() {
  // Filled once from kMusic. The views refer to string literals, so they stay valid for the life
  // of the program.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> out;
    for (const MusicEntry& m : kMusic) out.push_back(m.name);
    return out;
  }();
  return names;
}

std::string GameSounds::MusicFor(std::string_view gameID) {
  return "sndMusic" + std::string(gameID);
}

Clip GameSounds::Music(std::string_view name) {
  // One clip per piece for the process, composed the first time it is played (or its samples
  // are read): a screen pays only for its own music, and only once.
  static const std::array<Clip, kMusic.size()> pieces = [] {
    std::array<Clip, kMusic.size()> out;
    // Copying a piece out of this array shares the clip, so repeated requests give equal clips.
    // PlayMusic depends on that to notice that the wanted music is already playing.
    for (size_t i = 0; i < kMusic.size(); ++i)
      out[i] = Deferred(std::string(kMusic[i].name), kMusic[i].make, 0.8f, true, nullptr);
    return out;
  }();
  for (size_t i = 0; i < kMusic.size(); ++i)
    if (kMusic[i].name == name) return pieces[i];
  return {};
}

std::vector<Clip> GameSounds::List(std::string_view name) const {
  std::vector<Clip> out;
  for (int i = 0;; ++i) {
    // Asks for name[0], name[1] and so on and stops at the first one missing. "sndPrizes" gives 4
    // clips, "turf.sndPrizes" 21 and "turf.sndRolStop" 2; a name without an entry [0] gives an
    // empty list.
    Clip c = Find(std::string(name) + "[" + std::to_string(i) + "]");
    if (!c) break;
    out.push_back(std::move(c));
  }
  return out;
}

bool GameSounds::IsLoop(std::string_view name) const {
  // Background music is looped but is not registered through the Bank, so its names are checked as
  // well. "turf.sndBn1Race" is in neither list and gives false, although it counts as bonus music
  // for its player.
  const auto& music = MusicNames();
  return std::find(loops_.begin(), loops_.end(), name) != loops_.end() ||
         std::find(music.begin(), music.end(), name) != music.end();
}

}  // namespace fr
