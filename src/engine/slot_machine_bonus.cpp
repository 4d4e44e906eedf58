// The bonus logic of SlotMachine: entering a bonus from a winning hand, preparing its hidden
// values, and resolving each pick.
#include <string>
#include <utility>

#include "engine/slot_machine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr {

// One bonus unit in credits, taken from the hand that opened the bonus: base price 1, bet 2 and
// multiplier 3 give 6. It reads the current result, so that hand must stay current until the bonus
// ends.
uint32_t SlotMachine::BonusUnit() const {
  return config.basePrice * data.bet * Res().bonusMultiplier;
}

// `pos` is the bonus number minus one. A missing or short table gives 0, which the picks take as
// no adjustment; other values are compared with a draw from 0 to 99, so they act as a percentage.
int SlotMachine::GetBonusDifficult(int pos) const {
  if (!config.bonusDificulty || pos < 0 ||
      static_cast<size_t>(pos) >= config.bonusDificulty->size()) {
    return 0;
  }
  return (*config.bonusDificulty)[static_cast<size_t>(pos)];
}

void SlotMachine::DebugShowBonus(int count) const {
  if (!log_.Enabled()) return;
  std::string line = "Bonus ";
  for (int i = 0; i < count; ++i) line += std::to_string(data.bonusValuesRand[i]) + " ";
  log_.Write(line);
}

// Only swaps, so the same values stay on the board in a new order.
void SlotMachine::ShuffleHidden(int count) {
  for (int i = 0; i < count; ++i) {
    const int j = random_.Range(0, count);
    std::swap(data.bonusValuesRand[i], data.bonusValuesRand[j]);
  }
}

// Swaps the hidden value at `pos` with that of a random other box, a still closed one if
// `hasToBeZero`. After 101 unsuitable draws it gives up and leaves the board as it was.
void SlotMachine::BonusTradeValueRand(int pos, int count, bool hasToBeZero) {
  for (int attempt = 0; attempt < 101; ++attempt) {
    const int j = random_.Range(0, count);
    if (j == pos || (hasToBeZero && data.bonusValues[j] != 0)) continue;
    std::swap(data.bonusValuesRand[j], data.bonusValuesRand[pos]);
    return;
  }
}

// Brings `toFind` to `pos` by swapping with the first box that holds it. Without a match nothing
// changes.
void SlotMachine::BonusFindValueRand(int pos, int count, int toFind, bool hasToBeZero) {
  for (int i = 0; i < count; ++i) {
    if (data.bonusValuesRand[i] != toFind) continue;
    if (hasToBeZero && data.bonusValues[i] != 0) continue;
    data.bonusValuesRand[i] = data.bonusValuesRand[pos];
    data.bonusValuesRand[pos] = toFind;
    return;
  }
}

// ---- entry ----

void SlotMachine::SetStateBonus(uint32_t bonusId) {
  // Bonus 1 treats a nonzero entry as an opened box, so values left from an earlier bonus would
  // block picks.
  data.bonusValues.fill(0);
  switch (bonusId) {
    case 1:
      InitBonus01();
      break;
    case 2:
      InitBonus02();
      break;
    case 3:
      InitBonus03();
      break;
    case 8:
      InitBonus08();
      break;
    // These have no hidden values to prepare.
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
      EnterBonus(static_cast<int>(bonusId));
      break;
    default:
      break;
  }
}

void SlotMachine::EnterBonus(int n) {
  data.state = BonusState(n);
  data.bonusCount[static_cast<size_t>(n - 1)] += 1;
}

void SlotMachine::InitBonus01() {
  EnterBonus(1);
  // The hidden prizes are stored in credits, already multiplied by the unit: unit 3 gives boxes
  // from 6 to 300. The -1 box ends the bonus.
  const int32_t u = static_cast<int32_t>(BonusUnit());
  static constexpr std::array<int32_t, 12> factors = {2, 2, 5, 5, 10, 10, 20, 20, 50, 50, 100, 0};
  for (int i = 0; i < 11; ++i) data.bonusValuesRand[i] = factors[i] * u;
  data.bonusValuesRand[11] = -1;
  ShuffleHidden(12);
}

void SlotMachine::InitBonus02() {
  EnterBonus(2);
  // Unlike bonus 1, these are factors that the pick multiplies by the unit; -1 leads on to bonus
  // 3.
  static constexpr std::array<int32_t, 5> values = {50, 75, 100, 150, -1};
  for (int i = 0; i < 5; ++i) data.bonusValuesRand[i] = values[i];
  ShuffleHidden(5);
  DebugShowBonus(5);
}

std::array<int32_t, 5> SlotMachine::Bonus3Values() const {
  std::array<int32_t, 5> values = {150, 200, 250, 500, 1000};
  // A two-entry table keeps the defaults without the log line InitBonus03 writes for other short
  // tables. Of a longer table only the first five entries count.
  if (config.bonus3Prize && config.bonus3Prize->size() != 2 && config.bonus3Prize->size() >= 5) {
    for (int i = 0; i < 5; ++i) values[i] = static_cast<int32_t>((*config.bonus3Prize)[i]);
  }
  return values;
}

void SlotMachine::InitBonus03() {
  EnterBonus(3);
  if (config.bonus3Prize && config.bonus3Prize->size() != 2 && config.bonus3Prize->size() < 5) {
    log_.Write("Bonus 3 prize table has fewer than 5 entries, default prizes used");
  }
  const std::array<int32_t, 5> values = Bonus3Values();
  for (int i = 0; i < 5; ++i) data.bonusValuesRand[i] = values[i];
  ShuffleHidden(5);
}

void SlotMachine::InitBonus08() {
  // Without a value table the race could never be played and the machine would stay locked in
  // the bonus; the bonus is not entered at all.
  if (!config.bonus8CreateTable) {
    log_.Write("Bonus 8 has no prize table, bonus not started");
    return;
  }
  EnterBonus(8);
  const std::array<int32_t, 5> table = config.bonus8CreateTable(data.bet, Res().bonusMultiplier, 0);
  for (int i = 0; i < 5; ++i) data.bonusValuesRand[i] = table[i];
  // Slot 5 holds the step of the race, next to the five prizes in slots 0 to 4.
  data.bonusValuesRand[5] = 0;
}

// ---- picks ----

void SlotMachine::FinishBonus(int n, uint32_t total) {
  PayCredit(total);
  data.creditOutBonus[static_cast<size_t>(n - 1)] += total;
  data.state = SlotState::BET;
}

// SaveReady is tested last, so a pick refused for its state or position never reaches it.
int32_t SlotMachine::Bonus01Pick(int pos) {
  if (data.state != SlotState::BONUS1 || pos < 0 || pos >= 12 || data.bonusValues[pos] != 0 ||
      !SaveReady()) {
    return -1;
  }
  const int d = GetBonusDifficult(0);
  // Both counts leave out the box being picked. `big` compares credits, not factors, so with unit
  // 5 a 10x box already counts.
  int opened = 0;
  int big = 0;
  for (int i = 0; i < 12; ++i) {
    if (data.bonusValues[i] != 0) ++opened;
    if (data.bonusValues[i] >= 50) ++big;
  }
  // The first two picks never end the bonus.
  if (opened <= 1 && data.bonusValuesRand[pos] < 0) BonusTradeValueRand(pos, 12, true);
  // After one opened prize of 50 or more, or six open boxes, a winning box may trade places with
  // the -1 box, with d percent probability. It is a swap, so the board still holds each value.
  if (data.bonusValuesRand[pos] >= 1 && d != 0 && (big >= 1 || opened >= 6) &&
      random_.Range(0, 100) < d) {
    BonusFindValueRand(pos, 12, -1, false);
  }
  const int32_t v = data.bonusValuesRand[pos];
  data.bonusValues[pos] = v;
  if (v >= 1) Res().bonusPrize += static_cast<uint32_t>(v);
  // With ten boxes open before this one, an eleventh prize means all are won: 274 units in total.
  // A -1 pays what was collected so far.
  if (opened >= 10 || v < 0) FinishBonus(1, Res().bonusPrize);
  // Recorded before the save so that the history entry goes out with this pick.
  RecordPick(1, pos, v);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus02Pick(int pos) {
  if (pos < 0 || pos > 4 || data.state != SlotState::BONUS2 || !SaveReady()) return -1;
  const uint32_t u = BonusUnit();
  for (int i = 0; i < 5; ++i) data.bonusValues[i] = data.bonusValuesRand[i];
  const int32_t v = data.bonusValues[pos];
  if (v < 1) {
    // Called directly, not through SetStateBonus, so the revealed bonus 2 values stay in
    // `bonusValues`. Nothing is paid yet.
    InitBonus03();
  } else {
    Res().bonusPrize += u * static_cast<uint32_t>(v);
    FinishBonus(2, Res().bonusPrize);
  }
  RecordPick(2, pos, v);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus03Pick(int pos) {
  if (pos < 0 || pos > 4 || data.state != SlotState::BONUS3 || !SaveReady()) return -1;
  const uint32_t u = BonusUnit();
  const int d = GetBonusDifficult(2);
  // The swaps come before the reveal, so the board shown agrees with the prize paid. A 500 trades
  // with the 200 and a 1000 with the 250; if the configured table lacks the lower value, the prize
  // stays.
  if (d != 0) {
    if (data.bonusValuesRand[pos] == 500 && random_.Range(0, 100) < d) {
      BonusFindValueRand(pos, 5, 200, false);
    }
    if (data.bonusValuesRand[pos] == 1000 && random_.Range(0, 100) < d) {
      BonusFindValueRand(pos, 5, 250, false);
    }
  }
  for (int i = 0; i < 5; ++i) data.bonusValues[i] = data.bonusValuesRand[i];
  Res().bonusPrize += u * static_cast<uint32_t>(data.bonusValues[pos]);
  FinishBonus(3, Res().bonusPrize);
  RecordPick(3, pos, data.bonusValues[pos]);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus04Pick() {
  if (data.state != SlotState::BONUS4 || !SaveReady()) return -1;
  const uint32_t u = BonusUnit();
  const int d = GetBonusDifficult(3);
  const int r = random_.Range(0, 100);
  // The first draw picks the upper limit of the wheel: 24 in 28% of cases, 17 in 27%, 10 in 35%
  // and 5 in 10%.
  const int m = r < 28 ? 24 : r < 55 ? 17 : r < 90 ? 10 : 5;
  int v = random_.Range(0, m) + 1;
  if (d != 0 && random_.Range(0, 100) < d) {
    if (v >= 18) {
      v = random_.Range(0, 14) + 1;
    } else if (v >= 11) {
      v = random_.Range(0, 8) + 1;
    } else if (v >= 3) {
      v -= 2;
    } else if (v == 2) {
      v = 1;
    }
  }
  // The wheel shows the value that is paid.
  data.bonusValues[0] = v;
  // With unit 2, a 9 on the wheel adds 2 * 9 * 70 = 1260.
  Res().bonusPrize += u * static_cast<uint32_t>(v) * 70;
  FinishBonus(4, Res().bonusPrize);
  RecordPick(4, 0, v);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus05Pick() {
  if (data.state != SlotState::BONUS5 || !SaveReady()) return -1;
  const uint32_t u = BonusUnit();
  const int d = GetBonusDifficult(4);
  int v = random_.Range(0, 6) + 1;
  // The adjustment lowers a 5 to 1-3, a 6 to 1-4, and 2 to 4 by one; a 1 stays.
  if (d != 0 && random_.Range(0, 100) < d) {
    if (v == 5) {
      v = random_.Range(0, 3) + 1;
    } else if (v == 6) {
      v = random_.Range(0, 4) + 1;
    } else if (v >= 2) {
      v -= 1;
    }
  }
  // The die shows the face that is paid.
  data.bonusValues[0] = v;
  // A fixed prize is paid once per pip. Otherwise the hand's slot prize is paid v - 1 times, so a
  // 1 adds nothing and a 4 adds three times the prize.
  if (config.bonus5Prize != 0) {
    Res().bonusPrize += u * config.bonus5Prize * static_cast<uint32_t>(v);
  } else {
    Res().bonusPrize += u * Res().slotPrize * static_cast<uint32_t>(v - 1);
  }
  FinishBonus(5, Res().bonusPrize);
  RecordPick(5, 0, v);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus06Pick() {
  if (data.state != SlotState::BONUS6 || !SaveReady()) return -1;
  const uint32_t u = BonusUnit();
  // The prize is a three-digit number drawn digit by digit. The hundreds reach 5 in the first
  // band, 3 in the second and 2 in the last, where 0 becomes 1.
  const int r = random_.Range(0, 100);
  int h;
  if (r < 20) {
    h = random_.Range(0, 6);
  } else if (r < 50) {
    h = random_.Range(0, 4);
  } else {
    h = random_.Range(0, 3);
    if (h == 0) h = 1;
  }
  // A zero here is drawn again below, so the number is at least 10 even when the hundreds drop to
  // 0.
  int t = random_.Range(0, 10);
  const int units = random_.Range(0, 10);
  const int d = GetBonusDifficult(5);
  if (d != 0 && h >= 1 && random_.Range(0, 100) < d) h = h >= 2 ? h - 2 : 0;
  while (t == 0) t = random_.Range(0, 10);
  data.bonusValues[0] = h;
  data.bonusValues[1] = t;
  data.bonusValues[2] = units;
  Res().bonusPrize += u * static_cast<uint32_t>(100 * h + 10 * t + units);
  FinishBonus(6, Res().bonusPrize);
  RecordPick(6, 0, 100 * h + 10 * t + units);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus07Pick() {
  if (data.state != SlotState::BONUS7 || !SaveReady()) return -1;
  // The multiplier is already inside v, so the prize below uses price times bet instead of
  // BonusUnit. Multiplier 1 gives 100 to 330, multiplier 2 gives 150 to 610.
  const int32_t v = (random_.Range(0, 24) * 10 + 50) * Res().bonusMultiplier + 50;
  data.bonusValues[0] = v;
  Res().bonusPrize += config.basePrice * data.bet * static_cast<uint32_t>(v);
  FinishBonus(7, Res().bonusPrize);
  RecordPick(7, 0, v);
  Save(true);
  return 0;
}

int32_t SlotMachine::Bonus08Pick() {
  if (data.state != SlotState::BONUS8) return -1;
  if (!config.bonus8CreateTable) return -2;
  if (!SaveReady()) return -1;
  // Results 3 and 4 end the race, 0 to 2 continue it. Step 0 redraws an ending up to twice,
  // leaving 6.4%; step 4 raises it to 64%; step 5 always ends, so a race has at most six picks.
  // Other steps keep 40%.
  const int p = data.bonusValuesRand[5];
  int a = random_.Range(0, 5);
  if (p == 0) {
    if (a >= 3) {
      a = random_.Range(0, 5);
      if (a >= 3) a = random_.Range(0, 5);
    }
  } else if (p == 4) {
    if (a <= 2) a = random_.Range(0, 5);
  } else if (p == 5) {
    if (a <= 2) a = 3 + random_.Range(0, 2);
  }
  const int32_t w = data.bonusValuesRand[a];
  Res().bonusPrize += static_cast<uint32_t>(w);
  // Each pick is paid at once, so FinishBonus is not used here: it would pay the accumulated total
  // again.
  PayCredit(static_cast<uint32_t>(w));
  data.creditOutBonus[7] += w;
  data.bonusValues[0] = a;
  data.bonusValues[1] = w;
  // The step advances and the next table replaces the five prizes only after `w` has been read
  // from the old ones.
  data.bonusValuesRand[5] = p + 1;
  const std::array<int32_t, 5> next =
      config.bonus8CreateTable(data.bet, Res().bonusMultiplier, p + 1);
  for (int i = 0; i < 5; ++i) data.bonusValuesRand[i] = next[i];
  if (a >= 3) data.state = SlotState::BET;
  RecordPick(8, a, w);
  Save(true);
  return 0;
}

}  // namespace fr
