// The browser's program: the game on the page's canvas, saving to the browser's storage. The page
// (platform/web/web_page.js) starts it once this tab holds the save's lock, the fonts and the
// art's manifest are in.

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/atomic_file.h"
#include "platform/audio/audio_backend.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/random.h"
#include "platform/record_key_value_store.h"
#include "platform/web/local_storage.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_data_folder.h"
#include "platform/web/web_log.h"
#include "platform/web/web_url_opener.h"
#include "platform/web/web_window.h"
#include "shell/app_services.h"
#include "shell/dont_destroy.h"
#include "shell/settings.h"

namespace fr {
namespace {

constexpr const char* kSaveRecord = "fivereels.save";
constexpr const char* kKeptFile = "fivereels.file.";  // + the data folder's file name
const std::filesystem::path kDataFolder = "/data";

// What the game needs for the page's whole life. Never destroyed: the browser ends the program by
// closing the page, without a word (the page's hidden event refreshes the save's copy instead).
struct WebGame {
  ConsoleLog log;
  SystemClock clock;
  Random random = Random::FromOs();
  LocalStorage storage;
  std::unique_ptr<KeyValueStore> store;
  std::unique_ptr<WebDataFolder> data;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<AppServicesScope> servicesScope;
  WebAudio audio;
  WebUrlOpener urls;
  std::unique_ptr<App> app;
  std::unique_ptr<WebWindow> window;
};

int Start() {
  // The browser's runtime starts with a umask of 0777, so every new file would be one nobody may
  // read; a process on a desktop starts with 022.
  ::umask(022);
  auto* game = new WebGame();
  RecordStoreOptions options;
  options.validate = DontDestroy::CheckSavedValues;  // a save the game cannot load is damaged
  OpenedRecordStore opened =
      RecordKeyValueStore::Open(game->storage, kSaveRecord, game->log, game->clock, options);
  OpenOutcome outcome = opened.outcome;
  RecordKeyValueStore* saved = opened.store.get();
  if (opened.store) {
    game->store = std::move(opened.store);
  } else {
    // Storage switched off (a private window, blocked site data): play on without saving, say
    // so once, and touch nothing.
    game->log.Write("Save: " + opened.error);
    game->store = std::make_unique<MemoryKeyValueStore>();
    outcome = OpenOutcome::InMemory;
  }
  game->services =
      std::make_unique<AppServices>(*game->store, game->clock, game->random, game->log, outcome);
  game->servicesScope = std::make_unique<AppServicesScope>(*game->services);
  // The data folder: settings.json, the site's (beside the page) until the player changes a
  // setting, then the player's, kept in the browser's storage.
  game->data = std::make_unique<WebDataFolder>(kDataFolder, game->storage, kKeptFile, game->log);
  if (!game->data->Restore({std::string(Settings::kFile)})) {
    std::string error;
    const std::string site = WebPage::Settings();
    if (!site.empty())
      WriteFileAtomically(kDataFolder / std::string(Settings::kFile),
                          {reinterpret_cast<const uint8_t*>(site.data()), site.size()}, error);
  }
  game->data->Baseline();
  Settings::SetFullscreenControl({.get = [] { return WebPage::Fullscreen(); },
                                  .set = [](bool on) { WebPage::SetFullscreen(on); }});
  Settings::LoadFromDataDir(kDataFolder, game->log);
  AudioBackend::Install(&game->audio);

  game->app = std::make_unique<App>(game->log);
  game->app->SetUrlOpener(&game->urls);
  game->window = std::make_unique<WebWindow>(*game->app, game->log);
  game->window->onHidden = [saved, data = game->data.get()] {
    if (saved) saved->RefreshBackup();
    data->Keep();
  };
  // A changed setting is kept within half a second.
  game->window->afterFrame = [data = game->data.get(), frames = 0]() mutable {
    if (++frames % 30 == 0) data->Keep();
  };
  if (!game->app->LoadScene("MainMenu")) {
    WebPage::Error("Five Reels: the main menu is missing from this build");
    return 1;
  }
  game->window->Run();
  return 0;
}

}  // namespace
}  // namespace fr

int main() {
  try {
    return fr::Start();
  } catch (const std::exception& e) {
    fr::WebPage::Error(std::string("Five Reels could not start: ") + e.what());
    return 1;
  }
}
