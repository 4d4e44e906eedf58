/*
 * Turns playback calls into text lines and, separately, into listener events. The backend and its
 * sources share one Shared object, so a listener set later also hears sources already made, and
 * Clear empties the log they all write to. A loop updates its own state, appends a line and then
 * tells the listener; pauses, resumes and volume changes reach only the lines.
 */
#include "platform/audio/recording_audio.h"

#include <locale>
#include <sstream>
#include <utility>

namespace fr {

// Has no lock, so the backend and its sources must not be used from several threads at once.
struct RecordingAudio::Shared {
  std::vector<std::string> lines;
  std::function<void(const Event&)> listener;

  void Add(std::string line) { lines.push_back(std::move(line)); }
  void Heard(Event::Kind kind, const std::string& clip, float volume = 0) {
    if (listener) listener(Event{kind, clip, volume});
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
    shared_->Heard(RecordingAudio::Event::Kind::Play, ClipName(*clip), volume);
  }

 private:
  std::shared_ptr<RecordingAudio::Shared> shared_;
};

class RecordingLoop final : public LoopSource {
 public:
  explicit RecordingLoop(std::shared_ptr<RecordingAudio::Shared> shared)
      : shared_(std::move(shared)) {}
  ~RecordingLoop() override {
    // Destroying a playing loop sends a stop event but writes no line, because Stop was not
    // called. clip_ is not null here: playing_ becomes true only after a clip is stored.
    if (playing_) shared_->Heard(RecordingAudio::Event::Kind::Stop, ClipName(*clip_));
  }
  // A copy would carry the playing state along, and both destructors would report a stop.
  RecordingLoop(const RecordingLoop&) = delete;
  RecordingLoop& operator=(const RecordingLoop&) = delete;
  void PlayLoop(const Clip& clip, float volume) override {
    if (!clip) return;
    clip_ = clip;
    playing_ = true;
    paused_ = false;
    shared_->Add("loop " + ClipName(*clip) + " vol " + RecordingAudio::FormatVolume(volume));
    // When this replaces a playing clip, no Stop event is sent for the old one; Loop implies it.
    shared_->Heard(RecordingAudio::Event::Kind::Loop, ClipName(*clip), volume);
  }
  void Stop() override {
    // The earlier state is kept because the line is written on each call, but the event is sent
    // only if a loop was playing.
    const bool was = std::exchange(playing_, false);
    paused_ = false;
    shared_->Add("stop loop");
    if (was) shared_->Heard(RecordingAudio::Event::Kind::Stop, ClipName(*clip_));
  }
  void Pause() override {
    // Only a real change is written: a second Pause, or one on a stopped source, leaves no line.
    if (!playing_ || paused_) return;
    paused_ = true;
    shared_->Add("pause " + ClipName(*clip_));
  }
  void Resume() override {
    if (!paused_) return;
    paused_ = false;
    shared_->Add("resume " + ClipName(*clip_));
  }
  void SetVolume(float volume) override {
    // A held loop still counts as playing, so its volume changes are written too.
    if (!playing_) return;
    shared_->Add("volume " + ClipName(*clip_) + " " + RecordingAudio::FormatVolume(volume));
  }
  bool Playing() const override { return playing_; }
  bool Paused() const override { return paused_; }
  const Clip& CurrentClip() const override { return clip_; }

 private:
  std::shared_ptr<RecordingAudio::Shared> shared_;
  Clip clip_;
  bool playing_ = false;
  bool paused_ = false;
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
  // The listener stays set.
  shared_->lines.clear();
}

std::string RecordingAudio::Event::Text() const {
  switch (kind) {
    case Kind::Play:
      return "play " + clip + " vol " + FormatVolume(volume);
    case Kind::Loop:
      return "loop " + clip + " vol " + FormatVolume(volume);
    case Kind::Stop:
      break;
  }
  return "stop " + clip;
}

void RecordingAudio::SetListener(std::function<void(const Event&)> listener) {
  // An empty function turns events off, since Heard tests it before calling.
  shared_->listener = std::move(listener);
}

std::string RecordingAudio::FormatVolume(float volume) {
  // The fewest significant digits that read back as the same float ("0.35", not
  // "0.349999994"). Streams in the classic locale rather than std::to_chars: the browser build's
  // standard library has no floating-point to_chars.
  std::string text;
  // Nine significant digits tell any two floats apart, so a finite volume finds its exact text by
  // then. For 0.35, one digit gives "0.3", which reads back as another value; two give "0.35" and
  // the loop ends. NaN equals nothing, so all nine passes run and the last text is returned.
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
