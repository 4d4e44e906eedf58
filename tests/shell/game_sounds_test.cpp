#include "shell/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace fr {
namespace {

double Rms(const AudioClip& c) {
  double sum = 0;
  for (int16_t v : c.Samples()) sum += double(v) * v;
  return c.Samples().empty() ? 0 : std::sqrt(sum / double(c.Samples().size()));
}

int Peak(const AudioClip& c) {
  int peak = 0;
  for (int16_t v : c.Samples()) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

TEST(GameSounds, EveryClipIsAudibleAndUnclipped) {
  const GameSounds& sounds = GameSounds::Get();
  ASSERT_FALSE(sounds.All().empty());
  std::set<std::string> names;
  for (const Clip& c : sounds.All()) {
    SCOPED_TRACE(c->name);
    EXPECT_TRUE(names.insert(c->name).second) << "twice";
    EXPECT_EQ(c->sampleRate, AudioClip::kDefaultRate);
    EXPECT_EQ(c->channels, 1);
    EXPECT_GE(c->Seconds(), 0.05);
    EXPECT_LE(c->Seconds(), 25.0);
    EXPECT_GT(Rms(*c), 1000.0);  // clearly audible, not a few stray samples
    // Headroom kept below full scale: no sample is flattened at the int16 limits.
    EXPECT_LE(Peak(*c), 32767 * 9 / 10);
    EXPECT_GE(Peak(*c), 32767 / 2);
  }
}

TEST(GameSounds, OneShotsEndInSilenceAndLoopsRunOnIntoTheirStart) {
  const GameSounds& sounds = GameSounds::Get();
  int loops = 0;
  for (const Clip& c : sounds.All()) {
    SCOPED_TRACE(c->name);
    const auto& s = c->Samples();
    ASSERT_GE(s.size(), 2u);
    if (!sounds.IsLoop(c->name)) {
      // A note cut off at the end would click.
      EXPECT_LE(std::abs(int(s.back())), 330);
      continue;
    }
    ++loops;
    // Every sound starts from silence, so the first sample holds only what runs on from the
    // end: the step across the seam is like the steps just before it, not a click.
    int local = 0;
    for (size_t i = s.size() - 48; i < s.size(); ++i)
      local = std::max(local, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), 2 * local + 64);
    EXPECT_GE(c->Seconds(), 0.1);
  }
  // The spin, payment and bonus music loops.
  for (const char* name : {"sndSpin", "sndPay", "sndBn1Music", "sndBn2Music", "sndBn3Music",
                           "sndBn4Music", "sndBn5Music", "sndBn6Music", "turf.sndBn2Music"})
    EXPECT_TRUE(sounds.IsLoop(name)) << name;
  EXPECT_EQ(loops, 9);
}

// The background music: half a minute or so of loop each, under full scale, running on into its
// own start without a click; made once and found by name like every clip.
TEST(GameSounds, MusicLoopsSeamlesslyBelowFullScale) {
  ASSERT_EQ(GameSounds::MusicNames().size(), 5u);
  std::set<std::vector<int16_t>> seen;
  for (std::string_view name : GameSounds::MusicNames()) {
    SCOPED_TRACE(std::string(name));
    const Clip c = GameSounds::Music(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, name);
    EXPECT_EQ(GameSounds::Get().Find(name), c) << "the same clip, made once";
    EXPECT_TRUE(GameSounds::Get().IsLoop(name));
    EXPECT_GE(c->Seconds(), 20.0);
    EXPECT_LE(c->Seconds(), 40.0);
    EXPECT_LE(Peak(*c), 32767 * 9 / 10);
    EXPECT_GT(Rms(*c), 2000.0);
    // Across the seam the wave steps no further than it does from sample to sample near it.
    const auto& s = c->Samples();
    int local = 0;
    for (size_t i = s.size() - 48; i < s.size(); ++i)
      local = std::max(local, std::abs(s[i] - s[i - 1]));
    for (size_t i = 1; i < 48; ++i) local = std::max(local, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), local + 64);
    EXPECT_TRUE(seen.insert(s).second) << "repeats another piece";
  }
  EXPECT_EQ(GameSounds::MusicFor("G03"), "sndMusicG03");
  EXPECT_NE(GameSounds::Music(GameSounds::MusicFor("G03")), nullptr);
  EXPECT_EQ(GameSounds::Music("sndMusicG09"), nullptr);
  EXPECT_EQ(GameSounds::Music("sndSpin"), nullptr) << "only music is made apart";
}

TEST(GameSounds, LookupByNameAndList) {
  const GameSounds& sounds = GameSounds::Get();
  ASSERT_NE(sounds.Find("sndSpin"), nullptr);
  EXPECT_EQ(sounds.Find("sndSpin")->name, "sndSpin");
  EXPECT_EQ(sounds.Find("sndNothing"), nullptr);
  EXPECT_EQ(sounds.Find(""), nullptr);
  EXPECT_EQ(sounds.List("sndPrizes").size(), 4u);
  EXPECT_EQ(sounds.List("turf.sndPrizes").size(), 21u);
  EXPECT_TRUE(sounds.List("sndSpin").empty());
  // The same clip object every time: players share one copy.
  EXPECT_EQ(sounds.Find("sndPay"), GameSounds::Get().Find("sndPay"));
}

TEST(GameSounds, DifferentEventsSoundDifferent) {
  const GameSounds& sounds = GameSounds::Get();
  std::set<std::vector<int16_t>> seen;
  for (const Clip& c : sounds.All()) {
    // sndBn2Bonus and sndPrizes[3] are the same call to the bonus on purpose.
    if (c->name == "sndBn2Bonus") continue;
    EXPECT_TRUE(seen.insert(c->Samples()).second) << c->name << " repeats another clip";
  }
}

// Making the set composes nothing: a clip is composed when its samples (or its length) are first
// read, and only that clip.
TEST(GameSounds, AClipIsComposedWhenFirstRead) {
  const GameSounds set;
  ASSERT_FALSE(set.All().empty());
  for (const Clip& c : set.All()) EXPECT_FALSE(c->Made()) << c->name;
  EXPECT_EQ(set.SynthesisSeconds(), 0.0);
  const Clip spin = set.Find("sndSpin");
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->Samples().empty());
  EXPECT_GT(set.SynthesisSeconds(), 0.0);
  for (const Clip& c : set.All()) EXPECT_EQ(c->Made(), c == spin) << c->name;
}

TEST(GameSounds, SynthesisIsDeterministic) {
  const GameSounds again;
  const GameSounds& first = GameSounds::Get();
  ASSERT_EQ(again.All().size(), first.All().size());
  for (size_t i = 0; i < first.All().size(); ++i)
    EXPECT_EQ(again.All()[i]->Samples(), first.All()[i]->Samples()) << first.All()[i]->name;
  EXPECT_GT(again.SynthesisSeconds(), 0.0);
}

}  // namespace
}  // namespace fr
