// Saving and restoring a machine: the jackpots, the sena, and an open bonus with everything it
// needs to go on after a restart (its board, its hidden values and the hand that started it).
// Every saved value is checked against what play can make of it; one that fails marks the save
// damaged, and what it belongs to starts as on a first start.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/slot_machine.h"
#include "platform/key_value_store.h"
#include "platform/log.h"

namespace fr {

namespace {

// Reads the keys a saved bonus must have, keeping the first that is missing or out of range.
class SavedValues {
 public:
  explicit SavedValues(KeyValueStore& store) : store_(store) {}

  // The key's 32 bits as a signed value within [lo, hi]; lo when it is not.
  int64_t Signed(const std::string& key, int64_t lo, int64_t hi) {
    return Check(key, store_.Get(key, 0), lo, hi);
  }
  // The same bits read as unsigned.
  int64_t Unsigned(const std::string& key, int64_t lo, int64_t hi) {
    // The cast to uint32_t comes before the widening, so a stored -1 is checked as 4294967295 and
    // not as a negative number.
    return Check(key, static_cast<uint32_t>(store_.Get(key, 0)), lo, hi);
  }
  const std::string& Problem() const { return problem_; }

 private:
  // After the first problem every call returns lo without looking at the store, so a caller can
  // read a whole group of keys and test Problem() once at the end.
  int64_t Check(const std::string& key, int64_t value, int64_t lo, int64_t hi) {
    if (!problem_.empty()) return lo;
    // Get falls back to 0 for an absent key, and 0 may be in range, so presence is tested on its
    // own.
    if (!store_.Has(key)) {
      problem_ = key + " is missing";
      return lo;
    }
    if (value < lo || value > hi) {
      problem_ = key + " " + std::to_string(value) + " is outside " + std::to_string(lo) + " to " +
                 std::to_string(hi);
      return lo;
    }
    return value;
  }

  KeyValueStore& store_;
  std::string problem_;
};

// Compares as multisets: order is ignored but repeats count, so {5, 5, 10} matches {10, 5, 5} and
// not {5, 10, 10}. Both sides are sorted copies, leaving the caller's board as it was.
bool SameValues(std::span<const int32_t> values, std::vector<int32_t> expected) {
  std::vector<int32_t> got(values.begin(), values.end());
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  return got == expected;
}

// The order here does not matter, as both uses compare through SameValues.
constexpr std::array<int32_t, 5> BONUS2_VALUES = {50, 75, 100, 150, -1};

std::string Range(uint32_t lo, uint32_t hi) {
  return std::to_string(lo) + " to " + std::to_string(hi);
}

}  // namespace

// Prefixes every key with the game ID, so machines with different IDs can share one store. It
// needs config in place and must run before any key is read or written. Changing a suffix makes
// values saved under the old one unreachable.
void SlotMachine::BuildKeys() {
  const std::string& id = config.gameID;
  for (int i = 0; i < SlotConfig::JACKPOT_COUNT_MAX; ++i) {
    jackpotKeys[i] = id + "JACKPOT" + std::to_string(i + 1);
  }
  senaKey = id + "SENA";
  senaMaskKey = id + "SENAMASK";
  for (int i = 0; i < 6; ++i) senaNumKeys[i] = id + "SENANUM" + std::to_string(i);
  stateKey = id + "STATE";
  for (int i = 0; i < SlotData::BONUS_VALUES; ++i) {
    bonusValueKeys[i] = id + "BONUSV" + std::to_string(i);
    bonusHiddenKeys[i] = id + "BONUSH" + std::to_string(i);
  }
  // Each of these keys holds four reel cells, one per byte; SaveBonus packs them and LoadBonus
  // unpacks them.
  for (size_t i = 0; i < handSlotKeys.size(); ++i)
    handSlotKeys[i] = id + "HANDSLOT" + std::to_string(i);
  for (int l = 0; l < SlotConfig::LINE_MAX; ++l)
    handLineBetKeys[l] = id + "HANDLBET" + std::to_string(l);
  handBetKey = id + "HANDBET";
  handLinesKey = id + "HANDLINES";
  handBaseKey = id + "HANDBASE";
  handPrizeKey = id + "HANDPRIZE";
  handBonusIdKey = id + "HANDBONUSID";
  handMultKey = id + "HANDMULT";
  handBonusPrizeKey = id + "HANDBONUS";
  handJackpotKey = id + "HANDJACKPOT";
  handJackpotIdKey = id + "HANDJACKID";
  handSenaKey = id + "HANDSENA";
  handSenaHitKey = id + "HANDSENAHIT";
  handNoPrizeKey = id + "HANDNOPRIZE";
}

// Returns 0 when all was restored or nothing was saved, -1 when the configuration is refused, and
// -2 when some saved value failed its check. After -2 the machine is still playable, with defaults
// in place of what failed, and loadDamage holds the first problem.
int32_t SlotMachine::Load(SlotCredit& cred, SlotConfig conf) {
  credit = &cred;
  loadDamage.clear();
  if (conf.Init() != 0) {
    // With configured false, Save writes no machine values; the keys may not have been built yet.
    configured = false;
    return -1;
  }
  config = std::move(conf);
  configured = true;
  lineMax = config.GetLineMax();
  BuildKeys();
  history.Setup(config.gameID, {.icons = static_cast<int>(config.iconFrequence.size()),
                                .lineMax = lineMax,
                                .betMax = config.betMax,
                                .jackpotCount = config.jackpotCount,
                                .sena = config.senaBet != 0,
                                .perLineBets = config.usePerLineBet});

  std::string problem;
  // Keeps the first problem only. An empty string changes nothing, so the results of LoadSena and
  // LoadBonus can be passed in directly.
  const auto note = [&problem](std::string found) {
    if (problem.empty()) problem = std::move(found);
  };
  for (int i = 0; i < SlotConfig::JACKPOT_COUNT_MAX; ++i) {
    data.jackpot[i] = 0;
    if (i >= config.jackpotCount) continue;
    // Play keeps a jackpot within its minimum and maximum (the maximum wins if they cross).
    const uint32_t lo = std::min(config.jackpotMin[i], config.jackpotMax[i]);
    const uint32_t hi = std::max(config.jackpotMin[i], config.jackpotMax[i]);
    // An absent key yields the minimum, which always lies within lo and hi, so a first start is
    // not reported as damage. The cast brings back the unsigned bits that Save stored as a signed
    // value.
    uint32_t value = static_cast<uint32_t>(
        store_.Get(jackpotKeys[i], static_cast<int32_t>(config.jackpotMin[i])));
    if (value < lo || value > hi) {
      note(jackpotKeys[i] + " " + std::to_string(value) + " is outside " + Range(lo, hi));
      value = config.jackpotMin[i];
    }
    data.jackpot[i] = value;
  }
  // These defaults must be set before LoadBonus: it overwrites them when an open bonus is
  // restored, and leaves or puts them back when there is none or it is refused.
  data.bet = 1;
  data.lineBet.fill(1);
  data.lines = config.GetLineMax();
  data.state = SlotState::BET;
  hasResult = false;
  ShuffleIcons();
  if (config.senaBet != 0) note(LoadSena());
  note(LoadBonus());
  // The records of past hands only tell of them: one that is damaged is dropped by itself and
  // never marks the save damaged.
  history.Load(store_, log_);
  // Payments are counted from the present creditOut, so the first pick after a restart records
  // only what that pick pays.
  historyPaidSeen = data.creditOut;
  // A missing hand record does not stop the bonus: play goes on, and RecordPick returns early when
  // there is no open record.
  if (data.state != SlotState::BET && !history.Resume())
    log_.Write("Hand record of the open bonus of " + config.gameID +
               " not found: its picks go unrecorded");
  if (problem.empty()) return 0;
  loadDamage = problem;
  log_.Write("Saved game damaged: " + problem);
  return -2;
}

// Returns the first problem found, or an empty string. A bad prize is replaced by its minimum
// without touching the set, while bad marks or numbers cause a redraw.
std::string SlotMachine::LoadSena() {
  std::string problem;
  const auto note = [&problem](std::string found) {
    if (problem.empty()) problem = std::move(found);
  };
  // The prize is set to its minimum at every reset and changed by nothing else.
  const uint32_t hi = std::max(config.senaMin, config.senaMax);
  data.senaValue = static_cast<uint32_t>(store_.Get(senaKey, static_cast<int32_t>(config.senaMin)));
  if (data.senaValue < config.senaMin || data.senaValue > hi) {
    note(senaKey + " " + std::to_string(data.senaValue) + " is outside " +
         Range(config.senaMin, hi));
    data.senaValue = config.senaMin;
  }
  // Only the six marks exist: stray bits could make a set look complete that no ball completed.
  const int32_t mask = store_.Get(senaMaskKey, 0);
  // The six marks use bits 0 to 5, which together make 63. A saved 64 has only bit 6 set, so it
  // leaves a nonzero rest here and an empty mask below.
  bool redraw = (mask & ~63) != 0;
  if (redraw) note(senaMaskKey + " " + std::to_string(mask) + " has bits beyond the six numbers");
  data.senaMask = static_cast<uint16_t>(mask & 63);
  std::array<int32_t, 6> numbers{};
  for (int i = 0; i < 6; ++i) numbers[i] = store_.Get(senaNumKeys[i], 0);
  // An absent first number reads as 0, so a first start draws a set without a note and is not
  // counted as damage.
  if (numbers[0] == 0) {
    redraw = true;  // no set saved
  } else {
    for (int i = 0; i < 6; ++i) {
      if (numbers[i] < 1 || numbers[i] > 90) {
        note(senaNumKeys[i] + " " + std::to_string(numbers[i]) + " is outside 1 to 90");
        redraw = true;
      }
      // Looks only at earlier numbers, so each pair is compared once and the note names the later
      // key as the repeat.
      for (int j = 0; j < i; ++j) {
        if (numbers[j] == numbers[i]) {
          note(senaNumKeys[i] + " repeats " + senaNumKeys[j]);
          redraw = true;
        }
      }
    }
  }
  for (int i = 0; i < 6; ++i) data.senaNumber[i] = static_cast<uint8_t>(numbers[i] & 0xFF);
  // A set the balls could never complete, or one with false marks, is drawn anew.
  if (redraw) ShuffleSena();
  return problem;
}

// Writes the open bonus and its hand; Save calls it only while the state is not BET. LoadBonus
// reads the same keys with the same packing, so a change to one must be matched in the other.
void SlotMachine::SaveBonus() {
  const SlotResult& r = Res();
  for (size_t k = 0; k < handSlotKeys.size(); ++k) {
    uint32_t packed = 0;
    for (size_t b = 0; b < 4; ++b) {
      // Cell numbers run through the three cells of one reel before the next. For k = 1 and b = 2
      // the cell is 6, which is slot[2][0], stored in bits 16 to 23. The last key covers cells 12
      // to 14 and its top byte stays 0.
      const size_t cell = 4 * k + b;
      if (cell < 15) packed |= uint32_t{data.slot[cell / 3][cell % 3]} << (8 * b);
    }
    store_.Set(handSlotKeys[k], static_cast<int32_t>(packed));
  }
  store_.Set(handBetKey, r.bet);
  store_.Set(handLinesKey, r.betLines);
  if (config.usePerLineBet) {
    // All lineMax bets are written, not just those of the lines played, because LoadBonus demands
    // every one of these keys.
    for (int l = 0; l < lineMax; ++l) store_.Set(handLineBetKeys[l], data.lineBet[l]);
  }
  store_.Set(handBaseKey, r.basePrice);
  // Unsigned amounts are stored as the same 32 bits in a signed value; LoadBonus reads them back
  // with Unsigned, so amounts above INT32_MAX survive.
  store_.Set(handPrizeKey, static_cast<int32_t>(r.slotPrize));
  store_.Set(handBonusIdKey, static_cast<int32_t>(r.bonusId));
  store_.Set(handMultKey, r.bonusMultiplier);
  store_.Set(handBonusPrizeKey, static_cast<int32_t>(r.bonusPrize));
  store_.Set(handJackpotKey, static_cast<int32_t>(r.jackpotPrize));
  store_.Set(handJackpotIdKey, static_cast<int32_t>(r.jackpotPrizeId));
  store_.Set(handSenaKey, static_cast<int32_t>(r.senaPrize));
  store_.Set(handSenaHitKey, r.senaChanged);
  store_.Set(handNoPrizeKey, static_cast<int32_t>(data.creditNoPrize));
  for (int i = 0; i < SlotData::BONUS_VALUES; ++i) {
    store_.Set(bonusValueKeys[i], data.bonusValues[i]);
    store_.Set(bonusHiddenKeys[i], data.bonusValuesRand[i]);
  }
}

// Restores an open bonus, returning an empty string on success or when none was open. It works in
// three steps: read every key into locals, replay the hand from its reels in data, then check the
// bonus board. A failure at any step leaves data as it was before the call, and data.state changes
// only after all checks have passed.
std::string SlotMachine::LoadBonus() {
  // A store without this key counts as waiting for a bet, so the other hand keys are not required
  // then.
  const int32_t saved = store_.Get(stateKey, static_cast<int32_t>(SlotState::BET));
  if (saved == static_cast<int32_t>(SlotState::BET)) return "";
  // Bonus 9 is never left once entered, and bonus 8 needs the machine's value table.
  const int n = saved - 10;
  if (n < 1 || n > 8 || (n == 8 && !config.bonus8CreateTable))
    return stateKey + " " + std::to_string(saved) + " is no bonus this machine can be in";
  const SlotState state = BonusState(n);

  SavedValues v(store_);
  std::array<std::array<uint8_t, 3>, 5> slot{};
  const auto icons = static_cast<uint32_t>(config.iconFrequence.size());
  for (size_t k = 0; k < handSlotKeys.size(); ++k) {
    const auto packed = static_cast<uint32_t>(v.Unsigned(handSlotKeys[k], 0, UINT32_MAX));
    for (size_t b = 0; b < 4; ++b) {
      const size_t cell = 4 * k + b;
      const uint32_t icon = (packed >> (8 * b)) & 0xFF;
      // An icon must be an index into this machine's icon list. The unused sixteenth byte, or a
      // byte with too high an icon, is accepted only as 0. An absent key also unpacks to 0 and is
      // reported through v below.
      if (cell < 15 && icon < icons) {
        slot[cell / 3][cell % 3] = static_cast<uint8_t>(icon);
      } else if (icon != 0 && v.Problem().empty()) {
        return handSlotKeys[k] + " " + std::to_string(packed) + " holds no icons of this machine";
      }
    }
  }
  const auto bet = static_cast<uint16_t>(v.Signed(handBetKey, 1, config.betMax));
  const auto lines = static_cast<uint16_t>(v.Signed(handLinesKey, 1, lineMax));
  // Starts from the present bets so that entries from lineMax on keep their values; only the first
  // lineMax have keys.
  std::array<uint16_t, SlotData::LINE_BETS> lineBet = data.lineBet;
  if (config.usePerLineBet) {
    for (int l = 0; l < lineMax; ++l)
      lineBet[l] = static_cast<uint16_t>(v.Signed(handLineBetKeys[l], 0, config.betMax));
  }
  // The hand result holds its base price in 16 bits, so the configured price is cut the same way
  // before comparing. With equal bounds the call serves only as a test: a hand saved under another
  // base price is refused.
  const int64_t base = config.basePrice & 0xFFFF;
  v.Signed(handBaseKey, base, base);
  const auto slotPrize = static_cast<uint32_t>(v.Unsigned(handPrizeKey, 0, UINT32_MAX));
  // AddPrize takes 1 to 100 in a prize's top byte as a bonus and 101 upwards as a jackpot, hence
  // this range.
  const auto bonusId = static_cast<uint32_t>(v.Signed(handBonusIdKey, 1, 100));
  const auto mult = static_cast<uint16_t>(v.Signed(handMultKey, 1, UINT16_MAX));
  const auto bonusPrize = static_cast<uint32_t>(v.Unsigned(handBonusPrizeKey, 0, UINT32_MAX));
  const int count = std::clamp(config.jackpotCount, 0, SlotConfig::JACKPOT_COUNT_MAX);
  // Takes the highest bound of all the jackpots, whichever one was won. A prize may be at most a
  // hundredth of it: a top of 500000 allows up to 5000 credits.
  uint32_t jackpotTop = 0;
  for (int i = 0; i < count; ++i)
    jackpotTop = std::max({jackpotTop, config.jackpotMin[i], config.jackpotMax[i]});
  const auto jackpotId = static_cast<uint32_t>(v.Signed(handJackpotIdKey, 0, count));
  const auto jackpotPrize = static_cast<uint32_t>(v.Unsigned(handJackpotKey, 0, jackpotTop / 100));
  const bool sena = config.senaBet != 0;
  const uint32_t senaTop = sena ? std::max(config.senaMin, config.senaMax) / 100 : 0;
  const auto senaPrize = static_cast<uint32_t>(v.Unsigned(handSenaKey, 0, senaTop));
  // -1 is the value SlotResult::Clear sets, meaning no hit; 0 to 5 is possible only on a machine
  // with the sena.
  const auto senaHit = static_cast<int32_t>(v.Signed(handSenaHitKey, -1, sena ? 5 : -1));
  const auto noPrize = static_cast<uint32_t>(v.Unsigned(handNoPrizeKey, 0, SlotCredit::CREDIT_MAX));
  std::array<int32_t, SlotData::BONUS_VALUES> shown{}, hidden{};
  // The full range is allowed here, so this tests only that the keys exist. What the values may be
  // depends on the bonus and is left to CheckBonusBoard.
  for (int i = 0; i < SlotData::BONUS_VALUES; ++i) {
    shown[i] = static_cast<int32_t>(v.Signed(bonusValueKeys[i], INT32_MIN, INT32_MAX));
    hidden[i] = static_cast<int32_t>(v.Signed(bonusHiddenKeys[i], INT32_MIN, INT32_MAX));
  }
  // From here on the locals hold real saved values; before this test some could be the lower
  // bounds that Check returns after a problem.
  if (!v.Problem().empty()) return v.Problem();
  // The open bonus must be the one the hand won, except that bonus 3 may be open for a hand that
  // won bonus 2.
  if (bonusId != static_cast<uint32_t>(n) && !(bonusId == 2 && state == SlotState::BONUS3))
    return "bonus " + std::to_string(n) + " is open for a hand that won bonus " +
           std::to_string(bonusId);
  // The reverse is allowed: a jackpot ID with a prize of 0 passes.
  if (jackpotPrize != 0 && jackpotId == 0) return "a jackpot prize is saved without its jackpot";

  // The hand's lines once more, from its reels: they must pay what was saved.
  const auto keptSlot = data.slot;
  const auto keptBet = data.bet;
  const auto keptLines = data.lines;
  const auto keptLineBet = data.lineBet;
  // The evaluation below works on the machine's own data, so the saved hand is put there for the
  // check, with the former values kept for the way back.
  data.slot = slot;
  data.bet = bet;
  data.lines = lines;
  data.lineBet = lineBet;
  SlotResult& res = Res();
  CheckPrizesDefault(res);
  std::string wrong;
  // The order matters: a result with an error is incomplete, so it is tested before its amounts.
  // In the last test, if the lines themselves won a bonus, both its ID and multiplier must match;
  // if they won none, a machine rule must be able to start the saved bonus.
  if (res.hasError) {
    wrong = "the saved reels make no hand";
  } else if (res.slotPrize != slotPrize) {
    wrong = handPrizeKey + " " + std::to_string(slotPrize) + " is not what the saved reels pay (" +
            std::to_string(res.slotPrize) + ")";
  } else if (res.jackpotPrizeId != jackpotId) {
    wrong = handJackpotIdKey + " " + std::to_string(jackpotId) + " is not the saved reels' jackpot";
  } else if (res.bonusId != 0 ? res.bonusId != bonusId || res.bonusMultiplier != mult
                              : !StartsBonusByRule(res, bonusId, mult)) {
    wrong = "the saved reels do not start the bonus saved";
  }
  const auto keptShown = data.bonusValues;
  const auto keptHidden = data.bonusValuesRand;
  if (wrong.empty()) {
    // The lines alone cannot reproduce these amounts, so they come from the save. They and the
    // boards must be in place before CheckBonusBoard, which reads the prize, bonus ID and
    // multiplier from res and the boards from data.
    res.bonusId = bonusId;
    res.bonusMultiplier = mult;
    res.bonusPrize = bonusPrize;
    res.jackpotPrize = jackpotPrize;
    res.senaPrize = senaPrize;
    res.senaChanged = senaHit;
    data.bonusValues = shown;
    data.bonusValuesRand = hidden;
    wrong = CheckBonusBoard(state, res);
  }
  // Undoes everything placed above. The result is cleared too, so no half-checked hand stays in
  // it.
  if (!wrong.empty()) {
    data.slot = keptSlot;
    data.bet = keptBet;
    data.lines = keptLines;
    data.lineBet = keptLineBet;
    data.bonusValues = keptShown;
    data.bonusValuesRand = keptHidden;
    res.Clear();
    return wrong;
  }
  // Set last, so that after a refusal the machine still waits for a bet, as Load left it.
  data.state = state;
  data.creditNoPrize = noPrize;
  hasResult = true;
  return "";
}

// Tells whether the board in data could arise in play: returns an empty string if so, otherwise
// the reason it cannot. It changes nothing, and expects data.bet, both boards and res to hold the
// saved hand already.
std::string SlotMachine::CheckBonusBoard(SlotState state, const SlotResult& res) const {
  const auto& shown = data.bonusValues;
  const auto& hidden = data.bonusValuesRand;
  // A 0 in shown stands for a place not opened yet; this tests that all places from the given
  // index to the end are such.
  const auto noneShownFrom = [&shown](int from) {
    return std::all_of(shown.begin() + from, shown.end(), [](int32_t x) { return x == 0; });
  };
  const auto unpaid = [&res](std::string what) -> std::string {
    return res.bonusPrize == 0 ? "" : what + " has paid nothing yet, yet its prize is saved";
  };
  const std::span<const int32_t> hidden5(hidden.data(), 5);
  switch (state) {
    case SlotState::BONUS1: {
      const auto u = static_cast<int32_t>(BonusUnit());
      std::vector<int32_t> prizes;
      // Eleven prizes and one -1 fill the twelve boxes, in any order. With a unit of 10 they run
      // from 20 to 1000, each but the highest occurring twice.
      for (int f : {2, 2, 5, 5, 10, 10, 20, 20, 50, 50, 100}) prizes.push_back(f * u);
      prizes.push_back(-1);
      if (!SameValues(std::span<const int32_t>(hidden.data(), 12), prizes))
        return "the boxes of bonus 1 do not hold its prizes";
      int opened = 0;
      uint32_t sum = 0;
      for (int i = 0; i < 12; ++i) {
        if (shown[i] == 0) continue;
        // An open box must show its own hidden value. A shown -1 is refused even if it matches, as
        // are negative amounts.
        if (shown[i] != hidden[i] || shown[i] < 0)
          return "an open box of bonus 1 does not show what it holds";
        ++opened;
        sum += static_cast<uint32_t>(shown[i]);
      }
      // Ten open boxes is the most accepted while the bonus is still open, which leaves at least
      // one of the eleven prizes unopened.
      if (opened > 10 || !noneShownFrom(12)) return "bonus 1 shows more boxes than it has open";
      // With a unit of 10, open boxes showing 20 and 50 need a saved prize of exactly 70.
      if (res.bonusPrize != sum) return "the prize of bonus 1 is not the sum of its open boxes";
      return "";
    }
    case SlotState::BONUS2:
      if (!SameValues(hidden5, {BONUS2_VALUES.begin(), BONUS2_VALUES.end()}))
        return "the items of bonus 2 are not its values";
      if (!noneShownFrom(0)) return "bonus 2 shows items before its pick";
      return unpaid("bonus 2");
    case SlotState::BONUS3: {
      const std::array<int32_t, 5> values = Bonus3Values();
      if (!SameValues(hidden5, {values.begin(), values.end()}))
        return "the items of bonus 3 are not its values";
      // Entered from bonus 2's end box, bonus 2's board stays on show.
      const bool fromBonus2 = res.bonusId == 2 &&
                              SameValues(std::span<const int32_t>(shown.data(), 5),
                                         {BONUS2_VALUES.begin(), BONUS2_VALUES.end()}) &&
                              noneShownFrom(5);
      // Bonus 3 may start with a blank board or with all five items of bonus 2 showing; part of
      // that board is refused.
      if (!fromBonus2 && !noneShownFrom(0)) return "bonus 3 shows items before its pick";
      return unpaid("bonus 3");
    }
    case SlotState::BONUS8: {
      // The first five hidden values are the current pass's prizes and the sixth is the pass
      // number, counted from 0.
      const int pass = hidden[5];
      if (pass < 0 || pass > 5) return "bonus 8 is at pass " + std::to_string(pass) + " of 6";
      // The table is computed anew from bet, multiplier and pass instead of taken from the save.
      // LoadBonus refuses this state when the function is not set, so the call has a target.
      // Unlike the other bonuses, the order must match too.
      const std::array<int32_t, 5> table =
          config.bonus8CreateTable(data.bet, res.bonusMultiplier, pass);
      if (!std::equal(table.begin(), table.end(), hidden.begin()))
        return "the prizes of bonus 8 are not those of its pass";
      if (pass == 0) {
        if (!noneShownFrom(0)) return "bonus 8 shows a place before its first pass";
        return unpaid("bonus 8");
      }
      // After a pass, shown[0] is the place it stopped at and shown[1] what it paid, both from the
      // previous pass's table. At pass 2 with shown[0] = 1, shown[1] must equal entry 1 of the
      // table for pass 1.
      const std::array<int32_t, 5> last =
          config.bonus8CreateTable(data.bet, res.bonusMultiplier, pass - 1);
      // The range test on shown[0] must stay first, because it guards the index into last.
      if (shown[0] < 0 || shown[0] > 2 || shown[1] != last[static_cast<size_t>(shown[0])] ||
          !noneShownFrom(2))
        return "bonus 8 shows a place its last pass cannot have paid";
      // Only a lower bound can be checked, since the board keeps the last pass's payment and not
      // those of earlier passes.
      if (res.bonusPrize < static_cast<uint32_t>(shown[1]))
        return "the prize of bonus 8 is less than its last pass paid";
      return "";
    }
    default:  // bonuses 4 to 7 draw everything at their one pick
      if (!noneShownFrom(0))
        return "bonus " + std::to_string(static_cast<int>(state) - 10) +
               " shows a value before its pick";
      return unpaid("bonus " + std::to_string(static_cast<int>(state) - 10));
  }
}

// Returns 0 when the batch ends well and -1 when it does not. A simulator writes nothing and
// reports success.
int32_t SlotMachine::Save(bool saveCred) {
  if (simulator) return 0;
  // Opened before the credit is saved, so that wallet and machine values belong to the same batch
  // and its End gives the result for both.
  Batch batch(store_);
  if (saveCred && credit != nullptr) credit->Save();
  if (configured) {
    const int count = std::min(SlotConfig::JACKPOT_COUNT_MAX, config.jackpotCount);
    for (int i = 0; i < count; ++i)
      store_.Set(jackpotKeys[i], static_cast<int32_t>(data.jackpot[i]));
    if (config.senaBet != 0) {
      store_.Set(senaKey, static_cast<int32_t>(data.senaValue));
      store_.Set(senaMaskKey, data.senaMask);
      for (int i = 0; i < 6; ++i) store_.Set(senaNumKeys[i], data.senaNumber[i]);
    }
    store_.Set(stateKey, static_cast<int32_t>(data.state));
    // Between hands the old hand keys are left in the store; LoadBonus ignores them because the
    // state key says BET.
    if (data.state != SlotState::BET) SaveBonus();
    history.Save(store_);
  }
  return batch.End() ? 0 : -1;
}

bool SlotMachine::SaveFailing() const {
  return !simulator && store_.CommitFailing();
}

// The order of the tests matters: Retry runs only for a real machine whose commits are failing,
// and its result then decides the answer.
bool SlotMachine::SaveReady() {
  return simulator || !store_.CommitFailing() || store_.Retry();
}

}  // namespace fr
