/*
 * Shows a machine's running totals in an overlay. Open fills the values through Refresh and then
 * shows them, so the figures are those of the moment of opening. Keys are queued by OnKey and
 * handled in Update, and whether the overlay is open is read from its node, not from a separate
 * flag.
 */
#include "screens/stats_ctrl.h"

#include <cmath>
#include <string>

#include "engine/hand_history.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "screens/game_ctrl.h"
#include "screens/game_extras.h"
#include "shell/game_audio.h"

namespace fr {

std::string StatsCtrl::ReturnText(const MachineTotals& t, const std::string& comma) {
  if (t.bet == 0) return "-";
  // Counts in hundredths of a percent so the decimals can be split off as whole numbers: 1901 won
  // on 2000 bet gives 9505, which is 95 and 5, and the added zero makes it 95.05%.
  const auto hundredths =
      static_cast<uint64_t>(std::llround(double(t.won) * 10000.0 / double(t.bet)));
  const uint64_t cents = hundredths % 100;
  return std::to_string(hundredths / 100) + comma + (cents < 10 ? "0" : "") +
         std::to_string(cents) + "%";
}

void StatsCtrl::Start() {
  if (overlay) overlay->Hide();
  if (senaRow && game && game->slot) senaRow->SetActive(game->slot->UseSena());
}

void StatsCtrl::OnKey(const KeyEvent& key) {
  // Looked at in Update, after every behaviour has seen the frame's keys (see AutoPlay).
  if (!key.repeat) keys_.push_back(key);
}

double StatsCtrl::NextUpdateIn() const {
  return keys_.empty() ? kForever : 0;
}

void StatsCtrl::Update(float dt) {
  (void)dt;
  const std::vector<KeyEvent> keys = std::move(keys_);
  keys_.clear();
  // IsOpen is asked anew for each key, so two S presses in one batch open the overlay and close it
  // again.
  for (const KeyEvent& key : keys) {
    if (extras::AdShowing() || key.alt || key.ctrl) continue;
    if (!IsOpen()) {
      if (key.key == extras::LetterKey('S')) Open();
    } else if (key.key == Key::Escape || key.key == extras::LetterKey('S')) {
      Close();
    }
  }
}

bool StatsCtrl::IsOpen() const {
  return overlay && overlay->ActiveSelf();
}

void StatsCtrl::Open() {
  if (IsOpen() || !overlay || !game || !extras::WaitsForBet(*game) ||
      extras::AnyShown(otherOverlays))
    return;
  // Comes before Show, so the figures of an earlier opening don't appear.
  Refresh();
  overlay->Show();
  if (game->audioCtrl) game->audioCtrl->PlayButton({}, 0.5f);
}

void StatsCtrl::Close() {
  if (!IsOpen()) return;
  overlay->Hide();
  if (game && game->audioCtrl) game->audioCtrl->PlayClip(game->audioCtrl->sndBack);
}

void StatsCtrl::Refresh() {
  if (!game || !game->slot) return;
  const MachineTotals& t = game->slot->History().Totals();
  // A row without a text widget is skipped, so a scene may leave some out.
  const auto put = [this](Row row, std::string text) {
    if (Text* v = values[size_t(row)]) v->text = std::move(text);
  };
  put(HANDS, std::to_string(t.hands));
  put(BET, std::to_string(t.bet));
  put(WON, std::to_string(t.won));
  put(RETURN, ReturnText(t, game->commaChar));
  put(BIGGEST, std::to_string(t.biggestWin));
  put(BONUSES, std::to_string(t.bonuses));
  put(JACKPOTS, std::to_string(t.jackpots));
  put(SENAS, std::to_string(t.senas));
}

}  // namespace fr
