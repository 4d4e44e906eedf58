#pragma once

// A machine with a configuration of the test's own, driven by scripted draws.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/slot_config.h"
#include "engine/slot_credit.h"
#include "engine/slot_machine.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr::test {

// A prize table's entry: its value, multiplier and bonus packed as the tables hold them.
inline constexpr auto P = SlotConfig::PrizeItem;

// Rows top to bottom, each the icons of reels 0 to 4.
using Grid = std::array<std::array<int, 5>, 3>;

class TestMachine final : public SlotMachine {
 public:
  TestMachine(Random& random, KeyValueStore& store, Log& log) : SlotMachine(random, store, log) {}
  void CheckPrizes(SlotResult& res) override { CheckPrizesDefault(res); }
};

// The first draw value that gives `icon` under the configuration's weights.
inline int32_t DrawOf(const SlotConfig& c, int icon) {
  int32_t r = 0;
  for (int i = 0; i < icon; ++i) r += static_cast<int32_t>(c.iconFrequence[static_cast<size_t>(i)]);
  return r;
}

// Queues the 15 draws of a COMMON screen: reel by reel, top to bottom.
inline void PushGrid(ScriptedRandom& s, const SlotConfig& c, const Grid& g) {
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) s.Push(DrawOf(c, g[static_cast<size_t>(row)][reel]));
  }
}

// Five equal-weight icons (0 to 9 when asked), five drawn lines (middle, top, bottom, V, inverted
// V), one jackpot, an all-zero prize table: each test writes the prizes it needs.
inline SlotConfig SimpleConfig(Log& log, int icons = 10) {
  SlotConfig c(log);
  c.gameID = "T01";
  c.basePrice = 1;
  c.betMax = 10;
  c.iconFrequence.assign(static_cast<size_t>(icons), 1);
  c.lines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}};
  c.jackpotCount = 1;
  c.jackpotMin = {1000, 0};
  c.jackpotMax = {1'000'000, 0};
  c.jackpotSpeedUp = {1.0f, 0.0f};
  c.jackpotBet = 1;
  c.jackpotLines = 5;
  c.creditForEasy = 0;
  c.CreateEmptyPrizeTable(static_cast<uint32_t>(icons));
  return c;
}

// A grid whose every line loses under a table that pays only three or more in a row: each row
// holds five different icons and no column repeats.
inline Grid LosingGrid() {
  return Grid{{{0, 1, 2, 3, 4}, {5, 6, 7, 8, 9}, {1, 2, 3, 4, 0}}};
}

struct Rig {
  MemoryKeyValueStore store;
  FakeClock clock;
  CapturingLog log;
  Random random{1};
  ScriptedRandom script;
  SlotCredit wallet{store, clock, log};
  TestMachine machine{random, store, log};
  SlotConfig config;

  // Loads the machine; the first screen that Load draws is all icon 0, and a sena machine on an
  // empty store draws the numbers 1 to 6.
  explicit Rig(SlotConfig c, uint32_t credit = 10'000) : config(c) {
    random.SetSource(&script);
    wallet.Init();
    wallet.credit = credit;
    for (int i = 0; i < 15; ++i) script.Push(0);
    if (config.senaBet != 0) script.Push({0, 1, 2, 3, 4, 5});  // sena numbers 1 to 6
    status = machine.Load(wallet, config);
  }
  ~Rig() { random.SetSource(nullptr); }

  void Push(const Grid& g) { PushGrid(script, config, g); }
  void Push(std::initializer_list<int32_t> values) { script.Push(values); }
  SlotData& data() { return machine.GetData(); }
  const SlotResult& result() { return *machine.GetResult(); }

  int32_t status = 0;
};

}  // namespace fr::test
