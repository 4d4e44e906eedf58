/*
 * Keeps a machine's latest hands in a ring of KEPT records, together with its running totals, and
 * packs both into 32-bit words for a key-value store. Hand n lives in place n % KEPT, a rule that
 * Begin, Resume and LoadRecord share. Setup has to come first, since it builds the keys and sets
 * the limits that loading checks against. Load then rebuilds the ring and the totals, Begin opens
 * the next record for the caller to fill, and Save writes the parts whose dirty flag is set. The
 * loading helpers report a problem as text, and an empty string means the data was accepted.
 */
#include "engine/hand_history.h"

#include <algorithm>
#include <string>

#include "engine/slot_credit.h"
#include "platform/key_value_store.h"
#include "platform/log.h"

namespace fr {

namespace {

// Words 0 to 15 of a record; then the line bets (four to a word) of a machine that bets line by
// line, three words per won line, two per pick, and last a check over all the words before it.
constexpr int HEADER = 16;
// Stored in the top byte of word 1. Decode refuses any other number, so a changed word layout
// needs a new one.
constexpr uint32_t FORMAT = 1;
constexpr uint32_t FLAG_BONUS_OPEN = 1;
constexpr uint32_t FLAG_LINE_BETS = 2;

// The order is part of the stored format: LoadTotals and Save address these by index, with each
// 64-bit total split into its low word and then its high word.
constexpr std::array<const char*, 9> kTotalNames = {"TOTALHANDS",   "TOTALBETLO",    "TOTALBETHI",
                                                    "TOTALWONLO",   "TOTALWONHI",    "TOTALBIGWIN",
                                                    "TOTALBONUSES", "TOTALJACKPOTS", "TOTALSENAS"};

// The store holds signed words. This cast and U below keep the bit pattern, so amounts of 2^31 and
// more come back unchanged.
int32_t Bits(uint32_t v) {
  return static_cast<int32_t>(v);
}
uint32_t U(int32_t v) {
  return static_cast<uint32_t>(v);
}

// Rounds up to whole words: 9 lines take (9 + 3) / 4 = 3.
int LineBetWords(const HandRecord& r) {
  return r.perLineBets ? (r.lines + 3) / 4 : 0;
}

// FNV-1a over the words' bytes: a change of any one byte changes it.
uint32_t Check(std::span<const int32_t> words) {
  uint32_t h = 2'166'136'261u;
  for (int32_t w : words)
    for (int b = 0; b < 4; ++b) {
      // Shifting takes the low byte first whatever the processor's byte order, so the same words
      // give the same check everywhere.
      h ^= (U(w) >> (8 * b)) & 0xFF;
      h *= 16'777'619u;
    }
  return h;
}

// The accepted codes have a gap at 2, so a plain range test would not do.
bool KnownType(uint32_t type) {
  return type == 0 || type == 1 || type == 3 || type == 4 || type == 5;
}

}  // namespace

void HandHistory::Setup(const std::string& gameID, const RecallLimits& limits) {
  gameID_ = gameID;
  limits_ = limits;
  // The closing underscore keeps place and word apart: place 1, word 11 ends in "1_11" and place
  // 11, word 1 in "11_1".
  for (int k = 0; k < KEPT; ++k)
    recordPrefix_[static_cast<size_t>(k)] = gameID + "RECALL" + std::to_string(k) + "_";
  for (size_t i = 0; i < totalKeys_.size(); ++i) totalKeys_[i] = gameID + kTotalNames[i];
}

std::string HandHistory::Key(int slot, int word) const {
  return recordPrefix_[static_cast<size_t>(slot)] + std::to_string(word);
}

// Returns the number of words used, the check included. The order of the variable parts (line
// bets, wins, picks) must match the order in which Decode reads them.
int HandHistory::Encode(const HandRecord& r, std::span<int32_t, MAX_WORDS> w) {
  const uint32_t flags = (r.bonusOpen ? FLAG_BONUS_OPEN : 0) | (r.perLineBets ? FLAG_LINE_BETS : 0);
  w[0] = Bits(r.number);
  w[1] = Bits(FORMAT << 24 | uint32_t{r.winCount} << 16 | uint32_t{r.pickCount} << 8 | flags);
  for (int k = 0; k < 4; ++k) {
    uint32_t packed = 0;
    for (int b = 0; b < 4; ++b) {
      // Cell 7, for example, is slot[2][1] and goes into the top byte of w[3]. The four words have
      // room for 16 cells, so the last byte stays 0, which Decode insists on.
      const int cell = 4 * k + b;
      if (cell < 15) packed |= uint32_t{r.slot[size_t(cell / 3)][size_t(cell % 3)]} << (8 * b);
    }
    w[size_t(2 + k)] = Bits(packed);
  }
  w[6] = Bits(uint32_t{r.bet} | uint32_t{r.lines} << 16);
  w[7] = Bits(r.price);
  w[8] = Bits(r.creditBefore);
  w[9] = Bits(r.creditAfter);
  w[10] = Bits(r.linePrize);
  // senaHit starts at -1, so it is stored one higher to fit an unsigned byte: -1 becomes 0 and 5
  // becomes 6.
  w[11] = Bits(r.jackpotId | U(r.senaHit + 1) << 8 | uint32_t{r.senaBall} << 16);
  w[12] = Bits(r.jackpotPrize);
  w[13] = Bits(r.senaPrize);
  w[14] = Bits(r.bonusId | uint32_t{r.bonusMultiplier} << 16);
  w[15] = Bits(r.bonusPrize);
  int n = HEADER;
  for (int k = 0; k < LineBetWords(r); ++k) {
    uint32_t packed = 0;
    for (int b = 0; b < 4; ++b) {
      const int line = 4 * k + b;
      // Each line's bet gets one byte, and the bytes past the last line stay 0.
      if (line < r.lines) packed |= uint32_t{r.lineBet[size_t(line)] & 0xFFu} << (8 * b);
    }
    w[size_t(n++)] = Bits(packed);
  }
  for (const RecallLine& l : r.Wins()) {
    w[size_t(n++)] = Bits(uint32_t{l.line} | uint32_t{l.type} << 8 | uint32_t{l.icon} << 16 |
                          uint32_t{l.count} << 24);
    w[size_t(n++)] = l.mask;
    w[size_t(n++)] = Bits(l.prize);
  }
  for (const RecallPick& p : r.Picks()) {
    w[size_t(n++)] = Bits(uint32_t{p.bonus} | uint32_t{p.position} << 8);
    w[size_t(n++)] = p.value;
  }
  // The check covers the n words before it and sits at index n, hence the n + 1 returned.
  w[size_t(n)] = Bits(Check(w.first(size_t(n))));
  return n + 1;
}

// Fills r while it checks, so after a refusal r may be half filled and the caller has to discard
// it. The counts and the total size are tested before the variable parts are read, which keeps the
// later w[n++] reads inside the span.
std::string HandHistory::Decode(std::span<const int32_t> w, const RecallLimits& lim,
                                HandRecord& r) {
  r = HandRecord{};
  if (w.size() < size_t(HEADER) + 1) return "it is too short";
  const uint32_t head = U(w[1]);
  if (head >> 24 != FORMAT) return "its format " + std::to_string(head >> 24) + " is unknown";
  const uint32_t flags = head & 0xFF;
  r.winCount = static_cast<uint8_t>((head >> 16) & 0xFF);
  r.pickCount = static_cast<uint8_t>((head >> 8) & 0xFF);
  r.bonusOpen = (flags & FLAG_BONUS_OPEN) != 0;
  r.perLineBets = (flags & FLAG_LINE_BETS) != 0;
  if ((flags & ~(FLAG_BONUS_OPEN | FLAG_LINE_BETS)) != 0) return "it has unknown flags";
  if (r.perLineBets != lim.perLineBets) return "its bets are not of this machine's kind";
  if (r.winCount > lim.lineMax) return "it has more won lines than the machine has lines";
  if (r.pickCount > HandRecord::MAX_PICKS) return "it has too many picks";

  r.number = U(w[0]);
  if (r.number == 0) return "its number is 0";
  const uint32_t betLines = U(w[6]);
  r.bet = static_cast<uint16_t>(betLines & 0xFFFF);
  r.lines = static_cast<uint16_t>(betLines >> 16);
  if (r.bet < 1 || r.bet > lim.betMax)
    return "its bet " + std::to_string(r.bet) + " is outside 1 to " + std::to_string(lim.betMax);
  if (r.lines < 1 || r.lines > lim.lineMax)
    return "its lines " + std::to_string(r.lines) + " are outside 1 to " +
           std::to_string(lim.lineMax);
  // With bets on 9 lines, 2 wins and 3 picks this is 16 + 3 + 6 + 6 + 1 = 32 words.
  const size_t size = size_t(HEADER + LineBetWords(r) + 3 * r.winCount + 2 * r.pickCount + 1);
  if (w.size() != size) return "its length does not match its counts";
  if (U(w[size - 1]) != Check(w.first(size - 1))) return "its check does not match its words";

  for (int k = 0; k < 4; ++k) {
    const uint32_t packed = U(w[size_t(2 + k)]);
    for (int b = 0; b < 4; ++b) {
      const int cell = 4 * k + b;
      const uint32_t icon = (packed >> (8 * b)) & 0xFF;
      if (cell >= 15) {
        if (icon != 0) return "its reels hold more than 15 cells";
        continue;
      }
      if (icon >= uint32_t(lim.icons)) return "its reels hold an icon this machine does not have";
      r.slot[size_t(cell / 3)][size_t(cell % 3)] = static_cast<uint8_t>(icon);
    }
  }
  r.price = U(w[7]);
  r.creditBefore = U(w[8]);
  r.creditAfter = U(w[9]);
  r.linePrize = U(w[10]);
  if (r.price == 0 || r.price > r.creditBefore) return "its bet is more than the balance before";
  if (r.creditBefore > SlotCredit::CREDIT_MAX || r.creditAfter > SlotCredit::CREDIT_MAX)
    return "a balance is above the largest";
  // A hand can lower the balance by its price at most: from 100 with a price of 20, anything below
  // 80 is refused. The sum is widened to 64 bits so that it cannot wrap.
  if (uint64_t{r.creditAfter} + r.price < r.creditBefore) return "its balance after is too low";
  const uint32_t specials = U(w[11]);
  r.jackpotId = specials & 0xFF;
  r.senaHit = static_cast<int32_t>((specials >> 8) & 0xFF) - 1;
  r.senaBall = static_cast<uint16_t>((specials >> 16) & 0xFF);
  if ((specials >> 24) != 0 || r.jackpotId > uint32_t(lim.jackpotCount))
    return "its jackpot is not one of this machine's";
  if (r.senaHit < -1 || r.senaHit > 5 || r.senaBall > 90 ||
      (!lim.sena && (r.senaHit != -1 || r.senaBall != 0)))
    return "its sena draw cannot be";
  r.jackpotPrize = U(w[12]);
  r.senaPrize = U(w[13]);
  if (!lim.sena && r.senaPrize != 0) return "it has a sena prize on a machine without a sena";
  const uint32_t bonus = U(w[14]);
  r.bonusId = bonus & 0xFFFF;
  r.bonusMultiplier = static_cast<uint16_t>(bonus >> 16);
  r.bonusPrize = U(w[15]);
  if (r.bonusId > 100) return "its bonus " + std::to_string(r.bonusId) + " cannot be";
  // A bonusId of 0 stands for no bonus, so nothing that belongs to one may be set.
  if (r.bonusId == 0 && (r.bonusOpen || r.bonusPrize != 0 || r.pickCount != 0))
    return "it has bonus values without a bonus";

  size_t n = HEADER;
  for (int k = 0; k < LineBetWords(r); ++k) {
    const uint32_t packed = U(w[n++]);
    for (int b = 0; b < 4; ++b) {
      const int line = 4 * k + b;
      const uint32_t bet = (packed >> (8 * b)) & 0xFF;
      // Bytes past the last line have to be 0, as Encode leaves them.
      if (line >= r.lines) {
        if (bet != 0) return "it has bets beyond its lines";
        continue;
      }
      if (bet > uint32_t(lim.betMax)) return "a line's bet is above the machine's";
      r.lineBet[size_t(line)] = static_cast<uint16_t>(bet);
    }
  }
  // Kept in 64 bits so that large prizes cannot wrap round to a matching total.
  uint64_t sum = 0;
  int previous = -1;
  for (int i = 0; i < r.winCount; ++i) {
    RecallLine& l = r.wins[size_t(i)];
    const uint32_t what = U(w[n++]);
    l.line = static_cast<uint8_t>(what & 0xFF);
    l.type = static_cast<uint8_t>((what >> 8) & 0xFF);
    l.icon = static_cast<uint8_t>((what >> 16) & 0xFF);
    l.count = static_cast<uint8_t>(what >> 24);
    l.mask = w[n++];
    l.prize = U(w[n++]);
    if (l.line >= lim.lineMax || int(l.line) <= previous) return "its won lines are out of order";
    previous = l.line;
    if (!KnownType(l.type) || l.icon >= lim.icons || l.count < 1 || l.count > 5)
      return "a won line names no win this machine pays";
    // The mask has 15 usable bits, as many as the reels have cells, and at least one must be set.
    if (l.mask <= 0 || l.mask > 0x7FFF) return "a won line's cells are outside the reels";
    sum += l.prize;
  }
  if (sum != r.linePrize) return "its lines do not add up to its line prize";
  for (int i = 0; i < r.pickCount; ++i) {
    RecallPick& p = r.picks[size_t(i)];
    const uint32_t what = U(w[n++]);
    p.bonus = static_cast<uint8_t>(what & 0xFF);
    p.position = static_cast<uint8_t>((what >> 8) & 0xFF);
    p.value = w[n++];
    if ((what >> 16) != 0 || p.bonus < 1 || p.bonus > 9 || p.position >= 20)
      return "a pick names no bonus choice";
  }
  return "";
}

// Works out the record's length from its own words before reading the rest. A return value other
// than "" means that `record` is not to be used.
std::string HandHistory::LoadRecord(KeyValueStore& store, int slot, HandRecord& record) const {
  const std::string first = Key(slot, 0);
  const std::string second = Key(slot, 1);
  if (!store.Has(second)) return "its words are missing";
  // The counts in word 1 give the length; a length the counts cannot give is refused by Decode.
  const uint32_t head = U(store.Get(second, 0));
  HandRecord counts;
  // Only the line count and the bet kind are filled in here, because LineBetWords needs nothing
  // else.
  counts.lines = static_cast<uint16_t>(U(store.Get(Key(slot, 6), 0)) >> 16);
  counts.perLineBets = ((head & 0xFF) & FLAG_LINE_BETS) != 0;
  const int length = HEADER + LineBetWords(counts) + 3 * int((head >> 16) & 0xFF) +
                     2 * int((head >> 8) & 0xFF) + 1;
  // Has to come before the loop, which writes into an array of MAX_WORDS: stored counts that are
  // damaged could ask for far more.
  if (length > MAX_WORDS) return "its counts are too large";
  std::array<int32_t, MAX_WORDS> words{};
  for (int i = 0; i < length; ++i) {
    const std::string key = i == 0 ? first : Key(slot, i);
    if (!store.Has(key)) return key + " is missing";
    words[size_t(i)] = store.Get(key, 0);
  }
  std::string problem =
      Decode(std::span<const int32_t>(words.data(), size_t(length)), limits_, record);
  // A valid record in the wrong place is refused too, since Resume looks up the newest hand by its
  // number.
  if (problem.empty() && record.number % KEPT != uint32_t(slot))
    problem = "its number " + std::to_string(record.number) + " does not belong in this place";
  return problem;
}

// Takes the totals all together or not at all: they are built in a local copy and assigned only
// after the last test, so a refusal leaves totals_ at zero.
std::string HandHistory::LoadTotals(KeyValueStore& store) {
  totals_ = MachineTotals{};
  std::array<uint32_t, 9> v{};
  int present = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!store.Has(totalKeys_[i])) continue;
    ++present;
    v[i] = U(store.Get(totalKeys_[i], 0));
  }
  if (present == 0) return "";  // a save from before the totals were kept: they start now
  if (present != int(v.size())) return "some of its keys are missing";
  MachineTotals t;
  t.hands = v[0];
  t.bet = uint64_t{v[2]} << 32 | v[1];
  t.won = uint64_t{v[4]} << 32 | v[3];
  t.biggestWin = v[5];
  t.bonuses = v[6];
  t.jackpots = v[7];
  t.senas = v[8];
  // A hand costs at least one credit, so the credits bet cannot be fewer than the hands.
  if (t.bet < t.hands) return "the credits bet are fewer than the hands";
  if (t.biggestWin > t.won) return "the biggest win is more than all won";
  if (t.bonuses > t.hands || t.jackpots > t.hands || t.senas > t.hands)
    return "more prizes than hands";
  if (!limits_.sena && t.senas != 0) return "sena pots on a machine without a sena";
  totals_ = t;
  return "";
}

// Starts from an empty state and judges each place by itself, so a damaged record costs that hand
// alone and the others stay.
void HandHistory::Load(KeyValueStore& store, Log& log) {
  ring_ = {};
  kept_ = {};
  current_ = -1;
  newest_ = 0;
  recordDirty_ = false;
  totalsDirty_ = false;
  for (int k = 0; k < KEPT; ++k) {
    if (!store.Has(Key(k, 0))) continue;  // no hand has been kept here yet
    HandRecord& r = ring_[size_t(k)];
    if (std::string problem = LoadRecord(store, k, r); !problem.empty()) {
      log.Write("Hand record " + gameID_ + " " + std::to_string(k) + " dropped: " + problem);
      r = HandRecord{};
      continue;
    }
    kept_[size_t(k)] = true;
    // Only accepted records count here, so newest_ always names a hand that is in the ring.
    newest_ = std::max(newest_, r.number);
  }
  if (std::string problem = LoadTotals(store); !problem.empty()) {
    log.Write("Statistics of " + gameID_ + " dropped (" + problem + "); they start again from 0");
    totalsDirty_ = true;  // the next save replaces them
  }
}

// Reopens the newest hand if its bonus was still open, so that later saves can go on writing to
// it. Older records are not considered, and false leaves current_ as it was.
bool HandHistory::Resume() {
  if (newest_ == 0) return false;
  const int slot = int(newest_ % KEPT);
  if (!kept_[size_t(slot)] || !ring_[size_t(slot)].bonusOpen) return false;
  current_ = slot;
  return true;
}

HandRecord& HandHistory::Begin() {
  // Taking the larger of the two keeps the numbers rising when either source was dropped on
  // loading: with newest_ at 0 and 500 hands in the totals, the next hand is 501.
  const uint32_t number = std::max(newest_, totals_.hands) + 1;
  const int slot = int(number % KEPT);
  HandRecord& r = ring_[size_t(slot)];
  // The place may still hold the hand from KEPT numbers earlier, so its old wins and picks are
  // wiped first.
  r = HandRecord{};
  r.number = number;
  kept_[size_t(slot)] = true;
  newest_ = number;
  current_ = slot;
  recordDirty_ = true;
  return r;
}

// Writes the current record alone, as the other places do not change between saves. With no
// current record, only the totals can be written.
void HandHistory::Save(KeyValueStore& store) {
  if (recordDirty_ && current_ >= 0) {
    std::array<int32_t, MAX_WORDS> words{};
    const int n = Encode(ring_[size_t(current_)], words);
    // A shorter record leaves the tail of the former one in the store. LoadRecord does not read
    // it, because it goes by the length that the new counts give.
    for (int i = 0; i < n; ++i) store.Set(Key(current_, i), words[size_t(i)]);
  }
  recordDirty_ = false;
  if (totalsDirty_) {
    const MachineTotals& t = totals_;
    const std::array<uint32_t, 9> v = {t.hands,
                                       static_cast<uint32_t>(t.bet),
                                       static_cast<uint32_t>(t.bet >> 32),
                                       static_cast<uint32_t>(t.won),
                                       static_cast<uint32_t>(t.won >> 32),
                                       t.biggestWin,
                                       t.bonuses,
                                       t.jackpots,
                                       t.senas};
    for (size_t i = 0; i < v.size(); ++i) store.Set(totalKeys_[i], Bits(v[i]));
  }
  totalsDirty_ = false;
}

// The pointers lead into the ring itself, so a later Begin or Load can change what they show.
std::vector<const HandRecord*> HandHistory::Newest() const {
  std::vector<const HandRecord*> out;
  for (int k = 0; k < KEPT; ++k)
    if (kept_[size_t(k)]) out.push_back(&ring_[size_t(k)]);
  // Places follow the number modulo KEPT, so once the ring has wrapped their order is no longer
  // the order of play.
  std::sort(out.begin(), out.end(),
            [](const HandRecord* a, const HandRecord* b) { return a->number > b->number; });
  return out;
}

}  // namespace fr
