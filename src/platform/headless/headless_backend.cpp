/*
 * Steps an App frame by frame and draws it through a painter and a software renderer into one
 * memory surface, from which pixels and PNG files are read. The constructor builds surface,
 * renderer and painter in that order and stops at the first failure, so a null painter_ tells the
 * later calls that nothing can be drawn. Full and on-change drawing both go through redraw_, so
 * they share one notion of the last picture. The recorder and the audio output are lent to outside
 * holders, and the destructor takes them back.
 */
#include "platform/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <limits>
#include <vector>

#include "platform/app/app.h"
#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/painter/sdl_painter.h"

namespace fr {

HeadlessBackend::HeadlessBackend(App& app, int width, int height) : app_(app), log_(app.GetLog()) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = std::string("no picture surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("no software renderer: ") + SDL_GetError();
    return;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, log_);
  app_.SetScreenSize(width, height);
}

HeadlessBackend::~HeadlessBackend() {
  // Only what is still this backend's own is detached; a recorder or audio output that someone
  // else has put in place since stays.
  if (app_.GetRecorder() == &recorder_) app_.SetRecorder(nullptr);
  if (audio_) {
    audio_->SetListener(nullptr);
    if (&AudioBackend::Current() == audio_.get()) AudioBackend::Install(nullptr);
  }
  // Torn down in reverse order of making: the painter uses the renderer, and the renderer draws
  // into the surface.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) app_.RunFrame(dt);
}

bool HeadlessBackend::Render() {
  if (!painter_) return false;
  // Both resets come before the draw, so that it is neither skipped as unchanged nor limited to
  // the changed parts.
  painter_->ForgetPicture();
  redraw_.Invalidate();
  DrawIfChanged();
  return true;
}

std::vector<PixelRect> HeadlessBackend::LastDrawn() const {
  return painter_ ? painter_->LastDrawn() : std::vector<PixelRect>{};
}

bool HeadlessBackend::DrawIfChanged() {
  if (!painter_ || !redraw_.Draw(app_, *painter_)) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

void HeadlessBackend::RunFramesDrawn(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    app_.RunFrame(dt);
    DrawIfChanged();
  }
}

PixelImage HeadlessBackend::Pixels() const {
  if (!surface_) return {};
  PixelImage out(surface_->w, surface_->h);
  SDL_LockSurface(surface_);
  // Copied row by row because pitch, the surface's bytes per row, may be larger than the w * 4
  // bytes of pixels.
  for (int y = 0; y < surface_->h; ++y)
    std::memcpy(&out.At(0, y), static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch,
                size_t(surface_->w) * 4);
  SDL_UnlockSurface(surface_);
  return out;
}

bool HeadlessBackend::SavePng(const std::string& path) {
  if (!Render()) {
    log_.Write("Picture not saved: " + error_);
    return false;
  }
  // Pictures drawn at another size than the design show every sprite made at that size, as the
  // window does once it has had a still moment.
  if (painter_->PrepareIdle(std::numeric_limits<int64_t>::max())) Render();
  // Encoded in memory and written in one piece: a full disk gives an error, not a cut picture.
  std::vector<uint8_t> png;
  SDL_RWops* out = SDL_AllocRW();
  if (out == nullptr) {
    log_.Write(std::string("Picture not saved: ") + SDL_GetError());
    return false;
  }
  // The callbacks below capture nothing, as SDL wants plain function pointers, so the vector's
  // address travels in data1. png must outlive the stream.
  out->hidden.unknown.data1 = &png;
  out->size = [](SDL_RWops*) -> Sint64 { return -1; };
  out->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
    const auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    // Answers only "where am I", with the bytes written so far; a real move gives -1, since this
    // stream can only append.
    return whence == RW_SEEK_CUR && offset == 0 ? static_cast<Sint64>(bytes->size()) : -1;
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size * count);
    // The result counts items, not bytes: 4 items of 100 bytes append 400 bytes and return 4.
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  // The last argument makes the call close the stream, which runs the close callback above and
  // frees it.
  if (IMG_SavePNG_RW(surface_, out, 1) != 0) {
    log_.Write("Picture not saved to " + path + ": " + IMG_GetError());
    return false;
  }
  std::string error;
  if (!WriteFileAtomically(path, png, error)) {
    log_.Write("Picture not saved: " + error);
    return false;
  }
  return true;
}

bool HeadlessBackend::SaveRecord(const std::string& path) {
  const std::string text = recorder_.Joined();
  std::string error;
  if (!WriteFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                           error)) {
    log_.Write("Record not saved: " + error);
    return false;
  }
  return true;
}

Vec2 HeadlessBackend::TextSize(const Text& text, Vec2 scale) {
  return painter_ ? painter_->TextSize(text, scale) : Vec2{};
}

Recorder& HeadlessBackend::StartRecording() {
  recorder_.Clear();
  app_.SetRecorder(&recorder_);
  // A second call empties the record but keeps the audio output and listener it already has, so a
  // sound is not noted twice.
  if (!audio_) {
    audio_ = std::make_unique<RecordingAudio>();
    audio_->SetListener([this](const RecordingAudio::Event& heard) {
      recorder_.Note(app_, "sound " + heard.Text());
    });
    AudioBackend::Install(audio_.get());
  }
  return recorder_;
}

}  // namespace fr
