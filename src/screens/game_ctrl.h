#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/slot_result.h"
#include "engine/slot_types.h"
#include "platform/app/behaviour.h"
#include "platform/app/node.h"
#include "platform/app/sprite.h"
#include "platform/audio/audio_clip.h"
#include "screens/game_screen_profile.h"

namespace fr {

class AdsCtrl;
class BonusCtrl;
class ButtonsCtrl;
class DontDestroy;
class GameAudio;
class ResourcesCtrl;
class SimulatorSession;
class SlotCtrl;
class SlotMachine;
struct Image;
struct SlotCtrlConfig;
struct Text;

// The controller of a machine screen: takes its machine from the app root, builds the reel view,
// fills the displays, owns the button panel between bonuses, and replays each hand the engine
// settled (spin, prize animation, sena and jackpot counting, bonus hand-over, payment). The five
// screens share all of it; a GameScreenProfile says where they differ, and the classes
// (Game01Ctrl ... Game04Ctrl) override the few steps data cannot describe.
//
// Widgets are found by child index under the references the scene data sets, once, when the
// screen is created; a missing child is logged with its path and its step is skipped.
class GameCtrl : public Behaviour {
 public:
  ~GameCtrl() override;

  // ---- Scene references (set by the scene data)
  Node* display = nullptr;        // 0 credit, 1 prize, 2 bet total, 3 bet, 4 paid, 5... jackpots
  Node* helpPagesObj = nullptr;   // every child a help page, in order
  Node* jackpotWinObj = nullptr;  // the jackpot (and sena) banner: 0 amount, 1 title
  Node* bonusHolder = nullptr;    // the bonus screens
  Node* simulator = nullptr;      // the simulator panel, when the scene has one
  SlotCtrl* slotCtrl = nullptr;
  GameAudio* audioCtrl = nullptr;  // Game01Audio, or Game04Audio on the turf screen
  ButtonsCtrl* buttonsCtrl = nullptr;
  Node* interstitialObj = nullptr;  // child 3: the countdown text
  NodeTemplate dontDestroyTemplate;
  // The label overlay of the first two machines' screens: with English, backImage shows
  // noLabels and labels lies over it; otherwise labels is hidden.
  Sprite noLabels;
  Image* backImage = nullptr;
  Node* labels = nullptr;
  // Lines in play, when the scene shows them (optional).
  Text* txtLines = nullptr;
  // Says that progress cannot be saved while the save cannot commit (optional).
  Text* txtSaveNotice = nullptr;

  // ---- Own state
  DontDestroy* dontDestroy = nullptr;
  AdsCtrl* adsCtrl = nullptr;  // stays empty: the ad controller is class-wide
  SlotMachine* slot = nullptr;
  Text* txtCredit = nullptr;
  Text* txtPrize = nullptr;
  Text* txtBetTotal = nullptr;
  Text* txtBet = nullptr;
  Text* txtPaid = nullptr;
  // txtJackpot (one jackpot) or txtJackpot1, txtJackpot2, ...: jackpot i + 1 at index i.
  std::vector<Text*> txtJackpots;
  Text* txtJackpotWin = nullptr;
  Text* txtJackpotWinLabel = nullptr;
  Text* txtSimulator = nullptr;
  std::string commaChar;
  bool animating = false;
  bool isHelping = false;
  bool stopAnimating = false;
  std::vector<Node*> helpPages;
  std::array<BonusCtrl*, 10> bonus{};  // entry k serves state BONUS1 + k
  Text* txtInterstitial = nullptr;
  float interSec = 0.85f;
  int jackpotFrames = 0;  // counting steps of the sena or jackpot in progress

  // The player's settings, taken when the screen is created. Quick spin stops the reels at once
  // (as a PLAY press would) and holds the winning lines for fewer waits; reduced motion keeps
  // every blink of the screen to kCalmBlink or longer a look.
  bool quickSpin = false;
  bool reduceMotion = false;
  static constexpr int kQuickPrizeWaits = 4;
  static constexpr float kCalmBlink = 0.2f;  // at most 2.5 blinks a second

  const GameScreenProfile& profile;

  // ---- Creation and per frame
  void Start() override;
  // Shows or clears the save notice when saving starts or stops failing.
  void Update(float dt) override;
  // Saving fails only in a frame that does something (a hand, a pick), and such a frame draws,
  // so the next one runs anyway: the screen itself asks for no frames.
  double NextUpdateIn() const override { return kForever; }
  virtual void GetObjects();
  void GetDisplay();
  virtual void GetBonus(ResourcesCtrl* resources, SlotMachine* machine);

  // ---- Display
  virtual void UpdateDisplay();
  void UpdateCreditAndPaid(uint32_t credit, uint32_t paid, uint32_t prize);
  virtual void UpdateBetDisplay();
  void UpdateJackpotDisplay();
  void UpdateJackpotOpen();
  std::string JackpotString(uint32_t value) const;

  // ---- Button layouts
  void SetButtonsCommon4(bool enabled);
  void SetButtonsBet();
  void SetButtonsStop();
  void SetButtonsPay();
  void SetButtonsJackpot();

  // ---- Presses
  void OnButtonClick(int id);
  void OnPlayClick();
  void OnHelpClick();
  void OnPlayBetMax();
  void OnPlayBetUp();
  void OnPlayLineUp();

  // ---- Sequences
  Routine SpinRoutine();
  Routine PayPrizeRoutine();
  Routine InterstitialRoutine();
  void GoToBonus(SlotState state);
  void OnBonusSound(int bonusNumber, int sound);
  void OnBonusEnd();
  void OnSPinStopRol(int rolId);

  // The clip of a sound player field by its name ("sndBn1Music"); "sndRolStop" is entry 0 of the
  // turf screen's list. Empty for a name the screen's player has no clip for.
  const Clip& ClipNamed(std::string_view name) const;
  // Whether the interstitial pause is counting down.
  bool InInterstitial() const;
  // Whether creation found everything the screen needs (its machine, reel view, panel, ...).
  bool Ready() const { return ready_; }

  // ---- Simulator mode (game_ctrl_simulator.cpp): a scene whose simulator panel is shown plays
  // a run on a machine and wallet of its own instead of the player's, and saves nothing.
  void SetButtonSimulator(bool running);
  void OnButtonClickSimulator(int id);
  Routine SimulatorRoutine();
  // The run's machine, wallet and driver; nullptr outside simulator mode.
  SimulatorSession* Simulator() const { return simulatorSession_.get(); }
  // The seed of the run's draws: `fivereels simulate --seed` with it plays the same hands.
  uint64_t SimulatorSeed() const { return simulatorSeed_; }
  Text* txtSimulatorInfo = nullptr;  // simulator panel child 1 (optional): controller and seed

 protected:
  explicit GameCtrl(const GameScreenProfile& profile);

  virtual void FillReelConfig(SlotCtrlConfig& config) const;

  // Buttons 1 and 2; the first machine's screen bets through the engine with its hint.
  virtual void OnBetMaxButton() { OnPlayBetMax(); }
  virtual void OnBetUpButton() { OnPlayBetUp(); }

  // Steps of the spin sequence where a screen adds its own.
  virtual void OnSpinStarted() {}
  virtual void OnReelsStopped(const SlotResult& result) { (void)result; }
  virtual void PlayPrizeSound(const SlotResult& result);
  // After wait i (1 to 10) of the prize animation's hold, unless the player cut it short.
  virtual void OnPrizeWait(int i, const SlotResult& result) { (void)i, (void)result; }
  virtual void OnPrizeWaitsEnd(const SlotResult& result) { (void)result; }
  // The sena and jackpot phases after the prize animation.
  virtual Routine CountSpecialPrizes(SlotResult result);
  // Step 9 of the spin sequence with the machine in a bonus state.
  virtual void EnterBonus(SlotState state) { GoToBonus(state); }
  // The turf screen's message line: 0 waiting, 1 spinning, 2 prize won.
  virtual void SetMessageMode(int mode) { (void)mode; }

  // Shows the banner and counts `amount` into the credit shown from `startCredit`: moves of
  // `firstStep`, the step growing by 3 after each move (when growFrom > 0, only after moves made
  // once growFrom steps were counted), the rest at once when it is less than a step or the player
  // cut the counting short; PAY comes back after 40 steps. The caller hides the banner.
  Routine CountBanner(uint32_t startCredit, uint32_t amount, uint32_t firstStep, int growFrom,
                      std::string winClip, std::string title);
  // The jackpot phase: banner, counting, the jackpot display refreshed, the banner hidden.
  Routine JackpotPhase(SlotResult result, uint32_t startCredit, std::string title);

  void SetText(Text* text, std::string value) const;
  void PlayClip(std::string_view name, float volume = 1) const;

 private:
  void ShowSaveState();
  // Creation step 4 of a simulator screen: the run's own machine, or nullptr when it cannot be
  // made.
  SlotMachine* MakeSimulatorMachine();
  // Shows the report's last lines in the panel; false when it had not changed.
  bool ShowSimulatorReport();
  // The same, and the displays refreshed from the run's machine when it had changed.
  void ShowSimulatorProgress();

  RoutineId interstitial_ = 0;
  bool ready_ = false;
  bool saveNoticeShown_ = false;
  std::unique_ptr<SimulatorSession> simulatorSession_;
  uint64_t simulatorSeed_ = 0;
  std::string simulatorShown_;  // the report as last shown
};

}  // namespace fr
