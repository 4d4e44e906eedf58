// Saved keys of a machine and of the wallet, their defaults, and the free-credit clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine_rig.h"

namespace fr::test {
namespace {

// The keys less those of the hand history (records and totals), which the tests of the history
// look at.
std::vector<std::string> WithoutHistory(std::vector<std::string> keys) {
  // Both prefixes carry the machine number 01, so a second machine's history keys would stay in
  // the list. The list is taken by value, which leaves the caller's own untouched, and the order
  // of the remaining keys is kept.
  std::erase_if(keys, [](const std::string& k) {
    return k.starts_with("T01RECALL") || k.starts_with("T01TOTAL");
  });
  return keys;
}

// Records every write and the batches around them.
class RecordingStore final : public KeyValueStore {
 public:
  // Reads go straight to the inner store and are not logged, so the log holds nothing but writes
  // and commits.
  bool Has(std::string_view key) override { return inner.Has(key); }
  int32_t Get(std::string_view key, int32_t fallback) override { return inner.Get(key, fallback); }
  // The value reaches the inner store at once, batch or not, and the key is logged after it. A
  // write made outside a batch gets a suffix, so a comparison with the bare key name fails and
  // shows it.
  void Set(std::string_view key, int32_t value) override {
    inner.Set(key, value);
    log.push_back(std::string(key) + (InBatch() ? "" : " (outside a batch)"));
  }
  std::vector<std::string> log;
  int commits = 0;
  MemoryKeyValueStore inner;

 protected:
  // There is nothing left to flush here, since Set has already passed each value on. The entry in
  // the log marks where the batch ended relative to its writes.
  bool CommitTransaction() override {
    ++commits;
    log.push_back("commit");
    return true;
  }
};

// Starts from an empty store, so what Load leaves in the machine comes from the configuration.
// Loading alone must write nothing; the keys appear with the first completed hand.
TEST(Persistence, FirstStartUsesDefaultsAndTheFirstHandWritesTheKeys) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.jackpotCount = 2;
  c.jackpotMin = {1000, 700, 9, 9, 9};
  c.jackpotMax = {5000, 5000, 0, 0, 0};
  c.jackpotSpeedUp = {1.0f, 1.0f, 0, 0, 0};
  c.senaBet = 1;
  c.senaMin = 2'000'000;
  Rig rig(c);
  // The count of 2 decides how many jackpots exist, not the length of the arrays: the minimums of
  // 9 in the last three places are ignored and those jackpots stay 0.
  EXPECT_EQ(rig.data().jackpot, (std::array<uint32_t, 5>{1000, 700, 0, 0, 0}));
  EXPECT_EQ(rig.data().bet, 1);
  EXPECT_EQ(rig.data().lines, 5);
  for (uint16_t b : rig.data().lineBet) EXPECT_EQ(b, 1);
  EXPECT_EQ(rig.data().senaValue, 2'000'000u);
  EXPECT_TRUE(rig.store.Keys().empty());

  rig.Push(LosingGrid());
  rig.Push({89});
  ASSERT_EQ(rig.machine.Play(), 0);
  const std::vector<std::string> keys = {"PCREDIT",     "PLASTDAILY",  "T01JACKPOT1", "T01JACKPOT2",
                                         "T01SENA",     "T01SENAMASK", "T01SENANUM0", "T01SENANUM1",
                                         "T01SENANUM2", "T01SENANUM3", "T01SENANUM4", "T01SENANUM5",
                                         "T01STATE"};
  // The store's keys are compared as a sorted list, so the order in which the hand wrote them
  // plays no part here.
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(WithoutHistory(rig.store.Keys()), sorted);
}

// Mixes saved and unsaved keys. Jackpot 1 takes its saved 50, which lies within 10 to 100; jackpot
// 2 has no key and starts at its minimum of 20; the rest stay 0. The sena prize of 1234 is
// likewise within its 1000 to 2000, and mask 5 sets bits 0 and 2.
TEST(Persistence, LoadRestoresSavedValuesAndReadsOnlyItsJackpots) {
  MemoryKeyValueStore store;
  store.Set("T01JACKPOT1", 50);
  store.Set("T01JACKPOT3", 777);  // beyond the machine's two jackpots: never read
  store.Set("T01SENA", 1234);
  store.Set("T01SENAMASK", 5);
  for (int i = 0; i < 6; ++i) store.Set("T01SENANUM" + std::to_string(i), 10 + i);
  FakeClock clock;
  CapturingLog log;
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Random random(3);
  TestMachine m(random, store, log);
  SlotConfig c = SimpleConfig(log);
  c.jackpotCount = 2;
  c.jackpotMin = {10, 20, 30};
  c.jackpotMax = {100, 100, 100};
  c.jackpotSpeedUp = {1, 1, 1};
  c.senaBet = 1;
  c.senaMin = 1000;
  c.senaMax = 2000;
  ASSERT_EQ(m.Load(wallet, c), 0);
  EXPECT_EQ(m.GetData().jackpot, (std::array<uint32_t, 5>{50, 20, 0, 0, 0}));
  EXPECT_EQ(m.GetData().senaValue, 1234u);
  EXPECT_EQ(m.GetData().senaMask, 5);
  EXPECT_EQ(m.GetData().senaNumber, (std::array<uint8_t, 6>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(m.GetData().lastSena, 0);
}

// Values a hand can never leave behind: the save is damaged (Load says so, -2), and what they
// belong to starts as on a first start. A sena set is drawn anew when it could never be
// completed or carries false marks; one that was never saved is drawn anew without complaint.
TEST(Persistence, SavedValuesOutOfTheirRangeMarkTheSaveDamaged) {
  // One key changed in an otherwise sound save, with the exact damage text Load must give for it.
  struct Case {
    const char* name;
    const char* key;
    int32_t value;
    const char* damage;  // "" for none
    bool redrawn;        // the sena set was drawn anew
  };
  // A 0 in the first sena number means that no set was saved, so it is no damage, while a 0 in a
  // later one is. 256 + 12 would become 12 if cut to a byte, the very number the sound save holds
  // there, so the range has to be checked on the full stored value. A stored -1 is reported as
  // 4294967295 because prizes are read as unsigned.
  const Case cases[] = {
      {"a sound save", "T01SENAMASK", 9, "", false},
      {"no sena set saved", "T01SENANUM0", 0, "", true},
      {"jackpot below its minimum", "T01JACKPOT1", 999,
       "T01JACKPOT1 999 is outside 1000 to 1000000", false},
      {"jackpot above its maximum", "T01JACKPOT1", 1'000'001,
       "T01JACKPOT1 1000001 is outside 1000 to 1000000", false},
      {"jackpot of -1", "T01JACKPOT1", -1, "T01JACKPOT1 4294967295 is outside 1000 to 1000000",
       false},
      {"sena prize of -1", "T01SENA", -1, "T01SENA 4294967295 is outside 2000000 to 2000000",
       false},
      {"sena mask with stray bits", "T01SENAMASK", 64 + 9,
       "T01SENAMASK 73 has bits beyond the six numbers", true},
      {"stray bits over six marks", "T01SENAMASK", 255,
       "T01SENAMASK 255 has bits beyond the six numbers", true},
      {"sena number 0 after the first", "T01SENANUM2", 0, "T01SENANUM2 0 is outside 1 to 90", true},
      {"sena number above 90", "T01SENANUM2", 91, "T01SENANUM2 91 is outside 1 to 90", true},
      {"sena number beyond a byte", "T01SENANUM2", 256 + 12, "T01SENANUM2 268 is outside 1 to 90",
       true},
      {"repeated sena number", "T01SENANUM5", 10, "T01SENANUM5 repeats T01SENANUM0", true},
      {"a state no pick leaves", "T01STATE", 19, "T01STATE 19 is no bonus this machine can be in",
       false},
      {"a state that does not exist", "T01STATE", 5,
       "T01STATE 5 is no bonus this machine can be in", false},
      {"bonus 8 without its table", "T01STATE", 18,
       "T01STATE 18 is no bonus this machine can be in", false},
      {"a bonus without its hand", "T01STATE", 11, "T01HANDSLOT0 is missing", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MemoryKeyValueStore store;
    store.Set("T01JACKPOT1", 5000);
    store.Set("T01SENA", 2'000'000);
    store.Set("T01SENAMASK", 0);
    for (int i = 0; i < 6; ++i) store.Set("T01SENANUM" + std::to_string(i), 10 + i);
    // Must come after the sound values above, as it replaces one of them or adds a key they lack.
    store.Set(k.key, k.value);
    FakeClock clock;
    CapturingLog log;
    SlotCredit wallet(store, clock, log);
    Random random(1);
    ScriptedRandom script;
    random.SetSource(&script);
    // Fifteen draws are used up before the sena set is drawn, so the zeros must be queued first.
    // Each of the next six draws gives a number one higher: 40 to 45 become 41 to 46, which cannot
    // be mistaken for the saved 10 to 15.
    for (int i = 0; i < 15; ++i) script.Push(0);
    script.Push({40, 41, 42, 43, 44, 45});
    TestMachine m(random, store, log);
    SlotConfig c = SimpleConfig(log);
    c.senaBet = 1;
    c.senaMin = 2'000'000;
    c.senaMax = 2'000'000;
    const int32_t status = m.Load(wallet, c);
    // The script is declared after the generator and so is destroyed before it; detaching it here
    // keeps the generator from holding a dangling pointer.
    random.SetSource(nullptr);
    // The first character of an empty text is the terminating zero, so a case without damage
    // expects status 0.
    EXPECT_EQ(status, *k.damage ? -2 : 0);
    EXPECT_EQ(m.LoadDamage(), k.damage);
    if (*k.damage) {
      EXPECT_TRUE(log.Contains(std::string("Saved game damaged: ") + k.damage));
    }
    const auto expected = k.redrawn ? std::array<uint8_t, 6>{41, 42, 43, 44, 45, 46}
                                    : std::array<uint8_t, 6>{10, 11, 12, 13, 14, 15};
    EXPECT_EQ(m.GetData().senaNumber, expected);
    // From here on the checks hold for every case: whatever was damaged, the machine ends up with
    // values in range. Six marks need six bits, hence a mask below 64, and a newly drawn set
    // starts with none of them.
    EXPECT_LT(m.GetData().senaMask, 64);
    if (k.redrawn) {
      EXPECT_EQ(m.GetData().senaMask, 0);
    }
    EXPECT_GE(m.GetData().jackpot[0], 1000u);
    EXPECT_LE(m.GetData().jackpot[0], 1'000'000u);
    EXPECT_EQ(m.GetData().senaValue, 2'000'000u);
    EXPECT_EQ(m.GetData().state, SlotState::BET);
  }
}

// The balance is stored as a signed 32-bit number but judged as unsigned: -1,294,967,296 plus 2^32
// is 3,000,000,000 and valid. CREDIT_MAX itself is still accepted; one more, or -1 read as
// 4,294,967,295, is refused and the wallet falls back to its initial credit.
TEST(Wallet, ABalanceBeyondWhatPlayCanReachMarksTheSaveDamaged) {
  struct Case {
    int32_t stored;
    int32_t status;
    uint32_t credit;
  };
  const Case cases[] = {
      {0, 0, 0},
      {-1'294'967'296, 0, 3'000'000'000u},  // above 2^31, written as a negative number
      {static_cast<int32_t>(SlotCredit::CREDIT_MAX), 0, SlotCredit::CREDIT_MAX},
      {static_cast<int32_t>(SlotCredit::CREDIT_MAX + 1), -2, SlotCredit::initialCredit},
      {-1, -2, SlotCredit::initialCredit},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    MemoryKeyValueStore store;
    store.Set("PCREDIT", k.stored);
    FakeClock clock;
    CapturingLog log;
    SlotCredit w(store, clock, log);
    EXPECT_EQ(w.Init(), k.status);
    EXPECT_EQ(w.credit, k.credit);
    EXPECT_EQ(w.LoadDamage().empty(), k.status == 0) << w.LoadDamage();
  }
}

// Uses the recording store to see the order of writes and not just the end result. Since the log
// is compared from its first entry, it also shows that neither Init nor Load writes.
TEST(Persistence, OneHandIsOneBatchAndSimulatorModeWritesNothing) {
  RecordingStore store;
  FakeClock clock;
  CapturingLog log;
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Random random(5);
  TestMachine m(random, store, log);
  ASSERT_EQ(m.Load(wallet, SimpleConfig(log)), 0);
  ASSERT_EQ(m.Play(), 0);
  // The hand's record and the totals go in the same batch, after the machine's own keys.
  ASSERT_GT(store.log.size(), 5u);
  // The names must match exactly, so one of these keys written outside the batch would fail
  // through its suffix.
  EXPECT_EQ(std::vector<std::string>(store.log.begin(), store.log.begin() + 4),
            (std::vector<std::string>{"PCREDIT", "PLASTDAILY", "T01JACKPOT1", "T01STATE"}));
  EXPECT_EQ(WithoutHistory({store.log.begin() + 4, store.log.end()}),
            (std::vector<std::string>{"commit"}));
  EXPECT_EQ(store.Get("PCREDIT", 0), static_cast<int32_t>(wallet.credit));

  // In simulator mode the same machine plays on, but neither the number of writes nor that of
  // commits may change; the one commit counted belongs to the hand before.
  m.SetSimulator(true);
  EXPECT_TRUE(m.IsSimulator());
  const int64_t writes = store.inner.Writes();
  for (int i = 0; i < 50; ++i) ASSERT_EQ(m.Play(), 0);
  EXPECT_EQ(store.inner.Writes(), writes);
  EXPECT_EQ(store.commits, 1);
}

// A refused configuration gives -1, as opposed to the -2 of a damaged save. The machine must
// remain callable without a configuration: Play refuses, the price is 0, and Save succeeds but
// writes just the two wallet keys.
TEST(Persistence, InvalidConfigurationLeavesTheMachineWithoutOne) {
  CapturingLog log;
  SlotConfig c = SimpleConfig(log);
  c.lines.clear();
  MemoryKeyValueStore store;
  FakeClock clock;
  SlotCredit wallet(store, clock, log);
  wallet.Init();
  Random random(1);
  TestMachine m(random, store, log);
  EXPECT_EQ(m.Load(wallet, c), -1);
  EXPECT_TRUE(log.Contains("No lines definitions"));
  EXPECT_EQ(m.GetConfig(), nullptr);
  EXPECT_EQ(m.Play(), -1);
  EXPECT_EQ(m.GetPrice(), 0u);
  EXPECT_EQ(m.Save(true), 0);
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"PCREDIT", "PLASTDAILY"}));
}

// Follows one grant through its whole wait of 43,200 seconds, or twelve hours, and then through a
// restart.
TEST(Wallet, EmptyStoreAndTheFreeCreditClock) {
  MemoryKeyValueStore store;
  FakeClock clock(1'000'000);
  CapturingLog log;
  SlotCredit w(store, clock, log);
  w.Init();
  EXPECT_EQ(w.credit, 10'000u);
  EXPECT_EQ(w.lastFreeCreditCan, 0);
  // This call changes the wallet: with no time known yet it sets the time to now, which is why the
  // field is checked both before and after it.
  EXPECT_EQ(w.FreeCreditWait(), 0);
  EXPECT_EQ(w.lastFreeCreditCan, 1'000'000);
  EXPECT_TRUE(store.Keys().empty());  // known in memory only

  w.AddFreeCredit();
  EXPECT_EQ(w.credit, 15'000u);
  EXPECT_EQ(store.Get("PCREDIT", 0), 15'000);
  EXPECT_EQ(store.Get("PLASTDAILY", 0), 1'043'200);
  // One second before the saved time the wait is 1, at that time it is 0, and long after it stays
  // 0 and does not turn negative.
  clock.Set(1'000'000 + 43'199);
  EXPECT_EQ(w.FreeCreditWait(), 1);
  clock.Set(1'000'000 + 43'200);
  EXPECT_EQ(w.FreeCreditWait(), 0);
  clock.Advance(10'000);
  EXPECT_EQ(w.FreeCreditWait(), 0);

  SlotCredit again(store, clock, log);
  again.Init();
  EXPECT_EQ(again.credit, 15'000u);
  EXPECT_EQ(again.lastFreeCreditCan, 1'043'200);
}

// Both values pass 2^31 and are stored as negative numbers: 4,000,043,200 becomes -294,924,096.
// Loading has to read them back as unsigned, or the time would end up before 1970.
TEST(Wallet, ThirtyTwoBitRoundTrip) {
  MemoryKeyValueStore store;
  FakeClock clock(4'000'000'000);  // past 2038: the time is kept as its low 32 bits
  CapturingLog log;
  SlotCredit w(store, clock, log);
  w.credit = 3'000'000'000u;
  w.AddFreeCredit();
  EXPECT_LT(store.Get("PCREDIT", 0), 0);
  EXPECT_LT(store.Get("PLASTDAILY", 0), 0);
  SlotCredit back(store, clock, log);
  back.Load();
  EXPECT_EQ(back.credit, 3'000'005'000u);
  EXPECT_EQ(back.lastFreeCreditCan, 4'000'043'200);
}

// A grant adds 5,000 and stops at CREDIT_MAX. From the largest 32-bit value a plain addition would
// wrap to 4,999, so the limit cannot be applied to a sum that has already wrapped.
TEST(Wallet, SimulatorWalletWritesNothingAndGrantsNeverWrapTheBalance) {
  MemoryKeyValueStore store;
  FakeClock clock;
  CapturingLog log;
  SlotCredit w(store, clock, log);
  w.Init();
  w.isSimulator = true;
  w.AddRewardCredit();
  EXPECT_EQ(w.credit, 15'000u);
  EXPECT_EQ(store.Writes(), 0);

  w.credit = SlotCredit::CREDIT_MAX - 10;
  w.AddRewardCredit();
  EXPECT_EQ(w.credit, SlotCredit::CREDIT_MAX);
  w.credit = std::numeric_limits<uint32_t>::max();
  w.AddRewardCredit();
  EXPECT_EQ(w.credit, SlotCredit::CREDIT_MAX);
}

// Taken as it stands, the saved time would mean a wait of 1,999,000,000 seconds. The wait is cut
// to one full period from now, and the stored field moves with it to 1,043,200.
TEST(Wallet, ASavedTimeFarAheadIsBroughtBackToOneWait) {
  MemoryKeyValueStore store;
  FakeClock clock(1'000'000);
  CapturingLog log;
  store.Set("PLASTDAILY", 2'000'000'000);
  SlotCredit w(store, clock, log);
  w.Init();
  EXPECT_EQ(w.FreeCreditWait(), 43'200);
  EXPECT_EQ(w.lastFreeCreditCan, 1'043'200);
  EXPECT_TRUE(log.Contains("Free credit time too far ahead, wait restarted"));
}

}  // namespace
}  // namespace fr::test
