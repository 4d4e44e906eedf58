#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fr {

// A sound held in memory as signed 16-bit PCM, interleaved when it has two channels.
//
// A clip may also be made on first use: it carries its name and format at once and a maker for
// its samples, which runs the first time they are read (once, whichever thread asks first). An
// output that only writes down what is heard (the recording backend of tests and scripted
// sessions) never reads samples, so it never pays for making them.
class AudioClip {
 public:
  static constexpr int kDefaultRate = 44100;
  using Pcm = std::vector<int16_t>;

  std::string name;
  int sampleRate = kDefaultRate;
  int channels = 1;  // 1 (mono) or 2 (stereo, interleaved left/right)

  AudioClip() = default;
  explicit AudioClip(std::string clipName, Pcm pcm = {}, int rate = kDefaultRate,
                     int channelCount = 1);
  // A clip whose samples `make` returns when they are first read.
  static AudioClip Deferred(std::string clipName, std::function<Pcm()> make,
                            int rate = kDefaultRate, int channelCount = 1);

  // The samples, made now if they were deferred.
  const Pcm& Samples() const;
  // Replaces the samples (and any maker not run yet).
  void SetSamples(Pcm pcm);
  // Whether the samples exist yet (false only for a deferred clip not read so far).
  bool Made() const;

  // Samples per channel; reading the length of a deferred clip makes it.
  size_t Frames() const;
  double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }

 private:
  struct Deferral;
  Pcm samples_;
  std::shared_ptr<Deferral> deferred_;  // null once made (or never deferred)
};

// How screens hold a clip: shared, immutable, and empty when the scene data supplies none.
using Clip = std::shared_ptr<const AudioClip>;

}  // namespace fr
