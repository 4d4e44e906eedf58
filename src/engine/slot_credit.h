#pragma once

#include <cstdint>

namespace fr {

class Clock;
class KeyValueStore;
class Log;

// The player's one credit balance, shared by the four machines, and the clock of the free grant.
// Saved under "PCREDIT" and "PLASTDAILY". The store, clock and log are not owned and must
// outlive the wallet.
class SlotCredit {
 public:
  static constexpr uint32_t initialCredit = 10'000;
  static constexpr uint32_t minCreditToFreeAdd = 5'000;
  static constexpr uint32_t freeCreditToAdd = 5'000;
  static constexpr uint32_t rewardCreditToAdd = 5'000;
  static constexpr int64_t FREE_CREDIT_WAIT = 43'200;  // 12 hours

  SlotCredit(KeyValueStore& store, Clock& clock, Log& log);

  bool isSimulator = false;  // Save writes nothing
  uint32_t credit = 0;
  int64_t lastFreeCreditCan = 0;  // seconds since 1970 UTC; 0 = not yet known

  void Init() { Load(); }
  void Load();
  void Save();
  // Seconds until the free grant may be taken; 0 means now.
  int64_t FreeCreditWait();
  void AddFreeCredit();
  void AddRewardCredit();

  KeyValueStore& Store() { return store_; }

 private:
  KeyValueStore& store_;
  Clock& clock_;
  Log& log_;
};

}  // namespace fr
