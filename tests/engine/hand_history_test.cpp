// The hand history a machine keeps in its save: each hand's record says what the hand showed and
// paid, its bonus picks included, it is saved in the hand's own batch, it survives a restart (also
// one inside a bonus), and a damaged record is dropped without stopping the game.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine_rig.h"
#include "failing_store.h"
#include "machines/machine_catalog.h"

namespace fr::test {
namespace {

// A wallet and one of the game's machines on a store, as a start of the game makes them.
struct Game {
  Game(KeyValueStore& store, const std::string& id, uint64_t seed)
      : random(seed), wallet(store, clock, log) {
    wallet.Init();
    machine = MakeSlotMachine(id, wallet, random, store, log);
  }
  SlotMachine& m() { return *machine; }
  SlotData& data() { return machine->GetData(); }
  const HandHistory& history() { return machine->History(); }

  FakeClock clock;
  CapturingLog log;
  Random random;
  SlotCredit wallet;
  std::unique_ptr<SlotMachine> machine;
};

// Whether a line of the log holds `part`; all its lines, for a failure's message.
bool Logged(const CapturingLog& log, std::string_view part) {
  for (const std::string& line : log.Lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}
std::string All(const CapturingLog& log) {
  std::string all;
  for (const std::string& line : log.Lines()) all += line + "\n";
  return all;
}

RecallLimits LimitsOf(const SlotConfig& c) {
  return {.icons = static_cast<int>(c.iconFrequence.size()),
          .lineMax = c.GetLineMax(),
          .betMax = c.betMax,
          .jackpotCount = c.jackpotCount,
          .sena = c.senaBet != 0,
          .perLineBets = c.usePerLineBet};
}

// Makes the open bonus's next pick (the first closed box, the hand count's item) and says what
// the player saw it show.
RecallPick PickAndSee(SlotMachine& m) {
  SlotData& d = m.GetData();
  const int bonus = static_cast<int>(d.state) - 10;
  int box = 0;
  while (box < 11 && d.bonusValues[static_cast<size_t>(box)] != 0) ++box;
  const int item = static_cast<int>(d.hands % 5);
  int32_t status = -1;
  switch (bonus) {
    case 1:
      status = m.Bonus01Pick(box);
      break;
    case 2:
      status = m.Bonus02Pick(item);
      break;
    case 3:
      status = m.Bonus03Pick(item);
      break;
    case 4:
      status = m.Bonus04Pick();
      break;
    case 5:
      status = m.Bonus05Pick();
      break;
    case 6:
      status = m.Bonus06Pick();
      break;
    case 7:
      status = m.Bonus07Pick();
      break;
    case 8:
      status = m.Bonus08Pick();
      break;
    default:
      break;
  }
  EXPECT_EQ(status, 0) << "bonus " << bonus;
  const auto& v = d.bonusValues;
  const auto at = [&v](int i) { return v[static_cast<size_t>(i)]; };
  switch (bonus) {
    case 1:
      return {1, static_cast<uint8_t>(box), at(box)};
    case 2:
      return {2, static_cast<uint8_t>(item), at(item)};
    case 3:
      return {3, static_cast<uint8_t>(item), at(item)};
    case 6:
      return {6, 0, 100 * at(0) + 10 * at(1) + at(2)};
    case 8:
      return {8, static_cast<uint8_t>(at(0)), at(1)};
    default:
      return {static_cast<uint8_t>(bonus), 0, at(0)};
  }
}

// Plays `hands` hands on the game (topping the wallet up between hands when it runs low) and
// checks each hand's record against what the hand showed; returns the totals the hands add up to.
MachineTotals PlayAndCheck(Game& g, int hands, std::set<int>* bonusesSeen = nullptr) {
  MachineTotals expected = g.history().Totals();
  const SlotConfig& c = *g.m().GetConfig();
  for (int hand = 0; hand < hands; ++hand) {
    if (g.wallet.credit < 5000) g.m().AddDebugCredit(20'000);
    const uint32_t before = g.wallet.credit;
    const uint32_t price = g.m().GetPrice();
    EXPECT_EQ(g.m().Play(), 0);
    const SlotResult shown = *g.m().GetResult();
    std::vector<RecallLine> wins;
    for (int i = 0; i < shown.betLines; ++i) {
      const SlotResultLine& l = shown.lines[static_cast<size_t>(i)];
      if (!l.hasPrize) continue;
      const uint32_t bet = c.usePerLineBet ? g.data().lineBet[static_cast<size_t>(i)] : shown.bet;
      wins.push_back({static_cast<uint8_t>(i), l.type, l.icon, l.iconCount, l.mask,
                      static_cast<uint32_t>(l.value) * bet * c.basePrice});
    }
    const auto slot = g.data().slot;
    const bool bonus = g.data().state != SlotState::BET;
    std::vector<RecallPick> picks;
    while (g.data().state != SlotState::BET) {
      if (bonusesSeen) bonusesSeen->insert(static_cast<int>(g.data().state) - 10);
      picks.push_back(PickAndSee(g.m()));
      if (picks.size() > 20) break;
    }
    const HandRecord* r = g.history().Newest().front();
    SCOPED_TRACE("hand " + std::to_string(r->number));
    EXPECT_EQ(r->slot, slot);
    EXPECT_EQ(r->bet, shown.bet);
    EXPECT_EQ(r->lines, shown.betLines);
    EXPECT_EQ(r->price, price);
    EXPECT_EQ(r->creditBefore, before);
    EXPECT_EQ(r->creditAfter, g.wallet.credit);
    EXPECT_EQ(std::vector<RecallLine>(r->Wins().begin(), r->Wins().end()), wins);
    EXPECT_EQ(r->linePrize, shown.GetSlotPrize());
    EXPECT_EQ(r->jackpotId, shown.jackpotPrizeId);
    EXPECT_EQ(r->jackpotPrize, shown.jackpotPrize);
    EXPECT_EQ(r->senaPrize, shown.senaPrize);
    EXPECT_EQ(r->bonusId, shown.bonusId);
    EXPECT_EQ(r->bonusPrize, g.m().GetResult()->bonusPrize);
    EXPECT_FALSE(r->bonusOpen);
    EXPECT_EQ(std::vector<RecallPick>(r->Picks().begin(), r->Picks().end()), picks);
    EXPECT_EQ(r->Paid(), shown.GetSlotPrize() + shown.jackpotPrize + shown.senaPrize +
                             g.m().GetResult()->bonusPrize);
    expected.hands += 1;
    expected.bet += price;
    expected.won += r->Paid();
    expected.biggestWin = std::max(expected.biggestWin, r->Paid());
    expected.bonuses += bonus;
    expected.jackpots += shown.jackpotPrize != 0;
    expected.senas += shown.senaPrize != 0;
    if (::testing::Test::HasFailure()) break;
  }
  return expected;
}

TEST(HandHistory, EachHandIsRecordedAsItWasPlayedAndTheLastTenSurviveARestart) {
  struct Case {
    const char* id;
    std::set<int> bonuses;  // the bonus kinds the machine can enter
    bool betMax;            // play at the machine's largest bet
  };
  for (const Case& k : {Case{"G01", {}, true}, Case{"G02", {1, 2, 3, 4, 5, 7}, true},
                        Case{"G03", {1, 2, 3, 4, 5}, false}, Case{"G04", {3, 8}, false}}) {
    SCOPED_TRACE(k.id);
    MemoryKeyValueStore store;
    Game g(store, k.id, 2024);
    if (k.betMax) g.m().BetMax();
    if (g.m().GetConfig()->usePerLineBet) g.data().lineBet[2] = 0;  // one line not played
    std::set<int> seen;
    MachineTotals totals;
    for (int round = 0; round < 40 && (round == 0 || seen != k.bonuses); ++round)
      totals = PlayAndCheck(g, 500, &seen);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(seen, k.bonuses);
    EXPECT_EQ(g.history().Totals(), totals);
    EXPECT_GT(totals.won, 0u);

    // A restart on the same save: the same ten hands and totals, and the next hand numbered on.
    Game again(store, k.id, 7);
    EXPECT_EQ(again.machine->LoadDamage(), "");
    EXPECT_FALSE(Logged(again.log, "dropped")) << All(again.log);
    const std::vector<const HandRecord*> kept = again.history().Newest();
    const std::vector<const HandRecord*> live = g.history().Newest();
    ASSERT_EQ(kept.size(), size_t{HandHistory::KEPT});
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(*kept[i], *live[i]) << "record " << i;
    EXPECT_EQ(kept.front()->number, totals.hands);
    EXPECT_EQ(again.history().Totals(), totals);
    if (k.betMax) again.m().BetMax();
    PlayAndCheck(again, 1);
    EXPECT_EQ(again.history().Newest().front()->number, totals.hands + 1);
  }
}

// A kill inside a bonus, after some of its picks were saved: the restarted machine goes on
// recording that hand's picks where they stopped.
TEST(HandHistory, ARestartInsideABonusGoesOnRecordingItsPicks) {
  MemoryKeyValueStore store;
  Game g(store, "G03", 11);
  std::vector<RecallPick> before;
  for (int hand = 0; hand < 100'000 && before.size() < 2; ++hand) {
    if (g.wallet.credit < 5000) g.m().AddDebugCredit(20'000);
    ASSERT_EQ(g.m().Play(), 0);
    if (g.data().state != SlotState::BONUS1) {
      while (g.data().state != SlotState::BET) PickAndSee(g.m());
      continue;
    }
    before.push_back(PickAndSee(g.m()));
    if (g.data().state == SlotState::BONUS1) before.push_back(PickAndSee(g.m()));
    if (g.data().state != SlotState::BONUS1) before.clear();  // ended early: another hand
  }
  ASSERT_EQ(before.size(), 2u);
  const HandRecord atKill = *g.history().Newest().front();
  EXPECT_TRUE(atKill.bonusOpen);
  EXPECT_EQ(std::vector<RecallPick>(atKill.Picks().begin(), atKill.Picks().end()), before);

  MemoryKeyValueStore copy = store;
  Game restarted(copy, "G03", 5);
  ASSERT_EQ(restarted.data().state, SlotState::BONUS1);
  std::vector<RecallPick> all = before;
  while (restarted.data().state != SlotState::BET) all.push_back(PickAndSee(restarted.m()));
  const HandRecord& r = *restarted.history().Newest().front();
  EXPECT_EQ(r.number, atKill.number);
  EXPECT_FALSE(r.bonusOpen);
  EXPECT_EQ(std::vector<RecallPick>(r.Picks().begin(), r.Picks().end()), all);
  EXPECT_EQ(r.bonusPrize, restarted.m().GetResult()->bonusPrize);
  EXPECT_EQ(r.creditAfter, restarted.wallet.credit);
  EXPECT_EQ(restarted.history().Totals().won, g.history().Totals().won + r.bonusPrize);
}

// The record goes out with the hand or not at all: a commit that fails leaves neither, the next
// one that succeeds carries both.
TEST(HandHistory, TheRecordIsCommittedWithItsHand) {
  FailingStore store;
  Game g(store, "G01", 3);
  g.m().Play();
  const std::map<std::string, int32_t, std::less<>> saved = store.disk;
  store.FailAt(1);
  g.m().Play();  // its save fails
  EXPECT_EQ(store.disk, saved);
  store.FailAt(0);
  ASSERT_TRUE(store.Retry());
  MemoryKeyValueStore reread;
  for (const auto& [key, value] : store.disk) reread.Set(key, value);
  Game again(reread, "G01", 3);
  EXPECT_EQ(again.wallet.credit, g.wallet.credit);
  ASSERT_EQ(again.history().Newest().size(), 2u);
  EXPECT_EQ(*again.history().Newest().front(), *g.history().Newest().front());
}

// One damaged record of a saved game: it is dropped with a log line, the others stay, the save is
// not refused as damaged, and the machine plays on and records its next hand.
TEST(HandHistory, ADamagedRecordIsDroppedAndTheGameGoesOn) {
  MemoryKeyValueStore saved;
  {
    Game g(saved, "G02", 9);
    g.m().BetMax();
    for (int hand = 0; hand < 12; ++hand) {
      ASSERT_EQ(g.m().Play(), 0);
      while (g.data().state != SlotState::BET) PickAndSee(g.m());
    }
  }
  // Hand 12 lives in place 2.
  const auto key = [](int word) { return "G02RECALL2_" + std::to_string(word); };
  MemoryKeyValueStore scratch;
  const RecallLimits limits = LimitsOf(*Game(scratch, "G02", 1).machine->GetConfig());
  const auto rewrite = [&](MemoryKeyValueStore& s, const std::function<void(HandRecord&)>& change) {
    std::vector<int32_t> words;
    for (int i = 0; s.Has(key(i)); ++i) words.push_back(s.Get(key(i), 0));
    HandRecord r;
    // Stale words of an older, longer record may follow; the record is the first n that decode.
    while (!words.empty() && !HandHistory::Decode(words, limits, r).empty()) words.pop_back();
    ASSERT_FALSE(words.empty());
    change(r);
    std::array<int32_t, HandHistory::MAX_WORDS> out{};
    const int n = HandHistory::Encode(r, out);
    for (int i = 0; i < n; ++i) s.Set(key(i), out[static_cast<size_t>(i)]);
  };
  struct Case {
    const char* name;
    std::function<void(MemoryKeyValueStore&)> damage;
    const char* logged;
  };
  const std::vector<Case> cases{
      {"a word changed behind the check", [&](auto& s) { s.Set(key(8), s.Get(key(8), 0) + 1); },
       "its check does not match"},
      {"an icon the machine does not have",
       [&](auto& s) { rewrite(s, [](HandRecord& r) { r.slot[1][1] = 40; }); }, "icon"},
      {"lines that do not add up",
       [&](auto& s) { rewrite(s, [](HandRecord& r) { r.linePrize += 5; }); }, "add up"},
      {"a bet above the largest", [&](auto& s) { rewrite(s, [](HandRecord& r) { r.bet = 200; }); },
       "bet"},
      {"a record in the wrong place",
       [&](auto& s) { rewrite(s, [](HandRecord& r) { r.number = 13; }); }, "does not belong"},
      {"a word missing",
       [&](auto& s) {
         MemoryKeyValueStore trimmed;
         for (const auto& [k, v] : s.Values())
           if (k != key(3)) trimmed.Set(k, v);
         s = trimmed;
       },
       "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryKeyValueStore store = saved;
    c.damage(store);
    Game g(store, "G02", 4);
    EXPECT_EQ(g.machine->LoadDamage(), "") << "the save itself is sound";
    EXPECT_TRUE(Logged(g.log, "Hand record G02 2 dropped")) << All(g.log);
    EXPECT_TRUE(Logged(g.log, c.logged)) << All(g.log);
    const std::vector<const HandRecord*> kept = g.history().Newest();
    ASSERT_EQ(kept.size(), 9u);
    EXPECT_EQ(kept.front()->number, 11u);
    EXPECT_EQ(g.history().Totals().hands, 12u) << "the totals are their own";
    ASSERT_EQ(g.m().Play(), 0);
    EXPECT_EQ(g.history().Newest().front()->number, 13u);
  }
}

TEST(HandHistory, DamagedTotalsStartAgainFromZeroAndTheRecordsStay) {
  MemoryKeyValueStore store;
  {
    Game g(store, "G04", 9);
    for (int hand = 0; hand < 5; ++hand) {
      ASSERT_EQ(g.m().Play(), 0);
      while (g.data().state != SlotState::BET) PickAndSee(g.m());
    }
  }
  store.Set("G04TOTALBIGWIN", store.Get("G04TOTALWONLO", 0) + 1);  // more than all won
  store.Set("G04TOTALWONHI", 0);
  Game g(store, "G04", 2);
  EXPECT_TRUE(Logged(g.log, "Statistics of G04 dropped")) << All(g.log);
  EXPECT_EQ(g.history().Totals(), MachineTotals{});
  EXPECT_EQ(g.history().Newest().size(), 5u);
  ASSERT_EQ(g.m().Play(), 0);
  EXPECT_EQ(g.history().Newest().front()->number, 6u) << "numbered after the records kept";
  EXPECT_EQ(g.history().Totals().hands, 1u);
}

}  // namespace
}  // namespace fr::test
