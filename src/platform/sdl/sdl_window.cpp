#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/app/app.h"
#include "platform/log.h"
#include "platform/painter/sdl_painter.h"

namespace fr {

namespace {

// Whether the renderer's OpenGL is a rasteriser running on the processor (Mesa's llvmpipe or
// softpipe, a virtual machine's fallback, a display without a GPU such as Xvfb).
bool GpuIsEmulated(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

// A stall (a dragged window, a debugger) is passed on as at most this much time, so sequences
// and animations do not jump far ahead.
constexpr double kMaxFrameSeconds = 0.25;

Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Key(int(Key::Digit1) + (k - SDLK_KP_1));
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_KP_0:
      return Key::Digit0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    default:
      return Key::Unknown;
  }
}

double Seconds() {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Whether a window manager looks after the window: on X11 one announces itself on the root
// window (_NET_SUPPORTING_WM_CHECK); other video drivers always have one. The X library is the one
// SDL has loaded already, so the game links nothing more for this question.
bool HasWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return true;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*,
                              unsigned long*, unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  auto internAtom = reinterpret_cast<InternAtom>(dlsym(x11, "XInternAtom"));
  auto getProperty = reinterpret_cast<GetProperty>(dlsym(x11, "XGetWindowProperty"));
  auto xFree = reinterpret_cast<Free>(dlsym(x11, "XFree"));
  bool found = true;  // when the question cannot be asked, SDL's way is tried
  if (internAtom && getProperty && xFree) {
    Display* display = info.info.x11.display;
    const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    found = false;
    if (check != None) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0;
      unsigned long after = 0;
      unsigned char* data = nullptr;
      const int rc = getProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                 &type, &format, &count, &after, &data);
      found = rc == Success && data && count == 1;
      if (data) xFree(data);
    }
  }
  dlclose(x11);
  return found;
#else
  (void)window;
  return true;
#endif
}

}  // namespace

SdlWindow::SdlWindow(App& app, const WindowOptions& options) : app_(app), options_(options) {
  app_.sceneFade = App::kSceneFade;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(App& app, const WindowOptions& options,
                                           std::string& error) {
  std::unique_ptr<SdlWindow> w(new SdlWindow(app, options));
  // Without a display SDL falls back to its invisible offscreen driver and would run a game
  // nobody sees; a driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = asked && *asked;
#ifdef __linux__
  if (!explicitDriver && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
    error = "no display to open a window on (only SDL's " + driver + " video driver started)";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Made as a window, then switched as F11 does: whether a window manager will take the full
  // screen request can only be asked once the window exists.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       std::max(320, options.width), std::max(180, options.height), flags);
  if (!w->window_) {
    error = std::string("the window could not be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, 320, 180);
  w->renderer_ =
      SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer_) {
    app.GetLog().Write(std::string("No accelerated renderer, drawing in software: ") +
                       SDL_GetError());
  }
  // SDL_RENDER_DRIVER in the environment is a choice made by hand: it is kept.
  if (w->renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && GpuIsEmulated(w->renderer_)) {
    // A GPU emulated on the processor redraws the whole window for every change; SDL's own
    // software renderer sends only the parts that changed, at a fraction of the cost.
    app.GetLog().Write("The GPU is emulated in software: drawing with the software renderer");
    SDL_DestroyRenderer(w->renderer_);
    w->renderer_ = nullptr;
    // Nor may the window's own surface be a texture of that GPU: the display's shared memory
    // takes the changed parts directly.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  SDL_RendererInfo info;
  w->software_ =
      SDL_GetRendererInfo(w->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!w->renderer_) {
    error = std::string("no renderer for the window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->painter_ = std::make_unique<SdlPainter>(w->renderer_, app.GetLog());
  if (options.fullscreen) w->ToggleFullscreen();
  w->UpdateScreenSize();
  return w;
}

SdlWindow::~SdlWindow() {
  painter_.reset();
  if (hand_) SDL_FreeCursor(hand_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // The video subsystem stays up until the process ends: quitting it unloads the X11 libraries,
  // whose never-freed caches then show up under the leak checker as leaks of unknown origin.
}

void SdlWindow::UpdateScreenSize() {
  if (!renderer_) return;
  int w = 0;
  int h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (w == app_.ScreenWidth() && h == app_.ScreenHeight()) return;
  app_.SetScreenSize(w, h);
  Invalidate();
}

void SdlWindow::SetFullscreenByHand(bool on) {
  if (on == fullscreen_) return;
  if (on) {
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) {
      app_.GetLog().Write(std::string("Full screen switch failed: ") + SDL_GetError());
      return;
    }
    SDL_GetWindowPosition(window_, &windowed_[0], &windowed_[1]);
    SDL_GetWindowSize(window_, &windowed_[2], &windowed_[3]);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_[2], windowed_[3]);
    SDL_SetWindowPosition(window_, windowed_[0], windowed_[1]);
  }
  fullscreen_ = on;
  byHand_ = on;
}

void SdlWindow::ToggleFullscreen() {
  if (byHand_ || !HasWindowManager(window_)) {
    SetFullscreenByHand(!fullscreen_);
  } else {
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      app_.GetLog().Write(std::string("Full screen switch failed: ") + SDL_GetError());
      fullscreen_ = !fullscreen_;
    }
  }
  UpdateScreenSize();
  Invalidate();
}

void SdlWindow::UpdateCursor() {
  const bool hand = app_.Hovered() != nullptr;
  if (hand == handShown_) return;
  if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(hand && hand_ ? hand_ : SDL_GetDefaultCursor());
  handShown_ = hand;
}

void SdlWindow::PollEvents() {
  // Mouse positions come in window points; the renderer may have more pixels (high DPI).
  int winW = 1;
  int winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  toPixelX_ = float(app_.ScreenWidth()) / float(std::max(1, winW));
  toPixelY_ = float(app_.ScreenHeight()) / float(std::max(1, winH));
  if (waitedEvent_) {
    HandleEvent(*waitedEvent_);
    waitedEvent_.reset();
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  // Also without an event: a size SDL learnt on its own (a full screen switch) is the real one.
  UpdateScreenSize();
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      app_.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateScreenSize();
      if (e.window.event == SDL_WINDOWEVENT_LEAVE)
        app_.PushPointer({PointerEvent::Kind::Move, {-1, -1}});  // no hover while outside
      // The picture on screen may be gone or the wrong size: the next frame draws anew.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        Invalidate();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Invalidate();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events below; SDL's mouse copies of them are skipped.
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
      app_.PushPointer(
          {e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
           {float(e.button.x) * toPixelX_, float(e.button.y) * toPixelY_}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger does not hover
      app_.PushPointer({PointerEvent::Kind::Move,
                        {float(e.motion.x) * toPixelX_, float(e.motion.y) * toPixelY_}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      app_.PushPointer(
          {e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
           {e.tfinger.x * float(app_.ScreenWidth()), e.tfinger.y * float(app_.ScreenHeight())}});
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
        if (!e.key.repeat) ToggleFullscreen();
        break;  // not also a press of the game's Enter
      }
      const Key key = MapKey(k);
      if (key == Key::Unknown) break;
      app_.PushKey({key, alt, (e.key.keysym.mod & KMOD_CTRL) != 0,
                    (e.key.keysym.mod & KMOD_SHIFT) != 0, e.key.repeat != 0});
      break;
    }
    default:
      break;
  }
}

void SdlWindow::Invalidate() {
  redraw_.Invalidate();
  if (painter_) painter_->ForgetPicture();
}

bool SdlWindow::Present() {
  const double t0 = Seconds();
  if (!redraw_.Draw(app_, *painter_)) return false;
  const double t1 = Seconds();
  if (software_) {
    // Only the parts drawn go to the screen: the window surface keeps the rest.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& r : painter_->LastDrawn()) rects.push_back({r.x, r.y, r.w, r.h});
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
  } else {
    SDL_RenderPresent(renderer_);
  }
  if (settle_ == 0) {
    draw_.Add(t1 - t0);
    present_.Add(Seconds() - t1);
  }
  return true;
}

void SdlWindow::NoteSceneLoads() {
  if (app_.SceneLoads() == seenLoads_) return;
  seenLoads_ = app_.SceneLoads();
  settle_ = kSettleFrames;
}

void SdlWindow::Step() {
  const double now = Seconds();
  double dt = lastFrame_ == 0 ? 1.0 / options_.framesPerSecond : now - lastFrame_;
  if (lastFrame_ != 0 && settle_ == 0) interval_.Add(now - lastFrame_);
  if (settle_ > 0) --settle_;
  lastFrame_ = now;
  dt = std::clamp(dt, 0.0, kMaxFrameSeconds);
  PollEvents();
  app_.RunFrame(float(dt));
  NoteSceneLoads();
  ++frames_;
  UpdateCursor();
  const bool drew = Present();
  (settle_ > 0 ? loading_ : busy_).Add(Seconds() - now);
  if (app_.QuitRequested()) return;

  // The next slot of the frame rate. Vsync usually paces us; on a faster display, or without
  // vsync, the loop waits for it. Falling more than a frame behind starts a new schedule
  // instead of racing.
  const double period = 1.0 / std::max(1.0, options_.framesPerSecond);
  const double t = Seconds();
  if (deadline_ == 0 || t - deadline_ > period) deadline_ = t;
  deadline_ += period;
  // Nothing changed on screen and nothing is due for a while: sleep until input or then.
  if (!drew) {
    // A still frame is the time to make the sized copies of what is stretched on screen; once
    // made, the next frame shows them.
    if (painter_->PrepareIdle()) {
      redraw_.Invalidate();
    } else if (const double idle = app_.IdleFor(); idle > period) {
      SleepIdle(idle);
      return;
    }
  }
  const double wait = deadline_ - Seconds();
  if (wait > 0) SDL_Delay(Uint32(wait * 1000));  // at most a millisecond early
}

void SdlWindow::SleepIdle(double idle) {
  SDL_Event e;
  int got = 0;
  if (std::isinf(idle)) {
    got = SDL_WaitEvent(&e);
  } else {
    const double left = lastFrame_ + idle - Seconds();
    const double ms = std::clamp(std::ceil(left * 1000), 0.0, double(INT32_MAX));
    got = SDL_WaitEventTimeout(&e, int(ms));
  }
  if (got) waitedEvent_ = e;
  if (!got && std::isinf(idle)) SDL_Delay(10);  // the wait failed: no racing round the loop
  // The time slept passes in a frame of its own, before any input is handled: what the input
  // starts then begins with a frame of ordinary length.
  const double now = Seconds();
  app_.RunFrame(float(now - lastFrame_));
  NoteSceneLoads();
  lastFrame_ = now;
  ++frames_;
  ++sleeps_;
  UpdateCursor();
  Present();
  (settle_ > 0 ? loading_ : busy_).Add(Seconds() - now);
  deadline_ = 0;
}

void SdlWindow::Run() {
  const double start = Seconds();
  while (!app_.QuitRequested()) Step();
  app_.GetLog().Write(Summary(Seconds() - start));
}

std::string SdlWindow::Summary(double seconds) const {
  SDL_RendererInfo info;
  const std::string renderer =
      SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
  return "Window: " + std::to_string(frames_) + " frames in " + std::to_string(int(seconds)) +
         " s, " + std::to_string(redraw_.Drawn()) + " drawn, " + std::to_string(sleeps_) +
         " idle sleeps; renderer " + renderer + "; " + std::to_string(seenLoads_) +
         " scene loads, whose first frames are left out of the times below (longest " +
         std::to_string(int(loading_.MaxMs())) + " ms); frame work " + busy_.Summary() +
         "; frame intervals " + interval_.Summary() + "; of the frames drawn, drawing " +
         draw_.Summary() + "; presenting " + present_.Summary();
}

}  // namespace fr
