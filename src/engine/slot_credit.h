#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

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
  // The largest balance: payments stop growing it there. A saved balance above it cannot come
  // from play, so it marks a damaged save (a balance of -1 read back as 4,294,967,295).
  static constexpr uint32_t CREDIT_MAX = 4'000'000'000;

  SlotCredit(KeyValueStore& store, Clock& clock, Log& log);

  bool isSimulator = false;  // Save writes nothing
  uint32_t credit = 0;
  int64_t lastFreeCreditCan = 0;  // seconds since 1970 UTC; 0 = not yet known

  // 0, or -2 when the saved balance is out of range (LoadDamage says how); the balance is then
  // the one of a first start.
  int32_t Init() { return Load(); }
  int32_t Load();
  // 0, or -1 when the store could not commit it.
  int32_t Save();
  // Seconds until the free grant may be taken; 0 means now.
  int64_t FreeCreditWait();
  void AddFreeCredit();
  void AddRewardCredit();
  const std::string& LoadDamage() const { return loadDamage_; }

  // balance + add, stopping at CREDIT_MAX.
  static uint32_t AddCredit(uint32_t balance, uint32_t add) {
    return add > CREDIT_MAX - std::min(balance, CREDIT_MAX) ? CREDIT_MAX : balance + add;
  }

  KeyValueStore& Store() { return store_; }

 private:
  KeyValueStore& store_;
  Clock& clock_;
  Log& log_;
  std::string loadDamage_;
};

}  // namespace fr
