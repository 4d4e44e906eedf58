#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/hand_history.h"
#include "engine/slot_config.h"
#include "engine/slot_credit.h"
#include "engine/slot_data.h"
#include "engine/slot_result.h"

namespace fr {

class KeyValueStore;
class Log;
class Random;

// The engine of one slot machine: bets and price, the hand cycle with the weighted reel draw,
// prize evaluation, payout control, jackpots, the sena, saving and the bonus logic. A machine
// definition derives from it, builds its SlotConfig in Init and implements CheckPrizes.
//
// Dependencies are given to the constructor and not owned: the random source of the reels and
// bonuses, the store of the machine's own keys (the wallet saved by Save(true) should live in the
// same store so that one hand is one batch), and the debug log. The wallet is attached by Load.
class SlotMachine {
 public:
  static constexpr int32_t HAND_DRAW_LIMIT = 500'001;

  virtual ~SlotMachine() = default;
  SlotMachine(const SlotMachine&) = delete;
  SlotMachine& operator=(const SlotMachine&) = delete;

  // Evaluates the reels in SlotData::slot into res (cleared first). The result is written in
  // place so that a draw costs no copy.
  virtual void CheckPrizes(SlotResult& res) = 0;

  SlotData& GetData() { return data; }
  const SlotData& GetData() const { return data; }
  // nullptr when the machine has no valid configuration.
  const SlotConfig* GetConfig() const { return configured ? &config : nullptr; }
  // The last accepted hand; nullptr until the first.
  const SlotResult* GetResult() const { return hasResult ? &results[current] : nullptr; }
  // The attached wallet; nullptr before Load.
  SlotCredit* GetWallet() const { return credit; }
  uint32_t GetCredit() const { return credit != nullptr ? credit->credit : 0; }
  // Tops up the wallet: no statistics, no saving.
  void AddDebugCredit(uint32_t add);
  void SetSimulator(bool sim) { simulator = sim; }
  bool IsSimulator() const { return simulator; }

  uint32_t GetPrice() const;
  void BetMax();
  void BetUp();
  void BetUpLine(int line);
  int32_t Rand(int freq);

  // Plays one hand: 0 done, -1 nothing played. Nothing is played while saving fails (a retried
  // save comes first); a hand whose own save fails is played, and SaveFailing then says so.
  int32_t Play();

  bool IsJackpotOpen() const;
  bool UseSena() const { return configured && config.senaBet != 0; }
  bool IsSenaOpen() const;

  // Attaches the wallet, validates the configuration and restores the saved jackpots, sena and
  // open bonus with its hand. 0; -1 when the configuration is invalid (the machine then has none
  // and plays nothing); -2 when a saved value is out of range or does not fit the others
  // (LoadDamage says which): what was damaged then starts as on a first start.
  int32_t Load(SlotCredit& cred, SlotConfig conf);
  const std::string& LoadDamage() const { return loadDamage; }
  // Writes the wallet (when saveCred), the jackpots, the sena and the state in one batch, and
  // while a bonus is open everything it needs to go on after a restart: its board, hidden values
  // and the hand that started it. Nothing in simulator mode. 0, or -1 when the store could not
  // commit (the values stay in memory and go out with the next commit that succeeds).
  int32_t Save(bool saveCred);
  // While the store cannot commit: what the machine holds is not saved, and Play and the picks
  // refuse until a retried save succeeds. Never in simulator mode.
  bool SaveFailing() const;
  // The last hands played on this machine and its totals since the save began, saved with each
  // hand and pick (never in simulator mode).
  const HandHistory& History() const { return history; }

  // Bonus picks: 0 taken; -1 wrong state, position out of range, box already open or saving
  // failing; -2 bonus 8 without a value table. A refused pick changes nothing.
  int32_t Bonus01Pick(int pos);
  int32_t Bonus02Pick(int pos);
  int32_t Bonus03Pick(int pos);
  int32_t Bonus04Pick();
  int32_t Bonus05Pick();
  int32_t Bonus06Pick();
  int32_t Bonus07Pick();
  int32_t Bonus08Pick();

  // Writes one log line per won line of the result (lines 0 to betLines - 1).
  void DebugResult(const SlotResult& res) const;
  // The 15 cell bits as "00000|11111|00000": top, middle, bottom row.
  static std::string DebugMountMask(int32_t mask);

  // The common evaluation that every machine's CheckPrizes starts from.
  void CheckPrizesDefault(SlotResult& res) const;
  SlotResult CheckPrizesDefault() const {
    SlotResult res;
    CheckPrizesDefault(res);
    return res;
  }

  int32_t CreateMask(int line, int count, bool fromRight) const;
  int32_t CreateMaskCenter(int line) const;
  int32_t CreateMaskVert(int line) const;
  int32_t CreateIconAnyMask(int line, int icon) const;

 protected:
  SlotMachine(Random& random, KeyValueStore& store, Log& log);

  // Whether a hand whose lines start no bonus may have started bonus `bonusId` with
  // `multiplier` by a rule of the machine's own CheckPrizes; a restored bonus is checked with it.
  virtual bool StartsBonusByRule(const SlotResult&, uint32_t, uint16_t) const { return false; }

  Random& random_;
  KeyValueStore& store_;
  Log& log_;

 private:
  int32_t CanPlay(uint32_t price) const;
  void TakeCredit(uint32_t value);
  void PayCredit(uint32_t value);
  int32_t NextHand();
  uint8_t ShuffleIcon();
  void ShuffleIcons();
  bool CheckPrizeRemove(const SlotResult& res);
  void JackpotUp(uint32_t price);
  void PayJackpot(SlotResult& res);
  void ShuffleSena();
  void NextSenaNumber();
  int32_t GetSenaPos() const;
  void NextSena(int bet);

  void SetStateBonus(uint32_t bonusId);
  void EnterBonus(int n);
  void InitBonus01();
  void InitBonus02();
  void InitBonus03();
  std::array<int32_t, 5> Bonus3Values() const;
  void InitBonus08();
  void ShuffleHidden(int count);
  void BonusTradeValueRand(int pos, int count, bool hasToBeZero);
  void BonusFindValueRand(int pos, int count, int toFind, bool hasToBeZero);
  int GetBonusDifficult(int pos) const;
  void DebugShowBonus(int count) const;
  uint32_t BonusUnit() const;
  void FinishBonus(int n, uint32_t total);
  // The hand just settled, or a pick of its bonus, into the history (not in simulator mode).
  void RecordHand(uint32_t price, int64_t paidBefore);
  void RecordPick(int bonus, int position, int32_t value);
  bool SaveReady();
  void BuildKeys();
  std::string LoadSena();
  void SaveBonus();
  std::string LoadBonus();
  std::string CheckBonusBoard(SlotState state, const SlotResult& res) const;

  SlotCredit* credit = nullptr;
  SlotConfig config;
  bool configured = false;
  uint16_t lineMax = 0;  // config.GetLineMax(), kept at Load: the hand loop asks for it often
  SlotData data;
  // The accepted hand and the draw under evaluation; accepting a draw flips `current`.
  std::array<SlotResult, 2> results;
  int current = 0;
  bool hasResult = false;
  SlotResult& Res() { return results[current]; }
  const SlotResult& Res() const { return results[current]; }
  bool simulator = false;

  std::string loadDamage;

  HandHistory history;
  int64_t historyPaidSeen = 0;  // data.creditOut when the history last counted a payment

  // Store keys, built once by Load so that saving formats nothing.
  std::array<std::string, SlotConfig::JACKPOT_COUNT_MAX> jackpotKeys;
  std::string senaKey, senaMaskKey;
  std::array<std::string, 6> senaNumKeys;
  std::string stateKey;
  // The open bonus: its board and hidden values, and the hand that started it.
  std::array<std::string, SlotData::BONUS_VALUES> bonusValueKeys, bonusHiddenKeys;
  std::array<std::string, 4> handSlotKeys;  // the 15 cells, four to a key
  std::array<std::string, SlotConfig::LINE_MAX> handLineBetKeys;
  std::string handBetKey, handLinesKey, handBaseKey, handPrizeKey, handBonusIdKey, handMultKey,
      handBonusPrizeKey, handJackpotKey, handJackpotIdKey, handSenaKey, handSenaHitKey,
      handNoPrizeKey;
};

}  // namespace fr
