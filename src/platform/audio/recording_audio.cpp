#include "platform/audio/recording_audio.h"

#include <locale>
#include <sstream>

namespace fr {

struct RecordingAudio::Shared {
  std::vector<std::string> lines;
  std::function<void(std::string_view)> listener;

  void Add(std::string line) {
    lines.push_back(std::move(line));
    if (listener) listener(lines.back());
  }
};

namespace {

std::string ClipName(const AudioClip& clip) {
  return clip.name.empty() ? "(unnamed)" : clip.name;
}

class RecordingOneShot final : public OneShotSource {
 public:
  explicit RecordingOneShot(std::shared_ptr<RecordingAudio::Shared> shared)
      : shared_(std::move(shared)) {}
  void PlayOneShot(const Clip& clip, float volume) override {
    if (!clip) return;
    shared_->Add("play " + ClipName(*clip) + " vol " + RecordingAudio::FormatVolume(volume));
  }

 private:
  std::shared_ptr<RecordingAudio::Shared> shared_;
};

class RecordingLoop final : public LoopSource {
 public:
  explicit RecordingLoop(std::shared_ptr<RecordingAudio::Shared> shared)
      : shared_(std::move(shared)) {}
  void PlayLoop(const Clip& clip, float volume) override {
    if (!clip) return;
    clip_ = clip;
    playing_ = true;
    shared_->Add("loop " + ClipName(*clip) + " vol " + RecordingAudio::FormatVolume(volume));
  }
  void Stop() override {
    playing_ = false;
    shared_->Add("stop loop");
  }
  bool Playing() const override { return playing_; }
  const Clip& CurrentClip() const override { return clip_; }

 private:
  std::shared_ptr<RecordingAudio::Shared> shared_;
  Clip clip_;
  bool playing_ = false;
};

}  // namespace

RecordingAudio::RecordingAudio() : shared_(std::make_shared<Shared>()) {}

std::unique_ptr<OneShotSource> RecordingAudio::NewOneShotSource() {
  return std::make_unique<RecordingOneShot>(shared_);
}

std::unique_ptr<LoopSource> RecordingAudio::NewLoopSource() {
  return std::make_unique<RecordingLoop>(shared_);
}

const std::vector<std::string>& RecordingAudio::Lines() const {
  return shared_->lines;
}

std::string RecordingAudio::Joined() const {
  std::string out;
  for (const auto& line : shared_->lines) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

void RecordingAudio::Clear() {
  shared_->lines.clear();
}

void RecordingAudio::SetListener(std::function<void(std::string_view)> listener) {
  shared_->listener = std::move(listener);
}

std::string RecordingAudio::FormatVolume(float volume) {
  // The fewest significant digits that read back as the same float ("0.35", not
  // "0.349999994"). Streams in the classic locale rather than std::to_chars: the browser build's
  // standard library has no floating-point to_chars.
  std::string text;
  for (int digits = 1; digits <= 9; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(digits);
    out << volume;
    text = out.str();
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float back = 0;
    if (in >> back && back == volume) break;
  }
  return text;
}

}  // namespace fr
