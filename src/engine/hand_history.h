#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/slot_config.h"

namespace fr {

class KeyValueStore;
class Log;

// One won line of a hand as the player saw it.
struct RecallLine {
  uint8_t line = 0;   // index in the machine's line table
  uint8_t type = 0;   // as SlotResultLine::type: 0 left, 1 right, 3 centre three, 4 any, 5 vertical
  uint8_t icon = 0;   // the paying icon
  uint8_t count = 0;  // how many of it
  int32_t mask = 0;   // the cells of the win: bit = row x 5 + reel
  uint32_t prize = 0;  // credits
  friend bool operator==(const RecallLine&, const RecallLine&) = default;
};

// One pick of a bonus: what the player chose and what it showed.
struct RecallPick {
  uint8_t bonus = 0;     // 1 to 8
  uint8_t position = 0;  // the box, item or place picked; 0 where the bonus has one choice
  // Bonuses 1 to 3: the value behind the pick (-1 ends bonus 1, or leads bonus 2 into bonus 3);
  // 4 the wheel's number, 5 the die, 6 the three digits as one number, 7 the number drawn, 8 the
  // credits of the place the horse reached.
  int32_t value = 0;
  friend bool operator==(const RecallPick&, const RecallPick&) = default;
};

// A played hand, kept so the player can look back at it: plain data the engine fills as the hand
// and its bonus picks are settled, and saves with them.
struct HandRecord {
  static constexpr int MAX_PICKS = 16;  // bonus 1 takes at most 11, bonus 8 six passes

  uint32_t number = 0;  // the machine's hand count when it was played, from 1
  std::array<std::array<uint8_t, 3>, 5> slot{};  // [reel][row], row 0 at the top
  uint16_t bet = 0;
  uint16_t lines = 0;
  bool perLineBets = false;  // the machine bets line by line (lineBet then holds the bets)
  std::array<uint16_t, SlotConfig::LINE_MAX> lineBet{};
  uint32_t price = 0;         // the total bet
  uint32_t creditBefore = 0;  // the balance before the bet was taken
  uint32_t creditAfter = 0;   // the balance after what the hand has paid so far
  uint32_t linePrize = 0;     // credits the lines paid
  uint8_t winCount = 0;
  std::array<RecallLine, SlotConfig::LINE_MAX> wins{};
  uint32_t jackpotId = 0;  // the jackpot combination shown (1 to 5), 0 none
  uint32_t jackpotPrize = 0;
  int32_t senaHit = -1;   // the sena number newly marked (0 to 5), -1 none
  uint16_t senaBall = 0;  // the ball drawn (1 to 90), 0 where the machine has no sena
  uint32_t senaPrize = 0;
  uint32_t bonusId = 0;  // the bonus the lines started, 0 none
  uint16_t bonusMultiplier = 0;
  uint32_t bonusPrize = 0;  // what the bonus has won so far
  bool bonusOpen = false;   // the bonus is still waiting for picks
  uint8_t pickCount = 0;
  std::array<RecallPick, MAX_PICKS> picks{};

  // Credits the hand has paid so far: the balance after, less the balance before the bet was
  // taken, plus the bet.
  uint32_t Paid() const { return creditAfter + price - creditBefore; }
  std::span<const RecallLine> Wins() const { return {wins.data(), winCount}; }
  std::span<const RecallPick> Picks() const { return {picks.data(), pickCount}; }
  friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

// A machine's play since the save began (the engine's own statistics start afresh at every run).
struct MachineTotals {
  uint32_t hands = 0;
  uint64_t bet = 0;         // credits taken as prices
  uint64_t won = 0;         // credits paid, every kind
  uint32_t biggestWin = 0;  // the most one hand paid
  uint32_t bonuses = 0;     // hands that started a bonus
  uint32_t jackpots = 0;    // jackpots paid
  uint32_t senas = 0;       // sena pots paid
  friend bool operator==(const MachineTotals&, const MachineTotals&) = default;
};

// What a machine's records must fit to be its own.
struct RecallLimits {
  int icons = 0;
  int lineMax = 0;
  int betMax = 0;
  int jackpotCount = 0;
  bool sena = false;
  bool perLineBets = false;
};

// The last hands of one machine and its totals, in the machine's store: record k of the last
// KEPT hands lives under gameID + "RECALL" + (number mod KEPT) + "_" + word, the totals under
// gameID + "TOTAL...". The machine fills them and calls Save inside the batch of the hand or pick,
// so a record is saved with the hand it tells of or not at all.
//
// A record or the totals that do not fit the machine (a value out of range, words that do not
// belong together) are dropped with a log line and never stop the machine; the totals then start
// again from zero.
class HandHistory {
 public:
  static constexpr int KEPT = 10;
  // A record is at most this many 32-bit words.
  static constexpr int MAX_WORDS =
      17 + (SlotConfig::LINE_MAX + 3) / 4 + 3 * SlotConfig::LINE_MAX + 2 * HandRecord::MAX_PICKS;

  // Builds the keys; before Load.
  void Setup(const std::string& gameID, const RecallLimits& limits);
  // Reads the records and the totals; one log line per record or set of totals dropped.
  void Load(KeyValueStore& store, Log& log);
  // Writes the record and the totals changed since the last Save.
  void Save(KeyValueStore& store);

  // Starts the record of a new hand (numbered after the newest kept) and makes it the current
  // one; the oldest record gives way.
  HandRecord& Begin();
  // The record of the last hand played, while it may still change (its bonus is open); nullptr
  // when there is none. Changes to it go out with the next Save once Touch is called.
  HandRecord* Current() { return current_ >= 0 ? &ring_[static_cast<size_t>(current_)] : nullptr; }
  // The newest record, when its bonus is still open, becomes the current one again: a restart
  // inside a bonus goes on recording its picks. false when there is no such record.
  bool Resume();
  void Touch() { recordDirty_ = true; }

  MachineTotals& Totals() { return totals_; }
  const MachineTotals& Totals() const { return totals_; }
  void TouchTotals() { totalsDirty_ = true; }

  // The kept records, newest first.
  std::vector<const HandRecord*> Newest() const;

  // A record as words, and back. Decode returns "" or what does not fit the limits.
  static int Encode(const HandRecord& record, std::span<int32_t, MAX_WORDS> out);
  static std::string Decode(std::span<const int32_t> words, const RecallLimits& limits,
                            HandRecord& record);

 private:
  std::string Key(int slot, int word) const;
  std::string LoadRecord(KeyValueStore& store, int slot, HandRecord& record) const;
  std::string LoadTotals(KeyValueStore& store);

  std::string gameID_;
  RecallLimits limits_;
  std::array<std::string, KEPT> recordPrefix_;
  std::array<std::string, 9> totalKeys_;
  std::array<HandRecord, KEPT> ring_{};
  std::array<bool, KEPT> kept_{};
  int current_ = -1;
  uint32_t newest_ = 0;  // the number of the newest record kept
  bool recordDirty_ = false;
  MachineTotals totals_;
  bool totalsDirty_ = false;
};

}  // namespace fr
