#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/behaviour.h"
#include "platform/app/node.h"

namespace fr {

class Burst;
class CountUp;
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
  // Says once per run what became of a damaged or unusable save (empty otherwise), in the
  // notice bar, which also tells for a moment what went wrong with a press (a store page that
  // could not be opened). The bar shows only while it has something to say.
  Text* txtStoreNotice = nullptr;
  Node* noticeBar = nullptr;
  // Leaving the game asks first: this dialog (its buttons bound to OnQuitClick / OnStayClick).
  Node* dlgQuit = nullptr;
  // A grant is counted into the more-credit balance with a burst of coins (both optional).
  CountUp* countCreditMC = nullptr;
  Burst* burstCreditMC = nullptr;
  Game01Audio* audioCtrl = nullptr;
  DontDestroy* dontDestroy = nullptr;
  float updateTimer = 0;
  // The template of the app root, for the first screen that asks for it.
  NodeTemplate dontDestroyTemplate;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  // Desktop keys: 1 to 4 open the machines, Escape goes back from the more-credit screen or asks
  // whether to quit; with the question up, Escape again or Enter quits.
  void OnKey(const KeyEvent& key) override;

  void OnMainMenuClick(bool sound);
  void OnMoreCreditClick();
  void OnFreeCreditClick();
  void OnWatchVideoClick();
  void OnMoreGamesClick();
  void OnFacebookClick();
  void OnGameClick(int id);
  // The window's exit button: asks whether to leave the game (dlgQuit), or leaves at once when
  // the scene has no such dialog.
  void OnExitClick();
  // The question's answers: leave the game (the save store closes on the way out), or stay.
  void OnQuitClick();
  void OnStayClick();
  bool QuitAsked() const;
  // Shows a text in the notice bar for this long, then what it said before (the save's notice).
  void ShowNotice(const std::string& text, double seconds);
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
  // Counts a grant into the more-credit balance, from what it was before.
  void CountGrant(uint32_t before);
  Routine WatchStorePage();
  Routine NoticeFor(double seconds);
  void SetNotice(const std::string& text);

  std::string storeNotice_;
  RoutineId noticeRoutine_ = 0;
  bool countAfterVideo_ = false;
  uint32_t countFrom_ = 0;

  // Lets the reward callback find out whether this menu still exists when the video ends.
  std::shared_ptr<MenuCtrl*> self_;
};

}  // namespace fr
