#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/behaviour.h"
#include "platform/app/node.h"

namespace fr {

class DontDestroy;
class Game01Audio;
class SlotCredit;
struct Button;
struct Text;

// The first screen of the app: starts advertising, makes or finds the app root, shows the shared
// balance, opens the four machines, and offers credits back to a player low on them: a free grant
// every 12 hours and a grant for watching a rewarded video. Its two screens (main, more credit)
// are shown one at a time. Every widget reference is set by the scene data.
class MenuCtrl : public Behaviour {
 public:
  MenuCtrl();
  ~MenuCtrl() override;

  Node* scrMainMenu = nullptr;
  Node* scrMoreCredit = nullptr;
  Text* txtCreditMM = nullptr;
  Text* txtCreditMC = nullptr;
  Text* lblFreeMessage = nullptr;
  Text* txtFreeCredit = nullptr;
  Text* lblFreeCredit = nullptr;
  Button* btFreeCredit = nullptr;
  Text* txtVideoCredit = nullptr;
  Text* lblVideoCredit = nullptr;
  Button* btVideoCredit = nullptr;
  Text* lblDebug = nullptr;
  // Says once per run what became of a damaged or unusable save (empty otherwise).
  Text* txtStoreNotice = nullptr;
  Game01Audio* audioCtrl = nullptr;
  DontDestroy* dontDestroy = nullptr;
  float updateTimer = 0;
  // The template of the app root, for the first screen that asks for it.
  NodeTemplate dontDestroyTemplate;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  // Desktop keys: 1 to 4 open the machines, S the settings, Escape goes back from the more-credit
  // screen or quits.
  void OnKey(const KeyEvent& key) override;

  void OnMainMenuClick(bool sound);
  void OnMoreCreditClick();
  void OnFreeCreditClick();
  void OnWatchVideoClick();
  void OnMoreGamesClick();
  void OnFacebookClick();
  void OnGameClick(int id);
  // The settings screen (its own scene; BACK there comes back here).
  void OnSettingsClick();
  // The window's exit button: ends the game (the save store closes on the way out).
  void OnExitClick();
  void UpdateFreeBox();
  void UpdateVideoBox();
  void DebugAds();
  void OnVideoRewardEnd(bool rewared);

  // A number of seconds as 12h00m00s, 59m59s, 01m01s.
  static std::string DurationText(int64_t seconds);

 private:
  SlotCredit* Wallet() const;
  uint32_t Balance() const;
  void MoreCreditRefresh();
  void ButtonSound(float volume);
  void PaySound();
  Routine InitAgain();

  // Lets the reward callback find out whether this menu still exists when the video ends.
  std::shared_ptr<MenuCtrl*> self_;
};

}  // namespace fr
