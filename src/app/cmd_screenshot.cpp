// fivereels screenshot --scene NAME --out FILE.png [--frames N]: renders a scene with no window.

#include <iostream>
#include <memory>
#include <string>

#include "app/command.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/clock.h"
#include "platform/headless/headless_backend.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"

namespace fr::app {
namespace {

struct ScreenshotOptions {
  std::string scene;
  std::string out;
  int frames = 2;
  std::string size = "1920x1080";
};

// "WxH" with each side from 16 to 8192 pixels.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x > 6)
    return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != x && (text[i] < '0' || text[i] > '9')) return false;
  w = std::stoi(text.substr(0, x));
  h = std::stoi(text.substr(x + 1));
  return w >= 16 && w <= 8192 && h >= 16 && h <= 8192;
}

std::string KnownScenes() {
  std::string names;
  for (const auto& n : SceneRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
  return names.empty() ? "(none)" : names;
}

int RunScreenshot(const ScreenshotOptions& o) {
  if (!SceneRegistry::Find(o.scene)) {
    std::cerr << "fivereels: unknown scene \"" << o.scene << "\"; known scenes: " << KnownScenes()
              << "\n";
    return 2;
  }
  int width = 0;
  int height = 0;
  if (!ParseSize(o.size, width, height)) {
    std::cerr << "fivereels: --size wants WIDTHxHEIGHT, 16 to 8192 pixels each (got \"" << o.size
              << "\")\n";
    return 2;
  }
  // A picture never touches the player's save: an in-memory store, a fixed seed.
  StderrLog log;
  MemoryKeyValueStore store;
  SystemClock clock;
  Random random(1);
  AppServices services(store, clock, random, log);
  AppServicesScope scope(services);
  App app(log);
  HeadlessBackend backend(app, width, height);
  if (!backend.Ok()) {
    std::cerr << "fivereels: cannot render: " << backend.Error() << "\n";
    return 1;
  }
  app.LoadScene(o.scene);
  backend.RunFrames(o.frames);
  if (!backend.SavePng(o.out)) {
    std::cerr << "fivereels: could not write " << o.out << "\n";
    return 1;
  }
  std::cout << "wrote " << o.out << " (scene " << o.scene << ", " << o.frames << " frames, "
            << width << "x" << height << ")\n";
  return 0;
}

RegisterCommand registerScreenshot(30, [](CLI::App& root, const GlobalOptions&, int& exitCode) {
  auto options = std::make_shared<ScreenshotOptions>();
  CLI::App* cmd = root.add_subcommand("screenshot", "Render one scene to a PNG file, no window");
  cmd->fallthrough();  // --data-dir may follow the command
  cmd->add_option("--scene", options->scene, "Scene to render (MainMenu, GameEX, ...)")->required();
  cmd->add_option("--out", options->out, "PNG file to write")->required();
  cmd->add_option("--frames", options->frames, "Frames to run before the picture (default 2)")
      ->check(WholeNumber(0, 100000));
  cmd->add_option("--size", options->size,
                  "Picture size WIDTHxHEIGHT; the 1920x1080 design is letterboxed into it");
  cmd->callback([options, &exitCode] { exitCode = RunScreenshot(*options); });
});

}  // namespace
}  // namespace fr::app
