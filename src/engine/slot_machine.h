#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

  // Plays one hand: 0 done, -1 nothing played.
  int32_t Play();

  bool IsJackpotOpen() const;
  bool UseSena() const { return configured && config.senaBet != 0; }
  bool IsSenaOpen() const;

  // Attaches the wallet, validates the configuration and restores the saved jackpots and sena.
  // 0, or -1 when the configuration is invalid (the machine then has none and plays nothing).
  int32_t Load(SlotCredit& cred, SlotConfig conf);
  // Writes the wallet (when saveCred), the jackpots and the sena in one batch; nothing in
  // simulator mode. Always 0.
  int32_t Save(bool saveCred);

  // Bonus picks: 0 taken; -1 wrong state, position out of range or box already open; -2 bonus 8
  // without a value table. A refused pick changes nothing.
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
  void InitBonus08();
  void ShuffleHidden(int count);
  void BonusTradeValueRand(int pos, int count, bool hasToBeZero);
  void BonusFindValueRand(int pos, int count, int toFind, bool hasToBeZero);
  int GetBonusDifficult(int pos) const;
  void DebugShowBonus(int count) const;
  uint32_t BonusUnit() const;
  void FinishBonus(int n, uint32_t total);
  void BuildKeys();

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

  // Store keys, built once by Load so that saving formats nothing.
  std::array<std::string, SlotConfig::JACKPOT_COUNT_MAX> jackpotKeys;
  std::string senaKey, senaMaskKey;
  std::array<std::string, 6> senaNumKeys;
};

}  // namespace fr
