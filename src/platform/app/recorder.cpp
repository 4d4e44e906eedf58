#include "platform/app/recorder.h"

#include <functional>

#include "platform/app/app.h"

namespace fr {

void Recorder::Note(const App& app, std::string_view line) {
  lines_.push_back("f" + std::to_string(app.FrameCount()) + " " + std::string(line));
}

void Recorder::NoteScene(const App& app, std::string_view sceneName) {
  Note(app, "scene " + std::string(sceneName));
  shown_.clear();
}

void Recorder::CaptureTexts(const App& app) {
  std::map<std::string, std::string> now;
  // Keyed by the index path, which is unique even where siblings share a name.
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& n,
                                                                  const std::string& key) {
    if (!n.ActiveSelf()) return;
    if (const Text* t = n.GetText(); t && !t->text.empty() && t->color.a > 0) {
      now[key] = t->text;
      auto it = shown_.find(key);
      if (it == shown_.end() || it->second != t->text) {
        std::string text = t->text;
        for (char& c : text)
          if (c == '\n') c = '|';
        Note(app, "text " + n.Path() + " = " + text);
      }
    }
    for (int i = 0; i < n.ChildCount(); ++i) walk(*n.TryChild(i), key + "/" + std::to_string(i));
  };
  walk(app.SceneRoot(), "s");
  walk(app.SurvivorRoot(), "k");
  shown_ = std::move(now);
}

std::string Recorder::Joined() const {
  std::string out;
  for (const auto& l : lines_) out += l + "\n";
  return out;
}

void Recorder::Clear() {
  lines_.clear();
  shown_.clear();
}

}  // namespace fr
