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
//   "volume <clip> <v>"     the volume of a loop that is on changed
// Volumes are written in their shortest form ("1", "0.35"). The sources keep a shared log, so
// they may outlive the backend.
//
// A listener hears what a player would hear rather than the calls: a one-shot, a loop starting
// (replacing the one on its source), and a loop that stops sounding, named by its clip: stopped
// while playing, or cut off because its source was destroyed (the scene that held it ended). A
// Stop on a silent source is no event.
class RecordingAudio final : public AudioBackend {
 public:
  struct Event {
    enum class Kind { Play, Loop, Stop };
    Kind kind = Kind::Play;
    std::string clip;
    float volume = 0;  // Play and Loop
    // "play <clip> vol <v>", "loop <clip> vol <v>", "stop <clip>".
    std::string Text() const;
  };

  RecordingAudio();

  std::unique_ptr<OneShotSource> NewOneShotSource() override;
  std::unique_ptr<LoopSource> NewLoopSource() override;

  const std::vector<std::string>& Lines() const;
  // The lines joined with '\n' (no trailing newline).
  std::string Joined() const;
  void Clear();
  // Passes each heard event on as it happens (the session recorder of a headless run).
  void SetListener(std::function<void(const Event&)> listener);

  static std::string FormatVolume(float volume);

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace fr
