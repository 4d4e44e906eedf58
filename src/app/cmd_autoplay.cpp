// fivereels autoplay: plays hands on the player's saved wallet as a player at the machine's
// screen would, saving after each, and says the balance after every saved hand.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/command.h"
#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/data_dir.h"
#include "platform/log.h"
#include "shell/app_services.h"
#include "simulator/simulator_options.h"

namespace fr::app {
namespace {

// The output line and the stops promised here are produced by RunAutoplay below, so a change to
// either has to be made in both.
constexpr const char* kAutoplayHelp =
    "Plays hands on the saved wallet of the data folder at the bet a player finds on opening the\n"
    "machine's screen (bet 1 on every line), resolving bonuses with the simulator's picks and\n"
    "saving after every hand and every pick, as the game does. No credits are added: when the\n"
    "balance cannot pay the next hand it stops with a message (exit status 1). After each hand\n"
    "is saved it prints 'hand <n> credit <balance>' on stdout, so a run killed at any moment\n"
    "leaves the last printed balance saved, or that of the one hand after it (part-way through\n"
    "its bonus, which the next run finishes first). A save that cannot be written stops the run\n"
    "with one line (exit status 1) after the last saved hand. The data folder is that of the\n"
    "game and is held by one process at a time: with the game or another autoplay on it, this\n"
    "says so and exits with status 1. --data-dir DIR, before or after autoplay, picks another.";

// The values are kept as typed: RunAutoplay parses them, so a bad one gets its own message and
// exit status 2. An empty seed means that none was given.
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

// Returns 2 for a bad flag, 1 when something stops the run and 0 once all the hands asked for are
// saved. The flags are checked before the data folder is looked up, so a mistyped command opens no
// save.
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
  // The test is on the text, not the number, so a given seed of 0 still counts as a seed.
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
  // Declared ahead of the services, the wallet and the machine, which are all given it, so it is
  // destroyed after them.
  MessagesOnlyLog log;
  GameServices::Options options;
  if (!flags.seed.empty()) options.seed = seed;
  options.logSaveFailures = false;  // said in the one line that stops the run
  std::string error;
  std::unique_ptr<GameServices> services = GameServices::Open(dir.path, log, error, options);
  if (!services) {
    std::cerr << "fivereels autoplay: " << error << "\n";
    return 1;
  }
  AppServices& game = services->Get();
  SlotCredit wallet(game.store, game.clock, log);
  wallet.Init();
  std::unique_ptr<SlotMachine> machine =
      MakeSlotMachine(flags.machine, wallet, game.random, game.store, log);
  if (machine == nullptr) {
    std::cerr << "fivereels autoplay: machine " << flags.machine << " could not be set up\n";
    return 1;
  }
  // Takes the number of the last hand saved in this run and returns the exit status, so a caller
  // can return the call itself. If hand 5 fails, it is called with 4 and says that the save holds
  // hand 4; 0 means no hand was saved yet.
  const auto notSaved = [&services](int64_t saved) {
    std::cerr << "fivereels autoplay: the save could not be written ("
              << services->Store().FailureReason() << "); stopped, the save holds "
              << (saved == 0 ? std::string("the state before this run")
                             : "hand " + std::to_string(saved))
              << "\n";
    return 1;
  };

  // A run that ended inside a bonus left it open: it is finished first, with its own picks.
  if (machine->GetData().state != SlotState::BET) {
    // Read before the bonus is played, since playing it changes the machine's state and the
    // messages below name the one it was found in.
    const int state = static_cast<int>(machine->GetData().state);
    switch (AutoplayOpenBonus(*machine)) {
      case AutoHand::Saved:
        // The bonus number is the state's value less 10, so state 11 is reported as bonus 1.
        std::cerr << "fivereels autoplay: finished bonus " << state - 10
                  << " left open by an earlier run; credit " << wallet.credit << "\n";
        break;
      case AutoHand::NotSaved:
        return notSaved(0);
      case AutoHand::NotPlayed:
      case AutoHand::Stuck:
        std::cerr << "fivereels autoplay: the open bonus (state " << state
                  << ") cannot be finished; nothing played\n";
        return 1;
    }
  }

  // n counts from 1 and names the hand being tried, so n - 1 hands are complete wherever the loop
  // stops early.
  for (int64_t n = 1; n <= hands; ++n) {
    const uint32_t price = machine->GetPrice();
    // A balance equal to the price still plays: with a price of 25, a credit of 25 goes on and 24
    // stops.
    if (wallet.credit < price) {
      std::cerr << "fivereels autoplay: the balance of " << wallet.credit
                << " credits cannot pay the next hand (" << price << " credits); stopped after "
                << n - 1 << " of " << hands << " hands\n";
      return 1;
    }
    switch (AutoplayHand(*machine)) {
      case AutoHand::Saved:
        break;
      case AutoHand::NotSaved:
        return notSaved(n - 1);
      case AutoHand::NotPlayed:
        std::cerr << "fivereels autoplay: hand " << n << " was not played; stopped\n";
        return 1;
      case AutoHand::Stuck:
        std::cerr << "fivereels autoplay: the bonus of hand " << n << " (state "
                  << static_cast<int>(machine->GetData().state)
                  << ") cannot be finished; stopped\n";
        return 1;
    }
    // Reached only when the hand came back as Saved, so a printed balance is one the save already
    // holds.
    std::printf("hand %lld credit %u\n", static_cast<long long>(n), wallet.credit);
    // Output to a pipe or a file is buffered in blocks, so without the flush a killed run would
    // lose lines for hands already saved.
    std::fflush(stdout);
  }
  return 0;
}

RegisterCommand registerAutoplay(25, [](CLI::App& root, const GlobalOptions& globals,
                                        int& exitCode) {
  // Shared because the options write into it and the callback reads it after this function has
  // returned; the callback's copy keeps it alive.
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
  // Runs once the command line is parsed, so globals, held by reference, already has a --data-dir
  // that came after the command's name.
  cmd->callback([flags, &globals, &exitCode] { exitCode = RunAutoplay(*flags, globals); });
});

}  // namespace
}  // namespace fr::app
