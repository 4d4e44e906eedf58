#include "engine/slot_credit.h"

#include <string>

#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"

namespace fr {

namespace {
constexpr const char* CREDIT_KEY = "PCREDIT";
constexpr const char* LAST_DAILY_KEY = "PLASTDAILY";
}  // namespace

SlotCredit::SlotCredit(KeyValueStore& store, Clock& clock, Log& log)
    : store_(store), clock_(clock), log_(log) {}

int32_t SlotCredit::Load() {
  loadDamage_.clear();
  credit = static_cast<uint32_t>(store_.Get(CREDIT_KEY, static_cast<int32_t>(initialCredit)));
  if (credit > CREDIT_MAX) {
    loadDamage_ = std::string(CREDIT_KEY) + " " + std::to_string(credit) + " is above " +
                  std::to_string(CREDIT_MAX);
    credit = initialCredit;
  }
  // Every 32-bit time is one a clock could give; one too far ahead is brought back by
  // FreeCreditWait, as a clock set back would need.
  lastFreeCreditCan = static_cast<int64_t>(static_cast<uint32_t>(store_.Get(LAST_DAILY_KEY, 0)));
  if (loadDamage_.empty()) return 0;
  log_.Write("Saved wallet damaged: " + loadDamage_);
  return -2;
}

int32_t SlotCredit::Save() {
  if (isSimulator) return 0;
  Batch batch(store_);
  store_.Set(CREDIT_KEY, static_cast<int32_t>(credit));
  store_.Set(LAST_DAILY_KEY, static_cast<int32_t>(static_cast<uint32_t>(lastFreeCreditCan)));
  return batch.End() ? 0 : -1;
}

int64_t SlotCredit::FreeCreditWait() {
  const int64_t now = clock_.Now();
  if (lastFreeCreditCan == 0) lastFreeCreditCan = now;
  // A saved time further away than one wait (a damaged save, a clock set back) would lock the
  // grant for years; it is brought back to one full wait from now.
  if (lastFreeCreditCan - now > FREE_CREDIT_WAIT) {
    log_.Write("Free credit time too far ahead, wait restarted");
    lastFreeCreditCan = now + FREE_CREDIT_WAIT;
  }
  return lastFreeCreditCan < now ? 0 : lastFreeCreditCan - now;
}

void SlotCredit::AddFreeCredit() {
  lastFreeCreditCan = clock_.Now() + FREE_CREDIT_WAIT;
  credit = AddCredit(credit, freeCreditToAdd);
  Save();
}

void SlotCredit::AddRewardCredit() {
  credit = AddCredit(credit, rewardCreditToAdd);
  Save();
}

}  // namespace fr
