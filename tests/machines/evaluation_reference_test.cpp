// The engine's evaluation, tuned for speed, against a plain reading of the rules on random
// screens of each machine's own table.
#include <gtest/gtest.h>

#include <random>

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

// Evaluates the screen in d step by step: run from the left, run from the right, center three,
// icons anywhere on the line, then whole columns. It hands each find to AddPrize, which settles
// overlaps, so the order of the steps matters: of two equally long wins of one icon, the earlier
// keeps the line and its type.
SlotResult Reference(const SlotConfig& c, const SlotData& d) {
  SlotResult res;
  res.Clear();
  res.bet = d.bet;
  res.betLines = d.lines;
  res.basePrice = static_cast<uint16_t>(c.basePrice);
  if (c.usePerLineBet) res.lineBet = d.lineBet.data();
  const auto& table = *c.GetPrizeTable();
  // One bit per cell, row * 5 + reel: row 2 on reel 3 is bit 13.
  const auto bit = [&](size_t l, int r) { return 1 << (c.lines[l][r] * 5 + r); };
  // d.lines also counts the vertical lines, which are handled after this loop, so the configured
  // line patterns cap it.
  const size_t n = std::min<size_t>(c.lines.size(), d.lines);
  for (size_t l = 0; l < n; ++l) {
    const int li = static_cast<int>(l);
    // A line without a bet is skipped whole, so it brings no bonus or jackpot either.
    if (c.usePerLineBet && d.lineBet[l] == 0) continue;
    uint8_t icon[5];
    for (int r = 0; r < 5; ++r) icon[r] = d.slot[r][c.lines[l][r]];
    int left = 1;
    while (left < 5 && icon[left] == icon[0]) ++left;
    // Only the full length of the run is looked up: a run of four without an entry is not tried
    // again as three.
    if (uint32_t e = table[icon[0]][left - 1]; e != 0) {
      int mask = 0;
      for (int r = 0; r < left; ++r) mask |= bit(l, r);
      res.AddPrize(li, 0, icon[0], static_cast<uint8_t>(left), e, mask);
    }
    // A run of five already covers the line; reading it from the right would only find the same
    // cells again.
    if (left <= 4) {
      int right = 1;
      while (right < 5 && icon[4 - right] == icon[4]) ++right;
      if (uint32_t e = table[icon[4]][right - 1]; e != 0) {
        int mask = 0;
        for (int r = 5 - right; r < 5; ++r) mask |= bit(l, r);
        res.AddPrize(li, 1, icon[4], static_cast<uint8_t>(right), e, mask);
      }
    }
    // Center three counts only while the line has no prize. Icons 1 1 1 1 2 can still reach it if
    // the run of four has no entry.
    if (!res.lines[l].hasPrize && c.GetCenterThree() && icon[1] == icon[2] && icon[2] == icon[3]) {
      if (uint32_t e = table[icon[2]][SlotConfig::CENTER_THREE]; e != 0) {
        res.AddPrize(li, 3, icon[2], 3, e, bit(l, 1) | bit(l, 2) | bit(l, 3));
      }
    }
    // Counts each icon wherever it stands. With 5 6 5 7 5, icon 5 counts three although its
    // longest run is one.
    if (c.GetHasAny() && left != 5) {
      for (size_t i = 0; i < table.size(); ++i) {
        int k = 0;
        int mask = 0;
        for (int r = 0; r < 5; ++r) {
          if (icon[r] == i) {
            ++k;
            mask |= bit(l, r);
          }
        }
        // A count of zero would read the column before the first "any" entry.
        if (k == 0) continue;
        if (uint32_t e = table[i][SlotConfig::PRIZE_TABLE_ANY + k - 1]; e != 0) {
          res.AddPrize(li, 4, static_cast<uint8_t>(i), static_cast<uint8_t>(k), e, mask);
        }
      }
    }
    // Added up only once the line is settled, so a win that a longer one replaced is not paid as
    // well.
    if (res.lines[l].hasPrize) {
      res.bonusMultiplier =
          static_cast<uint16_t>(res.bonusMultiplier + res.lines[l].bonusMultiplier);
      res.slotPrize += static_cast<uint32_t>(res.lines[l].value);
    }
  }
  if (c.verticalLinesStart >= 0) {
    for (int r = 0; r < 5; ++r) {
      const int v = c.verticalLinesStart + r;
      if (v >= d.lines) break;
      const auto& reel = d.slot[r];
      if (reel[0] == reel[1] && reel[1] == reel[2]) {
        // Unlike the line prizes, the entry is passed on even when it is zero.
        res.AddPrize(v, 5, reel[0], 3, table[reel[0]][SlotConfig::PRIZE_TABLE_VERT + 2],
                     (1 << r) | (1 << (r + 5)) | (1 << (r + 10)));
        res.bonusMultiplier =
            static_cast<uint16_t>(res.bonusMultiplier + res.lines[v].bonusMultiplier);
        res.slotPrize += static_cast<uint32_t>(res.lines[v].value);
      }
    }
  }
  return res;
}

template <typename Machine>
void Compare(const char* gameID) {
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog log;
  Random random(5);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Machine m(random, store, log);
  ASSERT_EQ(m.Init(wallet, gameID), 0);
  const SlotConfig& c = *m.GetConfig();
  // A reference into the machine: the screens written below are the ones CheckPrizesDefault reads.
  SlotData& d = m.GetData();
  std::mt19937 gen(17);
  // Few icons per screen, so that long runs, columns and overlaps come up often.
  const int icons = static_cast<int>(c.iconFrequence.size());
  int wins = 0;
  for (int screen = 0; screen < 30'000; ++screen) {
    // spread is 2 to icons, and base leaves room for it: with 10 icons and a spread of 3, base is
    // at most 7 and no cell exceeds 9.
    const int spread = 2 + static_cast<int>(gen() % static_cast<unsigned>(icons - 1));
    const int base = static_cast<int>(gen() % static_cast<unsigned>(icons - spread + 1));
    for (auto& reel : d.slot) {
      for (auto& cell : reel) cell = static_cast<uint8_t>(base + static_cast<int>(gen() % spread));
    }
    d.lines = static_cast<uint16_t>(1 + gen() % c.GetLineMax());
    // Bets of 0, 1 and 2, so that lines without a bet come up regularly.
    for (auto& b : d.lineBet) b = static_cast<uint16_t>(gen() % 3);
    const SlotResult want = Reference(c, d);
    const SlotResult got = m.CheckPrizesDefault();
    ASSERT_EQ(got.hasError, want.hasError);
    ASSERT_EQ(got.slotPrize, want.slotPrize);
    ASSERT_EQ(got.bonusId, want.bonusId);
    ASSERT_EQ(got.bonusMultiplier, want.bonusMultiplier);
    ASSERT_EQ(got.jackpotPrizeId, want.jackpotPrizeId);
    // Clear keeps jackpotIcon, so without a jackpot the field says nothing about this screen.
    if (want.jackpotPrizeId != 0) {
      ASSERT_EQ(got.jackpotIcon, want.jackpotIcon);
    }
    // Covers the unplayed lines too, which must stay empty in both results.
    for (size_t l = 0; l < want.lines.size(); ++l) {
      const SlotResultLine& a = got.lines[l];
      const SlotResultLine& b = want.lines[l];
      ASSERT_EQ(a.hasPrize, b.hasPrize) << screen << " line " << l;
      ASSERT_EQ(a.mask, b.mask) << screen << " line " << l;
      ASSERT_EQ(a.value, b.value);
      ASSERT_EQ(a.icon, b.icon);
      ASSERT_EQ(a.iconCount, b.iconCount);
      ASSERT_EQ(a.bonusMultiplier, b.bonusMultiplier);
      ASSERT_EQ(a.type, b.type);
    }
    wins += want.slotPrize != 0 || want.bonusId != 0;
  }
  EXPECT_GT(wins, 1000);  // the screens did exercise the table
}

TEST(EvaluationReference, Classic) {
  Compare<SlotGame01>("G01");
}
TEST(EvaluationReference, Amazon) {
  Compare<SlotAmaz>("G02");
}
TEST(EvaluationReference, Halloween) {
  Compare<SlotHalloEX2>("G03");
}
TEST(EvaluationReference, Turf) {
  Compare<SlotTurfe>("G04");
}

}  // namespace
}  // namespace fr
