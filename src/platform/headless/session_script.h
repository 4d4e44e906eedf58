#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/input.h"

namespace fr {

class App;
class HeadlessBackend;

// A scripted headless session: what a player does, step by step, on the virtual clock. One step
// a line; '#' starts a comment (at the start of a line or after a space):
//
//   key NAME        a key press: Space, Enter, Escape, 0-9, A-Z, Left, Right, Up, Down,
//                   Backspace, Tab, F1-F12, with Alt+, Ctrl+ or Shift+ before it (Alt+Enter)
//   click X Y       a press and release at a point of the 1920 x 1080 design space (or X,Y)
//   tap PATH        a click on the middle of the node at PATH ("buttons/PLAY", "GameEX/panel/4",
//                   names or child indices, as App::Find reads them)
//   wait SECONDS    lets that much virtual time pass, 0 to 3600 (frames of 1/60 s)
//   shot FILE       writes a PNG picture of the screen as it is at that moment
//
// Presses reach the game on the next frame, so a step that should see their effect comes after
// a wait; presses at the end of a script get one more frame. Waits add up exactly: the session
// stands at the sum of the waits so far, rounded up to a whole frame, however the waits are split.
class SessionScript {
 public:
  struct Step {
    enum class Kind { Key, Click, Tap, Wait, Shot };
    Kind kind = Kind::Wait;
    int line = 0;        // where it stands in the script, from 1
    KeyEvent key;        // Key
    Vec2 at;             // Click
    std::string text;    // Tap: the node's path; Shot: the file
    double seconds = 0;  // Wait
  };

  // What running a script came to: status 0 when every step ran, 2 for a fault of the script
  // found while running (a tap on a node that is not there), 1 when a picture could not be
  // written; message names the script line.
  struct Outcome {
    int status = 0;
    std::string message;
  };

  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
  static constexpr double kMaxWait = 3600;

  // Reads a script. source names it in messages ("hand.txt"). With separator ';' the steps stand
  // on one line ("key Space; wait 3; shot x.png") and are counted as steps, not lines.
  static SessionScript Parse(std::string_view text, std::string source, char separator = '\n');

  bool Ok() const { return error_.empty(); }
  // The first fault, as one line: "hand.txt line 3: unknown step \"jump\" (...)".
  const std::string& Error() const { return error_; }
  const std::vector<Step>& Steps() const { return steps_; }
  const std::string& Source() const { return source_; }

  // Runs the steps on the backend's App from where it stands, stopping at the first failure.
  // Pictures are written by the backend; when the App records, each one is noted ("shot FILE").
  Outcome Run(App& app, HeadlessBackend& backend) const;

 private:
  std::string Where(int line) const;

  std::string source_;
  char separator_ = '\n';
  std::vector<Step> steps_;
  std::string error_;
};

}  // namespace fr
