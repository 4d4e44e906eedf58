#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace fr {

// Plays clips once each; several may sound at the same time. Volume is on a 0 to 1 scale.
class OneShotSource {
 public:
  virtual ~OneShotSource();
  // An empty clip is ignored.
  virtual void PlayOneShot(const Clip& clip, float volume) = 0;
};

// Plays one clip in a loop until stopped; starting another replaces it.
class LoopSource {
 public:
  virtual ~LoopSource();
  // An empty clip changes nothing.
  virtual void PlayLoop(const Clip& clip, float volume) = 0;
  virtual void Stop() = 0;
  // Holds the clip where it is, and lets it go on from there; starting or stopping a clip
  // ends the hold.
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  // Changes the volume of the clip playing (or held) at once, without starting it again; the
  // next PlayLoop sets its own.
  virtual void SetVolume(float volume) = 0;
  // Started and not stopped (a held clip still counts).
  virtual bool Playing() const = 0;
  virtual bool Paused() const = 0;
  // The clip last started (kept after Stop), or empty.
  virtual const Clip& CurrentClip() const = 0;
};

// A sound output: makes the sources that sound players hold. Backends: SdlMixerAudio in the
// window, RecordingAudio in tests and headless runs, and a silent one when nothing is installed.
class AudioBackend {
 public:
  virtual ~AudioBackend();
  virtual std::unique_ptr<OneShotSource> NewOneShotSource() = 0;
  virtual std::unique_ptr<LoopSource> NewLoopSource() = 0;

  // The process's sound output: the one installed last, or a silent backend. Sources already
  // made keep the backend that made it; install before the scenes are built, and uninstall
  // (Install(nullptr)) before destroying an installed backend whose sources are gone.
  static AudioBackend& Current();
  static void Install(AudioBackend* backend);
};

// Plays nothing; what a screen gets when no sound output is installed.
class SilentAudio final : public AudioBackend {
 public:
  std::unique_ptr<OneShotSource> NewOneShotSource() override;
  std::unique_ptr<LoopSource> NewLoopSource() override;
};

}  // namespace fr
