/*
 * Plays hand after hand for the player, as a small state machine stepped by Update. OnKey only
 * queues keys; Update handles them first, then sets the catcher, waits until the game is idle, has
 * AfterHand judge the hand that ended and lets PlayNext start another. The panel edits a working
 * copy of the options, which Begin stores in the set shared by every screen. Begin and Stop switch
 * running_, and both must do so before ShowCount, which chooses the label by that flag.
 */
#include "screens/auto_play.h"

#include <algorithm>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "screens/game_ctrl.h"
#include "screens/game_extras.h"
#include "screens/screen_text.h"
#include "shell/game_audio.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

std::string OnOff(bool on) {
  return Tr(on ? "ON|SIM|SÍ" : "OFF|NÃO|NO");
}

std::string Amount(uint32_t value) {
  return value == 0 ? Tr("OFF|DESLIGADO|APAGADO") : std::to_string(value);
}

// A choice's plate: lit when chosen or on, dimmed otherwise.
void Lit(Node* button, bool on) {
  if (!button) return;
  if (Image* plate = button->GetImage())
    plate->color = on ? Color::White() : Color{0.45f, 0.45f, 0.5f, 1};
}

// Moves whole entries along AMOUNTS and stays within its ends: 100 with step 1 gives 200, while 0
// with step -1 stays 0. A value missing from the table counts as entry 0.
uint32_t Step(uint32_t value, int step) {
  const auto& a = AutoPlayOptions::AMOUNTS;
  const auto at = std::find(a.begin(), a.end(), value);
  const int index = at == a.end() ? 0 : int(at - a.begin());
  return a[size_t(std::clamp(index + step, 0, int(a.size()) - 1))];
}

}  // namespace

// One function-local static serves all screens, so the choices outlive any one AutoPlay. It is
// returned by reference because Begin assigns through it.
AutoPlayOptions& AutoPlay::Remembered() {
  static AutoPlayOptions options;
  return options;
}

// Gives all three languages in one string, split by bars; the caller passes it through Tr, as Stop
// does.
std::string AutoPlay::StopText(AutoStop why) {
  switch (why) {
    case AutoStop::HANDS:
      return "AUTO PLAY DONE|AUTOMÁTICO CONCLUÍDO|AUTOMÁTICO TERMINADO";
    case AutoStop::BONUS:
      return "AUTO STOPPED: BONUS|AUTOMÁTICO PAROU: BÔNUS|AUTOMÁTICO PARÓ: BONO";
    case AutoStop::JACKPOT:
      return "AUTO STOPPED: JACKPOT|AUTOMÁTICO PAROU: ACUMULADO|AUTOMÁTICO PARÓ: ACUMULADO";
    case AutoStop::WIN_ABOVE:
      return "AUTO STOPPED: BIG WIN|AUTOMÁTICO PAROU: PRÊMIO ALTO|AUTOMÁTICO PARÓ: PREMIO ALTO";
    case AutoStop::BALANCE_BELOW:
      return "AUTO STOPPED: LOW BALANCE|AUTOMÁTICO PAROU: SALDO BAIXO|AUTOMÁTICO PARÓ: SALDO BAJO";
    case AutoStop::NO_CREDIT:
      return "AUTO STOPPED: NOT ENOUGH CREDITS|AUTOMÁTICO PAROU: CRÉDITO INSUFICIENTE|"
             "AUTOMÁTICO PARÓ: CRÉDITO INSUFICIENTE";
    case AutoStop::REFUSED:
      return "AUTO STOPPED: HAND NOT PLAYED|AUTOMÁTICO PAROU: JOGADA RECUSADA|"
             "AUTOMÁTICO PARÓ: JUGADA RECHAZADA";
    case AutoStop::PRESS:
      return "AUTO PLAY STOPPED|AUTOMÁTICO PARADO|AUTOMÁTICO DETENIDO";
    case AutoStop::NONE:
      break;
  }
  return "";
}

void AutoPlay::Start() {
  // The screen's controller starts first: a simulator screen has set its machine's flag by now.
  if (controls && game && game->slot && game->slot->IsSimulator()) controls->Hide();
  options = Remembered();
  if (catcher) catcher->Hide();
  if (panel) panel->Hide();
  ShowOptions();
  ShowCount();
}

void AutoPlay::OnKey(const KeyEvent& key) {
  // Keys are looked at in Update, once every behaviour has seen this frame's keys: a key that
  // stops auto play or closes the panel must not reach the panel's buttons beneath as well.
  if (!key.repeat) keys_.push_back(key);
}

// Zero asks for the next frame at once. When idle, the only thing left to wait for is the status
// text running out.
double AutoPlay::NextUpdateIn() const {
  if (running_ || hideCatcher_ || !keys_.empty()) return 0;
  return statusLeft_ > 0 ? double(statusLeft_) : kForever;
}

void AutoPlay::HandleKey(const KeyEvent& key) {
  if (extras::AdShowing()) return;  // the ad's own keys
  if (running_) {
    if (!BonusOnScreen()) Stop(AutoStop::PRESS);
    return;
  }
  if (panel && panel->ActiveSelf()) {
    if (key.key == Key::Enter || key.key == Key::Space) Begin();
    if (key.key == Key::Escape) ClosePanel();
    return;
  }
  if (key.key == Key::A && !key.alt && !key.ctrl) OpenPanel();
}

void AutoPlay::Update(float dt) {
  // Taking the queue into a local keeps the loop sound even if handling a key were to queue
  // another; clear() then leaves the moved-from member surely empty.
  const std::vector<KeyEvent> keys = std::move(keys_);
  keys_.clear();
  for (const KeyEvent& key : keys) HandleKey(key);
  if (statusLeft_ > 0) {
    statusLeft_ -= dt;
    if (statusLeft_ <= 0) Put(txtStatus, "");
  }
  // The help pages leave the panel's row free, where these controls would peek out beneath.
  if (controls && game && game->slot && !game->slot->IsSimulator())
    controls->SetActive(!game->isHelping);
  if (hideCatcher_) {
    // Set by Stop. The running_ test keeps the catcher up if Begin has started a new run since.
    hideCatcher_ = false;
    if (catcher && !running_) catcher->Hide();
  }
  if (!running_) return;
  // The bonus screen takes the player's picks; over anything else a press stops auto play.
  if (catcher) catcher->SetActive(!BonusOnScreen());
  // AfterHand and PlayNext dereference game->slot unchecked and rely on this test.
  if (!game || !game->Ready() || !game->slot) {
    Stop(AutoStop::REFUSED);
    return;
  }
  // Leaving before pause_ is touched means the pause counts only idle time, after the hand's
  // sequences are over.
  if (game->animating || game->isHelping || game->InInterstitial() || extras::AdShowing()) return;
  // Reached once for each hand, on the first idle frame after it.
  if (handInFlight_) {
    handInFlight_ = false;
    if (const AutoStop why = AfterHand(); why != AutoStop::NONE) {
      Stop(why);
      return;
    }
    pause_ = game->quickSpin ? kQuickPause : kPause;
  }
  if (pause_ > 0) {
    pause_ -= dt;
    if (pause_ > 0) return;
  }
  PlayNext();
}

bool AutoPlay::BonusOnScreen() const {
  if (!game) return false;
  for (const BonusCtrl* screen : game->bonus)
    if (screen && screen->IsShown()) return true;
  return false;
}

// The order of the tests decides which reason is shown when several hold: a bonus hand that was
// also the last one reports BONUS.
AutoStop AutoPlay::AfterHand() const {
  const SlotMachine& m = *game->slot;
  if (const SlotResult* r = m.GetResult()) {
    if (options.stopOnBonus && bonusHand_) return AutoStop::BONUS;
    if (options.stopOnJackpot && (r->jackpotPrize != 0 || r->senaPrize != 0))
      return AutoStop::JACKPOT;
    // Widened to 64 bits before adding, so large prizes cannot wrap. The limit itself does not
    // stop: with 100 chosen, 100 paid goes on and 101 stops.
    const uint64_t paid = uint64_t{r->GetPrize()} + r->jackpotPrize + r->senaPrize;
    if (options.stopOnWinAbove != 0 && paid > options.stopOnWinAbove) return AutoStop::WIN_ABOVE;
  }
  if (options.stopOnBalanceBelow != 0 && m.GetCredit() < options.stopOnBalanceBelow)
    return AutoStop::BALANCE_BELOW;
  // hands 0 has no limit, so only the other reasons can end the run.
  if (options.hands > 0 && played_ >= options.hands) return AutoStop::HANDS;
  return AutoStop::NONE;
}

void AutoPlay::PlayNext() {
  const SlotMachine& m = *game->slot;
  // Tested before the press, so that a lack of credit is not reported as REFUSED.
  if (m.GetCredit() < m.GetPrice()) {
    Stop(AutoStop::NO_CREDIT);
    return;
  }
  game->OnPlayClick();
  // OnPlayClick's outcome is read from the controller: animating means that the hand started.
  if (game->animating) {
    ++played_;
    handInFlight_ = true;
    // Noted right after the press, since the bonus may be over and the state back at BET when
    // AfterHand asks.
    bonusHand_ = m.GetData().state != SlotState::BET;
    ShowCount();
    return;
  }
  // The interstitial pause took this press, as it takes a player's: the next press plays.
  if (game->InInterstitial()) return;
  Stop(AutoStop::REFUSED);
}

void AutoPlay::OnAutoClick() {
  if (running_)
    Stop(AutoStop::PRESS);
  else
    OpenPanel();
}

void AutoPlay::OpenPanel() {
  if (running_ || !panel || !game || !extras::WaitsForBet(*game) || extras::AnyShown(otherOverlays))
    return;
  // Reloading drops choices left by a panel that was closed without START.
  options = Remembered();
  ShowOptions();
  panel->Show();
  if (game->audioCtrl) game->audioCtrl->PlayButton({}, 0.5f);
}

void AutoPlay::ClosePanel() {
  if (!panel || !panel->ActiveSelf()) return;
  panel->Hide();
  if (game && game->audioCtrl) game->audioCtrl->PlayClip(game->audioCtrl->sndBack);
}

// Index 0 chooses 10 hands and index 4 chooses 0, until stopped; an index outside the table is
// ignored.
void AutoPlay::ChooseHands(int index) {
  if (index < 0 || index >= int(AutoPlayOptions::HAND_CHOICES.size())) return;
  options.hands = AutoPlayOptions::HAND_CHOICES[size_t(index)];
  ShowOptions();
}

void AutoPlay::ToggleBonus() {
  options.stopOnBonus = !options.stopOnBonus;
  ShowOptions();
}

void AutoPlay::ToggleJackpot() {
  options.stopOnJackpot = !options.stopOnJackpot;
  ShowOptions();
}

void AutoPlay::StepWinAbove(int step) {
  options.stopOnWinAbove = Step(options.stopOnWinAbove, step);
  ShowOptions();
}

void AutoPlay::StepBalanceBelow(int step) {
  options.stopOnBalanceBelow = Step(options.stopOnBalanceBelow, step);
  ShowOptions();
}

void AutoPlay::Begin() {
  if (running_ || !game || !extras::WaitsForBet(*game)) return;
  Remembered() = options;
  if (panel) panel->Hide();
  // Shown at once: the key that started it must not press what lies beneath either.
  if (catcher) catcher->Show();
  running_ = true;
  handInFlight_ = false;
  played_ = 0;
  // No pause before the first hand: when a key began the run, PlayNext can follow in the same
  // Update.
  pause_ = 0;
  lastStop_ = AutoStop::NONE;
  statusLeft_ = 0;
  Put(txtStatus, "");
  ShowCount();
}

// Does nothing unless running, so the first reason stands. A hand already started is not
// cancelled, and played_ keeps its count until the next Begin.
void AutoPlay::Stop(AutoStop why) {
  if (!running_) return;
  running_ = false;
  handInFlight_ = false;
  lastStop_ = why;
  hideCatcher_ = true;
  Put(txtStatus, Tr(StopText(why)));
  statusLeft_ = kStatusSeconds;
  ShowCount();
}

void AutoPlay::ShowOptions() {
  // handChoices is sized from HAND_CHOICES, so one index fits both.
  for (size_t i = 0; i < handChoices.size(); ++i)
    Lit(handChoices[i], AutoPlayOptions::HAND_CHOICES[i] == options.hands);
  Lit(bonusSwitch, options.stopOnBonus);
  Lit(jackpotSwitch, options.stopOnJackpot);
  Put(txtBonus, OnOff(options.stopOnBonus));
  Put(txtJackpot, OnOff(options.stopOnJackpot));
  Put(txtWinAbove, Amount(options.stopOnWinAbove));
  Put(txtBalanceBelow, Amount(options.stopOnBalanceBelow));
}

void AutoPlay::ShowCount() {
  if (!running_) {
    Put(txtControl, "AUTO");
    return;
  }
  // After three hands the second line reads 3/25, or 3/∞ without a limit.
  const std::string of = options.hands > 0 ? std::to_string(options.hands) : "∞";
  Put(txtControl, "AUTO\n" + std::to_string(played_) + "/" + of);
}

}  // namespace fr
