#include "platform/audio/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"

namespace fr {
namespace {

// Chooses SDL's audio driver for the test and puts the previous choice back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* was = std::getenv("SDL_AUDIODRIVER")) previous_ = was;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (previous_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

Clip Tone(std::string name, int rate, int channels, size_t frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = rate;
  clip->channels = channels;
  AudioClip::Pcm samples(frames * size_t(channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 50) * 400 - 10000);
  clip->SetSamples(std::move(samples));
  return clip;
}

TEST(SdlMixerAudio, WithoutADeviceItLogsOnceAndStaysSilent) {
  AudioDriver driver("no-such-driver");
  CapturingLog log;
  SdlMixerAudio audio(log);
  EXPECT_FALSE(audio.Ok());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("Sound off"), std::string::npos) << log.Lines()[0];

  auto once = audio.NewOneShotSource();
  auto loop = audio.NewLoopSource();
  once->PlayOneShot(Tone("a", 44100, 1, 1000), 1.0f);
  loop->PlayLoop(Tone("b", 44100, 1, 1000), 0.5f);
  EXPECT_TRUE(loop->Playing());
  loop->Stop();
  EXPECT_FALSE(loop->Playing());
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(SdlMixerAudio, PlaysOverlappingOneShotsAndLoopsOnADevice) {
  AudioDriver driver("dummy");
  CapturingLog log;
  std::unique_ptr<OneShotSource> once;
  std::unique_ptr<LoopSource> loop;
  {
    SdlMixerAudio audio(log);
    if (!audio.Ok()) GTEST_SKIP() << "no dummy audio driver: " << log.Lines().at(0);
    once = audio.NewOneShotSource();
    loop = audio.NewLoopSource();
    const Clip mono = Tone("mono", 22050, 1, 4000);
    const Clip stereo = Tone("stereo", 48000, 2, 4000);
    // More one-shots than channels: the oldest are cut, nothing fails.
    for (int i = 0; i < 60; ++i) once->PlayOneShot(i % 2 ? mono : stereo, float(i % 5) / 4);
    once->PlayOneShot(mono, -3.0f);  // out-of-range volumes are clamped
    once->PlayOneShot(mono, 7.0f);
    loop->PlayLoop(mono, 0.6f);
    loop->PlayLoop(stereo, 1.0f);
    EXPECT_EQ(loop->CurrentClip(), stereo);
    loop->Pause();  // the music waiting under a bonus tune
    EXPECT_TRUE(loop->Paused());
    EXPECT_TRUE(loop->Playing());
    loop->Resume();
    EXPECT_FALSE(loop->Paused());
    loop->Pause();
    loop->Stop();
    EXPECT_FALSE(loop->Paused()) << "stopping ends the hold";
    loop->PlayLoop(mono, 0.1f);
  }
  // The sources keep the mixer open after the backend is gone.
  once->PlayOneShot(Tone("late", 44100, 1, 100), 1.0f);
  loop->Stop();
  once.reset();
  loop.reset();
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(SdlMixerAudio, RefusesClipsItCannotConvertWithALogLine) {
  AudioDriver driver("dummy");
  CapturingLog log;
  SdlMixerAudio audio(log);
  if (!audio.Ok()) GTEST_SKIP() << "no dummy audio driver";
  auto once = audio.NewOneShotSource();
  once->PlayOneShot(Tone("six", 44100, 6, 100), 1.0f);
  once->PlayOneShot(Tone("six", 44100, 6, 100), 1.0f);
  once->PlayOneShot(std::make_shared<AudioClip>(), 1.0f);  // empty: nothing to say
  ASSERT_EQ(log.Lines().size(), 2u);                       // each clip is judged once
  EXPECT_NE(log.Lines()[0].find("six"), std::string::npos);
}

TEST(SdlMixerAudio, ExtraLoopSourcesAreSilentNotBroken) {
  AudioDriver driver("dummy");
  CapturingLog log;
  SdlMixerAudio audio(log);
  if (!audio.Ok()) GTEST_SKIP() << "no dummy audio driver";
  std::vector<std::unique_ptr<LoopSource>> loops;
  // Eight loop channels (two sound players of two loops each, while a scene loads), then two more.
  for (int i = 0; i < 10; ++i) loops.push_back(audio.NewLoopSource());
  for (auto& l : loops) l->PlayLoop(Tone("m", 44100, 1, 500), 1.0f);
  EXPECT_EQ(log.Lines().size(), 2u);
  loops.erase(loops.begin());  // frees a channel for the next one
  log.Clear();
  auto again = audio.NewLoopSource();
  again->PlayLoop(Tone("n", 44100, 1, 500), 1.0f);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace fr
