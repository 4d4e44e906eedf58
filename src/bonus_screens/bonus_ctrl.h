#pragma once

#include <functional>

#include "platform/app/behaviour.h"
#include "shell/buttons_ctrl.h"

namespace fr {

class ResourcesCtrl;
class SlotMachine;
struct SlotData;

// Called when a bonus screen hides, so the game screen goes on (the next bonus or the payment).
using EndCallBack = std::function<void()>;
// Asks the game screen for a bonus sound: (bonus number, sound code).
using BonusSoundCallBack = std::function<void(int bonus, int sound)>;

// The frame every bonus screen shares: it lies over the game screen while the machine is in its
// bonus state, takes the game screen's button panel over while shown and gives it back when it
// hides. The screen is the node this behaviour sits on: visible exactly while shown.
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

 protected:
  // The starting look and the panel's labels; run each time the screen is shown.
  virtual void Clear() = 0;
  // The panel's presses while the screen is shown.
  virtual void OnButtonClick(int id) = 0;
  // Finds the screen's widgets in its own tree; run once, from Init.
  virtual void GetObjects() = 0;

  // Gives the panel back, switches the exit button on, hides the screen, then calls endCallBack.
  void HideScreen();
  void BonusSound(int bns, int snd);

 private:
  ButtonCallBack originalCallBack;
  BonusSoundCallBack onBonusSoundCallback;
};

}  // namespace fr
