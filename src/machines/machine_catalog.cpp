/*
 * Holds the fixed table of playable machines and builds them from it. Each entry pairs its display
 * data with a factory, an instance of one template that constructs the machine class and
 * initialises it with the wallet and game ID. Lookups by index or ID return pointers into the
 * static table, so callers must not free them.
 */
#include "machines/machine_catalog.h"

#include <array>
#include <string>

#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"

namespace fr {

namespace {

template <typename Machine>
std::unique_ptr<SlotMachine> Make(SlotCredit& wallet, std::string_view gameID, Random& random,
                                  KeyValueStore& store, Log& log) {
  auto m = std::make_unique<Machine>(random, store, log);
  m->Init(wallet, std::string(gameID));
  return m;
}

// An entry's position must equal its first number, because MachineAt indexes by position:
// MachineAt(2) gives "G03".
constexpr std::array<MachineEntry, MACHINE_COUNT> kMachines{{
    {0,
     "G01",
     "GameClassic",
     "CLASSIC|CLÁSSICO|CLÁSICO",
     {0xf6c64a, 0xa2461a, 0x3a1a08, 5},
     &Make<SlotGame01>},
    {1,
     "G02",
     "GameEX",
     "AMAZON|AMAZÔNIA|AMAZONIA",
     {0x5fd35a, 0x145c2a, 0x0c2a14, 0},
     &Make<SlotAmaz>},
    {2,
     "G03",
     "GameSinuca",
     "HALLOWEEN|HALLOWEEN|HALLOWEEN",
     {0xff9a3c, 0x4a1670, 0x220c30, 9},
     &Make<SlotHalloEX2>},
    {3,
     "G04",
     "GameTurfe",
     "TURF|TURFE|HIPÓDROMO",
     {0x6fb7ff, 0x173a7a, 0x0c1a3a, 0},
     &Make<SlotTurfe>},
}};

}  // namespace

std::unique_ptr<SlotMachine> MachineEntry::Make(SlotCredit& wallet, Random& random,
                                                KeyValueStore& store, Log& log) const {
  return factory(wallet, gameID, random, store, log);
}

std::span<const MachineEntry, MACHINE_COUNT> MachineCatalog() {
  return kMachines;
}

const MachineEntry* MachineAt(int index) {
  if (index < 0 || index >= MACHINE_COUNT) return nullptr;
  return &kMachines[size_t(index)];
}

// The match is exact and case-sensitive; an unknown ID gives nullptr.
const MachineEntry* FindMachine(std::string_view gameID) {
  for (const MachineEntry& m : kMachines)
    if (m.gameID == gameID) return &m;
  return nullptr;
}

// Returns nullptr for an unknown ID and also for a machine that has no configuration after Init,
// which is destroyed here. Callers must test the result.
std::unique_ptr<SlotMachine> MakeSlotMachine(std::string_view gameID, SlotCredit& wallet,
                                             Random& random, KeyValueStore& store, Log& log) {
  const MachineEntry* entry = FindMachine(gameID);
  if (entry == nullptr) return nullptr;
  std::unique_ptr<SlotMachine> m = entry->Make(wallet, random, store, log);
  if (m->GetConfig() == nullptr) return nullptr;
  return m;
}

}  // namespace fr
