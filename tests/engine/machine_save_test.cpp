// What a machine saves beyond its jackpots and sena: an open bonus goes on after a restart
// exactly where it was, a damaged save of one is refused, and a hand or pick whose save did not
// commit stops play until a save succeeds.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/auto_pick.h"
#include "engine_rig.h"
#include "failing_store.h"
#include "machines/slot_amaz.h"
#include "machines/slot_game01.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"

namespace fr::test {
namespace {

// Draws from a generator of its own: two machines given sources of one seed draw alike.
class SeededSource final : public RandomSource {
 public:
  explicit SeededSource(uint64_t seed) : random_(seed) {}
  int32_t Range(int32_t min, int32_t max) override { return random_.Range(min, max); }

 private:
  Random random_;
};

// A wallet and one machine on a store, as a start of the game makes them.
struct MachineOnStore {
  MachineOnStore(KeyValueStore& store, const std::string& id, uint64_t seed)
      : random(seed), wallet(store, clock, log) {
    walletStatus = wallet.Init();
    if (id == "G01") machine = std::make_unique<SlotGame01>(random, store, log);
    if (id == "G02") machine = std::make_unique<SlotAmaz>(random, store, log);
    if (id == "G03") machine = std::make_unique<SlotHalloEX2>(random, store, log);
    if (id == "G04") machine = std::make_unique<SlotTurfe>(random, store, log);
    if (id == "G01") status = static_cast<SlotGame01&>(*machine).Init(wallet, id);
    if (id == "G02") status = static_cast<SlotAmaz&>(*machine).Init(wallet, id);
    if (id == "G03") status = static_cast<SlotHalloEX2&>(*machine).Init(wallet, id);
    if (id == "G04") status = static_cast<SlotTurfe&>(*machine).Init(wallet, id);
  }
  SlotData& data() { return machine->GetData(); }
  SlotState state() { return machine->GetData().state; }

  FakeClock clock;
  CapturingLog log;
  Random random;
  SlotCredit wallet;
  std::unique_ptr<SlotMachine> machine;
  int32_t walletStatus = 0;
  int32_t status = 0;
};

// One pick that depends on nothing but the board: the first closed box, item 0.
int32_t Pick(SlotMachine& m) {
  const SlotData& d = m.GetData();
  int box = 0;
  while (box < 11 && d.bonusValues[static_cast<size_t>(box)] != 0) ++box;
  switch (d.state) {
    case SlotState::BONUS1:
      return m.Bonus01Pick(box);
    case SlotState::BONUS2:
      return m.Bonus02Pick(0);
    case SlotState::BONUS3:
      return m.Bonus03Pick(0);
    case SlotState::BONUS4:
      return m.Bonus04Pick();
    case SlotState::BONUS5:
      return m.Bonus05Pick();
    case SlotState::BONUS6:
      return m.Bonus06Pick();
    case SlotState::BONUS7:
      return m.Bonus07Pick();
    case SlotState::BONUS8:
      return m.Bonus08Pick();
    default:
      return -1;
  }
}

void ExpectSameGame(MachineOnStore& a, MachineOnStore& b) {
  const SlotData& x = a.data();
  const SlotData& y = b.data();
  EXPECT_EQ(a.wallet.credit, b.wallet.credit);
  EXPECT_EQ(x.state, y.state);
  EXPECT_EQ(x.bonusValues, y.bonusValues);
  EXPECT_EQ(x.bonusValuesRand, y.bonusValuesRand);
  EXPECT_EQ(x.slot, y.slot);
  EXPECT_EQ(x.bet, y.bet);
  EXPECT_EQ(x.lines, y.lines);
  EXPECT_EQ(x.creditNoPrize, y.creditNoPrize);
  EXPECT_EQ(x.jackpot, y.jackpot);
  EXPECT_EQ(x.senaValue, y.senaValue);
  EXPECT_EQ(x.senaMask, y.senaMask);
  EXPECT_EQ(x.senaNumber, y.senaNumber);
  const SlotResult* r = a.machine->GetResult();
  const SlotResult* s = b.machine->GetResult();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(r->slotPrize, s->slotPrize);
  EXPECT_EQ(r->bonusPrize, s->bonusPrize);
  EXPECT_EQ(r->bonusId, s->bonusId);
  EXPECT_EQ(r->bonusMultiplier, s->bonusMultiplier);
  EXPECT_EQ(r->jackpotPrize, s->jackpotPrize);
  EXPECT_EQ(r->jackpotPrizeId, s->jackpotPrizeId);
  EXPECT_EQ(r->senaPrize, s->senaPrize);
  EXPECT_EQ(r->senaChanged, s->senaChanged);
  EXPECT_EQ(r->bet, s->bet);
  EXPECT_EQ(r->basePrice, s->basePrice);
  EXPECT_EQ(r->betLines, s->betLines);
  EXPECT_EQ(r->GetPrize(), s->GetPrize());
  for (size_t l = 0; l < r->lines.size(); ++l) {
    EXPECT_EQ(r->lines[l].hasPrize, s->lines[l].hasPrize) << "line " << l;
    EXPECT_EQ(r->lines[l].mask, s->lines[l].mask) << "line " << l;
    EXPECT_EQ(r->lines[l].value, s->lines[l].value) << "line " << l;
  }
}

// Two games play alike; inside each kind of bonus, after 0, 1 or 2 picks, the second one's save
// is loaded by a third game with other draws (a restart). The third must hold what the first
// holds, and with the same draws from there on finish the bonus with the same picks and prizes.
TEST(MachineSave, AnOpenBonusGoesOnAfterARestartExactlyWhereItWas) {
  struct Case {
    const char* id;
    std::set<int> bonuses;  // the bonus kinds the seed's run enters
  };
  for (const Case& k :
       {Case{"G02", {1, 2, 3, 4, 5, 7}}, Case{"G03", {1, 2, 3, 4, 5}}, Case{"G04", {3, 8}}}) {
    SCOPED_TRACE(k.id);
    MemoryKeyValueStore storeA, storeB;
    MachineOnStore a(storeA, k.id, 2024), b(storeB, k.id, 2024);
    ASSERT_EQ(a.status, 0);
    std::set<int> seen;
    int restarts = 0;
    for (int hand = 0; hand < 40'000 && seen != k.bonuses; ++hand) {
      for (MachineOnStore* g : {&a, &b}) {
        if (g->wallet.credit < 2000) g->machine->AddDebugCredit(10'000);
        ASSERT_EQ(g->machine->Play(), 0);
      }
      int picks = 0;
      while (a.state() != SlotState::BET) {
        const int bonus = static_cast<int>(a.state()) - 10;
        if (seen.insert(bonus).second) {
          for (int i = 0; i < restarts % 3 && a.state() == BonusState(bonus); ++i, ++picks) {
            ASSERT_EQ(Pick(*a.machine), 0);
            ASSERT_EQ(Pick(*b.machine), 0);
          }
          ++restarts;
          if (a.state() == SlotState::BET) break;
          SCOPED_TRACE("bonus " + std::to_string(bonus) + " after " + std::to_string(picks) +
                       " picks");
          MemoryKeyValueStore storeC = storeB;
          MachineOnStore c(storeC, k.id, 99);
          ASSERT_EQ(c.status, 0) << c.machine->LoadDamage();
          ExpectSameGame(a, c);
          SeededSource sa(7), sb(7), sc(7);
          a.random.SetSource(&sa);
          b.random.SetSource(&sb);
          c.random.SetSource(&sc);
          while (a.state() != SlotState::BET) {
            ASSERT_EQ(Pick(*a.machine), 0);
            ASSERT_EQ(Pick(*b.machine), 0);
            ASSERT_EQ(Pick(*c.machine), 0);
            ASSERT_EQ(a.wallet.credit, c.wallet.credit);
            ASSERT_EQ(a.machine->GetResult()->bonusPrize, c.machine->GetResult()->bonusPrize);
            ASSERT_EQ(a.data().bonusValues, c.data().bonusValues);
          }
          EXPECT_EQ(c.state(), SlotState::BET);
          for (MachineOnStore* g : {&a, &b}) g->random.SetSource(nullptr);
          break;
        }
        ASSERT_EQ(Pick(*a.machine), 0);
        ASSERT_EQ(Pick(*b.machine), 0);
      }
      ASSERT_EQ(b.state(), SlotState::BET);
      ASSERT_EQ(a.wallet.credit, b.wallet.credit);
    }
    EXPECT_EQ(seen, k.bonuses);
  }
}

// A save taken inside a bonus, then one of its values changed: a restart refuses it.
TEST(MachineSave, ASavedBonusThatDoesNotHoldTogetherIsDamaged) {
  // The store of a game that entered `bonus` and made `picks` picks in it.
  const auto savedInside = [](const std::string& id, int bonus, int picks) {
    MemoryKeyValueStore store;
    MachineOnStore g(store, id, 11);
    for (int hand = 0; hand < 100'000; ++hand) {
      if (g.wallet.credit < 2000) g.machine->AddDebugCredit(10'000);
      g.machine->Play();
      // Bonus 3 is also entered from bonus 2's end box.
      while (g.state() != SlotState::BET) {
        if (g.state() == BonusState(bonus)) {
          for (int i = 0; i < picks && g.state() == BonusState(bonus); ++i) Pick(*g.machine);
          if (g.state() == BonusState(bonus)) return store;
        }
        if (g.state() != SlotState::BET) Pick(*g.machine);
      }
    }
    ADD_FAILURE() << "no bonus " << bonus << " on " << id;
    return store;
  };
  struct Case {
    const char* name;
    const char* id;
    int bonus;
    int picks;
    std::function<void(MemoryKeyValueStore&)> change;
    std::string damage;  // what LoadDamage starts with
  };
  const auto add = [](const std::string& key, int32_t delta) {
    return [key, delta](MemoryKeyValueStore& s) { s.Set(key, s.Get(key, 0) + delta); };
  };
  const auto put = [](const std::string& key, int32_t value) {
    return [key, value](MemoryKeyValueStore& s) { s.Set(key, value); };
  };
  const std::vector<Case> cases = {
      {"sound", "G03", 1, 2, [](MemoryKeyValueStore&) {}, ""},
      {"a box holds another prize", "G03", 1, 2, add("G03BONUSH7", 1),
       "the boxes of bonus 1 do not hold its prizes"},
      {"a closed box shows its prize", "G03", 1, 2,
       [](MemoryKeyValueStore& s) { s.Set("G03BONUSV9", s.Get("G03BONUSH9", 0)); },
       "the prize of bonus 1 is not the sum of its open boxes"},
      {"the prize so far changed", "G03", 1, 2, add("G03HANDBONUS", 1),
       "the prize of bonus 1 is not the sum of its open boxes"},
      {"the hand won another bonus", "G03", 1, 0, put("G03HANDBONUSID", 4),
       "bonus 1 is open for a hand that won bonus 4"},
      {"the hand's reels changed", "G03", 1, 0, put("G03HANDSLOT1", 0),
       "the saved reels do not start the bonus saved"},
      {"a bet beyond the machine's", "G03", 1, 0, put("G03HANDBET", 99),
       "G03HANDBET 99 is outside"},
      {"bonus 2 shows an item", "G02", 2, 0, put("G02BONUSV0", 50),
       "bonus 2 shows items before its pick"},
      {"bonus 3 holds another value", "G02", 3, 0, put("G02BONUSH0", 9999),
       "the items of bonus 3 are not its values"},
      {"a drawn bonus shows its value", "G02", 4, 0, put("G02BONUSV0", 3),
       "bonus 4 shows a value before its pick"},
      {"a drawn bonus has paid", "G02", 7, 0, put("G02HANDBONUS", 5),
       "bonus 7 has paid nothing yet, yet its prize is saved"},
      {"a race beyond its last pass", "G04", 8, 1, put("G04BONUSH5", 6),
       "bonus 8 is at pass 6 of 6"},
      {"a race prize changed", "G04", 8, 1, add("G04BONUSH0", 5),
       "the prizes of bonus 8 are not those of its pass"},
      {"a balance without a credit", "G04", 8, 1, put("G04HANDNOPRIZE", -1),
       "G04HANDNOPRIZE 4294967295 is outside"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemoryKeyValueStore store = savedInside(k.id, k.bonus, k.picks);
    k.change(store);
    MachineOnStore g(store, k.id, 3);
    EXPECT_EQ(g.status, k.damage.empty() ? 0 : -2);
    EXPECT_EQ(g.machine->LoadDamage().substr(0, k.damage.size()), k.damage)
        << g.machine->LoadDamage();
    // A refused bonus leaves the machine betting, as on a first start.
    if (!k.damage.empty()) {
      EXPECT_EQ(g.state(), SlotState::BET);
      EXPECT_EQ(g.machine->GetResult(), nullptr);
    } else {
      EXPECT_EQ(g.state(), BonusState(k.bonus));
    }
  }
}

// The classic machine: one commit per hand.
TEST(MachineSave, AHandWhoseSaveFailsStopsPlayUntilASaveSucceeds) {
  FailingStore store;
  MachineOnStore g(store, "G01", 5);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(g.machine->Play(), 0);
  EXPECT_FALSE(g.machine->SaveFailing());
  const auto afterThird = store.disk;
  EXPECT_EQ(static_cast<uint32_t>(afterThird.at("PCREDIT")), g.wallet.credit);

  store.FailAt(1);                  // the disk is full from now on
  ASSERT_EQ(g.machine->Play(), 0);  // played, but not saved
  EXPECT_TRUE(g.machine->SaveFailing());
  EXPECT_EQ(store.disk, afterThird);
  const uint32_t credit = g.wallet.credit;
  const SlotData before = g.data();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.machine->Play(), -1);  // refused, each after a retry
  EXPECT_EQ(g.wallet.credit, credit);
  EXPECT_EQ(g.data().hands, before.hands);
  EXPECT_EQ(g.data().slot, before.slot);
  EXPECT_EQ(store.disk, afterThird);
  EXPECT_EQ(store.failed, 4);

  store.FailAt(0);  // space again: the retry saves the fourth hand, then the fifth is played
  ASSERT_EQ(g.machine->Play(), 0);
  EXPECT_FALSE(g.machine->SaveFailing());
  EXPECT_EQ(store.disk, store.memory);
  EXPECT_EQ(g.data().hands, before.hands + 1);
  EXPECT_EQ(store.commits, 2);
}

// Autoplay's hands: each one saved reports Saved, and the first that is not stops with the store
// holding the hand before it, or the pick before it inside a bonus.
TEST(MachineSave, AutomaticPlayStopsAtTheFirstHandOrPickNotSaved) {
  struct Case {
    const char* id;
    int failingCommit;  // counted from the hand that the failure starts at
  };
  for (const Case& k : {Case{"G01", 1}, Case{"G03", 1}, Case{"G03", 2}, Case{"G03", 3}}) {
    SCOPED_TRACE(std::string(k.id) + " commit " + std::to_string(k.failingCommit));
    FailingStore store;
    MachineOnStore g(store, k.id, 8);
    // Up to a hand that starts a bonus of three picks or more (always the case with G01's one
    // commit per hand).
    std::map<std::string, int32_t, std::less<>> lastSaved;
    for (int hand = 0;; ++hand) {
      ASSERT_LT(hand, 100'000);
      lastSaved = store.disk;
      store.FailAt(k.failingCommit, /*persistent=*/false);
      const int64_t failedBefore = store.failed;
      const AutoHand result = AutoplayHand(*g.machine);
      if (store.failed == failedBefore) {
        ASSERT_EQ(result, AutoHand::Saved);
        EXPECT_EQ(store.disk, store.memory);
        continue;
      }
      EXPECT_EQ(result, AutoHand::NotSaved);
      EXPECT_TRUE(g.machine->SaveFailing());
      break;
    }
    // What a restart finds is the last commit before the failed one: a hand, or a hand and the
    // picks of its bonus that went before.
    if (k.failingCommit == 1) {
      EXPECT_EQ(store.disk, lastSaved);
    }
    if (k.failingCommit > 1) {
      EXPECT_NE(store.disk.at("G03STATE"), 0);
      store.memory = store.disk;
      MachineOnStore fromDisk(store, k.id, 1);
      EXPECT_EQ(fromDisk.status, 0) << fromDisk.machine->LoadDamage();
      EXPECT_NE(fromDisk.state(), SlotState::BET);
    }
  }
}

}  // namespace
}  // namespace fr::test
