/*
 * Plays clips through SDL_mixer on fixed channels: the first 8 are lent one to each loop source,
 * the other 24 are shared by one-shots. The backend and its sources hold the same Mixer, so the
 * device stays open until the last of them is gone. A clip goes through Chunk, which converts it
 * to the device's format once and caches it, and then to a channel. If the device cannot be
 * opened, Chunk and TakeLoopChannel find nothing to give and playback is silent, while loops still
 * track their state.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/log.h"

namespace fr {

namespace {

// A scene has one sound player with two loop sources (effects and music); two players overlap
// while a scene loads.
constexpr int kLoopChannels = 8;
constexpr int kOneShotChannels = 24;
// Any tag but -1 would do; SDL_mixer takes -1 as all channels.
constexpr int kOneShotGroup = 1;

extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a dozen lines of its own to stderr when there is no sound card; the mixer's
// failure is then the one line worth saying (ours, in the log). Set before SDL opens ALSA; the
// library stays loaded, so the handler stays in place when SDL loads it too.
void QuietAlsa() {
  static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // Looked up by name, so the program needs no link to ALSA and still runs where it is absent.
  if (void* symbol = dlsym(alsa, "snd_lib_error_set_handler"))
    reinterpret_cast<SetHandler>(symbol)(&DropAlsaMessage);
}

int MixVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  // Rounds to the nearest step of MIX_MAX_VOLUME (128): 0.35 gives 44.8 + 0.5 = 45.3, so 45.
  // Volumes above 1 are capped at 128.
  return std::min(MIX_MAX_VOLUME, int(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace

struct SdlMixerAudio::Mixer {
  struct Converted {
    Clip clip;  // keeps the key's address valid
    // The chunk points into these bytes instead of copying them, so they must live as long as it
    // does.
    std::vector<Uint8> bytes;
    // Null marks a clip that could not be converted.
    Mix_Chunk* chunk = nullptr;
  };

  // Must outlive the last source as well as the backend, since sources keep the Mixer alive and it
  // may still log.
  Log& log;
  bool open = false;
  // Set before open, so that Close also cleans up when the audio system started but the mixer's
  // format was unusable.
  bool subsystem = false;
  int freq = 0;
  Uint16 format = 0;
  int channels = 0;
  // Entries stay until Close, so a clip once played is kept in memory until then.
  std::map<const AudioClip*, Converted> chunks;
  // True while a loop source exists for the channel, whether or not it is sounding.
  std::vector<bool> loopInUse = std::vector<bool>(kLoopChannels, false);

  std::string problem;

  void Off(std::string why) {
    problem = std::move(why);
    log.Write(problem);
  }

  explicit Mixer(Log& l) : log(l) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Off(std::string("Sound off: no audio device (") + SDL_GetError() + ")");
      return;
    }
    subsystem = true;
    if (Mix_OpenAudio(AudioClip::kDefaultRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Off(std::string("Sound off: the sound device could not be opened (") + Mix_GetError() + ")");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      // Cleared so that Close, called by the destructor, does not quit the subsystem a second
      // time.
      subsystem = false;
      return;
    }
    // The device may run in another format than the one requested; Chunk converts to what is
    // reported here.
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0) {
      Off("Sound off: the mixer reports no format");
      Close();
      return;
    }
    open = true;
    const int total = kLoopChannels + kOneShotChannels;
    Mix_AllocateChannels(total);
    Mix_ReserveChannels(kLoopChannels);
    // The range is inclusive, 8 to 31. PlayOnce picks only from this group, so a one-shot cannot
    // take a loop's channel.
    Mix_GroupChannels(kLoopChannels, total - 1, kOneShotGroup);
  }

  ~Mixer() { Close(); }

  void Close() {
    if (open || subsystem) {
      // Halts all channels before the chunks are freed, because a playing channel still reads
      // them. Clearing the map afterwards releases the sample bytes.
      Mix_HaltChannel(-1);
      for (auto& [key, c] : chunks) Mix_FreeChunk(c.chunk);
      chunks.clear();
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    open = false;
    subsystem = false;
  }

  // The clip in the device's format, or nullptr when it cannot be converted.
  Mix_Chunk* Chunk(const Clip& clip) {
    // open is tested first, so a deferred clip is not made when sound is off.
    if (!open || !clip || clip->Samples().empty()) return nullptr;
    // A cached null is returned as well: a clip that failed is logged once and not tried again.
    if (auto it = chunks.find(clip.get()); it != chunks.end()) return it->second.chunk;
    if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0) {
      log.Write("Sound clip " + clip->name + " has an unusable format");
      chunks[clip.get()] = Converted{clip, {}, nullptr};
      return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->channels), clip->sampleRate, format,
                          Uint8(channels), freq) < 0) {
      log.Write("Sound clip " + clip->name + " cannot be converted: " + SDL_GetError());
      chunks[clip.get()] = Converted{clip, {}, nullptr};
      return nullptr;
    }
    Converted c{clip, {}, nullptr};
    const size_t len = clip->Samples().size() * sizeof(int16_t);
    // SDL converts in place and the data may grow, so the buffer gets room for it. 1000 mono
    // samples take 2000 bytes, but 4000 as stereo at the same rate and sample format.
    c.bytes.resize(len * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(c.bytes.data(), clip->Samples().data(), len);
    Uint32 outLen = Uint32(len);
    if (cvt.needed) {
      cvt.buf = c.bytes.data();
      cvt.len = int(len);
      if (SDL_ConvertAudio(&cvt) != 0) {
        log.Write("Sound clip " + clip->name + " cannot be converted: " + SDL_GetError());
        chunks[clip.get()] = Converted{clip, {}, nullptr};
        return nullptr;
      }
      // The converted length can be smaller than the buffer; only this part is played.
      outLen = Uint32(cvt.len_cvt);
    }
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), outLen);
    Mix_Chunk* chunk = c.chunk;
    // Moving the vector keeps its storage where it is, so the chunk's pointer into the bytes stays
    // valid.
    chunks[clip.get()] = std::move(c);
    return chunk;
  }

  void PlayOnce(const Clip& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0) {
      // All 24 channels are busy: the sound that started longest ago is cut off to make room for
      // the new one.
      channel = Mix_GroupOldest(kOneShotGroup);
      if (channel < 0) return;
      Mix_HaltChannel(channel);
    }
    // Volume first, so the clip never starts at the channel's previous volume.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
  }

  int TakeLoopChannel() {
    if (!open) return -1;
    for (int i = 0; i < kLoopChannels; ++i)
      if (!loopInUse[size_t(i)]) {
        loopInUse[size_t(i)] = true;
        return i;
      }
    log.Write("Sound: too many loop sources, the newest is silent");
    // The source still works with -1: it tracks its state and skips the mixer calls.
    return -1;
  }

  void ReleaseLoopChannel(int channel) {
    if (channel < 0 || !open) return;
    // Halted before the channel is marked free, so its next owner does not inherit a sounding
    // loop.
    Mix_HaltChannel(channel);
    loopInUse[size_t(channel)] = false;
  }
};

namespace {

class MixerOneShot final : public OneShotSource {
 public:
  explicit MixerOneShot(std::shared_ptr<SdlMixerAudio::Mixer> mixer) : mixer_(std::move(mixer)) {}
  void PlayOneShot(const Clip& clip, float volume) override { mixer_->PlayOnce(clip, volume); }

 private:
  std::shared_ptr<SdlMixerAudio::Mixer> mixer_;
};

class MixerLoop final : public LoopSource {
 public:
  explicit MixerLoop(std::shared_ptr<SdlMixerAudio::Mixer> mixer)
      : mixer_(std::move(mixer)), channel_(mixer_->TakeLoopChannel()) {}
  ~MixerLoop() override { mixer_->ReleaseLoopChannel(channel_); }

  void PlayLoop(const Clip& clip, float volume) override {
    if (!clip) return;
    clip_ = clip;
    // State is set before the channel and chunk are checked, so Playing and CurrentClip answer the
    // same with sound off.
    playing_ = true;
    paused_ = false;
    Mix_Chunk* chunk = mixer_->Chunk(clip);
    if (channel_ < 0 || !chunk) return;
    // The old clip is halted before the volume changes, so it is not heard at the new clip's
    // volume. The -1 passed to Mix_PlayChannel repeats the clip without end.
    Mix_HaltChannel(channel_);
    Mix_Volume(channel_, MixVolume(volume));
    Mix_PlayChannel(channel_, chunk, -1);
  }
  void Stop() override {
    playing_ = paused_ = false;
    if (channel_ >= 0 && mixer_->open) Mix_HaltChannel(channel_);
  }
  void Pause() override {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (channel_ >= 0 && mixer_->open) Mix_Pause(channel_);
  }
  void Resume() override {
    if (!paused_) return;
    paused_ = false;
    if (channel_ >= 0 && mixer_->open) Mix_Resume(channel_);
  }
  void SetVolume(float volume) override {
    // Also reaches a held channel; the next PlayLoop overwrites it.
    if (channel_ >= 0 && mixer_->open) Mix_Volume(channel_, MixVolume(volume));
  }
  bool Playing() const override { return playing_; }
  bool Paused() const override { return paused_; }
  const Clip& CurrentClip() const override { return clip_; }

 private:
  std::shared_ptr<SdlMixerAudio::Mixer> mixer_;
  int channel_;
  Clip clip_;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace

SdlMixerAudio::SdlMixerAudio(Log& log) : mixer_(std::make_shared<Mixer>(log)) {}

SdlMixerAudio::~SdlMixerAudio() = default;

bool SdlMixerAudio::Ok() const {
  return mixer_->open;
}

const std::string& SdlMixerAudio::Problem() const {
  // Empty when the device opened; otherwise the same text that was logged.
  return mixer_->problem;
}

std::unique_ptr<OneShotSource> SdlMixerAudio::NewOneShotSource() {
  return std::make_unique<MixerOneShot>(mixer_);
}

std::unique_ptr<LoopSource> SdlMixerAudio::NewLoopSource() {
  return std::make_unique<MixerLoop>(mixer_);
}

}  // namespace fr
