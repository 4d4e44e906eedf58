#pragma once

// The one list of the four machines: the engine behind each, its game ID, the scene the menu
// opens for it, its title and its look. The app root, the menu, the game screens and the
// simulator all read it; nothing else lists the machines. Plain data and the factory only: what
// a machine's screens do differently is the screens' own data.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace fr {

class KeyValueStore;
class Log;
class Random;
class SlotCredit;
class SlotMachine;

// A machine's look, as plain colours (0xRRGGBB) for the screens that show it.
struct MachineTheme {
  uint32_t light;  // the bright end of its plates and menu card
  uint32_t dark;   // their dark end
  uint32_t back;   // behind everything on its screen
  int emblem;      // the reel symbol that stands for the machine (on its menu card)
};

// Makes the machine and runs its Init with the wallet and game ID.
using MachineFactory = std::unique_ptr<SlotMachine> (*)(SlotCredit& wallet, std::string_view gameID,
                                                        Random& random, KeyValueStore& store,
                                                        Log& log);

struct MachineEntry {
  int index;                // 0 to 3: its place here, the menu's game id and key 1 to 4
  std::string_view gameID;  // "G01" to "G04": the prefix of its keys in the store
  std::string_view scene;   // the scene the menu loads for it
  std::string_view title;   // three languages
  MachineTheme theme;
  MachineFactory factory;

  // The machine on this wallet, initialised. It is returned even when its configuration does not
  // validate: it then has no configuration (GetConfig() is null) and plays nothing.
  std::unique_ptr<SlotMachine> Make(SlotCredit& wallet, Random& random, KeyValueStore& store,
                                    Log& log) const;
};

inline constexpr int MACHINE_COUNT = 4;

// The four machines in index order: "G01" classic, "G02" Amazon, "G03" Halloween, "G04" turf.
std::span<const MachineEntry, MACHINE_COUNT> MachineCatalog();
// nullptr for an index out of range or an unknown game ID.
const MachineEntry* MachineAt(int index);
const MachineEntry* FindMachine(std::string_view gameID);

// The machine with game ID gameID, initialised on the wallet; nullptr for an unknown ID or a
// configuration that does not validate.
std::unique_ptr<SlotMachine> MakeSlotMachine(std::string_view gameID, SlotCredit& wallet,
                                             Random& random, KeyValueStore& store, Log& log);

}  // namespace fr
