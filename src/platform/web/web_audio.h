#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace fr {

// Sound through the page's WebAudio: each clip becomes an audio buffer the first time it plays and
// stays while the clip lives; one-shots are buffer sources of their own, a loop source holds one
// looping voice. Browsers start sound only after the player's first touch or key: one-shots
// before it are dropped, a loop started before it sounds from then on.
class WebAudio final : public AudioBackend {
 public:
  WebAudio();
  ~WebAudio() override;
  std::unique_ptr<OneShotSource> NewOneShotSource() override;
  std::unique_ptr<LoopSource> NewLoopSource() override;

  struct Clips;

 private:
  std::shared_ptr<Clips> clips_;
};

}  // namespace fr
