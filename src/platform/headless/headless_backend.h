#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/recorder.h"
#include "platform/app/renderer.h"
#include "platform/app/sprite.h"
#include "platform/app/widgets.h"
#include "platform/audio/recording_audio.h"
#include "platform/painter/damage.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace fr {

class App;
class Log;
class SdlPainter;

// Runs an App with no window: the same frame loop on a virtual clock, pictures drawn by SDL's
// software renderer into a memory surface (no display needed), and an optional record of what a
// player would see and hear.
class HeadlessBackend {
 public:
  explicit HeadlessBackend(App& app, int width = 1920, int height = 1080);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // false when the surface or renderer could not be made (Error says why).
  bool Ok() const { return renderer_ != nullptr; }
  const std::string& Error() const { return error_; }

  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  // Draws the whole scene as it stands into the surface.
  bool Render();
  // Draws as the window does: only when the picture differs from the last one drawn here (Render
  // included); true when it drew. FramesDrawn and FramesSkipped count the outcomes.
  bool DrawIfChanged();
  // Runs frames, each followed by DrawIfChanged, as the window does.
  void RunFramesDrawn(int frames, float dt = 1.0f / 60.0f);
  uint64_t FramesDrawn() const { return redraw_.Drawn(); }
  uint64_t FramesSkipped() const { return redraw_.Skipped(); }
  // The parts of the picture the last drawn frame drew again (all of it after Render).
  std::vector<PixelRect> LastDrawn() const;
  // The last picture drawn, 0xAARRGGBB.
  PixelImage Pixels() const;
  // Renders and writes a PNG file; false (and a log line) when it cannot.
  bool SavePng(const std::string& path);
  // Writes the record's lines to a text file; false (and a log line) when it cannot.
  bool SaveRecord(const std::string& path);
  // The size a text takes on screen in design pixels at a node scale, as this backend draws it
  // (after shrinking to its maxWidth); 0 x 0 without fonts.
  Vec2 TextSize(const Text& text, Vec2 scale = {1, 1});

  // Starts recording scene loads, texts and input into recorder() (attached to the App) and
  // installs a recording sound output whose events ("sound play <clip> vol <v>", "sound loop
  // <clip> vol <v>", "sound stop <clip>") go into the same record, until this backend ends. Start
  // it before the scene whose sounds should be heard is built.
  Recorder& StartRecording();
  Recorder& recorder() { return recorder_; }

 private:
  App& app_;
  Log& log_;
  std::string error_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  RedrawOnChange redraw_;
  Recorder recorder_;
  std::unique_ptr<RecordingAudio> audio_;
};

}  // namespace fr
