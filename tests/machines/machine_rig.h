#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "../engine/engine_rig.h"
#include "engine/slot_machine.h"

namespace fr::test {

// One of the four machines on an empty store, with scripted draws.
template <typename Machine>
struct MachineRig {
  MemoryKeyValueStore store;
  FakeClock clock;
  CapturingLog log;
  Random random{1};
  ScriptedRandom script;
  SlotCredit wallet{store, clock, log};
  Machine machine{random, store, log};

  explicit MachineRig(const char* gameID, bool sena = false) {
    random.SetSource(&script);
    wallet.Init();
    // Each reel: draws 0, 0, 13 (icons 0, 0, 1 on the turf machine, whose middle cell must differ).
    for (int reel = 0; reel < 5; ++reel) script.Push({0, 0, 13});
    if (sena) script.Push({0, 1, 2, 3, 4, 5});
    status = machine.Init(wallet, gameID);
  }
  ~MachineRig() { random.SetSource(nullptr); }

  const SlotConfig& config() { return *machine.GetConfig(); }
  SlotData& data() { return machine.GetData(); }
  // Puts a screen on the reels (rows top to bottom).
  void SetScreen(const Grid& g) {
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) {
        data().slot[reel][row] = static_cast<uint8_t>(g[row][reel]);
      }
    }
  }
  // Evaluates a screen as the machine does.
  SlotResult Evaluate(const Grid& g) {
    SetScreen(g);
    SlotResult r;
    machine.CheckPrizes(r);
    return r;
  }
  void Push(const Grid& g) { PushGrid(script, config(), g); }

  int32_t status = 0;
};

}  // namespace fr::test
