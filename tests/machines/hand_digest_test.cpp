// Seeded play of each machine, digested: any change to what the same draws produce (a screen, a
// result, a statistic, the wallet, jackpots or sena) changes the digest. The recorded digests
// come from the engine as it played before the hand loop was tuned; a faster engine must match
// them exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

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

namespace fr {
namespace {

// FNV-1a over 64-bit words: each value is fed whole, so fields of any width mix in.
class Digest {
 public:
  void Add(int64_t v) {
    auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) {
      h_ ^= (u >> (8 * i)) & 0xFF;
      h_ *= 0x100000001b3ULL;
    }
  }
  template <typename Array>
  void AddAll(const Array& a) {
    for (const auto& v : a) Add(static_cast<int64_t>(v));
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

void AddResult(Digest& d, const SlotResult& r) {
  d.Add(r.slotPrize);
  d.Add(r.bonusPrize);
  d.Add(r.bonusId);
  d.Add(r.jackpotPrize);
  d.Add(r.senaPrize);
  d.Add(r.jackpotPrizeId);
  d.Add(r.jackpotIcon);
  d.Add(r.bet);
  d.Add(r.lineBet != nullptr);
  d.Add(r.basePrice);
  d.Add(r.betLines);
  d.Add(r.bonusMultiplier);
  d.Add(r.hasError);
  d.Add(r.senaChanged);
  d.Add(r.GetSlotPrize());
  for (const SlotResultLine& l : r.lines) {
    d.Add(l.hasPrize);
    d.Add(l.mask);
    d.Add(l.value);
    d.Add(l.icon);
    d.Add(l.iconCount);
    d.Add(l.bonusMultiplier);
    d.Add(l.type);
  }
}

void AddData(Digest& d, const SlotData& s) {
  d.Add(s.creditNoPrize);
  d.AddAll(s.bonusValues);
  d.AddAll(s.bonusValuesRand);
  d.AddAll(s.jackpot);
  d.Add(s.creditIn);
  d.Add(s.creditOut);
  d.Add(s.hands);
  d.Add(s.handsWithPrize);
  d.AddAll(s.jackpotCount);
  d.AddAll(s.creditOutJackpot);
  d.AddAll(s.bonusCount);
  d.AddAll(s.creditOutBonus);
  d.Add(static_cast<int32_t>(s.state));
  d.Add(s.lines);
  d.Add(s.bet);
  d.AddAll(s.lineBet);
  d.Add(s.lastSena);
  d.Add(s.senaMask);
  d.Add(s.senaValue);
  d.Add(s.creditOutSena);
  d.Add(s.senaCount);
  for (const auto& reel : s.slot) d.AddAll(reel);
  d.AddAll(s.senaNumber);
}

// Plays `hands` hands the way the simulator does (top-ups, picks by position and hand count):
// the first half at maximum bet, the rest at bet 3 written straight into the data, as the
// simulator's own bet setting does. Every step digests the screen and the result; the end state
// is digested once more, with the wallet.
template <typename Machine>
uint64_t PlayDigest(const char* gameID, uint64_t seed, int64_t hands) {
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog log;
  Random random(seed);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  auto m = std::make_unique<Machine>(random, store, log);
  EXPECT_EQ(m->Init(wallet, gameID), 0);
  m->SetSimulator(true);
  m->BetMax();
  SlotData& s = m->GetData();
  Digest d;
  int position = 0;
  int64_t steps = 0;
  while (s.hands < hands && steps++ < hands * 40) {
    if (s.hands == hands / 2 && s.state == SlotState::BET) {
      s.bet = 3;
      for (int line = 0; line < 5; ++line) s.lineBet[static_cast<size_t>(line)] = 3;
    }
    if (s.state == SlotState::BET) {
      position = 0;
      if (m->GetCredit() < 2000) m->AddDebugCredit(10000);
      d.Add(m->Play());
    } else if (const auto status = AutoPick(*m, position)) {
      d.Add(*status);
    } else {
      ADD_FAILURE() << gameID << ": no pick leaves state " << static_cast<int>(s.state);
      return 0;
    }
    d.Add(m->GetPrice());
    for (const auto& reel : s.slot) d.AddAll(reel);
    if (const SlotResult* r = m->GetResult()) AddResult(d, *r);
  }
  EXPECT_EQ(s.hands, hands) << gameID;
  AddData(d, s);
  d.Add(m->GetCredit());
  d.Add(random.Next64());  // the same number of draws was taken
  return d.Value();
}

struct Case {
  const char* gameID;
  uint64_t (*play)(const char*, uint64_t, int64_t);
  uint64_t seed;
  uint64_t digest;
};

TEST(HandDigest, EveryMachinePlaysTheRecordedHands) {
  constexpr int64_t HANDS = 30'000;
  const Case cases[] = {
      {"G01", &PlayDigest<SlotGame01>, 1, 7541320655504876983ULL},
      {"G01", &PlayDigest<SlotGame01>, 9, 5471959792743663617ULL},
      {"G02", &PlayDigest<SlotAmaz>, 2, 15331574019413536398ULL},
      {"G03", &PlayDigest<SlotHalloEX2>, 3, 8212567995419301856ULL},
      {"G04", &PlayDigest<SlotTurfe>, 4, 3501276982927450881ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.play(c.gameID, c.seed, HANDS), c.digest) << c.gameID << " seed " << c.seed;
  }
}

}  // namespace
}  // namespace fr
