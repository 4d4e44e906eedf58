#include "platform/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>

#include "platform/app/app.h"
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
  if (app_.GetRecorder() == &recorder_) app_.SetRecorder(nullptr);
  if (audio_) {
    audio_->SetListener(nullptr);
    if (&AudioBackend::Current() == audio_.get()) AudioBackend::Install(nullptr);
  }
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessBackend::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) app_.RunFrame(dt);
}

bool HeadlessBackend::Render() {
  if (!painter_) return false;
  app_.Draw(*painter_);
  SDL_RenderPresent(renderer_);
  return true;
}

PixelImage HeadlessBackend::Pixels() const {
  if (!surface_) return {};
  PixelImage out(surface_->w, surface_->h);
  SDL_LockSurface(surface_);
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
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    log_.Write("Picture not saved to " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool HeadlessBackend::SaveRecord(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << recorder_.Joined();
  file.close();
  if (!file) {
    log_.Write("Record not saved to " + path);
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
