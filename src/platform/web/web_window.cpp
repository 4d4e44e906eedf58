/*
 * Drives the App from the browser's animation frames and decides for each frame whether the canvas
 * has to be painted. Step runs the App first, handles a quit or a scene change, and then compares
 * the new draw list with the last one painted. The exported functions at the end bring the page's
 * pointer, key, hide and query calls in through g_window, which the constructor sets, so they do
 * nothing useful before a window exists.
 */
#include "platform/web/web_window.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/app/app.h"
#include "platform/app/input.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "platform/log.h"
#include "platform/web/web_js.h"

namespace fr {

namespace {

WebWindow* g_window = nullptr;

void StepThunk(void* window) {
  static_cast<WebWindow*>(window)->Step(emscripten_get_now() / 1000.0);
}

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace

// Registers this window as the one the page's input reaches, the latest one built taking over, and
// gives the App a screen size before its first frame.
WebWindow::WebWindow(App& app, Log& log, const WebWindowOptions& options)
    : app_(app), log_(log), options_(options), painter_(log) {
  g_window = this;
  int w = 1;
  int h = 1;
  fr_page_screen_size(&w, &h);
  app_.SetScreenSize(w, h);
}

WebWindow::~WebWindow() {
  // A newer window may have taken the place already; it must stay registered.
  if (g_window == this) g_window = nullptr;
}

WebWindow* WebWindow::Current() {
  return g_window;
}

// The loop keeps a raw pointer to this window, so the object has to live until Step cancels the
// loop.
void WebWindow::Run() {
  // 0 frames per second: the browser's animation frames pace the loop. Returns at once (no
  // simulated infinite loop), so main can return while the page keeps the program alive.
  emscripten_set_main_loop_arg(StepThunk, this, 0, false);
}

void WebWindow::Step(double now) {
  // The first frame has no predecessor and counts as 1/60 s. Later ones are limited: readings of
  // 10.0 and then 13.0 give 0.25 s with the default options, and a clock that steps back gives 0.
  const double dt = last_ < 0 ? 1.0 / 60.0 : std::clamp(now - last_, 0.0, options_.maxFrameSeconds);
  last_ = now;
  int w = 1;
  int h = 1;
  fr_page_screen_size(&w, &h);
  if (w != app_.ScreenWidth() || h != app_.ScreenHeight()) app_.SetScreenSize(w, h);

  app_.RunFrame(float(dt));
  if (afterFrame) afterFrame();
  if (app_.QuitRequested()) {
    // The game's own end: what a clean exit does (the save's copies), then the page says so.
    emscripten_cancel_main_loop();
    Hidden();
    fr_page_ended();
    return;
  }
  // The page hears of a scene only when its name changes, not on each frame.
  if (app_.SceneName() != scene_) {
    scene_ = app_.SceneName();
    fr_page_scene(scene_.c_str());
  }

  // Drawn only when the picture changed (or the last one was drawn with pictures missing), and
  // only once its pictures are in, or have kept it waiting too long.
  DrawList picture = app_.Picture();
  // The page reports a lost canvas only once, so the answer is kept in drawnWhole_, where it
  // survives frames that return early while waiting for pictures.
  if (fr_page_take_redraw()) drawnWhole_ = false;
  if (drawnWhole_ && picture == shown_) {
    fr_page_frame(double(app_.FrameCount()), double(drawn_), everReady_);
    return;
  }
  const bool whole = CanvasPainter::Ready(picture);
  if (whole) {
    waitingSince_ = -1;
  } else {
    // The wait is timed from the first frame that was not ready, even if the picture changes
    // meanwhile: with a start at 12.0 and a limit of 4 s, painting begins at 16.0. The start is
    // kept after that, so further incomplete frames are painted without a new wait until a whole
    // one resets it.
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ < options_.artWaitSeconds) {
      fr_page_frame(double(app_.FrameCount()), double(drawn_), everReady_);
      return;
    }
    if (!warnedWait_)
      log_.Write("Drawing frames whose pictures have not all come in " +
                 std::to_string(options_.artWaitSeconds) + " s");
    warnedWait_ = true;
  }
  picture.PlayOn(painter_);
  ++drawn_;
  // Anything short of whole leaves this false, so the next frame does not take the
  // unchanged-picture exit and tries again.
  drawnWhole_ = whole && painter_.Missing() == 0;
  everReady_ = everReady_ || drawnWhole_;
  shown_ = std::move(picture);
  fr_page_frame(double(app_.FrameCount()), double(drawn_), everReady_);
}

void WebWindow::Hidden() {
  if (onHidden) onHidden();
}

// Works out the node's rectangle from its image or button size, its world scale and its pivot,
// then maps it through the letterbox to canvas pixels. A node with neither widget gets zero width
// and height at its own position.
std::string WebWindow::Query(std::string_view path) const {
  Node* n = const_cast<App&>(app_).Find(path);
  if (!n) return "";
  Vec2 size{};
  Vec2 pivot{0.5f, 0.5f};
  if (const Image* img = n->GetImage()) {
    size = img->DrawSize();
    pivot = img->Pivot();
  } else if (const Button* b = n->GetButton()) {
    size = b->size;
  }
  const WorldTransform world = n->World();
  // A mirrored node has a negative scale, and a width must not be. For example, size 100 at scale
  // -2 is 200 wide; with pivot 0.5 and position 300 its left edge is 200 before the letterbox is
  // applied.
  const float sw = size.x * std::abs(world.scale.x);
  const float sh = size.y * std::abs(world.scale.y);
  const Letterbox box = app_.ScreenFit();
  const Vec2 tl = box.ToWindow({world.position.x - pivot.x * sw, world.position.y - pivot.y * sh});
  const Text* text = n->GetText();
  const Button* button = n->GetButton();
  return "{\"x\":" + std::to_string(tl.x) + ",\"y\":" + std::to_string(tl.y) +
         ",\"w\":" + std::to_string(sw * box.scale) + ",\"h\":" + std::to_string(sh * box.scale) +
         ",\"shown\":" + (n->ActiveInHierarchy() ? "true" : "false") +
         ",\"text\":" + JsonString(text ? text->text : "") +
         ",\"button\":" + (button ? "true" : "false") +
         ",\"pressable\":" + (button && button->interactable ? "true" : "false") + "}";
}

}  // namespace fr

// --- Called by the page (web_page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void fr_web_pointer(int kind, float x, float y) {
  if (fr::WebWindow* w = fr::WebWindow::Current()) {
    // 0 is a press and 1 a release; any other value counts as a move.
    const auto k = kind == 0   ? fr::PointerEvent::Kind::Down
                   : kind == 1 ? fr::PointerEvent::Kind::Up
                               : fr::PointerEvent::Kind::Move;
    w->GetApp().PushPointer({k, {x, y}});
  }
}

EMSCRIPTEN_KEEPALIVE void fr_web_key(int key, int alt, int ctrl, int shift, int repeat) {
  if (fr::WebWindow* w = fr::WebWindow::Current())
    w->GetApp().PushKey({fr::Key(key), alt != 0, ctrl != 0, shift != 0, repeat != 0});
}

EMSCRIPTEN_KEEPALIVE void fr_web_hidden() {
  if (fr::WebWindow* w = fr::WebWindow::Current()) w->Hidden();
}

// Returns a malloc'd copy that the caller has to free, or null when there is no window, no path or
// no such node.
EMSCRIPTEN_KEEPALIVE char* fr_web_query(const char* path) {
  fr::WebWindow* w = fr::WebWindow::Current();
  if (!w || !path) return nullptr;
  const std::string json = w->Query(path);
  if (json.empty()) return nullptr;
  char* out = static_cast<char*>(std::malloc(json.size() + 1));
  std::memcpy(out, json.c_str(), json.size() + 1);
  return out;
}
}
