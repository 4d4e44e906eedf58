/*
 * Checks that the machine catalog, its lookups and its factories agree with each other. The main
 * test walks the catalog by index beside a table of expected values, builds each machine both from
 * its entry and by ID, and tests the concrete type with dynamic_cast. All machines of a test share
 * one Wallet fixture, which must outlive them. The last test covers indexes and IDs that have no
 * machine.
 */
#include "machines/machine_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr {
namespace {

// The order of the members matters: credit is built from store, clock and log, so they must be
// declared, and thus constructed, before it.
struct Wallet {
  MemoryKeyValueStore store;
  FakeClock clock;
  CapturingLog log;
  Random random{5};
  SlotCredit credit{store, clock, log};
  Wallet() { credit.Init(); }
};

// Each entry makes the engine of its own game, under its own ID, on the wallet it is given; the
// menu's scene names and ids are the ones the menu opens.
TEST(MachineCatalog, EachEntryMakesItsOwnMachineUnderItsGameID) {
  struct Expect {
    const char* gameID;
    const char* scene;
    bool (*isOwnType)(const SlotMachine*);
  };
  // In catalog order, since the entries are compared by position.
  const Expect expected[] = {
      {"G01", "GameClassic",
       [](const SlotMachine* m) { return !!dynamic_cast<const SlotGame01*>(m); }},
      {"G02", "GameEX", [](const SlotMachine* m) { return !!dynamic_cast<const SlotAmaz*>(m); }},
      {"G03", "GameSinuca",
       [](const SlotMachine* m) { return !!dynamic_cast<const SlotHalloEX2*>(m); }},
      {"G04", "GameTurfe",
       [](const SlotMachine* m) { return !!dynamic_cast<const SlotTurfe*>(m); }},
  };
  ASSERT_EQ(MachineCatalog().size(), 4u);
  Wallet w;
  std::set<std::string> titles;
  for (int i = 0; i < MACHINE_COUNT; ++i) {
    const MachineEntry& m = MachineCatalog()[size_t(i)];
    SCOPED_TRACE(m.gameID);
    EXPECT_EQ(m.index, i);
    EXPECT_EQ(m.gameID, expected[i].gameID);
    EXPECT_EQ(m.scene, expected[i].scene);
    // Compares addresses: both lookups must return the catalog's own entry, not a copy.
    EXPECT_EQ(MachineAt(i), &m);
    EXPECT_EQ(FindMachine(m.gameID), &m);
    EXPECT_EQ(std::count(m.title.begin(), m.title.end(), '|'), 2) << "three languages";
    // The set drops duplicates, so four titles at the end prove that no two machines share one.
    titles.insert(std::string(m.title));

    const std::unique_ptr<SlotMachine> made = m.Make(w.credit, w.random, w.store, w.log);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(expected[i].isOwnType(made.get()));
    ASSERT_NE(made->GetConfig(), nullptr);
    EXPECT_EQ(made->GetConfig()->gameID, m.gameID);
    EXPECT_EQ(made->GetWallet(), &w.credit);
    const std::unique_ptr<SlotMachine> byID =
        MakeSlotMachine(m.gameID, w.credit, w.random, w.store, w.log);
    ASSERT_NE(byID, nullptr);
    EXPECT_TRUE(expected[i].isOwnType(byID.get()));
  }
  EXPECT_EQ(titles.size(), 4u);
}

TEST(MachineCatalog, UnknownMachinesAreNotFound) {
  Wallet w;
  EXPECT_EQ(MachineAt(-1), nullptr);
  EXPECT_EQ(MachineAt(MACHINE_COUNT), nullptr);
  // IDs must match exactly: neither the lower-case "g01" nor the prefix "G0" finds G01.
  for (const char* id : {"G05", "g01", "", "G0"}) {
    EXPECT_EQ(FindMachine(id), nullptr) << id;
    EXPECT_EQ(MakeSlotMachine(id, w.credit, w.random, w.store, w.log), nullptr) << id;
  }
}

}  // namespace
}  // namespace fr
