#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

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
// switch between a window and the full screen.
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
  // One frame: events, the App's frame with the measured duration, drawing, pacing.
  void Step();

  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }

 private:
  SdlWindow(App& app, const WindowOptions& options);
  void PollEvents();
  void UpdateScreenSize();

  App& app_;
  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  bool fullscreen_ = false;
  unsigned long long lastCounter_ = 0;
  double deadline_ = 0;  // performance-counter seconds when the next frame is due
};

}  // namespace fr
