// fivereels autoplay: plays hands on the player's saved wallet as a player at the machine's
// screen would, saving after each, and says the balance after every saved hand.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/command.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "platform/clock.h"
#include "platform/data_dir.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sqlite_key_value_store.h"
#include "simulator/simulator_options.h"
#include "simulator/simulator_run.h"
#include "simulator/simulator_session.h"

namespace fr::app {
namespace {

constexpr const char* kAutoplayHelp =
    "Plays hands on the saved wallet of the data folder at the bet a player finds on opening the\n"
    "machine's screen (bet 1 on every line), resolving bonuses with the simulator's picks and\n"
    "saving after every hand and every pick, as the game does. No credits are added: when the\n"
    "balance cannot pay the next hand it stops with a message (exit status 1). After each hand\n"
    "is saved it prints 'hand <n> credit <balance>' on stdout, so a run killed at any moment\n"
    "leaves the last printed balance saved, or that of the one hand after it. The data folder is\n"
    "that of the game; --data-dir DIR, before or after autoplay, picks another.";

struct AutoplayFlags {
  std::string machine;
  std::string hands;
  std::string seed;
};

// The store's and the engine's messages go to stderr; the engine's per-bonus debug lines are
// not even formatted.
class MessagesOnlyLog final : public Log {
 public:
  void Write(std::string_view line) override { std::cerr << "fivereels: " << line << "\n"; }
  bool Enabled() const override { return false; }
};

int RunAutoplay(const AutoplayFlags& flags, const GlobalOptions& globals) {
  if (std::string e = CheckMachine("--machine", flags.machine); !e.empty()) {
    std::cerr << "fivereels autoplay: " << e << "\n";
    return 2;
  }
  int64_t hands = 0;
  if (std::string e = ParseCount("--hands", flags.hands, SIM_MAX_HANDS, hands); !e.empty()) {
    std::cerr << "fivereels autoplay: " << e << "\n";
    return 2;
  }
  uint64_t seed = 0;
  if (!flags.seed.empty()) {
    if (std::string e = ParseSeed("--seed", flags.seed, seed); !e.empty()) {
      std::cerr << "fivereels autoplay: " << e << "\n";
      return 2;
    }
  }

  const DataDir::Result dir = DataDir::Find(globals.dataDir);
  if (!dir.ok()) {
    std::cerr << "fivereels autoplay: " << dir.error << "\n";
    return 1;
  }
  MessagesOnlyLog log;
  SystemClock clock;
  OpenedStore opened =
      SqliteKeyValueStore::Open(dir.path / std::string(DataDir::kSaveFile), log, clock);
  if (opened.outcome == OpenOutcome::InMemory) {
    std::cerr << "fivereels autoplay: the save file in " << dir.path.string()
              << " cannot be opened; nothing played\n";
    return 1;
  }
  KeyValueStore& store = *opened.store;
  Random random = flags.seed.empty() ? Random::FromOs() : Random(seed);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  std::unique_ptr<SlotMachine> machine = MakeSlotMachine(flags.machine, wallet, random, store, log);
  if (machine == nullptr) {
    std::cerr << "fivereels autoplay: machine " << flags.machine << " could not be set up\n";
    return 1;
  }
  const SimulatorProfile& picks = *DefaultSimulatorProfile(flags.machine);

  for (int64_t n = 1; n <= hands; ++n) {
    const uint32_t price = machine->GetPrice();
    if (wallet.credit < price) {
      std::cerr << "fivereels autoplay: the balance of " << wallet.credit
                << " credits cannot pay the next hand (" << price << " credits); stopped after "
                << n - 1 << " of " << hands << " hands\n";
      return 1;
    }
    if (machine->Play() != 0) {
      std::cerr << "fivereels autoplay: hand " << n << " was not played; stopped\n";
      return 1;
    }
    int position = 0;
    // No bonus takes more than a dozen picks; a refused pick would otherwise repeat for ever.
    constexpr int kMaxPicks = 100;
    for (int pick = 0; machine->GetData().state != SlotState::BET; ++pick) {
      if (pick == kMaxPicks || !SimulatorPick(*machine, picks, position)) {
        std::cerr << "fivereels autoplay: the bonus of hand " << n << " (state "
                  << static_cast<int>(machine->GetData().state)
                  << ") cannot be finished; stopped\n";
        return 1;
      }
    }
    std::printf("hand %lld credit %u\n", static_cast<long long>(n), wallet.credit);
    std::fflush(stdout);
  }
  return 0;
}

RegisterCommand registerAutoplay(25, [](CLI::App& root, const GlobalOptions& globals,
                                        int& exitCode) {
  auto flags = std::make_shared<AutoplayFlags>();
  CLI::App* cmd =
      root.add_subcommand("autoplay", "Play hands on the saved wallet, saving after each");
  cmd->footer(kAutoplayHelp);
  // --data-dir belongs to fivereels itself; it may come after "autoplay" as well.
  cmd->fallthrough();
  cmd->add_option("--machine", flags->machine, "Machine to play: G01, G02, G03 or G04")
      ->type_name("ID")
      ->required();
  cmd->add_option("--hands", flags->hands, "Hands to play, 1 to " + std::to_string(SIM_MAX_HANDS))
      ->type_name("N")
      ->required();
  cmd->add_option("--seed", flags->seed,
                  "Seed of the random draws, for repeatable test runs (default: from the system)")
      ->type_name("S");
  cmd->callback([flags, &globals, &exitCode] { exitCode = RunAutoplay(*flags, globals); });
});

}  // namespace
}  // namespace fr::app
