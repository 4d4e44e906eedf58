#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fr {

// A sound held in memory as signed 16-bit PCM, interleaved when it has two channels.
struct AudioClip {
  static constexpr int kDefaultRate = 44100;

  std::string name;
  int sampleRate = kDefaultRate;
  int channels = 1;  // 1 (mono) or 2 (stereo, interleaved left/right)
  std::vector<int16_t> samples;

  // Samples per channel.
  size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
};

// How screens hold a clip: shared, immutable, and empty when the scene data supplies none.
using Clip = std::shared_ptr<const AudioClip>;

}  // namespace fr
