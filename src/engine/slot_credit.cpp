#include "engine/slot_credit.h"

#include <limits>

#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"

namespace fr {

namespace {
constexpr const char* CREDIT_KEY = "PCREDIT";
constexpr const char* LAST_DAILY_KEY = "PLASTDAILY";

uint32_t AddSaturated(uint32_t a, uint32_t b) {
  return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max()
                                                      : a + b;
}
}  // namespace

SlotCredit::SlotCredit(KeyValueStore& store, Clock& clock, Log& log)
    : store_(store), clock_(clock), log_(log) {}

void SlotCredit::Load() {
  credit = static_cast<uint32_t>(store_.Get(CREDIT_KEY, static_cast<int32_t>(initialCredit)));
  lastFreeCreditCan = static_cast<int64_t>(static_cast<uint32_t>(store_.Get(LAST_DAILY_KEY, 0)));
}

void SlotCredit::Save() {
  if (isSimulator) return;
  Batch batch(store_);
  store_.Set(CREDIT_KEY, static_cast<int32_t>(credit));
  store_.Set(LAST_DAILY_KEY, static_cast<int32_t>(static_cast<uint32_t>(lastFreeCreditCan)));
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
  credit = AddSaturated(credit, freeCreditToAdd);
  Save();
}

void SlotCredit::AddRewardCredit() {
  credit = AddSaturated(credit, rewardCreditToAdd);
  Save();
}

}  // namespace fr
