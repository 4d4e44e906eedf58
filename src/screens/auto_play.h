#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/behaviour.h"

namespace fr {

class GameCtrl;
class Node;
struct Text;

// What the player asks of auto play.
struct AutoPlayOptions {
  static constexpr std::array<int, 5> HAND_CHOICES = {10, 25, 50, 100, 0};  // 0: until stopped
  static constexpr std::array<uint32_t, 11> AMOUNTS = {0,    50,   100,   200,   500,  1000,
                                                       2000, 5000, 10000, 20000, 50000};  // 0: off
  int hands = 25;
  bool stopOnBonus = true;          // after a hand that started a bonus
  bool stopOnJackpot = true;        // after a hand that paid a jackpot or the sena pot
  uint32_t stopOnWinAbove = 0;      // after a hand that paid more than this
  uint32_t stopOnBalanceBelow = 0;  // once the balance is below this
};

// Why auto play ended.
enum class AutoStop {
  NONE,
  HANDS,  // the hands asked for were played
  BONUS,
  JACKPOT,  // a jackpot or the sena pot
  WIN_ABOVE,
  BALANCE_BELOW,
  NO_CREDIT,  // the balance cannot pay the next hand
  REFUSED,    // the machine would not play (the save cannot be written)
  PRESS,      // the player pressed something
};

// Auto play on a game screen: hand after hand it presses PLAY for the player through the
// controller's own OnPlayClick, so every hand is an ordinary one (the same sequences, saving and
// interstitial count), and waits for each hand's sequences to end before the next. A bonus hands
// the panel to the player as always; auto play waits until it is paid and then stops or goes on,
// as the player chose. Any press or key of the player stops it: the press catcher lies over the
// screen while it runs (not over a bonus screen, which takes the player's picks).
//
// The options panel opens from the AUTO control or the A key while the screen waits for a bet;
// START there (or Enter) begins, CLOSE (or Escape) goes back.
class AutoPlay : public Behaviour {
 public:
  // ---- Scene references
  GameCtrl* game = nullptr;
  Node* controls = nullptr;    // the screen's extra controls: hidden on a simulator screen
  Node* catcher = nullptr;     // a see-through press catcher over the whole screen
  Text* txtControl = nullptr;  // the AUTO control's label: "AUTO", then the count while running
  Text* txtStatus = nullptr;   // beside it: why auto play stopped, for a while
  Node* panel = nullptr;       // the options
  std::array<Node*, AutoPlayOptions::HAND_CHOICES.size()> handChoices{};  // plate buttons
  Node* bonusSwitch = nullptr;  // plate buttons whose label is txtBonus, txtJackpot
  Node* jackpotSwitch = nullptr;
  Text* txtBonus = nullptr;
  Text* txtJackpot = nullptr;
  Text* txtWinAbove = nullptr;
  Text* txtBalanceBelow = nullptr;
  std::vector<Node*> otherOverlays;  // the screen's other overlays: A does nothing over them

  AutoPlayOptions options;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  void OnKey(const KeyEvent& key) override;

  // The AUTO control.
  void OnAutoClick();
  void OpenPanel();
  void ClosePanel();
  // Panel choices.
  void ChooseHands(int index);
  void ToggleBonus();
  void ToggleJackpot();
  void StepWinAbove(int step);
  void StepBalanceBelow(int step);
  // START: closes the panel and plays the first hand.
  void Begin();
  void Stop(AutoStop why);

  bool Running() const { return running_; }
  int HandsPlayed() const { return played_; }
  AutoStop LastStop() const { return lastStop_; }

  // The pause between two hands, so the last one's result can be seen.
  static constexpr float kPause = 0.5f;
  static constexpr float kQuickPause = 0.2f;
  static constexpr float kStatusSeconds = 4;

  // The options the last auto play on any screen used (the panel opens with them).
  static AutoPlayOptions& Remembered();
  static std::string StopText(AutoStop why);

 private:
  void HandleKey(const KeyEvent& key);
  void ShowOptions();
  void ShowCount();
  AutoStop AfterHand() const;
  void PlayNext();
  bool BonusOnScreen() const;

  bool running_ = false;
  bool handInFlight_ = false;
  bool bonusHand_ = false;
  bool hideCatcher_ = false;  // hidden in the next Update, after this frame's keys
  int played_ = 0;
  float pause_ = 0;
  float statusLeft_ = 0;
  AutoStop lastStop_ = AutoStop::NONE;
  std::vector<KeyEvent> keys_;  // this frame's, for Update
};

}  // namespace fr
