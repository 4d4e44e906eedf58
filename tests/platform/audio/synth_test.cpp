#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace fr::synth {
namespace {

float Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST(Synth, NoteNames) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Db4", 61}, {"B3", 59}, {"Cb4", 59}, {"G9", 127},
      {"C-1", 0}, {"H4", -1}, {"C", -1},   {"C44", -1}, {"x", -1},  {"", -1}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(NoteNumber(name), midi) << name;
  EXPECT_NEAR(Midi(69), 440.0, 1e-9);
  EXPECT_NEAR(Midi(81), 880.0, 1e-9);
}

TEST(Synth, EnvelopeRisesHoldsAndReleasesToSilence) {
  const Adsr env{0.01, 0.1, 0.5, 0.2};
  EXPECT_EQ(env.At(0, 1), 0.0);
  EXPECT_NEAR(env.At(0.01, 1), 1.0, 1e-9);
  EXPECT_NEAR(env.At(0.5, 1), 0.5, 1e-9);
  EXPECT_LT(env.At(1.1, 1), 0.5);
  EXPECT_NEAR(env.At(1.2, 1), 0.0, 1e-12);
  EXPECT_EQ(env.At(5, 1), 0.0);
}

TEST(Synth, ToneHasItsPitch) {
  // Count rising zero crossings of one second of a 440 Hz sine and of a square an octave up.
  for (const auto& [wave, freq] : {std::pair{Wave::Sine, 440.0}, std::pair{Wave::Square, 880.0}}) {
    Tone t;
    t.wave = wave;
    t.freq = freq;
    t.seconds = 1.0;
    t.env = {0.001, 0.01, 1.0, 0.0};
    const Samples s = Render(t);
    int crossings = 0;
    for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    EXPECT_NEAR(crossings, freq, 2) << int(wave);
  }
}

TEST(Synth, ScoreLinesPlaceNotesAndRests) {
  Score score(120);  // half a second a beat
  // An unknown note keeps its time as a rest; a token with a bad length is dropped.
  EXPECT_EQ(score.Line(Inst::Square, 0, "C5/0.5 r/1 E5+G5/2 bogus/1 x/oops C5"), 5.5);
  const Samples s = score.Render();
  // Sound during the first note, silence in the rest, sound again at the chord.
  auto level = [&s](double from, double to) {
    float p = 0;
    for (size_t i = Frames(from); i < Frames(to) && i < s.size(); ++i)
      p = std::max(p, std::abs(s[i]));
    return p;
  };
  EXPECT_GT(level(0.0, 0.2), 0.05f);
  EXPECT_LT(level(0.4, 0.7), 0.01f);
  EXPECT_GT(level(0.8, 1.0), 0.05f);
}

TEST(Synth, LoopedScoreHasExactLengthAndFoldsTails) {
  Score score(120);
  score.Line(Inst::Bell, 0, "r/3 C6/1");  // the bell rings on past the end of beat 4
  const Samples loop = score.Render(4);
  ASSERT_EQ(loop.size(), Frames(2.0));
  // The tail of the last note sounds at the loop's start instead of being cut.
  float head = 0;
  for (size_t i = 0; i < Frames(0.2); ++i) head = std::max(head, std::abs(loop[i]));
  EXPECT_GT(head, 0.01f);
}

TEST(Synth, RenderingIsDeterministic) {
  auto make = [] {
    Score score(140);
    score.Line(Inst::Pluck, 0, "C4 E4 G4");
    score.Line(Inst::Snare, 0, "x x x");
    Samples s = score.Render();
    MixAt(s, NoiseBurst(0.2, 2000, 2, 5), 0.1);
    return s;
  };
  EXPECT_EQ(make(), make());
}

TEST(Synth, ClipsAreNormalisedWithoutClipping) {
  Samples loud(1000);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = float(i % 7) * 3.0f - 9.0f;  // far above 1
  const AudioClip clip = ToClip("loud", loud, 0.85f);
  const auto [lo, hi] = std::minmax_element(clip.Samples().begin(), clip.Samples().end());
  EXPECT_EQ(std::max(-int(*lo), int(*hi)), int(std::lround(0.85 * 32767)));
  EXPECT_EQ(clip.name, "loud");
  EXPECT_EQ(clip.Frames(), 1000u);

  const AudioClip silent = ToClip("silent", Samples(100, 0.0f));
  EXPECT_TRUE(std::all_of(silent.Samples().begin(), silent.Samples().end(),
                          [](int16_t v) { return v == 0; }));
}

TEST(Synth, InstrumentsAllSound) {
  for (Inst inst :
       {Inst::Lead, Inst::Square, Inst::Pluck, Inst::Bass, Inst::Pad, Inst::Bell, Inst::Brass,
        Inst::Marimba, Inst::Organ, Inst::Flute, Inst::Kick, Inst::Snare, Inst::Hat}) {
    const Samples s = Play(inst, 60, 0.3);
    EXPECT_GT(s.size(), Frames(0.04)) << int(inst);
    EXPECT_GT(Peak(s), 0.05f) << int(inst);
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); }))
        << int(inst);
  }
}

}  // namespace
}  // namespace fr::synth
