/*
 * Holds a clip's samples, given at once or made on the first read. Copies of a deferred clip share
 * one Deferral, so the maker's result serves them all, while SetSamples detaches only the clip it
 * is called on.
 */
#include "platform/audio/audio_clip.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace fr {

struct AudioClip::Deferral {
  std::function<Pcm()> make;
  std::once_flag once;
  Pcm made;
  std::atomic<bool> done{false};
};

AudioClip::AudioClip(std::string clipName, Pcm pcm, int rate, int channelCount)
    : name(std::move(clipName)),
      sampleRate(rate),
      channels(channelCount),
      samples_(std::move(pcm)) {}

AudioClip AudioClip::Deferred(std::string clipName, std::function<Pcm()> make, int rate,
                              int channelCount) {
  AudioClip clip(std::move(clipName), {}, rate, channelCount);
  clip.deferred_ = std::make_shared<Deferral>();
  clip.deferred_->make = std::move(make);
  return clip;
}

const AudioClip::Pcm& AudioClip::Samples() const {
  if (!deferred_) return samples_;
  Deferral& d = *deferred_;
  std::call_once(d.once, [&d] {
    // If the maker throws, call_once stays unfinished and a later read tries again.
    if (d.make) d.made = d.make();
    d.make = nullptr;  // what it held is no longer needed
    // Pairs with the acquire in Made: a thread that sees true also sees the finished samples.
    d.done.store(true, std::memory_order_release);
  });
  return d.made;
}

void AudioClip::SetSamples(Pcm pcm) {
  samples_ = std::move(pcm);
  deferred_.reset();
}

bool AudioClip::Made() const {
  return !deferred_ || deferred_->done.load(std::memory_order_acquire);
}

size_t AudioClip::Frames() const {
  // 88200 stereo samples are 44100 frames.
  return channels > 0 ? Samples().size() / size_t(channels) : 0;
}

}  // namespace fr
