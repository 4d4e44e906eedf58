#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/input.h"

namespace fr {

class App;
class Node;

// What a player would see and hear, as text lines stamped with the App's virtual time in seconds
// with three decimals ("12.350 press GameEX/buttons/4"): scene loads, texts that appear or change
// on screen, keys, clicks and the buttons they pressed, and whatever else is noted (sounds). The
// frames of a frame loop at 60 per second are 16.7 ms apart, so every frame has a stamp of its
// own; lines of one frame keep the order in which they happened. The same seeded session
// replayed gives the same lines.
class Recorder {
 public:
  // Adds one line stamped with the current time.
  void Note(const App& app, std::string_view line);
  // "scene <name>"; texts are compared afresh after a scene load.
  void NoteScene(const App& app, std::string_view sceneName);
  // "key <name>", with modifiers: "key Space", "key Alt+Enter".
  void NoteKey(const App& app, const KeyEvent& key);
  // "click <x>,<y>": a pointer going down at a point of the design space.
  void NoteClick(const App& app, Vec2 design);
  // "press <path>": a button's press callback runs.
  void NotePress(const App& app, const Node& button);
  // Compares the texts shown now with those of the last call and notes each change as
  // "text <path> = <text>" (line breaks written as '|'), and a text no longer shown (hidden,
  // emptied, made transparent or destroyed) as "text <path> gone".
  void CaptureTexts(const App& app);

  const std::vector<std::string>& Lines() const { return lines_; }
  // The lines, each ended by '\n'.
  std::string Joined() const;
  void Clear();

  // Seconds with three decimals, as the lines are stamped: 0.000, 12.350.
  static std::string FormatTime(double seconds);

 private:
  std::vector<std::string> lines_;
  struct Shown {
    std::string path;
    std::string text;
  };
  std::map<std::string, Shown> shown_;  // index path -> what it showed at the last capture
};

}  // namespace fr
