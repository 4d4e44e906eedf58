/*
 * Turns script text into a list of steps, then plays them on an App. Parse checks the form and
 * range of each step's arguments, so what is left to fail in Run depends on the live scene or on
 * writing a picture. Key, click and tap steps hand input to the App without running a frame;
 * frames pass in wait steps, plus one at the end when input is still pending. A script that failed
 * to parse holds no steps, and Run returns its error with status 2.
 */
#include "platform/headless/session_script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/app/app.h"
#include "platform/app/recorder.h"
#include "platform/headless/headless_backend.h"

namespace fr {

namespace {

constexpr std::string_view kStepNames = "key, click, tap, wait, shot";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The step without its comment: '#' at the start or after a space.
std::string_view WithoutComment(std::string_view s) {
  // The space rule lets a name hold the sign: "shot a#1.png" stays whole, while "wait 2 # pause"
  // is cut to "wait 2 ".
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
  return s;
}

// The first word, taken off the front of s.
std::string_view TakeWord(std::string_view& s) {
  s = Trim(s);
  size_t end = 0;
  while (end < s.size() && !IsSpace(s[end])) ++end;
  const std::string_view word = s.substr(0, end);
  // The remainder is trimmed too, so callers can test it with empty() to catch surplus arguments.
  s = Trim(s.substr(end));
  return word;
}

std::optional<double> Number(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto res = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so "2.5s" yields 2.5 and is refused by
  // the end check. It also reads "inf" and "nan", which isfinite turns away.
  if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s.substr(0, 80)) + (s.size() > 80 ? "...\"" : "\"");
}

}  // namespace

std::string SessionScript::Where(int line) const {
  return source_ + (separator_ == '\n' ? " line " : " step ") + std::to_string(line);
}

SessionScript SessionScript::Parse(std::string_view text, std::string source, char separator) {
  SessionScript script;
  script.source_ = std::move(source);
  script.separator_ = separator;
  int line = 0;
  // The line == 0 case sends an empty script through once, giving no steps and no error. A
  // separator at the very end adds no further step.
  while (!text.empty() || line == 0) {
    ++line;
    const size_t end = text.find(separator);
    std::string_view rest = WithoutComment(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    auto fail = [&](const std::string& why) {
      script.error_ = script.Where(line) + ": " + why;
      // Steps read before the fault are dropped, so a faulty script never runs in part.
      script.steps_.clear();
      return script;
    };
    const std::string_view name = TakeWord(rest);
    if (name.empty()) continue;
    Step step;
    step.line = line;
    if (name == "key") {
      const std::string_view keyName = TakeWord(rest);
      const std::optional<KeyEvent> key = KeyEventFromName(keyName);
      if (keyName.empty() || !rest.empty())
        return fail("key wants one key name, such as Space, Enter, 1 or Alt+Enter");
      if (!key) return fail("unknown key " + Quoted(keyName));
      step.kind = Step::Kind::Key;
      step.key = *key;
    } else if (name == "click") {
      std::string_view x = TakeWord(rest);
      std::string_view y = TakeWord(rest);
      // "click 960,540" arrives as one word and is split here. In "click 960, 540" y is already
      // filled, so x keeps its comma and is refused as a bad number.
      if (const size_t comma = x.find(','); y.empty() && comma != std::string_view::npos) {
        y = x.substr(comma + 1);
        x = x.substr(0, comma);
      }
      if (x.empty() || y.empty() || !rest.empty())
        return fail("click wants a point X Y of the design space, such as click 960 540");
      const std::optional<double> px = Number(x);
      const std::optional<double> py = Number(y);
      if (!px || !py)
        return fail("bad number in click " + Quoted(std::string(x) + " " + std::string(y)));
      if (*px < 0 || *px > kDesignWidth || *py < 0 || *py > kDesignHeight)
        return fail("click " + std::string(x) + " " + std::string(y) +
                    " is outside the 1920 x 1080 design space");
      step.kind = Step::Kind::Click;
      step.at = {float(*px), float(*py)};
    } else if (name == "tap" || name == "shot") {
      if (rest.empty())
        return fail(name == "tap" ? "tap wants the path of a node, such as tap buttons/PLAY"
                                  : "shot wants a file to write, such as shot hand.png");
      step.kind = name == "tap" ? Step::Kind::Tap : Step::Kind::Shot;
      // The whole remainder is taken, not one word, so a path or file name may contain spaces.
      step.text = std::string(rest);
    } else if (name == "wait") {
      const std::string_view amount = TakeWord(rest);
      if (amount.empty() || !rest.empty())
        return fail("wait wants a number of seconds, such as wait 2.5");
      const std::optional<double> seconds = Number(amount);
      if (!seconds) return fail("bad number in wait " + Quoted(amount));
      if (*seconds < 0 || *seconds > kMaxWait)
        return fail("wait " + std::string(amount) + " is not from 0 to 3600 seconds");
      step.kind = Step::Kind::Wait;
      step.seconds = *seconds;
    } else {
      return fail("unknown step " + Quoted(name) + " (steps: " + std::string(kStepNames) + ")");
    }
    script.steps_.push_back(std::move(step));
  }
  return script;
}

SessionScript::Outcome SessionScript::Run(App& app, HeadlessBackend& backend) const {
  if (!Ok()) return {2, error_};
  // Frames are counted here, in whole numbers, so that the session's time is the sum of its
  // waits however they are split.
  long framesRun = 0;
  double waited = 0;
  bool undelivered = false;  // input given since the last frame
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Step::Kind::Key:
        app.PushKey(step.key);
        undelivered = true;
        break;
      case Step::Kind::Click:
        app.Click(step.at);
        undelivered = true;
        break;
      case Step::Kind::Tap: {
        // Looked up only now, because earlier steps may have changed the scene.
        const Node* node = app.Find(step.text);
        if (!node)
          return {2, Where(step.line) + ": no node " + Quoted(step.text) + " in the scene " +
                         Quoted(app.SceneName())};
        app.Tap(*node);
        undelivered = true;
        break;
      }
      case Step::Kind::Wait: {
        waited += step.seconds;
        // The target comes from the total wait, not from this step: three waits of 0.01 s make
        // 1.8, so 2 frames, where rounding each alone would give 3. The small subtraction keeps a
        // floating-point sum a hair above a whole number from costing an extra frame. A wait that
        // adds no frame leaves undelivered as it was.
        const auto target = long(std::ceil(waited * kFramesPerSecond - 1e-6));
        for (; framesRun < target; ++framesRun, undelivered = false) app.RunFrame(kFrameSeconds);
        break;
      }
      case Step::Kind::Shot:
        // Noted before the picture is written, so the record shows the shot even when writing
        // fails.
        if (Recorder* recorder = app.GetRecorder()) recorder->Note(app, "shot " + step.text);
        if (!backend.SavePng(step.text))
          return {1, Where(step.line) + ": could not write the picture " + Quoted(step.text)};
        break;
    }
  }
  // Presses at the very end still reach the game, on one more frame.
  if (undelivered) app.RunFrame(kFrameSeconds);
  return {};
}

}  // namespace fr
