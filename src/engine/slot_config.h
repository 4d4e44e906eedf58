#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot_types.h"

// POSIX's <limits.h> defines LINE_MAX as a macro, which would break SlotConfig::LINE_MAX. The
// header is include-guarded, so once it is in and the macro is gone, it stays gone.
#ifdef LINE_MAX
#undef LINE_MAX
#endif

namespace fr {

class Log;

// One row of a drawn line: the row (0 top, 1 middle, 2 bottom) that it crosses on reels 0 to 4.
using LineRow = std::array<uint8_t, 5>;
// One payout-control row: [entry coded like a prize-table entry, percent].
using PrizeRemoveRow = std::array<uint32_t, 2>;
using PrizeRemoveTable = std::vector<PrizeRemoveRow>;
// Bonus 8's value table of one pass: (bet, multiply, pass) -> five prizes in credits.
using BonusTableCallback = std::function<std::array<int32_t, 5>(int bet, int multiply, int pass)>;

// Everything fixed about one machine. A machine definition fills it in code; Init validates it
// and derives the lookups the hand loop uses; after that it is read-only.
//
// Nullable tables: `lines` and `iconFrequence` are absent when empty; the payout-control tables,
// `bonusDificulty`, `bonus3Prize` and the prize table are std::optional, because an empty table
// that exists behaves differently from none; `bonus8CreateTable` is absent when empty.
class SlotConfig {
 public:
  static constexpr int32_t JACKPOT_COUNT_MAX = 5;
  static constexpr int32_t LINE_MAX = 25;
  static constexpr int32_t CENTER_THREE = 9;
  static constexpr int32_t PRIZE_TABLE_DIM2 = 13;
  static constexpr int32_t PRIZE_TABLE_ANY = 5;
  static constexpr int32_t PRIZE_TABLE_VERT = 10;
  static constexpr int32_t PRIZE_ANY_VERT = 111;
  // Most icons a machine can have (icon numbers live in bytes; 255 marks an empty result line).
  static constexpr int32_t ICON_MAX = 20;

  using PrizeRow = std::array<uint32_t, PRIZE_TABLE_DIM2>;
  using PrizeTable = std::vector<PrizeRow>;

  // Without a log, "Wrong prizeTable index" and Init's messages are dropped.
  SlotConfig();
  explicit SlotConfig(Log& log);

  std::string gameID;
  int32_t jackpotCount = 0;
  uint32_t basePrice = 0;
  SlotShuffle shuffleMode = SlotShuffle::COMMON;
  uint8_t betMax = 0;
  uint8_t jackpotBet = 0;
  uint8_t jackpotLines = 0;
  std::vector<LineRow> lines;
  int32_t verticalLinesStart = -1;
  std::vector<uint32_t> iconFrequence;
  std::vector<float> jackpotSpeedUp;
  std::vector<uint32_t> jackpotMin;
  std::vector<uint32_t> jackpotMax;
  std::optional<PrizeRemoveTable> prizeRemove;
  std::optional<PrizeRemoveTable> prizeRemoveEasy;
  std::optional<PrizeRemoveTable> prizeRemoveHeavy;
  std::optional<std::vector<uint16_t>> bonusDificulty;
  uint32_t bonus5Prize = 0;
  std::optional<std::vector<uint32_t>> bonus3Prize;
  BonusTableCallback bonus8CreateTable;
  uint32_t creditForHeavy = 9'999'900;
  uint32_t creditForEasy = 0;
  bool usePerLineBet = false;
  uint16_t senaBet = 0;
  uint32_t senaMin = 0;
  uint32_t senaMax = 0;
  int32_t senaDifficult = 0;
  int32_t senaDifficultBet = 0;

  // More than ICON_MAX icons leaves the table as it was (absent on a fresh config).
  void CreateEmptyPrizeTable(uint32_t iconCount);
  void AddCommonPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t c5);
  void AddExtraPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, uint32_t center3);
  void AddVerticalPrize(int pos, uint32_t c1, uint32_t c2, uint32_t c3);

  static constexpr uint32_t PrizeItem(uint32_t value, uint8_t bonusID, uint8_t multiply) {
    return value | (static_cast<uint32_t>(bonusID) << 24) | (static_cast<uint32_t>(multiply) << 16);
  }

  // 0, or -1 with one log line naming the first broken rule.
  int32_t Init();

  uint16_t GetLineMax() const {
    return static_cast<uint16_t>(lines.size() + (verticalLinesStart >= 0 ? 5 : 0));
  }
  uint32_t GetIconFrequenceSum() const { return iconFrequenceSum; }
  bool GetHasAny() const { return hasAny; }
  // Bit i set: icon i has a nonzero any-position prize (only those can win one).
  uint32_t GetAnyIconMask() const { return anyIconMask; }
  // The shortest run in a row, and the fewest any-position cells, that any icon is paid for
  // (6 when none is): shorter ones need no look at the table.
  int GetMinPaidRun() const { return minPaidRun; }
  int GetMinPaidAny() const { return minPaidAny; }
  bool GetCenterThree() const { return hasCenterThree; }
  const std::optional<PrizeTable>& GetPrizeTable() const { return prizeTable; }
  bool HasError() const { return hasError; }

  // Icon drawn by a value r in [0, GetIconFrequenceSum()): the first icon whose running weight
  // sum exceeds r. Valid after a successful Init.
  uint8_t IconForDraw(uint32_t r) const {
    if (!iconLookup.empty()) return iconLookup[r];
    return IconForDrawLinear(r);
  }
  uint8_t IconForDrawLinear(uint32_t r) const;
  // The lookup behind IconForDraw, or nullptr when the weights are drawn by the linear rule.
  const uint8_t* IconLookup() const { return iconLookup.empty() ? nullptr : iconLookup.data(); }

  // Byte masks of drawn line l, one per row: byte r (bits 8r to 8r + 7) is set in the mask of the
  // row that the line crosses on reel r. With a screen packed one row per word (reel r in byte
  // r), (row0 & m[0]) | (row1 & m[1]) | (row2 & m[2]) gives the line's five icons.
  const std::array<uint64_t, 3>* LineRowMasks() const { return lineRowMasks.data(); }

  // The drawn lines whose cells on reels r and r + 1 show the same icon, by which of the nine
  // pairs of cells there match: bit a * 3 + b of `matches` set where row a of reel r shows the
  // icon of row b of reel r + 1. One lookup then gives the answer for every line at once.
  uint32_t LinesMatching(int r, uint32_t matches) const {
    return linesMatching[static_cast<size_t>(r) * 512 + matches];
  }

  // The cell bit (row x 5 + reel) of drawn line l on reel r, valid after a successful Init.
  int32_t LineCellBit(int l, int r) const { return lineCellBits[static_cast<size_t>(l)][r]; }

 private:
  int32_t CheckCPIndex(int pos);
  int32_t SlotError(int32_t err, std::string_view msg) const;

  std::optional<PrizeTable> prizeTable;
  bool hasAny = false;
  bool hasError = false;
  bool hasCenterThree = false;
  uint32_t iconFrequenceSum = 0;

  Log* log_ = nullptr;
  uint32_t anyIconMask = 0;
  int minPaidRun = 6;
  int minPaidAny = 6;
  std::vector<uint8_t> iconLookup;  // icon by r, when the weight sum is small
  std::vector<std::array<int32_t, 5>> lineCellBits;
  std::vector<std::array<uint64_t, 3>> lineRowMasks;
  std::vector<uint32_t> linesMatching;  // [r * 512 + matches], r = 0 to 3
};

}  // namespace fr
