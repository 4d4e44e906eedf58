// The horse race of bonus 8: the place prizes of each pass, the bet, the race that puts the
// player's horse in the drawn place, the photo of the winner, new races after places 1 to 3 and
// the end after 4 or 5, the sounds, the prize texts and the payment.
#include "bonus_screens/bonus_g04b08.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonus_rig.h"
#include "game_side.h"
#include "machines/slot_turfe.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_race.h"

namespace fr::test {
namespace {

using Sounds = std::vector<std::pair<int, int>>;
using Places = std::array<int, 5>;

// The draws of the first pass's pick that give place p: places 3 and 4 are drawn again twice.
std::vector<int32_t> FirstPassDraws(int p) {
  return p < 3 ? std::vector<int32_t>{p} : std::vector<int32_t>{p, p, p};
}
// Ten shuffle draws of 0 leave the places of horses 0 to 4 at 3, 4, 0, 1, 2, before the player's
// horse takes its own.
constexpr int kShuffleDraws = 10;

// What one race showed, frame by frame.
struct RaceLog {
  std::array<double, 5> crossed{-1, -1, -1, -1, -1};  // seconds after the bet, by place
  std::array<std::string, 5> names;                   // by place, just before the race ended
  double flashOn = -1, flashOff = -1;
  int flashes = 0;
  bool frozenDuringFlash = true;
  bool forwardOnly = true;
  double ended = -1;  // when the race was over (screen set up again or closed)
};

struct Race {
  BonusRig<SlotTurfe> rig{"G04", 21};
  GameSide<BonusRig<SlotTurfe>> game{rig};
  ScriptedRandom script;
  BonusG04B08* screen = nullptr;

  Race() {
    screen = &BuildHorseRaceScreen(*rig.holder);
    rig.Init(*screen);
    game.bonus[7] = screen;
  }
  ~Race() { rig.random.SetSource(nullptr); }

  void Enter() {
    ASSERT_EQ(rig.status, 0);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS8));
    ASSERT_TRUE(game.GoToBonus());
  }

  // Bets on `horse` with the pick's draws and runs the race until it is over.
  RaceLog Run(int horse, const std::vector<int32_t>& pickDraws) {
    for (int32_t d : pickDraws) script.Push(d);
    for (int k = 0; k < kShuffleDraws; ++k) script.Push(0);
    rig.random.SetSource(&script);
    rig.Press(horse);
    rig.random.SetSource(nullptr);
    EXPECT_EQ(script.Remaining(), 0u);
    const double bet = rig.app.Time();
    RaceLog log;
    BonusG04B08& s = *screen;
    std::array<float, 5> lastX{};
    for (int i = 0; i < 5; ++i) lastX[size_t(i)] = s.horseHolder->Child(i)->position.x;
    bool flashWas = false;
    float positionAtFlash = 0;
    while (s.Racing() && s.IsShown() && rig.app.Time() - bet < 25) {
      for (int p = 0; p < 5; ++p) log.names[size_t(p)] = s.txtNameList[size_t(p)]->text;
      rig.app.RunFrame(kDt);
      const double t = rig.app.Time() - bet;
      if (!s.Racing() || !s.IsShown()) {
        log.ended = t;
        break;
      }
      for (int p = 0; p < 5; ++p)
        if (log.crossed[size_t(p)] < 0 && !s.txtNameList[size_t(p)]->text.empty())
          log.crossed[size_t(p)] = t;
      const bool flash = s.flash->ActiveSelf();
      if (flash && !flashWas) {
        ++log.flashes;
        log.flashOn = t;
        positionAtFlash = s.position;
      }
      if (!flash && flashWas) log.flashOff = t;
      if (flash && s.position != positionAtFlash) log.frozenDuringFlash = false;
      flashWas = flash;
      for (int i = 0; i < 5; ++i) {
        const float x = s.horseHolder->Child(i)->position.x;
        if (x < lastX[size_t(i)]) log.forwardOnly = false;
        lastX[size_t(i)] = x;
      }
    }
    return log;
  }
};

// Race positions at which each place crosses the line (the covered distance passes 1324), and
// the seconds after the bet at 105 a second, the winner's 0.2 s photo pause counted after it.
constexpr std::array<double, 5> kCrossAt{1238.26, 1306.0, 1373.75, 1430.9, 1495.6};
double CrossTime(int place) {
  return kCrossAt[size_t(place)] / 105 + (place > 0 ? 0.2 : 0);
}

TEST(BonusG04B08Screen, ShownWithThePrizesOfThePass) {
  Race r;
  r.Enter();
  auto& rig = r.rig;
  BonusG04B08& s = *r.screen;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.txtPrizeList[size_t(i)]->text,
              std::to_string(rig.data().bonusValuesRand[size_t(i)]));
    EXPECT_EQ(s.txtNameList[size_t(i)]->text, "");
    EXPECT_EQ(s.txtNameList[size_t(i)]->color, BonusG04B08::NAME_COLOR);
    EXPECT_EQ(s.txtHorseLabel[size_t(i)]->text, "CAVALO " + std::to_string(i + 1));
    EXPECT_EQ(rig.Label(i)->text, "CAVALO\n" + std::to_string(i + 1));
    EXPECT_TRUE(rig.On(i));
    EXPECT_EQ(s.horseHolder->Child(i)->position.x, BonusG04B08::START_X);
    EXPECT_EQ(s.horses[size_t(i)]->sprite->name, "cavalo" + std::to_string(i + 1) + "_0");
  }
  // The pass-0 prizes: 100, 50, 25, 10 and 5 times the bet and the hand's multiplier.
  const int32_t unit = 10 * int32_t(rig.result().bonusMultiplier);
  EXPECT_EQ(s.txtPrizeList[0]->text, std::to_string(100 * unit));
  EXPECT_EQ(s.txtPrizeList[4]->text, std::to_string(5 * unit));
  EXPECT_EQ(s.txtPrize->text, "");
  EXPECT_TRUE(s.instructions->ActiveSelf());
  EXPECT_FALSE(s.flash->ActiveSelf());
  EXPECT_EQ(s.selection->position, BonusG04B08::SELECTION_AWAY);
  EXPECT_FALSE(rig.ExitOn());
  EXPECT_TRUE(rig.sounds.empty());
}

TEST(BonusG04B08Screen, TheChosenHorseFinishesInTheDrawnPlace) {
  struct Case {
    int place;
    int horse;
    Places finish;  // place of each horse in the race
  };
  const Case cases[] = {
      {0, 2, {3, 4, 0, 1, 2}}, {1, 0, {1, 4, 0, 3, 2}}, {2, 4, {3, 4, 0, 1, 2}},
      {3, 1, {4, 3, 0, 1, 2}}, {4, 3, {3, 1, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("place " + std::to_string(c.place) + " horse " + std::to_string(c.horse));
    Race r;
    r.Enter();
    auto& rig = r.rig;
    BonusG04B08& s = *r.screen;
    const int32_t prize = rig.data().bonusValuesRand[size_t(c.place)];
    const uint32_t wallet = rig.wallet.credit;
    const RaceLog log = r.Run(c.horse, FirstPassDraws(c.place));
    EXPECT_EQ(s.horseFinish, c.finish);
    EXPECT_EQ(rig.data().bonusValues[0], c.place);
    EXPECT_EQ(rig.data().bonusValues[1], prize);
    EXPECT_EQ(rig.wallet.credit, wallet + uint32_t(prize));

    // Every horse crosses in the order of its place, at the distance its speed row gives, well
    // before the race is over; the first one's photo holds the race for 0.2 s.
    for (int p = 0; p < 5; ++p) {
      SCOPED_TRACE(p);
      const int horse = int(std::find(c.finish.begin(), c.finish.end(), p) - c.finish.begin());
      EXPECT_EQ(log.names[size_t(p)], BonusG04B08::horse_names[size_t(horse)]);
      EXPECT_NEAR(log.crossed[size_t(p)], CrossTime(p), 2 * kDt);
    }
    EXPECT_TRUE(log.forwardOnly);
    EXPECT_EQ(log.flashes, 1);
    EXPECT_NEAR(log.flashOn, CrossTime(0), 2 * kDt);
    EXPECT_NEAR(log.flashOff - log.flashOn, 0.2, 2 * kDt);
    EXPECT_TRUE(log.frozenDuringFlash);

    const bool placed = c.place <= 2;
    const double distance = placed ? 1850 : 2000;
    EXPECT_NEAR(log.ended, distance / 105 + 0.2, 2 * kDt);
    EXPECT_EQ(s.txtPrize->text, std::to_string(prize));
    Sounds sounds{{8, 0}, {8, 1}, {8, placed ? 2 : 3}};
    if (placed) {
      // A new race with the next pass's prizes and the total so far.
      sounds.emplace_back(8, 4);
      EXPECT_TRUE(s.IsShown());
      EXPECT_EQ(rig.data().state, SlotState::BONUS8);
      EXPECT_FALSE(s.instructions->ActiveSelf());
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.txtPrizeList[size_t(i)]->text,
                  std::to_string(rig.data().bonusValuesRand[size_t(i)]));
        EXPECT_EQ(s.txtNameList[size_t(i)]->text, "");
        EXPECT_TRUE(rig.On(i));
        EXPECT_EQ(s.horseHolder->Child(i)->position.x, BonusG04B08::START_X);
      }
      EXPECT_EQ(rig.ends, 0);
    } else {
      // The name of the player's horse in red on its place, then the screen closes and the game
      // screen pays.
      EXPECT_FALSE(s.IsShown());
      EXPECT_EQ(s.txtNameList[size_t(c.place)]->color, BonusG04B08::LOSE_COLOR);
      EXPECT_EQ(rig.data().state, SlotState::BET);
      EXPECT_EQ(rig.ends, 1);
      EXPECT_EQ(r.game.payments, std::vector<uint32_t>{rig.result().GetPrize()});
      EXPECT_TRUE(rig.ExitOn());
    }
    EXPECT_EQ(rig.sounds, sounds);
  }
}

TEST(BonusG04B08Screen, ABonusOfThreeRacesAddsUpItsPrizes) {
  Race r;
  r.Enter();
  auto& rig = r.rig;
  BonusG04B08& s = *r.screen;
  const uint32_t wallet = rig.wallet.credit;
  struct Leg {
    int horse;
    std::vector<int32_t> draws;
    int place;
  };
  // Pass 0 keeps a place of 1; later passes (but the fifth and sixth) keep any draw.
  const Leg legs[] = {{0, {1}, 1}, {4, {0}, 0}, {2, {4}, 4}};
  std::string prizeText;  // what the plate shows once the player's horse is in
  uint32_t total = 0;
  Sounds sounds;
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.place);
    const int32_t w = rig.data().bonusValuesRand[size_t(leg.place)];
    const RaceLog log = r.Run(leg.horse, leg.draws);
    EXPECT_EQ(s.horseFinish[size_t(leg.horse)], leg.place);
    prizeText = total == 0 ? std::to_string(w) : std::to_string(total) + "+" + std::to_string(w);
    total += uint32_t(w);
    sounds.insert(sounds.end(), {{8, 0}, {8, 1}, {8, leg.place <= 2 ? 2 : 3}});
    if (leg.place <= 2) {
      sounds.emplace_back(8, 4);
      // Set up again: the total so far on the prize plate.
      EXPECT_EQ(s.txtPrize->text, std::to_string(total));
    }
    EXPECT_GT(log.ended, 0);
  }
  EXPECT_EQ(rig.sounds, sounds);
  EXPECT_EQ(s.txtPrize->text, prizeText);  // the last race: the total before it + its prize
  EXPECT_EQ(rig.result().bonusPrize, total);
  EXPECT_EQ(rig.wallet.credit, wallet + total);
  EXPECT_EQ(rig.ends, 1);
  EXPECT_EQ(r.game.payments, std::vector<uint32_t>{rig.result().GetPrize()});
}

TEST(BonusG04B08Screen, TheWinnerIsShownInGreenWithItsPrize) {
  Race r;
  r.Enter();
  BonusG04B08& s = *r.screen;
  const int32_t w = r.rig.data().bonusValuesRand[1];
  r.script.Push({1});
  for (int k = 0; k < kShuffleDraws; ++k) r.script.Push(0);
  r.rig.random.SetSource(&r.script);
  r.rig.Press(3);
  r.rig.random.SetSource(nullptr);
  // Run until the player's horse is in, then look before the next race is set up.
  ASSERT_TRUE(r.rig.app.RunUntil([&] { return s.already_finished[3]; }, 20));
  EXPECT_EQ(s.txtNameList[1]->text, BonusG04B08::horse_names[3]);
  EXPECT_EQ(s.txtNameList[1]->color, BonusG04B08::WIN_COLOR);
  EXPECT_EQ(s.txtNameList[0]->color, BonusG04B08::NAME_COLOR);
  EXPECT_EQ(s.txtPrize->text, std::to_string(w));
  // The marker follows the player's horse.
  const Node& horse = *s.horseHolder->Child(3);
  EXPECT_NEAR(s.selection->position.x, horse.position.x + BonusG04B08::SELECTION_DX, 0.01);
  EXPECT_NEAR(s.selection->position.y, horse.position.y + BonusG04B08::SELECTION_DY, 0.01);
}

TEST(BonusG04B08Screen, OneBetPerRace) {
  Race r;
  r.Enter();
  auto& rig = r.rig;
  BonusG04B08& s = *r.screen;
  r.script.Push({0});
  for (int k = 0; k < kShuffleDraws; ++k) r.script.Push(0);
  rig.random.SetSource(&r.script);
  rig.Press(1);
  rig.random.SetSource(nullptr);
  for (int id = 0; id < 5; ++id) EXPECT_FALSE(rig.On(id)) << id;
  rig.app.RunFor(3);
  const float position = s.position;
  // Anything bound to the screen may call the pick; during a race it is no bet.
  s.OnClickPick(2);
  s.OnClickPick(-1);
  EXPECT_EQ(rig.data().bonusValuesRand[5], 1);  // one pass played
  EXPECT_EQ(s.selHorse, 1);
  rig.app.RunFrame(kDt);
  EXPECT_GT(s.position, position);
}

}  // namespace
}  // namespace fr::test
