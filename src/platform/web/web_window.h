#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/app/renderer.h"
#include "platform/web/canvas_painter.h"

namespace fr {

class App;
class Log;

struct WebWindowOptions {
  // A stall (a tab in the background, a debugger) is passed on as at most this much time, so
  // sequences and animations do not jump far ahead.
  double maxFrameSeconds = 0.25;
  // How long the last frame stays on screen while a new one waits for its pictures; after that
  // the frame is drawn with what has come.
  double artWaitSeconds = 4;
};

// The browser's window: the App's frame loop on the page's animation frames, the frame's duration
// from the page's clock, the canvas painter, and the pointer (mouse, touch, pen) and key input
// the page passes in. A frame that looks as the one before is not drawn again; one whose pictures
// are not all loaded yet is not drawn (the page keeps showing the one before, or the loading
// screen) until they come or artWaitSeconds pass.
//
// The page learns of each frame (window.fivereels.frames), of the first one drawn whole
// (fivereels.ready) and of the scene shown (fivereels.scene); fivereels.node(path) gives a node's
// place on the page, for tests.
class WebWindow {
 public:
  WebWindow(App& app, Log& log, const WebWindowOptions& options = {});
  ~WebWindow();
  WebWindow(const WebWindow&) = delete;
  WebWindow& operator=(const WebWindow&) = delete;

  // Starts the browser's frame loop and returns; the loop runs while the page is open or until
  // the App asks to quit (the page then offers to start again).
  void Run();
  // One frame at the page's clock reading `now` (seconds).
  void Step(double now);

  // Called when the page is hidden or closed: the last moment a tab is sure to get.
  std::function<void()> onHidden;
  // Called after each frame.
  std::function<void()> afterFrame;

  // The window the page's input goes to.
  static WebWindow* Current();
  App& GetApp() { return app_; }
  void Hidden();
  // Frames drawn on the canvas so far.
  uint64_t Drawn() const { return drawn_; }
  // {"x","y","w","h" (canvas pixels), "shown", "text", "button", "pressable"} of the node at a
  // path (App::Find), or "" when there is none.
  std::string Query(std::string_view path) const;

 private:
  App& app_;
  Log& log_;
  WebWindowOptions options_;
  CanvasPainter painter_;
  DrawList shown_;
  bool drawnWhole_ = false;
  uint64_t drawn_ = 0;
  double last_ = -1;
  double waitingSince_ = -1;
  bool everReady_ = false;
  bool warnedWait_ = false;
  std::string scene_;
};

}  // namespace fr
