/*
 * Plays clips through buffers that the page holds and names by id. Both kinds of source ask one
 * shared Clips table for a clip's id; it uploads the samples on the first request and gives the
 * same id while the clip lives. A loop source also keeps the voice it started, and its later calls
 * act on that voice.
 */
#include "platform/web/web_audio.h"

#include <map>

#include "platform/web/web_js.h"

namespace fr {

// The page's buffer of each clip played so far. Shared by the sources, which may outlive the
// backend.
struct WebAudio::Clips {
  struct Entry {
    std::weak_ptr<const AudioClip> owner;
    int id = -1;
  };
  std::map<const AudioClip*, Entry> byClip;

  int IdOf(const Clip& clip) {
    auto it = byClip.find(clip.get());
    if (it != byClip.end()) {
      // The address alone proves nothing, as a new clip may sit where a dead one was; the weak
      // owner tells them apart.
      if (it->second.owner.lock() == clip) return it->second.id;
      fr_audio_release(it->second.id);
      byClip.erase(it);
    }
    if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate < 3000 ||
        clip->sampleRate > 384000 || clip->Frames() == 0)
      return -1;
    // Clips that died give their buffers back first.
    for (auto dead = byClip.begin(); dead != byClip.end();) {
      if (dead->second.owner.expired()) {
        fr_audio_release(dead->second.id);
        dead = byClip.erase(dead);
      } else {
        ++dead;
      }
    }
    const int id = fr_audio_clip(clip->Samples().data(), int(clip->Frames()), clip->channels,
                                 clip->sampleRate);
    byClip[clip.get()] = {clip, id};
    return id;
  }
};

namespace {

class WebOneShot final : public OneShotSource {
 public:
  explicit WebOneShot(std::shared_ptr<WebAudio::Clips> clips) : clips_(std::move(clips)) {}
  void PlayOneShot(const Clip& clip, float volume) override {
    if (!clip) return;
    if (const int id = clips_->IdOf(clip); id >= 0) fr_audio_play(id, volume);
  }

 private:
  std::shared_ptr<WebAudio::Clips> clips_;
};

class WebLoop final : public LoopSource {
 public:
  explicit WebLoop(std::shared_ptr<WebAudio::Clips> clips) : clips_(std::move(clips)) {}
  ~WebLoop() override { Stop(); }
  void PlayLoop(const Clip& clip, float volume) override {
    if (!clip) return;
    // Ends the old voice before its number is overwritten, since nothing could stop it afterwards;
    // this also clears a pause.
    Stop();
    clip_ = clip;
    // Set even when no voice starts: the loop then counts as playing with voice_ 0, and the calls
    // below change only the flags.
    playing_ = true;
    if (const int id = clips_->IdOf(clip); id >= 0) voice_ = fr_audio_loop(id, volume);
  }
  void Stop() override {
    if (voice_ > 0) fr_audio_stop(voice_);
    voice_ = 0;
    playing_ = paused_ = false;
  }
  void Pause() override {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (voice_ > 0) fr_audio_pause(voice_);
  }
  void Resume() override {
    if (!paused_) return;
    paused_ = false;
    if (voice_ > 0) fr_audio_resume(voice_);
  }
  void SetVolume(float volume) override {
    if (voice_ > 0) fr_audio_volume(voice_, volume);
  }
  bool Playing() const override { return playing_; }
  bool Paused() const override { return paused_; }
  const Clip& CurrentClip() const override { return clip_; }

 private:
  std::shared_ptr<WebAudio::Clips> clips_;
  Clip clip_;
  int voice_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace

WebAudio::WebAudio() : clips_(std::make_shared<Clips>()) {}
WebAudio::~WebAudio() = default;

std::unique_ptr<OneShotSource> WebAudio::NewOneShotSource() {
  return std::make_unique<WebOneShot>(clips_);
}

std::unique_ptr<LoopSource> WebAudio::NewLoopSource() {
  return std::make_unique<WebLoop>(clips_);
}

}  // namespace fr
