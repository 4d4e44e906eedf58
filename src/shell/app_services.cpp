#include "shell/app_services.h"

#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr {

std::string AppServices::TakeStoreNotice() {
  if (noticeTaken_) return "";
  noticeTaken_ = true;
  return std::string(OpenOutcomeNotice(storeOutcome));
}

AppServices*& AppServices::Slot() {
  static AppServices* installed = nullptr;
  return installed;
}

bool AppServices::Installed() {
  return Slot() != nullptr;
}

AppServices& AppServices::Current() {
  if (Slot() != nullptr) return *Slot();
  static StderrLog log;
  static SystemClock clock;
  static Random random = Random::FromOs();
  static MemoryKeyValueStore store;
  static AppServices fallback{store, clock, random, log, OpenOutcome::InMemory};
  static const bool said = (log.Write("No app services installed: nothing will be saved"), true);
  (void)said;
  return fallback;
}

AppServicesScope::AppServicesScope(AppServices& services) : previous_(AppServices::Slot()) {
  AppServices::Slot() = &services;
}

AppServicesScope::~AppServicesScope() {
  AppServices::Slot() = previous_;
}

GameServices::GameServices(const std::filesystem::path& dataDir, Log& log)
    : clock_(std::make_unique<SystemClock>()), random_(std::make_unique<Random>(Random::FromOs())) {
  OpenedStore opened =
      SqliteKeyValueStore::Open(dataDir / std::string(DataDir::kSaveFile), log, *clock_);
  store_ = std::move(opened.store);
  services_ = std::make_unique<AppServices>(*store_, *clock_, *random_, log, opened.outcome);
}

GameServices::~GameServices() = default;

}  // namespace fr
