// A hand and its bonus picks, in simulator mode, allocate nothing on the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/auto_pick.h"
#include "engine/slot_credit.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

// This file replaces the global allocator with malloc and free; once inlined, GCC sees the pairing
// and would flag every new/delete in the file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace fr {
namespace {

template <typename Machine>
long AllocationsOverHands(const char* gameID) {
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog log;
  Random random(77);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Machine m(random, store, log);
  m.Init(wallet, gameID);
  m.SetSimulator(true);
  m.BetMax();
  SlotData& d = m.GetData();
  int pos = 0;
  allocations = 0;
  counting = true;
  while (d.hands < 20'000) {
    if (d.state == SlotState::BET) {
      pos = 0;
      if (m.GetCredit() < 2000) m.AddDebugCredit(10000);
      m.Play();
    } else if (!AutoPick(m, pos)) {
      counting = false;
      return -1;
    }
  }
  counting = false;
  return allocations.load();
}

TEST(NoAllocation, EveryMachineInSimulatorMode) {
  EXPECT_EQ(AllocationsOverHands<SlotGame01>("G01"), 0);
  EXPECT_EQ(AllocationsOverHands<SlotAmaz>("G02"), 0);
  EXPECT_EQ(AllocationsOverHands<SlotHalloEX2>("G03"), 0);
  EXPECT_EQ(AllocationsOverHands<SlotTurfe>("G04"), 0);
}

}  // namespace
}  // namespace fr
