#pragma once

#include <span>
#include <string_view>

#include "engine/slot_types.h"
#include "platform/app/geometry.h"

namespace fr {

// What sets the five game screen controllers apart, as data. Everything they share is GameCtrl;
// what data cannot say is a small override in the class itself (the turf screen's message line,
// prize sounds and bonus announcement, the sena panel, the first machine's bet hint).

// Which sprites the reel view gets (SlotCtrlConfig).
enum class ReelSprites {
  CLASSIC,   // icons, blink backs, strip and slow strip of game 1
  GAME2,     // icons, blink backs, strip of game 2
  GAME3,     // icons, blink backs, strip of game 3
  ANIMATED,  // frame-animated icons and strip of game 4, lines blink with their numbers
};

// What the creation step for the language does.
enum class LanguageStep {
  LABELS_AND_COMMA,  // the label overlay and the decimal character follow the language
  COMMA_ONLY,        // only the decimal character follows the language
  NOTHING,           // the decimal character stays what the construction set
};

// The order of the last creation step.
enum class CreationOrder {
  LINES_BONUS_DISPLAY,  // SetLineCount, GetBonus, UpdateDisplay
  DISPLAY_LINES_BONUS,  // UpdateDisplay, SetLineCount, GetBonus
};

// The order of the side effects of the bet and line buttons.
enum class BetOrder {
  BET_DISPLAY_LAST,  // sound, UpdateDisplay, AnimePrizeStop, change, SetLineCount, UpdateBetDisplay
  DISPLAY_LAST,      // sound, AnimePrizeStop, change, SetLineCount, UpdateDisplay
};

// Bonus list entry `entry` (serving state BONUS1 + entry) is the screen on holder child `child`.
struct BonusScreenSlot {
  int entry;
  int child;
};

// GoToBonus: the screen of a state and the loop it starts (an empty name starts none), with an
// optional one-shot played as the screen opens.
struct BonusMusic {
  SlotState state;
  int entry;
  std::string_view music;
  float volume;
  std::string_view oneShot;
};

// OnBonusSound: the pair (bonus, code) plays this clip at volume 1. Several rows of one pair play
// in their order.
struct BonusSoundRow {
  int bonus;
  int code;
  std::string_view clip;
};

// After a bonus sound of `bonus` (of any code, or only of `onlyCode` when it is 0 or more), the
// loop stops when the machine has left that bonus's state.
struct BonusMusicCheck {
  int bonus;
  int onlyCode;
};

struct GameScreenProfile {
  std::string_view name;    // the controller class
  std::string_view gameID;  // the machine it drives
  ReelSprites reels;
  int jackpotTexts;  // display children 5 onwards
  Color jackpotOpen;
  Color jackpotClosed;
  bool thousandsPoint;  // JackpotString groups thousands
  char commaAtConstruction;
  bool paidPrefix;       // "PAID: " before the paid amount
  bool prizeCountsDown;  // the prize text shows what is left while paying
  BetOrder betOrder;
  bool menuSound;  // the exit button plays the menu sound
  LanguageStep language;
  CreationOrder creationOrder;
  bool adLog;            // writes "AD: " and the ad state's marks when created
  float animeIconTime;   // seconds per cell frame of the prize animation
  bool silentFastStops;  // under fast stop reels 0 to 2 stop without a sound
  std::span<const BonusScreenSlot> bonusScreens;
  std::span<const BonusMusic> bonusMusic;
  std::span<const BonusSoundRow> bonusSounds;
  std::span<const BonusMusicCheck> bonusMusicChecks;
  bool logBonusState;  // GoToBonus writes "bonus state " and the state's name

  // The GoToBonus row of a state, or nullptr.
  const BonusMusic* MusicFor(SlotState state) const;
};

// The five controllers' records.
const GameScreenProfile& Game01Profile();
const GameScreenProfile& Game02Profile();
const GameScreenProfile& Game02nProfile();
const GameScreenProfile& Game03Profile();
const GameScreenProfile& Game04Profile();

}  // namespace fr
