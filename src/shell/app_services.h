#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

  // What opening the save store came to, as a three-language notice, the first time it is asked
  // for; "" after that and when there is nothing to say.
  std::string TakeStoreNotice();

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

// The game's own services, owned in one piece: the save store in the data folder, the system
// clock, a generator seeded by the system and the given log.
class GameServices {
 public:
  GameServices(const std::filesystem::path& dataDir, Log& log);
  ~GameServices();
  AppServices& Get() { return *services_; }

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<KeyValueStore> store_;
  std::unique_ptr<AppServices> services_;
};

}  // namespace fr
