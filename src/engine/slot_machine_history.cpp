// What a machine writes into its hand history: the record of each hand as it is settled, each
// pick of its bonus, and the totals since the save began.
#include <algorithm>

#include "engine/slot_machine.h"

namespace fr {

// Runs once the hand is settled: paidBefore is data.creditOut from before it paid, so the
// difference is what this hand paid out.
void SlotMachine::RecordHand(uint32_t price, int64_t paidBefore) {
  HandRecord& r = history.Begin();
  const SlotResult& res = Res();
  r.slot = data.slot;
  r.bet = data.bet;
  r.lines = data.lines;
  r.perLineBets = config.usePerLineBet;
  if (r.perLineBets)
    for (int l = 0; l < r.lines && l < SlotConfig::LINE_MAX; ++l) r.lineBet[l] = data.lineBet[l];
  r.price = price;
  r.creditBefore = data.creditNoPrize + price;
  for (int i = 0; i < res.betLines && i < SlotConfig::LINE_MAX; ++i) {
    const SlotResultLine& line = res.lines[static_cast<size_t>(i)];
    if (!line.hasPrize) continue;
    const uint32_t bet = r.perLineBets ? data.lineBet[i] : data.bet;
    // The line value is in bet units: value 5 at bet 2 and base price 10 gives 100 credits.
    r.wins[r.winCount++] = {.line = static_cast<uint8_t>(i),
                            .type = line.type,
                            .icon = line.icon,
                            .count = line.iconCount,
                            .mask = line.mask,
                            .prize = static_cast<uint32_t>(line.value) * bet * config.basePrice};
  }
  r.linePrize = res.GetSlotPrize();
  r.jackpotId = res.jackpotPrizeId;
  r.jackpotPrize = res.jackpotPrize;
  if (UseSena()) {
    r.senaHit = res.senaChanged;
    r.senaBall = data.lastSena;
    r.senaPrize = res.senaPrize;
  }
  r.bonusId = res.bonusId;
  r.bonusMultiplier = res.bonusMultiplier;
  r.bonusPrize = res.bonusPrize;
  r.bonusOpen = data.state != SlotState::BET;
  const auto paid = static_cast<uint32_t>(data.creditOut - paidBefore);
  // RecordPick measures from this mark. If creditOut goes from 500 to 620 here, paid is 120; a
  // pick that raises it to 650 then adds only 30.
  historyPaidSeen = data.creditOut;
  r.creditAfter = SlotCredit::AddCredit(data.creditNoPrize, paid);

  MachineTotals& t = history.Totals();
  t.hands += 1;
  t.bet += price;
  t.won += paid;
  t.biggestWin = std::max(t.biggestWin, r.Paid());
  if (r.bonusOpen) t.bonuses += 1;
  if (r.jackpotPrize != 0) t.jackpots += 1;
  if (r.senaPrize != 0) t.senas += 1;
  history.TouchTotals();
}

// Must run after the pick has been paid and the state moved on, since it reads the new creditOut,
// bonusPrize and state.
void SlotMachine::RecordPick(int bonus, int position, int32_t value) {
  if (simulator) return;
  HandRecord* r = history.Current();
  if (r == nullptr || !r->bonusOpen) return;
  // Past MAX_PICKS the pick's details are dropped, but the prize, credit and totals below still
  // count it.
  if (r->pickCount < HandRecord::MAX_PICKS)
    r->picks[r->pickCount++] = {.bonus = static_cast<uint8_t>(bonus),
                                .position = static_cast<uint8_t>(position),
                                .value = value};
  r->bonusPrize = Res().bonusPrize;
  r->bonusOpen = data.state != SlotState::BET;
  const auto paid = static_cast<uint32_t>(data.creditOut - historyPaidSeen);
  historyPaidSeen = data.creditOut;
  r->creditAfter = SlotCredit::AddCredit(r->creditAfter, paid);
  history.Touch();

  MachineTotals& t = history.Totals();
  t.won += paid;
  // Compared again because the record's payout can grow with each pick; hands and bonuses were
  // already counted by RecordHand.
  t.biggestWin = std::max(t.biggestWin, r->Paid());
  history.TouchTotals();
}

}  // namespace fr
