#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace fr {

// A sound output that plays nothing and writes down what would be heard, one line per event:
//   "play <clip> vol <v>"   a one-shot
//   "loop <clip> vol <v>"   a loop started (replacing any other on that source)
//   "stop loop"             a loop source stopped
//   "pause <clip>"          a loop held where it is ...
//   "resume <clip>"         ... and going on
// Volumes are written in their shortest form ("1", "0.35"). The sources keep a shared log, so
// they may outlive the backend.
class RecordingAudio final : public AudioBackend {
 public:
  RecordingAudio();

  std::unique_ptr<OneShotSource> NewOneShotSource() override;
  std::unique_ptr<LoopSource> NewLoopSource() override;

  const std::vector<std::string>& Lines() const;
  // The lines joined with '\n' (no trailing newline).
  std::string Joined() const;
  void Clear();
  // Also passes each line on as it is written (the session recorder of a headless run).
  void SetListener(std::function<void(std::string_view)> listener);

  static std::string FormatVolume(float volume);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace fr
