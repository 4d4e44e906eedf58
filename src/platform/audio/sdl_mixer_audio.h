#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace fr {

class Log;

// The window's sound output through SDL_mixer: one-shots on a pool of mixer channels (the oldest
// is cut when all are busy), each loop source on a channel of its own. Clips are converted to the
// device's format once, on first use, and kept until the mixer closes.
//
// Fails soft: without a sound device (CI, a virtual display) it writes one line to the log and
// plays nothing. The mixer stays open while the backend or any source it made lives.
class SdlMixerAudio final : public AudioBackend {
 public:
  explicit SdlMixerAudio(Log& log);
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  // Whether a device was opened (false: silent).
  bool Ok() const;
  // Why it is silent: the "Sound off: ..." line it logged; empty when Ok.
  const std::string& Problem() const;

  std::unique_ptr<OneShotSource> NewOneShotSource() override;
  std::unique_ptr<LoopSource> NewLoopSource() override;

  struct Mixer;

 private:
  std::shared_ptr<Mixer> mixer_;
};

}  // namespace fr
