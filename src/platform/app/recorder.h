#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

class App;

// What a player would see and hear, as text lines stamped with the frame: scene loads, texts
// that appear or change on screen, and whatever else is noted (sounds). The same seeded session
// replayed gives the same lines.
class Recorder {
 public:
  // Adds one line stamped with the current frame ("f12 sound pay vol 1").
  void Note(const App& app, std::string_view line);
  void NoteScene(const App& app, std::string_view sceneName);
  // Compares the texts shown now with those of the last call and notes each change.
  void CaptureTexts(const App& app);

  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Joined() const;
  void Clear();

 private:
  std::vector<std::string> lines_;
  std::map<std::string, std::string> shown_;  // node path -> text shown at the last capture
};

}  // namespace fr
