#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data_dir_lock.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_key_value_store.h"

namespace fr {

class Clock;
class KeyValueStore;
class Log;
class Random;

// The services the app root and the screens need. Start-up code makes them before the first
// scene and installs them with an AppServicesScope; tests install fakes the same way.
struct AppServices {
  AppServices(KeyValueStore& store_, Clock& clock_, Random& random_, Log& log_,
              OpenOutcome storeOutcome_ = OpenOutcome::Opened)
      : store(store_), clock(clock_), random(random_), log(log_), storeOutcome(storeOutcome_) {}

  KeyValueStore& store;
  Clock& clock;
  Random& random;
  Log& log;
  OpenOutcome storeOutcome = OpenOutcome::Opened;

  // What to tell the player about the save, as a three-language notice: while saves fail, that
  // progress cannot be saved (each time it is asked for); otherwise what opening the save store
  // came to, the first time it is asked for, and "" after that or when there is nothing to say.
  std::string TakeStoreNotice();
  // While saves fail: the game holds more than the save, and the machines play no hand until a
  // retried save succeeds (SlotMachine::Play retries). A screen shows TakeStoreNotice() then.
  bool SaveFailing() const { return store.CommitFailing(); }

  // The installed services. When start-up code installed none, a set that saves nothing (with a
  // log line saying so), so a screen opened without them still runs.
  static AppServices& Current();
  static bool Installed();

 private:
  friend class AppServicesScope;
  static AppServices*& Slot();
  bool noticeTaken_ = false;
};

// Installs services for its lifetime and puts back the previous ones after.
class AppServicesScope {
 public:
  explicit AppServicesScope(AppServices& services);
  ~AppServicesScope();
  AppServicesScope(const AppServicesScope&) = delete;
  AppServicesScope& operator=(const AppServicesScope&) = delete;

 private:
  AppServices* previous_;
};

// The game's own services, owned in one piece: the data folder's lock, the save store in the
// folder, the system clock, a generator seeded by the system (or by a given seed) and the given
// log. Taken in that order, released in the reverse one: the lock outlives the store's backup.
class GameServices {
 public:
  struct Options {
    std::optional<uint64_t> seed;  // none: seeded by the system
    bool logSaveFailures = true;   // false for a caller that reports FailureReason() itself
  };

  // Takes the folder's lock, then opens the save in it, checked against the values the game can
  // load. nullptr with error (one line for the player) when another process holds the folder or
  // the save cannot be used right now; no file is changed then.
  static std::unique_ptr<GameServices> Open(const std::filesystem::path& dataDir, Log& log,
                                            std::string& error, const Options& options);
  static std::unique_ptr<GameServices> Open(const std::filesystem::path& dataDir, Log& log,
                                            std::string& error) {
    return Open(dataDir, log, error, Options{});
  }
  // The same with the folder's lock already taken (before a log file in the folder is opened).
  static std::unique_ptr<GameServices> Open(std::unique_ptr<DataDirLock> lock,
                                            const std::filesystem::path& dataDir, Log& log,
                                            std::string& error, const Options& options);
  ~GameServices();
  AppServices& Get() { return *services_; }
  SqliteKeyValueStore& Store() { return *store_; }

 private:
  GameServices() = default;
  std::unique_ptr<DataDirLock> lock_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<SqliteKeyValueStore> store_;
  std::unique_ptr<AppServices> services_;
};

}  // namespace fr
