#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace fr {
class Log;
class SessionScript;
}  // namespace fr

namespace fr::app {

// One run of the game with no window, as `fivereels screenshot` makes it: a scene opened on
// fresh services (an in-memory save, a clock that follows the virtual time, a generator seeded
// with seed), then either a script or a number of frames, a picture and a record.
struct HeadlessSessionOptions {
  std::string scene;
  int width = 1920;
  int height = 1080;
  uint64_t seed = 1;
  const SessionScript* script = nullptr;  // when null, `frames` frames run instead
  int frames = 2;
  std::string out;     // a picture at the end, when set
  std::string record;  // the session record's file, when set
};

// Runs the session; says what it wrote on out and what failed on err (one line each) and returns
// the exit status: 0, 2 for a fault of the script, 1 when a picture or the record could not be
// written or nothing can be drawn. The record is written whenever the scene was opened, also
// when a step failed, so that it shows how far the session came. Everything that holds state
// for the whole process (the ad controller) is the caller's to reset between sessions.
int RunHeadlessSession(const HeadlessSessionOptions& options, Log& log, std::ostream& out,
                       std::ostream& err);

}  // namespace fr::app
