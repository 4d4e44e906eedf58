/*
 * Checks the audio output that writes sounds down as text instead of playing them, and the switch
 * that selects the current backend. Sources made by a RecordingAudio add lines to it, while a
 * listener can follow the same calls as events. The two differ: a line records the call, an event
 * what is heard, so a stop without a running loop gives a line but no event. Clips may be composed
 * lazily, and recording must not trigger that.
 */
#include "platform/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fr {
namespace {

Clip Named(std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->SetSamples({0, 1000, -1000, 0});
  return clip;
}

TEST(RecordingAudio, WritesOneLinePerHeardEvent) {
  RecordingAudio audio;
  auto once = audio.NewOneShotSource();
  auto loop = audio.NewLoopSource();
  const Clip spin = Named("spin"), pay = Named("pay"), stop = Named("stop");

  loop->PlayLoop(spin, 1.0f);
  once->PlayOneShot(stop, 0.35f);
  once->PlayOneShot(stop, 0.35f);  // one-shots overlap: each is heard
  loop->PlayLoop(pay, 0.6f);       // replaces the spin loop
  EXPECT_EQ(loop->CurrentClip(), pay);
  EXPECT_TRUE(loop->Playing());
  loop->Stop();
  EXPECT_FALSE(loop->Playing());

  // Starting the pay loop over the spin loop writes no stop line for spin. The final line does not
  // name the clip either, unlike the listener's stop events.
  EXPECT_EQ(audio.Joined(),
            "loop spin vol 1\nplay stop vol 0.35\nplay stop vol 0.35\nloop pay vol 0.6\nstop loop");
}

// A clip made on first use is composed once, by whoever reads its samples or length first; the
// recording output writes down its name and volume without ever making it.
TEST(RecordingAudio, DeferredClipsAreRecordedUnmadeAndMadeOnceWhenRead) {
  // Shared and captured by value, so the count stays common to all copies of the maker, wherever
  // the clip stores it.
  auto calls = std::make_shared<int>(0);
  const Clip deferred = std::make_shared<const AudioClip>(AudioClip::Deferred("tune", [calls] {
    ++*calls;
    return AudioClip::Pcm(AudioClip::kDefaultRate / 2, 7);
  }));
  EXPECT_EQ(deferred->name, "tune");
  EXPECT_FALSE(deferred->Made());
  {
    RecordingAudio audio;
    auto once = audio.NewOneShotSource();
    auto loop = audio.NewLoopSource();
    once->PlayOneShot(deferred, 0.5f);
    loop->PlayLoop(deferred, 1.0f);
    loop->Pause();
    loop->Stop();
    EXPECT_EQ(audio.Joined(), "play tune vol 0.5\nloop tune vol 1\npause tune\nstop loop");
  }
  EXPECT_FALSE(deferred->Made());
  EXPECT_EQ(*calls, 0);

  // This is the first read of the length, and it makes the clip: half of kDefaultRate frames at
  // the default rate is 0.5 s. The reads below reuse the result, so the count stays at 1.
  EXPECT_DOUBLE_EQ(deferred->Seconds(), 0.5);
  EXPECT_TRUE(deferred->Made());
  EXPECT_EQ(deferred->Samples(), AudioClip::Pcm(AudioClip::kDefaultRate / 2, 7));
  EXPECT_EQ(deferred->Frames(), size_t(AudioClip::kDefaultRate / 2));
  EXPECT_EQ(*calls, 1) << "made once";

  // Samples set directly replace a maker that has not run.
  AudioClip replaced = AudioClip::Deferred("x", [calls] {
    ++*calls;
    return AudioClip::Pcm(3, 1);
  });
  replaced.SetSamples({1, 2});
  EXPECT_TRUE(replaced.Made());
  EXPECT_EQ(replaced.Samples(), (AudioClip::Pcm{1, 2}));
  // Still 1 from the first clip: the second maker was dropped without running.
  EXPECT_EQ(*calls, 1);
}

TEST(RecordingAudio, EmptyClipsAreSilentAndChangeNothing) {
  RecordingAudio audio;
  auto once = audio.NewOneShotSource();
  auto loop = audio.NewLoopSource();
  const Clip music = Named("music");
  loop->PlayLoop(music, 0.1f);
  once->PlayOneShot(nullptr, 1.0f);
  // A null clip does not stop or replace the loop; ending it takes Stop.
  loop->PlayLoop(nullptr, 1.0f);
  EXPECT_EQ(loop->CurrentClip(), music);
  EXPECT_TRUE(loop->Playing());
  EXPECT_EQ(audio.Lines(), std::vector<std::string>{"loop music vol 0.1"});
}

TEST(RecordingAudio, VolumesAreWrittenInShortestForm) {
  // Shortest means the fewest digits that still give back the same float: 0.1f needs just "0.1",
  // but a third needs eight digits. Values outside 0 to 1 are written as given, such as -0.25.
  const std::vector<std::pair<float, std::string>> cases = {
      {1.0f, "1"},   {0.35f, "0.35"},          {0.1f, "0.1"},        {0.15f, "0.15"},  {0.0f, "0"},
      {0.5f, "0.5"}, {1.0f / 3, "0.33333334"}, {2.5e-5f, "2.5e-05"}, {-0.25f, "-0.25"}};
  for (const auto& [volume, text] : cases) EXPECT_EQ(RecordingAudio::FormatVolume(volume), text);
}

TEST(RecordingAudio, ListenerHearsWhatSoundsAndSourcesOutliveTheBackend) {
  // Declared before the source, so destroyed after it: the listener writes here even for a sound
  // played once the backend is gone.
  std::vector<std::string> heard;
  std::unique_ptr<OneShotSource> once;
  {
    RecordingAudio audio;
    audio.SetListener([&heard](const RecordingAudio::Event& e) { heard.push_back(e.Text()); });
    once = audio.NewOneShotSource();
    auto loop = audio.NewLoopSource();
    once->PlayOneShot(Named("click"), 0.5f);
    loop->Stop();  // nothing was sounding: no event, though the call is written down
    loop->PlayLoop(Named("spin"), 1.0f);
    loop->PlayLoop(Named("pay"), 0.6f);
    loop->Stop();
    loop->PlayLoop(Named("music"), 0.1f);
    loop.reset();  // the scene that held it ended: the music stops with it
    // Empties the written lines. The events already passed to the listener stay in its own list.
    audio.Clear();
    EXPECT_TRUE(audio.Lines().empty());
  }
  once->PlayOneShot(Named("late"), 1.0f);  // must not touch freed memory (ASan)
  EXPECT_EQ(heard, (std::vector<std::string>{"play click vol 0.5", "loop spin vol 1",
                                             "loop pay vol 0.6", "stop pay", "loop music vol 0.1",
                                             "stop music", "play late vol 1"}));
}

TEST(AudioBackend, IsSilentUntilOneIsInstalled) {
  // The installed backend is process-wide, so the test sets a known start.
  AudioBackend::Install(nullptr);
  auto silentLoop = AudioBackend::Current().NewLoopSource();
  silentLoop->PlayLoop(Named("x"), 1.0f);
  EXPECT_TRUE(silentLoop->Playing());  // it keeps its state though nothing sounds
  AudioBackend::Current().NewOneShotSource()->PlayOneShot(Named("x"), 1.0f);

  RecordingAudio audio;
  AudioBackend::Install(&audio);
  AudioBackend::Current().NewOneShotSource()->PlayOneShot(Named("y"), 1.0f);
  // The backend is installed by address and is a local of this test, so it is uninstalled before
  // it goes out of scope. The sound after this goes to the silent backend, which leaves "y" as the
  // one recorded line.
  AudioBackend::Install(nullptr);
  AudioBackend::Current().NewOneShotSource()->PlayOneShot(Named("z"), 1.0f);
  EXPECT_EQ(audio.Lines(), std::vector<std::string>{"play y vol 1"});
}

}  // namespace
}  // namespace fr
