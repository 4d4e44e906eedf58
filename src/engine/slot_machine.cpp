#include "engine/slot_machine.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"

namespace fr {

namespace {
// float -> uint32 truncating toward zero, without the undefined cases of a plain cast.
uint32_t TruncToU32(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(v);
}

// Words of five icon bytes (reel r in byte r), as the evaluation packs the screen and its lines.
constexpr uint64_t ONES = 0x0101010101;
constexpr uint64_t LOW7 = 0x7F7F7F7F7F;

// 1 in each of bytes 0 to 4 of x that is zero, else 0.
constexpr uint64_t ZeroByteOnes(uint64_t x) {
  return (~(((x & LOW7) + LOW7) | x | LOW7) >> 7) & ONES;
}

// The sum of bytes 0 to 4 (each small), gathered into byte 4 by the multiplication.
constexpr int ByteSum(uint64_t ones) {
  return static_cast<int>(((ones * ONES) >> 32) & 0xFF);
}
}  // namespace

SlotMachine::SlotMachine(Random& random, KeyValueStore& store, Log& log)
    : random_(random), store_(store), log_(log) {}

void SlotMachine::AddDebugCredit(uint32_t add) {
  if (credit != nullptr) credit->credit = SlotCredit::AddCredit(credit->credit, add);
}

int32_t SlotMachine::Rand(int freq) {
  return random_.Range(0, freq);
}

// ---- bets and price ----

uint32_t SlotMachine::GetPrice() const {
  if (!configured) return 0;
  if (config.usePerLineBet) {
    // The bets summed first, one multiply after: the same value in uint32 arithmetic, and the
    // loop needs no multiply per line.
    uint32_t bets = 0;
    for (int line = 0; line < lineMax; ++line) bets += data.lineBet[line];
    return config.basePrice * bets;
  }
  return config.basePrice * data.lines * data.bet;
}

void SlotMachine::BetMax() {
  if (!configured) return;
  data.lines = config.GetLineMax();
  data.bet = config.betMax;
  if (config.usePerLineBet) {
    for (int line = 0; line < data.lines; ++line) data.lineBet[line] = config.betMax;
  }
}

void SlotMachine::BetUp() {
  if (!configured) return;
  if (!config.usePerLineBet) {
    data.bet = data.bet + 1 > config.betMax ? 1 : data.bet + 1;
    return;
  }
  const int max = config.GetLineMax();
  bool allMax = true;
  for (int line = 0; line < max; ++line) allMax &= data.lineBet[line] == config.betMax;
  for (int line = 0; line < max; ++line) {
    uint16_t& b = data.lineBet[line];
    if (allMax) {
      b = 1;
    } else {
      b = b + 1 > config.betMax ? 0 : b + 1;
    }
  }
}

void SlotMachine::BetUpLine(int line) {
  if (!configured || line < 0 || !config.usePerLineBet || line >= config.GetLineMax()) return;
  uint16_t& b = data.lineBet[line];
  b = b + 1 > config.betMax ? 0 : b + 1;
}

// ---- hand cycle ----

int32_t SlotMachine::CanPlay(uint32_t price) const {
  if (!configured || credit == nullptr) return -1;
  if (price == 0 || data.state != SlotState::BET || credit->credit < price) return -1;
  if (data.lines == 0 || data.lines > lineMax) return -1;
  if (data.bet == 0 || data.bet > config.betMax) return -1;
  return 0;
}

// Play checks the balance first, and only prizes are paid between that check and this take, so
// the wallet always holds the price here.
void SlotMachine::TakeCredit(uint32_t value) {
  data.creditIn += value;
  if (credit->credit >= value) credit->credit -= value;
}

void SlotMachine::PayCredit(uint32_t value) {
  data.creditOut += value;
  credit->credit = SlotCredit::AddCredit(credit->credit, value);
}

int32_t SlotMachine::Play() {
  const uint32_t price = GetPrice();
  if (CanPlay(price) != 0 || !SaveReady()) return -1;
  const int64_t paidBefore = data.creditOut;
  data.creditNoPrize = credit->credit - price;
  if (NextHand() != 0) {
    log_.Write("Hand fail");
    return -1;
  }
  TakeCredit(price);
  PayCredit(Res().GetSlotPrize());
  if (Res().jackpotPrizeId == 0) JackpotUp(price);
  data.hands += 1;
  if (Res().slotPrize != 0 || Res().bonusId != 0 || Res().jackpotPrizeId != 0) {
    data.handsWithPrize += 1;
  }
  if (Res().bonusId != 0) SetStateBonus(Res().bonusId);
  if (!simulator) RecordHand(price, paidBefore);
  Save(true);
  return 0;
}

int32_t SlotMachine::NextHand() {
  int32_t counter = HAND_DRAW_LIMIT;
  SlotResult& r = results[current ^ 1];
  for (;;) {
    ShuffleIcons();
    CheckPrizes(r);
    const bool acceptable = !r.hasError && CheckPrizeRemove(r);
    if (--counter == 0) return -1;
    if (!acceptable) continue;
    if (r.jackpotPrizeId != 0 && IsJackpotOpen()) {
      PayJackpot(r);
      if (r.hasError) continue;
    }
    current ^= 1;
    hasResult = true;
    if (config.senaBet != 0) NextSena(Res().bet);
    return 0;
  }
}

uint8_t SlotMachine::ShuffleIcon() {
  const uint32_t sum = config.GetIconFrequenceSum();
  if (sum == 0) return 0;
  const int32_t r = random_.Range(0, static_cast<int32_t>(sum));
  return config.IconForDraw(static_cast<uint32_t>(r));
}

void SlotMachine::ShuffleIcons() {
  const uint32_t sum = config.GetIconFrequenceSum();
  if (sum == 0) {
    data.slot = {};  // no weights: every cell is icon 0, and nothing is drawn
    return;
  }
  // Cells reel by reel, top to bottom, into a local that is stored into SlotData once: byte
  // stores there could alias the configuration and force it to be reloaded for every cell.
  std::array<uint8_t, 15> cells;
  // range(max) draws in [0, max); iconOf maps a draw to its icon.
  const auto fill = [&cells, sum, this](auto&& range, auto&& iconOf) {
    const auto draw = [&]() -> uint8_t {
      return iconOf(static_cast<uint32_t>(range(static_cast<int32_t>(sum))));
    };
    if (config.shuffleMode == SlotShuffle::NOT_REPEAT) {
      for (size_t c = 0; c < cells.size(); c += 3) {
        cells[c] = draw();
        cells[c + 2] = draw();
        do {
          cells[c + 1] = draw();
        } while (cells[c + 1] == cells[c] || cells[c + 1] == cells[c + 2]);
      }
    } else {
      for (uint8_t& cell : cells) cell = draw();
    }
  };
  const auto fillWith = [&](auto&& iconOf) {
    if (Xoshiro* gen = random_.Generator()) {
      // The built-in generator's state stays in registers over the whole screen instead of
      // going through memory for each cell; the draws are the very same.
      gen->Run([&](auto&& bounded) {
        fill([&](int32_t max) { return static_cast<int32_t>(bounded(static_cast<uint32_t>(max))); },
             iconOf);
      });
    } else {
      fill([this](int32_t max) { return random_.Range(0, max); }, iconOf);
    }
  };
  // The lookup, when there is one, chosen once per screen rather than once per cell.
  if (const uint8_t* lookup = config.IconLookup(); lookup != nullptr) {
    fillWith([lookup](uint32_t r) { return lookup[r]; });
  } else {
    fillWith([this](uint32_t r) { return config.IconForDrawLinear(r); });
  }
  static_assert(sizeof(data.slot) == sizeof(cells));
  std::memcpy(&data.slot, cells.data(), sizeof cells);
}

// ---- prize evaluation ----

int32_t SlotMachine::CreateMask(int line, int count, bool fromRight) const {
  int32_t mask = 0;
  if (count <= 0) return 0;
  const int from = fromRight ? 5 - count : 0;
  const int to = fromRight ? 5 : count;
  for (int r = std::max(from, 0); r < std::min(to, 5); ++r) mask |= config.LineCellBit(line, r);
  return mask;
}

int32_t SlotMachine::CreateMaskCenter(int line) const {
  return config.LineCellBit(line, 1) | config.LineCellBit(line, 2) | config.LineCellBit(line, 3);
}

int32_t SlotMachine::CreateMaskVert(int line) const {
  return (1 << line) | (1 << (line + 5)) | (1 << (line + 10));
}

int32_t SlotMachine::CreateIconAnyMask(int line, int icon) const {
  int32_t mask = 0;
  for (int r = 0; r < 5; ++r) {
    if (data.slot[r][config.lines[static_cast<size_t>(line)][r]] == icon) {
      mask |= config.LineCellBit(line, r);
    }
  }
  return mask;
}

void SlotMachine::CheckPrizesDefault(SlotResult& res) const {
  res.Clear();
  res.jackpotIcon = 0;  // a fresh result: Clear keeps it, and the buffer is reused
  res.bet = data.bet;
  res.betLines = data.lines;
  res.basePrice = static_cast<uint16_t>(config.basePrice);
  if (config.usePerLineBet) res.lineBet = data.lineBet.data();
  if (!configured) return;

  const SlotConfig::PrizeTable& table = *config.GetPrizeTable();
  const uint32_t anyIcons = config.GetAnyIconMask();
  const int minRun = config.GetMinPaidRun();
  const int minAny = config.GetMinPaidAny();
  const bool hasCenter = config.GetCenterThree();
  const size_t n = std::min<size_t>(config.lines.size(), data.lines);
  const bool perLine = config.usePerLineBet;
  const std::array<uint64_t, 3>* masks = config.LineRowMasks();
  // The screen packed one row per word, reel r in byte r: a line's five icons are then three
  // masks away, and runs and counts are byte compares on one word.
  const auto& sl = data.slot;
  const auto packRow = [&sl](int row) {
    return uint64_t{sl[0][row]} | uint64_t{sl[1][row]} << 8 | uint64_t{sl[2][row]} << 16 |
           uint64_t{sl[3][row]} << 24 | uint64_t{sl[4][row]} << 32;
  };
  const std::array<uint64_t, 3> rowWord = {packRow(0), packRow(1), packRow(2)};
  // An icon shown fewer times on the whole screen than the fewest paid cells cannot win an
  // any-position prize on any line. Counted on the row words, one icon at a time: machines pay
  // such prizes for few icons.
  uint32_t anyLive = 0;
  for (uint32_t icons = anyIcons; icons != 0; icons &= icons - 1) {
    const int i = std::countr_zero(icons);
    const uint64_t iconBytes = static_cast<uint64_t>(i) * ONES;
    const int count =
        ByteSum(ZeroByteOnes(rowWord[0] ^ iconBytes) + ZeroByteOnes(rowWord[1] ^ iconBytes) +
                ZeroByteOnes(rowWord[2] ^ iconBytes));
    if (count >= minAny) anyLive |= 1u << i;
  }
  const auto lineIcons = [&rowWord, masks](size_t l) {
    return (rowWord[0] & masks[l][0]) | (rowWord[1] & masks[l][1]) | (rowWord[2] & masks[l][2]);
  };

  // The lines played: the first n, less those without a bet of their own.
  uint32_t played = (uint32_t{1} << n) - 1;
  if (perLine) {
    for (size_t l = 0; l < n; ++l) {
      if (data.lineBet[l] == 0) played &= ~(uint32_t{1} << l);
    }
  }

  // First the lines that may pay at all; most cannot, and the wins are then looked for on the
  // others only. A paid run of minRun from the left needs reels 0 to minRun - 1 to match pairwise,
  // from the right reels 5 - minRun to 4, a center three reels 1 to 3.
  uint32_t mayPay = 0;
  if (n <= 8) {
    // Few lines: each line on its own. Byte r of q is zero where reels r and r + 1 show the same
    // icon (r = 0 to 3).
    const bool runsPay = minRun <= 5;
    const uint64_t leftWindow = runsPay ? (uint64_t{1} << (8 * (minRun - 1))) - 1 : 0;
    const uint64_t rightWindow =
        runsPay ? ~((uint64_t{1} << (8 * (5 - minRun))) - 1) & 0xFFFFFFFF : 0;
    for (uint32_t rest = played; rest != 0; rest &= rest - 1) {
      const int l = std::countr_zero(rest);
      const uint64_t p = lineIcons(static_cast<size_t>(l));
      const uint64_t q = (p ^ (p >> 8)) & 0xFFFFFFFF;
      if ((runsPay && ((q & leftWindow) == 0 || (q & rightWindow) == 0)) ||
          (hasCenter && (q & 0xFFFF00) == 0)) {
        mayPay |= uint32_t{1} << l;
      }
    }
  } else {
    // Many lines: all at once. sameLines[r]: the lines whose cells on reels r and r + 1 show the
    // same icon. Byte r of ZeroByteOnes(rowWord[a] ^ (rowWord[b] >> 8)) is 1 where row a of
    // reel r matches row b of reel r + 1; shifted by a * 3 + b, the nine pairs gather into byte
    // r of `low` (pairs 0 to 7) and of `last` (pair 8), and one lookup per reel pair does the rest.
    const auto match = [&rowWord](int a, int b) {
      return ZeroByteOnes(rowWord[a] ^ (rowWord[b] >> 8));
    };
    const uint64_t low = match(0, 0) | match(0, 1) << 1 | match(0, 2) << 2 | match(1, 0) << 3 |
                         match(1, 1) << 4 | match(1, 2) << 5 | match(2, 0) << 6 | match(2, 1) << 7;
    const uint64_t last = match(2, 2);
    std::array<uint32_t, 4> sameLines;
    for (int r = 0; r < 4; ++r) {
      const auto matches =
          static_cast<uint32_t>(((low >> (8 * r)) & 0xFF) | ((last >> (8 * r)) & 1) << 8);
      sameLines[static_cast<size_t>(r)] = config.LinesMatching(r, matches);
    }
    if (minRun <= 5) {
      uint32_t left = ~0u;
      uint32_t right = ~0u;
      for (int r = 0; r < minRun - 1; ++r) {
        left &= sameLines[static_cast<size_t>(r)];
        right &= sameLines[static_cast<size_t>(3 - r)];
      }
      mayPay |= left | right;
    }
    if (hasCenter) mayPay |= sameLines[1] & sameLines[2];
    mayPay &= played;
  }
  // An any-position prize needs minAny cells of a live icon on the line.
  if (anyLive != 0) {
    for (uint32_t rest = played & ~mayPay; rest != 0; rest &= rest - 1) {
      const int l = std::countr_zero(rest);
      const uint64_t p = lineIcons(static_cast<size_t>(l));
      for (uint32_t icons = anyLive; icons != 0; icons &= icons - 1) {
        const uint64_t iconBytes = static_cast<uint64_t>(std::countr_zero(icons)) * ONES;
        if (ByteSum(ZeroByteOnes(p ^ iconBytes)) >= minAny) {
          mayPay |= uint32_t{1} << l;
          break;
        }
      }
    }
  }

  for (uint32_t todo = mayPay; todo != 0; todo &= todo - 1) {
    const int li = std::countr_zero(todo);
    const size_t l = static_cast<size_t>(li);
    const SlotResultLine& rec = res.lines[l];
    const uint64_t p = lineIcons(l);
    const auto cell = [p](int r) { return static_cast<uint8_t>(p >> (8 * r)); };

    // Run from the left: the bytes equal to reel 0's icon become zero; c counts them from byte 0.
    const uint8_t a = cell(0);
    const int c = std::countr_zero((p ^ (a * ONES)) | (uint64_t{1} << 40)) >> 3;
    if (c >= minRun) {
      if (const uint32_t e = table[a][c - 1]; e != 0) {
        res.AddPrize(li, 0, a, static_cast<uint8_t>(c), e, CreateMask(li, c, false));
      }
    }
    if (c <= 4) {
      const uint8_t b = cell(4);
      const int d = std::countl_zero(((p ^ (b * ONES)) << 24) | (uint64_t{1} << 23)) >> 3;
      if (d >= minRun) {
        if (const uint32_t e = table[b][d - 1]; e != 0) {
          res.AddPrize(li, 1, b, static_cast<uint8_t>(d), e, CreateMask(li, d, true));
        }
      }
    }
    if (hasCenter && !rec.hasPrize && ((p >> 8) & 0xFFFFFF) == cell(2) * uint64_t{0x010101}) {
      if (const uint32_t e = table[cell(2)][SlotConfig::CENTER_THREE]; e != 0) {
        res.AddPrize(li, 3, cell(2), 3, e, CreateMaskCenter(li));
      }
    }
    if (anyLive != 0 && c < 5) {
      // Icons in ascending order, each with its count on the line; icons without an
      // any-position prize would only meet zero entries, so only those with one are counted.
      for (uint32_t icons = anyLive; icons != 0; icons &= icons - 1) {
        const int i = std::countr_zero(icons);
        const int k = ByteSum(ZeroByteOnes(p ^ (static_cast<uint64_t>(i) * ONES)));
        if (k < minAny) continue;
        if (const uint32_t e = table[i][SlotConfig::PRIZE_TABLE_ANY + k - 1]; e != 0) {
          res.AddPrize(li, 4, static_cast<uint8_t>(i), static_cast<uint8_t>(k), e,
                       CreateIconAnyMask(li, i));
        }
      }
    }
    if (rec.hasPrize) {
      res.bonusMultiplier = static_cast<uint16_t>(res.bonusMultiplier + rec.bonusMultiplier);
      res.slotPrize += static_cast<uint32_t>(rec.value);
    }
  }

  if (config.verticalLinesStart >= 0) {
    // Vertical line r is line verticalLinesStart + r. Byte r of `same` is 1 where both row
    // differences are zero on reel r, that is where its three cells match; reels beyond the lines
    // played are masked off.
    const int played = std::clamp(data.lines - config.verticalLinesStart, 0, 5);
    const uint64_t same = ZeroByteOnes((rowWord[0] ^ rowWord[1]) | (rowWord[1] ^ rowWord[2]));
    for (uint64_t reels = same & ((uint64_t{1} << (8 * played)) - 1); reels != 0;
         reels &= reels - 1) {
      const int r = std::countr_zero(reels) >> 3;
      const int v = config.verticalLinesStart + r;
      const auto& reel = data.slot[r];
      res.AddPrize(v, 5, reel[0], 3, table[reel[0]][SlotConfig::PRIZE_TABLE_VERT + 2],
                   CreateMaskVert(r));
      const SlotResultLine& rec = res.lines[static_cast<size_t>(v)];
      res.bonusMultiplier = static_cast<uint16_t>(res.bonusMultiplier + rec.bonusMultiplier);
      res.slotPrize += static_cast<uint32_t>(rec.value);
    }
  }
}

// ---- payout control ----

bool SlotMachine::CheckPrizeRemove(const SlotResult& res) {
  const std::optional<PrizeRemoveTable>* table = &config.prizeRemove;
  const uint32_t balance = credit->credit;
  if (balance >= config.creditForHeavy && config.prizeRemoveHeavy) table = &config.prizeRemoveHeavy;
  if (balance <= config.creditForEasy && config.prizeRemoveEasy) table = &config.prizeRemoveEasy;
  if (!*table || (*table)->empty()) return true;

  const int64_t window = config.jackpotCount;
  for (const PrizeRemoveRow& row : **table) {
    const uint32_t entry = row[0];
    const int32_t percent = static_cast<int32_t>(row[1]);
    const uint32_t t = entry & 0xFFFF;
    const uint32_t m = (entry >> 16) & 0xFF;
    const uint32_t b = entry >> 24;
    if (entry == 0) {
      if (res.slotPrize != 0 || res.bonusId != 0 || res.jackpotPrizeId != 0) continue;
      if (percent == 0) return true;
      return random_.Range(0, 100) >= percent;
    }
    if (b == 0) {
      if (t == 0) continue;  // a multiplier alone names no kind of hand
      if (res.slotPrize < t || res.bonusId != 0 || res.jackpotPrizeId != 0) continue;
      return random_.Range(0, 100) >= percent;
    }
    if (b >= 101 && b <= 110) {
      // The window covers jackpots B - 100 and the (jackpotCount - 1) below it; a hand without a
      // jackpot is never in it.
      const int64_t diff = static_cast<int64_t>(b - 100) - res.jackpotPrizeId;
      if (res.jackpotPrizeId == 0 || diff < 0 || diff >= window) continue;
      return random_.Range(0, 100) >= percent;
    }
    if (b == static_cast<uint32_t>(SlotConfig::PRIZE_ANY_VERT)) {
      if (config.verticalLinesStart < 0) continue;
      uint32_t sum = 0;
      for (int r = 0; r < 5; ++r) {
        const int v = config.verticalLinesStart + r;
        if (v >= SlotConfig::LINE_MAX) break;
        const SlotResultLine& line = res.lines[static_cast<size_t>(v)];
        if (line.hasPrize) sum += static_cast<uint32_t>(line.value);
      }
      if (sum < t) continue;
      if (random_.Range(0, 100) < percent) return false;
      continue;
    }
    // Bonus rows (and the unused kinds above 111): bonuses B and the (jackpotCount - 1) below.
    const int64_t diff = static_cast<int64_t>(b) - res.bonusId;
    if (res.bonusId == 0 || diff < 0 || diff >= window) continue;
    if (t != 0 && res.slotPrize < t) return true;
    if (m != 0 && m > res.bonusMultiplier) return true;
    return random_.Range(0, 100) >= percent;
  }
  return true;
}

// ---- jackpots ----

bool SlotMachine::IsJackpotOpen() const {
  return configured && data.bet >= config.jackpotBet && data.lines >= config.jackpotLines;
}

void SlotMachine::JackpotUp(uint32_t price) {
  const int count = std::min(SlotConfig::JACKPOT_COUNT_MAX, config.jackpotCount);
  for (int i = 0; i < count; ++i) {
    uint32_t add = TruncToU32(config.jackpotSpeedUp[i] * static_cast<float>(price));
    if (add == 0) add = (data.hands & 1) != 0 ? 1 : 0;
    uint32_t& jp = data.jackpot[i];
    jp += add;
    if (jp < config.jackpotMin[i]) jp = config.jackpotMin[i];
    if (jp > config.jackpotMax[i]) jp = config.jackpotMax[i];
  }
}

void SlotMachine::PayJackpot(SlotResult& res) {
  const int count = std::min(SlotConfig::JACKPOT_COUNT_MAX, config.jackpotCount);
  if (res.jackpotPrizeId == 0 || res.jackpotPrizeId > static_cast<uint32_t>(std::max(count, 0))) {
    res.hasError = true;
    return;
  }
  const size_t i = res.jackpotPrizeId - 1;
  res.jackpotPrize = data.jackpot[i] / 100;
  data.jackpot[i] = config.jackpotMin[i];
  PayCredit(res.jackpotPrize);
  data.jackpotCount[i] += 1;
  data.creditOutJackpot[i] += res.jackpotPrize;
}

// ---- sena ----

bool SlotMachine::IsSenaOpen() const {
  return configured && config.senaBet != 0 && data.bet >= config.senaBet && data.lines >= lineMax;
}

void SlotMachine::ShuffleSena() {
  data.senaNumber[0] = static_cast<uint8_t>(random_.Range(0, 90) + 1);
  data.senaMask = 0;
  for (int i = 1; i < 6; ++i) {
    bool repeated;
    do {
      data.senaNumber[i] = static_cast<uint8_t>(random_.Range(0, 90) + 1);
      repeated = false;
      for (int j = 0; j < i; ++j) repeated |= data.senaNumber[j] == data.senaNumber[i];
    } while (repeated);
  }
}

void SlotMachine::NextSenaNumber() {
  data.lastSena = static_cast<uint16_t>(random_.Range(0, 90) + 1);
}

int32_t SlotMachine::GetSenaPos() const {
  for (int i = 0; i < 6; ++i) {
    if (data.senaNumber[i] == data.lastSena) return i;
  }
  return -1;
}

void SlotMachine::NextSena(int bet) {
  NextSenaNumber();
  Res().senaChanged = -1;
  const int32_t p = GetSenaPos();
  if (p >= 0) {
    const int32_t difficulty = std::max(0, config.senaDifficult + bet * config.senaDifficultBet);
    if (random_.Range(0, 100) < difficulty) {
      do {
        NextSenaNumber();
      } while (GetSenaPos() >= 0);
    } else {
      const uint16_t bit = static_cast<uint16_t>(1u << p);
      if ((data.senaMask & bit) == 0) Res().senaChanged = p;
      data.senaMask |= bit;
    }
  }
  if (data.senaMask == 63) {
    Res().senaPrize = data.senaValue / 100;
    data.senaValue = config.senaMin;
    ShuffleSena();
    PayCredit(Res().senaPrize);
    data.senaCount += 1;
    data.creditOutSena += Res().senaPrize;
  }
}

// ---- debug dump ----

std::string SlotMachine::DebugMountMask(int32_t mask) {
  std::string out;
  out.reserve(17);
  for (int bit = 0; bit < 15; ++bit) {
    out += (mask >> bit) & 1 ? '1' : '0';
    if (bit == 4 || bit == 9) out += '|';
  }
  return out;
}

void SlotMachine::DebugResult(const SlotResult& res) const {
  if (!log_.Enabled()) return;
  for (int i = 0; i < res.betLines && i < SlotConfig::LINE_MAX; ++i) {
    const SlotResultLine& l = res.lines[static_cast<size_t>(i)];
    if (!l.hasPrize) continue;
    log_.Write("L" + std::to_string(i) + " ic " + std::to_string(l.icon) + " qd " +
               std::to_string(l.iconCount) + " type " + std::to_string(l.type) + " val " +
               std::to_string(l.value) + " mask " + DebugMountMask(l.mask));
  }
}

}  // namespace fr
