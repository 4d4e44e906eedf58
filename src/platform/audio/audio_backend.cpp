/*
 * Holds the process's current sound output and the silent one used when none is installed. Current
 * returns the installed pointer or a SilentAudio built on first use, so callers get a backend
 * either way. The silent loop makes no sound but tracks its clip, playing and held states, so code
 * that asks a LoopSource about them still gets meaningful answers.
 */
#include "platform/audio/audio_backend.h"

namespace fr {

OneShotSource::~OneShotSource() = default;
LoopSource::~LoopSource() = default;
AudioBackend::~AudioBackend() = default;

namespace {

class SilentOneShot final : public OneShotSource {
 public:
  void PlayOneShot(const Clip&, float) override {}
};

class SilentLoop final : public LoopSource {
 public:
  void PlayLoop(const Clip& clip, float) override {
    if (!clip) return;
    clip_ = clip;
    playing_ = true;
    paused_ = false;
  }
  void Stop() override { playing_ = paused_ = false; }
  // Pausing a stopped source leaves it unpaused.
  void Pause() override { paused_ = playing_; }
  void Resume() override { paused_ = false; }
  void SetVolume(float) override {}
  bool Playing() const override { return playing_; }
  bool Paused() const override { return paused_; }
  const Clip& CurrentClip() const override { return clip_; }

 private:
  Clip clip_;
  bool playing_ = false;
  bool paused_ = false;
};

// Not owned: nothing here deletes it.
AudioBackend* installed = nullptr;

}  // namespace

std::unique_ptr<OneShotSource> SilentAudio::NewOneShotSource() {
  return std::make_unique<SilentOneShot>();
}

std::unique_ptr<LoopSource> SilentAudio::NewLoopSource() {
  return std::make_unique<SilentLoop>();
}

AudioBackend& AudioBackend::Current() {
  static SilentAudio silent;
  return installed ? *installed : silent;
}

void AudioBackend::Install(AudioBackend* backend) {
  installed = backend;
}

}  // namespace fr
