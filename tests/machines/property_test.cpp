// Seeded random play of each machine with every bonus resolved: the money always adds up.
#include <gtest/gtest.h>

#include <random>
#include <set>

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

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer makes each hand slower, so those builds play a fifth as many. GCC defines
// __SANITIZE_ADDRESS__, while Clang answers through __has_feature, which needs its own nested #if
// because other preprocessors could not parse the call.
constexpr int HANDS = 40'000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int HANDS = 40'000;
#else
constexpr int HANDS = 200'000;
#endif
#else
constexpr int HANDS = 200'000;
#endif

// The test's own books, kept apart from the machine's counters so that PlayMany can compare the
// two. PlayHand records just the bonus states, so PlayMany puts BET in by hand.
struct Totals {
  int64_t prices = 0;
  int64_t paid = 0;
  int64_t topUps = 0;
  std::set<SlotState> states;
};

// Changes the bet now and then, so that hands are played open and closed, cheap and dear.
void ShakeBets(SlotMachine& m, std::mt19937& gen) {
  SlotData& d = m.GetData();
  const SlotConfig& c = *m.GetConfig();
  switch (gen() % 4) {
    case 0:
      m.BetMax();
      break;
    case 1:
      // The 1 + keeps both values in 1..max, so this case never sets a bet of zero.
      d.lines = static_cast<uint16_t>(1 + gen() % c.GetLineMax());
      d.bet = static_cast<uint16_t>(1 + gen() % c.betMax);
      break;
    case 2:
      for (int i = 0; i < 8; ++i) m.BetUpLine(static_cast<int>(gen() % c.GetLineMax()));
      m.BetUp();
      break;
    default:
      m.BetUp();
      break;
  }
}

// Plays one hand and every pick of a bonus it starts, checking the wallet at each step.
void PlayHand(SlotMachine& m, std::mt19937& gen, Totals& t) {
  SlotData& d = m.GetData();
  const SlotConfig& c = *m.GetConfig();
  SlotCredit& wallet = *m.GetWallet();
  const uint32_t price = m.GetPrice();
  // With nothing bet there is no hand to check: raise the bet and leave the totals alone. PlayMany
  // counts hands, not steps, so it simply comes round again.
  if (price == 0) {
    m.BetMax();
    return;
  }
  // Top up before the balance is noted below, or the added credit would look like a prize of this
  // hand.
  if (wallet.credit < price + 2000) {
    m.AddDebugCredit(100'000);
    t.topUps += 100'000;
  }
  const uint32_t before = wallet.credit;
  ASSERT_EQ(m.Play(), 0);
  const SlotResult& r = *m.GetResult();
  // The bonus prize is left out here because its picks are still to come; it is checked against
  // the wallet after the loop. With 5000 credits, a price of 100 and 250 paid, the wallet must
  // hold 5150 and creditNoPrize 4900.
  const uint32_t handPaid = r.GetSlotPrize() + r.jackpotPrize + r.senaPrize;
  ASSERT_EQ(wallet.credit, before - price + handPaid);
  ASSERT_EQ(d.creditNoPrize, before - price);
  t.prices += price;
  t.paid += handPaid;
  ASSERT_FALSE(r.hasError);
  if (r.bonusId != 0) {
    ASSERT_EQ(d.state, BonusState(static_cast<int>(r.bonusId)));
  }

  const uint32_t bonusStart = wallet.credit;
  int picks = 0;
  while (d.state != SlotState::BET) {
    t.states.insert(d.state);
    // Ends a bonus that never returns to BET: 19 picks pass, the 20th fails.
    ASSERT_LT(++picks, 20);
    int32_t status = -1;
    switch (d.state) {
      case SlotState::BONUS1: {
        // A nonzero value marks a position already opened, so draw again until a closed one turns
        // up. This needs at least one zero among the 12.
        int pos;
        do {
          pos = static_cast<int>(gen() % 12);
        } while (d.bonusValues[pos] != 0);
        status = m.Bonus01Pick(pos);
        break;
      }
      case SlotState::BONUS2:
        status = m.Bonus02Pick(static_cast<int>(gen() % 5));
        break;
      case SlotState::BONUS3: {
        // Multisets ignore the shuffled order but still count repeated values.
        std::multiset<int32_t> values(d.bonusValuesRand.begin(), d.bonusValuesRand.begin() + 5);
        const std::multiset<int32_t> expected =
            c.bonus3Prize ? std::multiset<int32_t>(c.bonus3Prize->begin(), c.bonus3Prize->end())
                          : std::multiset<int32_t>{150, 200, 250, 500, 1000};
        ASSERT_EQ(values, expected);
        status = m.Bonus03Pick(static_cast<int>(gen() % 5));
        break;
      }
      case SlotState::BONUS4:
        status = m.Bonus04Pick();
        break;
      case SlotState::BONUS5:
        status = m.Bonus05Pick();
        break;
      case SlotState::BONUS7:
        status = m.Bonus07Pick();
        break;
      case SlotState::BONUS8:
        status = m.Bonus08Pick();
        break;
      default:
        FAIL() << "state " << static_cast<int>(d.state) << " has no pick";
    }
    ASSERT_EQ(status, 0);
  }
  // Everything a bonus paid is its hand's bonus prize.
  ASSERT_EQ(wallet.credit - bonusStart, r.bonusPrize);
  t.paid += r.bonusPrize;
}

template <typename Machine>
Totals PlayMany(const char* gameID, uint64_t seed) {
  MemoryKeyValueStore store;
  FakeClock clock;
  NullLog log;
  Random random(seed);
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Machine m(random, store, log);
  EXPECT_EQ(m.Init(wallet, gameID), 0);
  m.SetSimulator(true);
  const SlotConfig& c = *m.GetConfig();
  const SlotData& d = m.GetData();
  // Bets and picks draw from their own generator, so they take no numbers from the machine's. Both
  // start from the seed, which makes a failing run repeatable.
  std::mt19937 gen(static_cast<uint32_t>(seed));
  Totals t;
  t.states.insert(SlotState::BET);
  const int64_t start = wallet.credit;
  for (int step = 0; d.hands < HANDS; ++step) {
    if (step % 500 == 0) ShakeBets(m, gen);
    PlayHand(m, gen, t);
    // A failed ASSERT leaves PlayHand but not this loop, so it has to be asked for here.
    if (::testing::Test::HasFatalFailure()) return t;
    for (int i = 0; i < SlotConfig::JACKPOT_COUNT_MAX; ++i) {
      if (i < c.jackpotCount) {
        EXPECT_GE(d.jackpot[i], c.jackpotMin[i]);
        EXPECT_LE(d.jackpot[i], c.jackpotMax[i]);
      } else {
        EXPECT_EQ(d.jackpot[i], 0u);
      }
    }
    // The middle symbol must differ from both neighbours; the outer two may be equal.
    if (c.shuffleMode == SlotShuffle::NOT_REPEAT) {
      for (const auto& reel : d.slot) {
        EXPECT_NE(reel[1], reel[0]);
        EXPECT_NE(reel[1], reel[2]);
      }
    }
    // Six distinct values in the set mean no number was drawn twice, and its ends are the smallest
    // and largest.
    if (c.senaBet != 0) {
      std::set<int> numbers(d.senaNumber.begin(), d.senaNumber.end());
      EXPECT_EQ(numbers.size(), 6u);
      EXPECT_GE(*numbers.begin(), 1);
      EXPECT_LE(*numbers.rbegin(), 90);
    }
  }
  // From 1000, with 100'000 topped up, 300 paid and 500 in prices, the wallet must end at 100'800.
  EXPECT_EQ(int64_t{wallet.credit}, start + t.topUps + t.paid - t.prices);
  EXPECT_EQ(d.creditIn, t.prices);
  EXPECT_EQ(d.creditOut, t.paid);
  EXPECT_EQ(d.hands, HANDS);
  EXPECT_LE(d.handsWithPrize, d.hands);
  EXPECT_EQ(store.Writes(), 0);
  return t;
}

using States = std::set<SlotState>;

TEST(Property, ClassicMachine) {
  const Totals t = PlayMany<SlotGame01>("G01", 11);
  // Set equality works both ways: each listed state must have been reached and no other one seen.
  EXPECT_EQ(t.states, (States{SlotState::BET}));
}

TEST(Property, AmazonMachine) {
  const Totals t = PlayMany<SlotAmaz>("G02", 12);
  EXPECT_EQ(t.states,
            (States{SlotState::BET, SlotState::BONUS1, SlotState::BONUS2, SlotState::BONUS3,
                    SlotState::BONUS4, SlotState::BONUS5, SlotState::BONUS7}));
}

TEST(Property, HalloweenMachine) {
  const Totals t = PlayMany<SlotHalloEX2>("G03", 13);
  EXPECT_EQ(t.states, (States{SlotState::BET, SlotState::BONUS1, SlotState::BONUS2,
                              SlotState::BONUS3, SlotState::BONUS4, SlotState::BONUS5}));
}

TEST(Property, TurfMachine) {
  const Totals t = PlayMany<SlotTurfe>("G04", 14);
  EXPECT_EQ(t.states, (States{SlotState::BET, SlotState::BONUS3, SlotState::BONUS8}));
}

}  // namespace
}  // namespace fr
