/*
 * Builds a session's log as a growing list of time-stamped lines. The other noting calls build
 * their text and go through Note, which adds the stamp. CaptureTexts walks both roots of the app
 * and logs only what differs from the map its last call left. NoteScene and Clear empty that map,
 * so the next capture reports each visible text as new and none as gone.
 */
#include "platform/app/recorder.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>

#include "platform/app/app.h"

namespace fr {

std::string Recorder::FormatTime(double seconds) {
  // to_chars: the same digits whatever the process's locale.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::isfinite(seconds) ? seconds : 0.0,
                                 std::chars_format::fixed, 3);
  // From 1e36 up, the digits, point and three decimals need more than the 40 characters of buf,
  // and to_chars reports an error.
  if (res.ec != std::errc()) return "?";
  return std::string(buf, res.ptr);
}

void Recorder::Note(const App& app, std::string_view line) {
  lines_.push_back(FormatTime(app.Time()) + " " + std::string(line));
}

void Recorder::NoteKey(const App& app, const KeyEvent& key) {
  Note(app, "key " + KeyEventName(key));
}

void Recorder::NoteClick(const App& app, Vec2 design) {
  // Whole design pixels: the clicks a script makes, and steady against float noise.
  Note(app, "click " + std::to_string(std::lround(design.x)) + "," +
                std::to_string(std::lround(design.y)));
}

void Recorder::NotePress(const App& app, const Node& button) {
  Note(app, "press " + button.Path());
}

void Recorder::NoteScene(const App& app, std::string_view sceneName) {
  Note(app, "scene " + std::string(sceneName));
  shown_.clear();
}

void Recorder::CaptureTexts(const App& app) {
  std::map<std::string, Shown> now;
  // Keyed by the index path, which is unique even where siblings share a name.
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& n,
                                                                  const std::string& key) {
    // Returning here skips the children too, so hiding one parent makes every text below it count
    // as gone.
    if (!n.ActiveSelf()) return;
    if (const Text* t = n.GetText(); t && !t->text.empty() && t->color.a > 0) {
      auto it = shown_.find(key);
      if (it == shown_.end() || it->second.text != t->text) {
        std::string text = t->text;
        for (char& c : text)
          if (c == '\n') c = '|';
        Note(app, "text " + n.Path() + " = " + text);
      }
      // Stored even when unchanged, because the loop at the end reports any old key missing from
      // this map.
      now[key] = {n.Path(), t->text};
    }
    for (int i = 0; i < n.ChildCount(); ++i) walk(*n.TryChild(i), key + "/" + std::to_string(i));
  };
  // The prefixes keep the two trees apart: "s/0/2" and "k/0/2" are different texts.
  walk(app.SceneRoot(), "s");
  walk(app.SurvivorRoot(), "k");
  for (const auto& [key, was] : shown_)
    if (!now.count(key)) Note(app, "text " + was.path + " gone");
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
