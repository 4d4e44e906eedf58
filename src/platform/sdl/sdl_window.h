#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/frame_stats.h"
#include "platform/app/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace fr {

class App;
class SdlPainter;

struct WindowOptions {
  std::string title = "Five Reels";
  int width = 1280;  // the window's first size; the 1920 x 1080 design space is letterboxed in it
  int height = 720;
  bool fullscreen = false;
  double framesPerSecond = 60;
};

// The desktop window: SDL video with an SDL_Renderer (vsync), the App's frame loop paced to a
// steady rate from the performance counter, mouse, touch and keyboard input. Alt+Enter and F11
// switch between a window and the full screen: the window manager's full screen where there is
// one, else (a bare X server) a window moved and sized over the whole display by hand, since
// SDL's request then changes nothing on screen but SDL's idea of the size. The App's screen
// size follows the renderer's real output after every event and every frame. Scene changes fade
// (App::kSceneFade); the mouse hovers over buttons (App::Hovered, with a hand cursor).
//
// Redraw on change: a frame whose picture is the same as the one on screen is neither drawn nor
// presented. After such a frame the loop sleeps until input comes or the App has something due
// (App::IdleFor: routine waits, behaviours' wake-ups), so an idle screen costs next to nothing;
// the time slept then passes in one frame before the input is handled.
class SdlWindow {
 public:
  // nullptr, with a one-line reason in error, when there is no display or no renderer.
  static std::unique_ptr<SdlWindow> Open(App& app, const WindowOptions& options,
                                         std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Runs frames until the App asks to quit or the window is closed.
  void Run();
  // One frame: events, the App's frame with the measured duration, drawing when the picture
  // changed, then the wait for the next frame.
  void Step();

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }

 private:
  SdlWindow(App& app, const WindowOptions& options);
  void PollEvents();
  void HandleEvent(const SDL_Event& e);
  // Takes the renderer's output size as the App's screen; a change redraws.
  void UpdateScreenSize();
  // The picture on screen may be lost: the next frame draws it whole.
  void Invalidate();
  void SetFullscreenByHand(bool on);
  void UpdateCursor();
  // Draws and presents when the picture changed; true when it did.
  bool Present();
  void SleepIdle(double idle);
  // The line written when the window closes: frames, sleeps, and the frame times.
  std::string Summary(double seconds) const;

  App& app_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  RedrawOnChange redraw_;
  bool fullscreen_ = false;
  bool software_ = false;           // SDL's software renderer, drawing into the window's surface
  bool byHand_ = false;             // the full screen is a window sized over the display
  int windowed_[4] = {0, 0, 0, 0};  // x, y, w, h to go back to from a full screen by hand
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
  double lastFrame_ = 0;                  // performance-counter seconds when the last frame ran
  double deadline_ = 0;                   // performance-counter seconds when the next frame is due
  std::optional<SDL_Event> waitedEvent_;  // the event that ended an idle sleep
  float toPixelX_ = 1;
  float toPixelY_ = 1;
  uint64_t frames_ = 0;
  uint64_t sleeps_ = 0;
  // Frame times for the closing line. The frames just after a scene load (which builds the scene
  // and uploads its pictures) are counted apart, so the figures tell how play runs.
  void NoteSceneLoads();
  static constexpr int kSettleFrames = 5;
  uint64_t seenLoads_ = 0;
  int settle_ = 0;       // frames still left out after a scene load
  FrameStats loading_;   // the frames left out
  FrameStats busy_;      // a frame's own work: input, the App's frame, drawing and presenting
  FrameStats interval_;  // from one frame's start to the next's, idle sleeps left out
  FrameStats draw_;      // of the frames that drew: the picture made and drawn
  FrameStats present_;   // and shown (SDL_RenderPresent)
};

}  // namespace fr
