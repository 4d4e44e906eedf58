/*
 * Holds the fixed records that tell the game screen controllers how to look, sound and order their
 * steps. Each record is a plain constant whose spans point at the arrays above it, so those arrays
 * must live as long as the program, and a changed row reaches each record that views the array.
 * The accessors at the end return references to the records, and MusicFor searches the record it
 * is called on. The records share one row scheme: a bonus's list entry is its distance from
 * BONUS1, so BONUS3 is entry 2.
 */
#include "screens/game_screen_profile.h"

#include <array>

namespace fr {

namespace {

using enum SlotState;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};
// The partial alpha makes a closed jackpot translucent as well as grey.
constexpr Color kGrey{0.7f, 0.7f, 0.7f, 0.56f};

// ---- bonus screens: list entry from holder child

constexpr std::array<BonusScreenSlot, 6> kScreensGame02{
    {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}}};
constexpr std::array<BonusScreenSlot, 5> kScreensGame03{{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}};
// Entry and child differ here: entry 7 serves BONUS8 from child 6, and entry 2 serves BONUS3 from
// child 1. The entries match the two rows of kMusicGame04.
constexpr std::array<BonusScreenSlot, 2> kScreensGame04{{{7, 6}, {2, 1}}};

// ---- GoToBonus. BONUS3 plays bonus 2's music on every screen.

constexpr std::array<BonusMusic, 3> kMusicGame01{{
    {BONUS1, 0, "sndBn1Music", 0.1f, ""},
    {BONUS2, 1, "sndBn2Music", 0.1f, ""},
    {BONUS3, 2, "sndBn2Music", 0.1f, ""},
}};
// BONUS6 has no row, so the entries jump from 4 to 6 and MusicFor(BONUS6) gives nullptr on this
// screen.
constexpr std::array<BonusMusic, 6> kMusicGame02{{
    {BONUS1, 0, "sndBn1Music", 0.1f, ""},
    {BONUS2, 1, "sndBn2Music", 0.1f, ""},
    {BONUS3, 2, "sndBn2Music", 0.1f, ""},
    {BONUS4, 3, "sndBn4Music", 0.1f, ""},
    {BONUS5, 4, "sndBn5Music", 0.15f, ""},
    {BONUS7, 6, "sndBn5Music", 0.15f, ""},
}};
// The BONUS6 row is the one with a one-shot. The same clip also answers the pair (6, 2) in
// kSoundsGame03.
constexpr std::array<BonusMusic, 6> kMusicGame03{{
    {BONUS1, 0, "sndBn1Music", 0.1f, ""},
    {BONUS2, 1, "sndBn2Music", 0.1f, ""},
    {BONUS3, 2, "sndBn2Music", 0.1f, ""},
    {BONUS4, 3, "sndBn4Music", 0.1f, ""},
    {BONUS5, 4, "sndBn5Music", 0.15f, ""},
    {BONUS6, 5, "sndBn6Music", 0.15f, "sndBn6Hit2"},
}};
// BONUS8 starts no loop, yet it needs its row: without it MusicFor would return nullptr and entry
// 7 would not be found for that state.
constexpr std::array<BonusMusic, 2> kMusicGame04{{
    {BONUS3, 2, "sndBn2Music", 0.1f, ""},
    {BONUS8, 7, "", 0, ""},
}};

// ---- OnBonusSound

constexpr std::array<BonusSoundRow, 8> kSoundsGame01{{
    {1, 0, "sndBn1Move"},
    {1, 1, "sndBn1Win"},
    {1, 2, "sndBn1Lose"},
    {2, 0, "sndBn2Win"},
    {2, 1, "sndBn2Bonus"},
    {2, 2, "sndPay"},
    {3, 0, "sndBn3Win"},
    {3, 2, "sndPay"},
}};
constexpr std::array<BonusSoundRow, 13> kSoundsGame02{{
    {1, 0, "sndBn1Move"},
    {1, 1, "sndBn1Win"},
    {1, 2, "sndBn1Lose"},
    {2, 0, "sndBn2Win"},
    {2, 1, "sndBn2Bonus"},
    {2, 2, "sndPay"},
    {3, 0, "sndBn3Win"},
    {3, 2, "sndPay"},
    {4, 2, "sndPay"},
    {5, 0, "sndBn3Win"},
    {5, 2, "sndPay"},
    {7, 0, "sndBn3Win"},
    {7, 2, "sndPay"},
}};
constexpr std::array<BonusSoundRow, 13> kSoundsGame03{{
    {1, 0, "sndBn1Move"},
    {1, 1, "sndBn1Win"},
    {1, 2, "sndBn1Lose"},
    {2, 0, "sndBn2Win"},
    {2, 1, "sndBn2Bonus"},
    {2, 2, "sndPay"},
    {3, 0, "sndBn3Win"},
    {3, 2, "sndPay"},
    {4, 2, "sndPay"},
    {5, 0, "sndBn3Win"},
    {5, 2, "sndPay"},
    {6, 0, "sndBn6Hit1"},
    {6, 2, "sndBn6Hit2"},
}};
// The pair (8, 0) has two rows, so a reader must walk the whole table instead of stopping at the
// first match: the shot plays, then the race.
constexpr std::array<BonusSoundRow, 8> kSoundsGame04{{
    {3, 0, "sndBn2Open"},
    {3, 1, "sndBn2WinBig"},
    {8, 0, "sndBn1Shot"},
    {8, 0, "sndBn1Race"},
    {8, 1, "sndBn1Picture"},
    {8, 2, "sndBn1Win"},
    {8, 3, "sndBn1Lose"},
    {8, 4, "sndRolStop"},
}};

// Below every real code, as an onlyCode of 0 or more limits the check to that one code.
constexpr int kAnyCode = -1;
constexpr std::array<BonusMusicCheck, 3> kChecksGame01{
    {{1, kAnyCode}, {2, kAnyCode}, {3, kAnyCode}}};
// Bonus 4 is checked after code 2 only, while the others are checked after any code.
constexpr std::array<BonusMusicCheck, 6> kChecksGame02{
    {{1, kAnyCode}, {2, kAnyCode}, {3, kAnyCode}, {5, kAnyCode}, {7, kAnyCode}, {4, 2}}};
// Bonus 6 is checked after code 2 only: (6, 0) plays its hit and leaves the loop alone, (6, 2) may
// end it.
constexpr std::array<BonusMusicCheck, 6> kChecksGame03{
    {{1, kAnyCode}, {2, kAnyCode}, {3, kAnyCode}, {5, kAnyCode}, {4, 2}, {6, 2}}};

// Designated initializers must follow the member order of GameScreenProfile. A member left out
// compiles without an error and becomes zero or empty, which for an enum means its first value, so
// a new member needs a line in each full record.
const GameScreenProfile kGame01{
    .name = "Game01Ctrl",
    .gameID = "G01",
    .reels = ReelSprites::CLASSIC,
    .jackpotTexts = 1,
    .jackpotOpen = kWhite,
    .jackpotClosed = kGrey,
    .thousandsPoint = false,
    .commaAtConstruction = '.',
    .paidPrefix = true,
    .prizeCountsDown = true,
    .betOrder = BetOrder::BET_DISPLAY_LAST,
    .menuSound = true,
    .language = LanguageStep::LABELS_AND_COMMA,
    .creationOrder = CreationOrder::LINES_BONUS_DISPLAY,
    .adLog = true,
    .animeIconTime = 0.5f,
    .silentFastStops = false,
    .bonusScreens = {},
    .bonusMusic = kMusicGame01,
    .bonusSounds = kSoundsGame01,
    .bonusMusicChecks = kChecksGame01,
    .logBonusState = false,
};

// Also the base of kGame02n, so a change here alters both screens, apart from the name and the
// machine.
const GameScreenProfile kGame02{
    .name = "Game02Ctrl",
    .gameID = "G02",
    .reels = ReelSprites::GAME2,
    .jackpotTexts = 2,
    .jackpotOpen = kWhite,
    .jackpotClosed = kGrey,
    .thousandsPoint = false,
    .commaAtConstruction = '.',
    .paidPrefix = false,
    .prizeCountsDown = false,
    .betOrder = BetOrder::DISPLAY_LAST,
    .menuSound = true,
    .language = LanguageStep::LABELS_AND_COMMA,
    .creationOrder = CreationOrder::DISPLAY_LINES_BONUS,
    .adLog = false,
    .animeIconTime = 0.5f,
    .silentFastStops = false,
    .bonusScreens = kScreensGame02,
    .bonusMusic = kMusicGame02,
    .bonusSounds = kSoundsGame02,
    .bonusMusicChecks = kChecksGame02,
    .logBonusState = false,
};

// The second machine's screen on the third machine: its sprites and bonus screens, G03's math.
const GameScreenProfile kGame02n = [] {
  // The copy takes the spans as views, so both records read the same arrays. Only the two members
  // set below differ, and kGame02 has to be defined above this point.
  GameScreenProfile p = kGame02;
  p.name = "Game02Ctrl_n";
  p.gameID = "G03";
  return p;
}();

const GameScreenProfile kGame03{
    .name = "Game03Ctrl",
    .gameID = "G03",
    .reels = ReelSprites::GAME3,
    .jackpotTexts = 3,
    .jackpotOpen = kWhite,
    .jackpotClosed = kGrey,
    .thousandsPoint = false,
    .commaAtConstruction = '.',
    .paidPrefix = true,
    .prizeCountsDown = false,
    .betOrder = BetOrder::BET_DISPLAY_LAST,
    .menuSound = false,
    .language = LanguageStep::COMMA_ONLY,
    .creationOrder = CreationOrder::DISPLAY_LINES_BONUS,
    .adLog = false,
    .animeIconTime = 0.5f,
    .silentFastStops = false,
    .bonusScreens = kScreensGame03,
    .bonusMusic = kMusicGame03,
    .bonusSounds = kSoundsGame03,
    .bonusMusicChecks = kChecksGame03,
    .logBonusState = false,
};

// LanguageStep::NOTHING leaves the ',' of the construction in place, which goes with the grouped
// thousands. With no music checks, no bonus sound ends a loop through that table.
const GameScreenProfile kGame04{
    .name = "Game04Ctrl",
    .gameID = "G04",
    .reels = ReelSprites::ANIMATED,
    .jackpotTexts = 1,
    .jackpotOpen = kGreen,
    .jackpotClosed = kGrey,
    .thousandsPoint = true,
    .commaAtConstruction = ',',
    .paidPrefix = true,
    .prizeCountsDown = false,
    .betOrder = BetOrder::BET_DISPLAY_LAST,
    .menuSound = false,
    .language = LanguageStep::NOTHING,
    .creationOrder = CreationOrder::DISPLAY_LINES_BONUS,
    .adLog = false,
    .animeIconTime = 0.15f,
    .silentFastStops = true,
    .bonusScreens = kScreensGame04,
    .bonusMusic = kMusicGame04,
    .bonusSounds = kSoundsGame04,
    .bonusMusicChecks = {},
    .logBonusState = true,
};

}  // namespace

// Scans the rows in order and returns the first match. The pointer leads into a static array, so
// it stays valid and must not be freed. A state without a row, such as BONUS4 on the first screen,
// gives nullptr, which the caller has to test.
const BonusMusic* GameScreenProfile::MusicFor(SlotState state) const {
  for (const BonusMusic& m : bonusMusic)
    if (m.state == state) return &m;
  return nullptr;
}

const GameScreenProfile& Game01Profile() {
  return kGame01;
}
const GameScreenProfile& Game02Profile() {
  return kGame02;
}
// This record is built by running code at startup, so it should not be read from another file's
// static initializers, which may run earlier.
const GameScreenProfile& Game02nProfile() {
  return kGame02n;
}
const GameScreenProfile& Game03Profile() {
  return kGame03;
}
const GameScreenProfile& Game04Profile() {
  return kGame04;
}

}  // namespace fr
