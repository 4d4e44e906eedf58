// fivereels (no subcommand) or fivereels play: the game in a window.

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/app_log.h"
#include "app/command.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/app/url_opener.h"
#include "platform/audio/sdl_mixer_audio.h"
#include "platform/data_dir.h"
#include "platform/data_dir_lock.h"
#include "platform/log.h"
#include "platform/sdl/quiet_libraries.h"
#include "platform/sdl/sdl_window.h"
#include "shell/app_services.h"
#include "shell/settings.h"

namespace fr::app {
namespace {

bool g_fullscreen = false;
std::string g_scene = "MainMenu";  // play --scene

int RunPlay(const GlobalOptions& globals) {
  // Checked before anything opens: a wrong name costs no window and no lock on the save.
  if (!SceneRegistry::Find(g_scene)) {
    std::cerr << "fivereels: unknown scene \"" << g_scene << "\"; known scenes: " << SceneList()
              << "\n";
    return 2;
  }
  const DataDir::Result dir = DataDir::Find(globals.dataDir);
  if (!dir.ok()) {
    std::cerr << "fivereels: " << dir.error << "\n";
    return 1;
  }
  // The data folder is taken before anything touches it (the log file, the save): a second game
  // on the same folder stops here, changing nothing, and so does a save that cannot be read now.
  std::string error;
  std::unique_ptr<DataDirLock> lock = DataDirLock::Take(dir.path, error);
  if (!lock) {
    std::cerr << "fivereels: " << error << "\n";
    return 1;
  }
  // The debug log goes to the data folder; the terminal gets it only with --verbose.
  AppLog log(dir.path, globals.verbose);
  QuietDisplayLibraries();
  std::unique_ptr<GameServices> services =
      GameServices::Open(std::move(lock), dir.path, log, error, {});
  if (!services) {
    std::cerr << "fivereels: " << error << "\n";
    return 1;
  }
  // Declared in this order so they end in the reverse one: the window, then the scenes and the
  // app root, and last the services, whose store takes its backup when it closes cleanly.
  AppServicesScope servicesScope(services->Get());
  std::optional<SdlMixerAudio> audio;
  App app(log);
  // Ad units, the store page address, the ad stand-in and the player's choices (the full screen
  // among them), from settings.json beside the save.
  Settings::LoadFromDataDir(dir.path, log);
  WindowOptions options;
  options.fullscreen = g_fullscreen || Settings::Current().fullscreen;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(app, options, error);
  if (!window) {
    std::cerr << "fivereels: " << error
              << "; to render without a display use: fivereels screenshot --scene MainMenu "
                 "--out menu.png\n";
    return 1;
  }
  SdlWindow* shown = window.get();
  Settings::SetFullscreenControl({.get = [shown] { return shown->Fullscreen(); },
                                  .set =
                                      [shown](bool on) {
                                        if (shown->Fullscreen() != on) shown->ToggleFullscreen();
                                      }});
  // The control goes before the window does, on every way out.
  struct ForgetControl {
    ~ForgetControl() { Settings::SetFullscreenControl({}); }
  } forgetControl;
  audio.emplace(log);  // without a sound device: one line, then silence
  if (!audio->Ok() && !log.Verbose()) std::cerr << "fivereels: " << audio->Problem() << "\n";
  AudioBackend::Install(&*audio);
  SpawnUrlOpener urls;
  app.SetUrlOpener(&urls);
  // Any scene may come first: its controller asks for the app root (DontDestroy) as the menu's
  // does, so the root is made the same way.
  if (!app.LoadScene(g_scene)) {
    std::cerr << "fivereels: the scene " << g_scene << " is missing from this build\n";
    return 1;
  }
  window->Run();
  // Clean exit: leaving this scope closes the window, ends the scenes and the app root, and
  // closes the save store (refreshing its backup). Anything else that must happen on a clean
  // exit belongs here, before the return.
  Settings::SetFullscreenControl({});
  window.reset();
  app.SetUrlOpener(nullptr);
  AudioBackend::Install(nullptr);  // the sources still held by scenes keep the mixer open
  return 0;
}

RegisterCommand registerPlay(10, [](CLI::App& root, const GlobalOptions& globals, int& exitCode) {
  root.add_flag("--fullscreen", g_fullscreen, "Start in full screen (Alt+Enter or F11 switches)");
  CLI::App* cmd = root.add_subcommand("play", "Play in a window (the default)");
  cmd->add_flag("--fullscreen", g_fullscreen, "Start in full screen");
  cmd->fallthrough();  // --verbose and --data-dir may come after "play" too
  cmd->add_option("--scene", g_scene,
                  "Scene to open first (default MainMenu; the scenes are listed below)")
      ->type_name("NAME");
  cmd->footer("Scenes: " + SceneList() + "\n");
  cmd->callback([&globals, &exitCode] { exitCode = RunPlay(globals); });
  CommandRegistry::SetDefault(RunPlay);
});

}  // namespace
}  // namespace fr::app
