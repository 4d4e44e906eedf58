#pragma once

// The game's own way to a machine on a data folder, in the test's process: the lock, the checked
// save, a seeded draw. The tests that run the binary on the same folder check what it left.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/log.h"
#include "shell/app_services.h"

namespace fr::test {

struct GameOnFolder {
  GameOnFolder(const std::filesystem::path& dir, const char* id, uint64_t seed) {
    GameServices::Options options;
    options.seed = seed;
    services = GameServices::Open(dir, log, error, options);
    if (!services) return;
    AppServices& g = services->Get();
    wallet = std::make_unique<SlotCredit>(g.store, g.clock, log);
    wallet->Init();
    machine = MakeSlotMachine(id, *wallet, g.random, g.store, log);
  }
  NullLog log;
  std::string error;
  std::unique_ptr<GameServices> services;
  std::unique_ptr<SlotCredit> wallet;
  std::unique_ptr<SlotMachine> machine;
};

}  // namespace fr::test
