#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/slot_types.h"
#include "platform/app/behaviour.h"
#include "shell/buttons_ctrl.h"

namespace fr {

class Node;
class ResourcesCtrl;
class SlotMachine;
struct SlotData;
struct SlotResult;
struct Text;

// Called when a bonus screen hides, so the game screen goes on (the next bonus or the payment).
using EndCallBack = std::function<void()>;
// Asks the game screen for a bonus sound: (bonus number, sound code).
using BonusSoundCallBack = std::function<void(int bonus, int sound)>;

// The name of a machine state as the debug log writes it: "BET", "BONUS1", ...
const char* SlotStateName(SlotState state);

// The frame every bonus screen shares: it lies over the game screen while the machine is in its
// bonus state, takes the game screen's button panel over while shown and gives it back when it
// hides. The screen is the node this behaviour sits on: visible exactly while shown.
//
// It also carries the two timing devices of the screens. While `spinning` is set, each frame
// runs one animation Step() when the tick comes due (the frame times summed until they exceed the
// tick length), then counts the end delay down; when the delay runs out, EndBonus() closes the
// screen. A screen sets tick.length, overrides Step() and starts endDelay after its pick (again
// at its full length on every further pick); a screen with other per-frame needs overrides
// Update.
class BonusCtrl : public Behaviour {
 public:
  ResourcesCtrl* resources = nullptr;
  SlotMachine* slot = nullptr;
  SlotData* data = nullptr;
  EndCallBack endCallBack;
  ButtonsCtrl* buttonsCtrl = nullptr;

  // Stores the arguments, takes data from the machine and finds the screen's widgets.
  void Init(ResourcesCtrl* res, SlotMachine* machine, ButtonsCtrl* bc, EndCallBack onEnd,
            BonusSoundCallBack sndCallback);
  // Takes the panel over and shows the screen in its starting look; nothing when shown already.
  void ShowScreen();
  bool IsShown() const;

  // The player's choice; each screen calls its engine pick from here.
  virtual void OnClickPick(int pos) = 0;

  void Update(float dt) override;
  // While the screen animates, the time to its next tick or the end of its end delay; while it
  // waits for a pick, as long as it likes (the window sleeps until input). A screen with an
  // Update of its own that does not call this one is asked every frame, unless it says otherwise.
  double NextUpdateIn() const override;

 protected:
  // The starting look and the panel's labels; run each time the screen is shown.
  virtual void Clear() = 0;
  // The panel's presses while the screen is shown.
  virtual void OnButtonClick(int id) = 0;
  // Finds the screen's widgets in its own tree; run once, from Init.
  virtual void GetObjects() = 0;

  // Gives the panel back, switches the exit button on, hides the screen, then calls endCallBack.
  // Nothing when the screen is not shown, so the game screen hears of each end once.
  void HideScreen();
  void BonusSound(int bns, int snd);

  // One animation step, when the tick comes due while the screen animates.
  virtual void Step() {}
  // The end routine, when the end delay runs out: CloseScreen on all five button labels.
  virtual void EndBonus();
  // Sets the labels of these panel buttons back to scale (1, 1), stops animating, HideScreen().
  void CloseScreen(std::initializer_list<int> labelIds);

  // The hand being played, or nullptr before the machine's first hand.
  const SlotResult* Result() const;
  SlotState State() const;
  // What the displays of most screens show: the wallet before this hand's prizes, the hand's
  // line win (slotPrize x bet), what the bonus has paid so far, and the bonus unit U (basePrice x
  // bet x the hand's bonus multiplier). 0 without a machine or a hand.
  uint32_t CreditNoPrize() const;
  uint64_t LinePrize() const;
  uint32_t BonusPrize() const;
  uint32_t BonusUnit() const;
  // The text on child `child` of `holder` (the display texts a screen reads); nullptr, and the
  // missing path in the log, when there is none.
  static Text* TextOn(Node* holder, int child);

  TickTimer tick{0.05f};  // the screen's frameTimer is tick.sum
  Countdown endDelay;     // the end flag is endDelay.Running(), the end delay endDelay.left
  bool spinning = false;  // the screen animates: ticks and the end delay run

 private:
  ButtonCallBack originalCallBack;
  BonusSoundCallBack onBonusSoundCallback;
  bool frameUpdates_ = false;  // this class's Update is the one that runs
};

}  // namespace fr
