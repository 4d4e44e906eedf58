#include "shell/app_services.h"

#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/dont_destroy.h"

namespace fr {

std::string AppServices::TakeStoreNotice() {
  if (store.CommitFailing()) return std::string(SaveFailingNotice());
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

std::unique_ptr<GameServices> GameServices::Open(const std::filesystem::path& dataDir, Log& log,
                                                 std::string& error, const Options& options) {
  std::unique_ptr<DataDirLock> lock = DataDirLock::Take(dataDir, error);
  if (!lock) return nullptr;
  return Open(std::move(lock), dataDir, log, error, options);
}

std::unique_ptr<GameServices> GameServices::Open(std::unique_ptr<DataDirLock> lock,
                                                 const std::filesystem::path& dataDir, Log& log,
                                                 std::string& error, const Options& options) {
  std::unique_ptr<GameServices> g(new GameServices());
  g->lock_ = std::move(lock);
  g->clock_ = std::make_unique<SystemClock>();
  g->random_ = std::make_unique<Random>(options.seed ? Random(*options.seed) : Random::FromOs());
  SaveStoreOptions storeOptions;
  storeOptions.validate = DontDestroy::CheckSavedValues;
  storeOptions.logCommitFailures = options.logSaveFailures;
  OpenedStore opened = SqliteKeyValueStore::Open(dataDir / std::string(DataDir::kSaveFile), log,
                                                 *g->clock_, storeOptions);
  if (!opened.store) {
    error = opened.error;
    return nullptr;
  }
  g->store_ = std::move(opened.store);
  g->services_ =
      std::make_unique<AppServices>(*g->store_, *g->clock_, *g->random_, log, opened.outcome);
  return g;
}

GameServices::~GameServices() = default;

}  // namespace fr
