// fivereels screenshot --scene NAME --out FILE.png [--frames N]: renders a scene with no window;
// with --script or --steps it plays a scripted session, with --record it writes what was seen and
// heard.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/app_log.h"
#include "app/command.h"
#include "app/headless_session.h"
#include "platform/app/scene_registry.h"
#include "platform/headless/session_script.h"
#include "platform/log.h"
#include "simulator/simulator_options.h"

namespace fr::app {
namespace {

// Renders one scene offscreen, either for a fixed number of frames or driven by a parsed script,
// and leaves the actual work to RunHeadlessSession. CLI11 fills one shared options struct while it
// parses the command line, and the subcommand's callback then hands that struct to RunScreenshot.
// There the scene name, size, seed and script are checked in turn and copied into the session
// options, so a rejected argument ends with status 2 before any session starts. After that the
// exit status is whatever the session returns.
constexpr const char* kSessionHelp =
    "Without a script, the scene runs --frames frames and is written to --out.\n"
    "\n"
    "A script is a session played on the virtual clock, one step a line ('#' starts a comment):\n"
    "  key NAME      a key press: Space, Enter, Escape, 0-9, A-Z, Left, Right, Up, Down,\n"
    "                Backspace, Tab, F1-F12; Alt+, Ctrl+, Shift+ before it (key Alt+Enter)\n"
    "  click X Y     a click at a point of the 1920x1080 design space\n"
    "  tap PATH      a click on the middle of a node: tap buttons/4, tap GameEX/panel/PLAY\n"
    "  wait SECONDS  lets virtual time pass (0 to 3600; frames of 1/60 s)\n"
    "  shot FILE     writes a PNG picture of the screen at that moment\n"
    "Presses reach the game on the next frame: put a wait before a shot that should show them\n"
    "(presses at the very end get one more frame).\n"
    "--steps takes the same steps on the command line, separated by ';'. --out adds a picture at\n"
    "the end. A fault in a script (an unknown step, a bad number, a missing file, a tap on no\n"
    "node) is one line naming the script line, exit status 2; a picture or record that cannot be\n"
    "written, exit status 1.\n"
    "\n"
    "--record FILE writes the session's record, one line per event, stamped with the virtual\n"
    "time in seconds: scene loads, texts that appear or change (by node path), keys, clicks and\n"
    "the buttons they pressed, sounds (play CLIP vol V, loop CLIP vol V, stop CLIP), pictures.\n"
    "The save is in memory, the clock follows the virtual time from a fixed date, and the random\n"
    "draws come from --seed: the same script and seed give the same record, byte for byte.\n"
    "\n"
    "Example (hand.txt):\n"
    "  wait 1\n"
    "  key Space        # PLAY\n"
    "  wait 4\n"
    "  shot hand.png\n"
    "fivereels screenshot --scene GameEX --script hand.txt --seed 7 --record hand.log";

// Holds the values as typed. Size and seed stay text so that RunScreenshot can parse them and word
// its own error; the initial values apply when an option is not given.
struct ScreenshotOptions {
  std::string scene;
  std::string out;
  int frames = 2;
  std::string size = "1920x1080";
  std::string script;
  std::string steps;
  std::string record;
  std::string seed = "1";
};

// "WxH" with each side from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
  // At most five digits fit on each side of the x, so stoi below sees 99999 at most and cannot
  // overflow. For "1920x1080" the x is at index 4 and size minus x is 5, which leaves four digits
  // on the right.
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x > 6)
    return false;
  // Only the first x is skipped, so a second one fails here, as do signs and spaces.
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  // Both sides are written before the range check: "8x600" stores 8 and 600 and still returns
  // false, so callers must go by the result.
  w = std::stoi(text.substr(0, x));
  h = std::stoi(text.substr(x + 1));
  return w >= 16 && w <= 8192 && h >= 16 && h <= 8192;
}

// The script of --script (a file, or "-" for standard input) or --steps; nullopt (and a message)
// when it cannot be read or does not parse.
std::optional<SessionScript> ReadScript(const ScreenshotOptions& o) {
  // The choice rests on the script path being empty; RunScreenshot calls this only when --script
  // or --steps was given.
  if (o.script.empty()) {
    SessionScript steps = SessionScript::Parse(o.steps, "--steps", ';');
    if (!steps.Ok()) {
      std::cerr << "fivereels: " << steps.Error() << "\n";
      return std::nullopt;
    }
    return steps;
  }
  std::string text;
  if (o.script == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  } else {
    std::error_code ec;
    // The error_code overloads report trouble as false instead of throwing. A directory is refused
    // here with "(not a file)", a missing path with "(no such file)".
    if (!std::filesystem::is_regular_file(o.script, ec)) {
      std::cerr << "fivereels: cannot read the script " << o.script
                << (std::filesystem::exists(o.script, ec) ? " (not a file)" : " (no such file)")
                << "\n";
      return std::nullopt;
    }
    std::ifstream in(o.script, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit, so a file that exists but cannot be opened stops
    // here instead of being parsed as an empty script.
    if (!in && !in.eof()) {
      std::cerr << "fivereels: cannot read the script " << o.script << "\n";
      return std::nullopt;
    }
  }
  SessionScript script = SessionScript::Parse(text, o.script == "-" ? "stdin" : o.script);
  if (!script.Ok()) {
    std::cerr << "fivereels: " << script.Error() << "\n";
    return std::nullopt;
  }
  return script;
}

// The scripted flag says whether --script or --steps was given, whatever text it holds, so an
// empty --steps still counts as a script.
int RunScreenshot(const ScreenshotOptions& o, bool scripted, const GlobalOptions& globals) {
  if (!SceneRegistry::Find(o.scene)) {
    std::cerr << "fivereels: unknown scene \"" << o.scene << "\"; known scenes: " << SceneList()
              << "\n";
    return 2;
  }
  HeadlessSessionOptions session;
  session.scene = o.scene;
  if (!ParseSize(o.size, session.width, session.height)) {
    std::cerr << "fivereels: --size wants WIDTHxHEIGHT, 16 to 8192 pixels each (got \"" << o.size
              << "\")\n";
    return 2;
  }
  if (std::string e = ParseSeed("--seed", o.seed, session.seed); !e.empty()) {
    std::cerr << "fivereels: " << e << "\n";
    return 2;
  }
  // Without a script the final picture is the only result, so --out is required; a script can
  // write pictures through its own shot steps.
  if (!scripted && o.out.empty()) {
    std::cerr << "fivereels: screenshot wants --out FILE.png, or a --script or --steps\n";
    return 2;
  }
  // Declared at function level because the session keeps only a pointer to the script, which must
  // stay alive until RunHeadlessSession returns.
  std::optional<SessionScript> script;
  if (scripted) {
    script = ReadScript(o);
    if (!script) return 2;
    session.script = &*script;
  }
  session.frames = o.frames;
  session.out = o.out;
  session.record = o.record;
  // A picture touches no data folder: the debug log shows only with --verbose, as in play.
  AppLog log(std::nullopt, globals.verbose);
  return RunHeadlessSession(session, log, std::cout, std::cerr);
}

RegisterCommand registerScreenshot(30, [](CLI::App& root, const GlobalOptions& globals,
                                          int& exitCode) {
  // Shared because this function returns before the command line is parsed: CLI11 writes into the
  // struct later, and the callback's copy of the pointer keeps it alive until then.
  auto options = std::make_shared<ScreenshotOptions>();
  CLI::App* cmd = root.add_subcommand(
      "screenshot", "Render a scene to a PNG file, or play a scripted session, with no window");
  cmd->fallthrough();  // --data-dir may follow the command
  cmd->footer(std::string(kSessionHelp) + "\n\nScenes: " + SceneList() + "\n");
  cmd->add_option("--scene", options->scene, "Scene to open (the scenes are listed below)")
      ->type_name("NAME")
      ->required();
  cmd->add_option("--out", options->out, "PNG file to write at the end")->type_name("FILE");
  CLI::Option* frames =
      cmd->add_option("--frames", options->frames,
                      "Frames to run before the picture, without a script (default 2)")
          ->check(WholeNumber(0, 100000));
  cmd->add_option("--size", options->size,
                  "Picture size WIDTHxHEIGHT; the 1920x1080 design is letterboxed into it");
  CLI::Option* script =
      cmd->add_option("--script", options->script, "Session script to play (- reads stdin)")
          ->type_name("FILE");
  CLI::Option* steps = cmd->add_option("--steps", options->steps,
                                       "Session steps on the command line: \"key Space; wait 3\"")
                           ->type_name("STEPS");
  // CLI11 rejects both together during parsing, before the callback runs; otherwise ReadScript
  // would take --script and silently drop --steps. --frames is refused beside either one for the
  // same reason: it has no say in a scripted session.
  script->excludes(steps);
  frames->excludes(script)->excludes(steps);
  cmd->add_option("--record", options->record, "Write the session record to this file")
      ->type_name("FILE");
  cmd->add_option("--seed", options->seed, "Seed of the random draws (default 1)")->type_name("N");
  // The option pointers belong to cmd, which also owns this callback, so they are valid when it
  // runs. Counting occurrences tells a given option from one left at its default.
  cmd->callback([options, script, steps, &globals, &exitCode] {
    exitCode = RunScreenshot(*options, script->count() > 0 || steps->count() > 0, globals);
  });
});

}  // namespace
}  // namespace fr::app
