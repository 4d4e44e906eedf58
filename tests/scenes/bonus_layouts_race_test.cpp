// The widget trees of the three-digit, number-reveal and race screens: the children their
// controllers read, a layout that keeps clear of the button panel, and each one drawn through
// its bonus with the real art. With FIVEREELS_SHOT_DIR set, the pictures of each moment are
// also written there for a look.
#include "scenes/bonus_layouts_race.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../bonus_screens/bonus_configs.h"
#include "../bonus_screens/bonus_rig.h"
#include "bonus_screens/bonus06_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "bonus_screens/bonus_g2b07_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/headless/headless_backend.h"
#include "screen_boxes.h"
#include "shell/art_catalog.h"

namespace fr::test {
namespace {

TEST(BonusLayoutsRace, EachScreenBindsItsChildren) {
  {
    BonusRig<SlotHalloEX2> rig("G03", 1);
    Bonus06Ctrl& s = BuildThreeDigitScreen(*rig.holder, 3);
    EXPECT_FALSE(s.GetNode().ActiveSelf());
    rig.log.Clear();
    rig.Init(s);
    EXPECT_TRUE(rig.log.Lines().empty()) << rig.log.Lines().front();
    for (int i = 0; i < Bonus06Ctrl::BALLS; ++i) {
      EXPECT_NE(s.slots[size_t(i)], nullptr) << i;
      EXPECT_NE(s.spin[size_t(i)], nullptr) << i;
    }
    for (Image* g : s.gifs) EXPECT_NE(g, nullptr);
    EXPECT_NE(s.txtBonus, nullptr);
    EXPECT_NE(s.txtBet, nullptr);
    ExpectShownAbovePanel(s.GetNode());
  }
  {
    BonusRig<SlotAmaz> rig("G02", 1);
    BonusG2B07Ctrl& s = BuildNumberRevealScreen(*rig.holder);
    rig.log.Clear();
    rig.Init(s);
    EXPECT_TRUE(rig.log.Lines().empty()) << rig.log.Lines().front();
    EXPECT_EQ(s.DigitCount(), 4);
    for (int i = 0; i < s.DigitCount(); ++i) EXPECT_NE(s.DigitNode(i)->GetImage(), nullptr) << i;
    for (Text* t : {s.txtCredit, s.txtBonus, s.txtMulti}) EXPECT_NE(t, nullptr);
    ASSERT_NE(s.tiger, nullptr);
    EXPECT_NE(s.tiger->GetImage(), nullptr);
    EXPECT_EQ(s.tiger->position.x, s.tiger_x);
    ExpectShownAbovePanel(s.GetNode());
    // The walk starts right of every digit and ends left of them all.
    const WorldTransform path = s.tiger->Parent()->World();
    const float from = path.position.x + path.scale.x * s.tiger_x;
    const float to = path.position.x + path.scale.x * (s.tiger_x - 22 * 31);
    for (int i = 0; i < s.DigitCount(); ++i) {
      EXPECT_GT(from, s.DigitNode(i)->World().position.x) << i;
      EXPECT_LT(to, s.DigitNode(i)->World().position.x) << i;
    }
  }
  {
    BonusRig<SlotTurfe> rig("G04", 1);
    BonusG04B08& s = BuildHorseRaceScreen(*rig.holder);
    rig.log.Clear();
    rig.Init(s);
    EXPECT_TRUE(rig.log.Lines().empty()) << rig.log.Lines().front();
    for (Image* h : s.horses) EXPECT_NE(h, nullptr);
    EXPECT_NE(s.txtPrize, nullptr);
    for (int i = 0; i < BonusG04B08::HORSES; ++i) {
      EXPECT_NE(s.txtPrizeList[size_t(i)], nullptr) << i;
      EXPECT_NE(s.txtNameList[size_t(i)], nullptr) << i;
      EXPECT_NE(s.txtHorseLabel[size_t(i)], nullptr) << i;
    }
    for (Node* n : {s.flash, s.selection, s.instructions}) EXPECT_NE(n, nullptr);
    // The marker moves in the horses' own space.
    EXPECT_EQ(s.selection->Parent(), s.horseHolder->Parent());
    ExpectShownAbovePanel(s.GetNode(), s.selection);
  }
  BonusRig<SlotAmaz> rig("G02", 1);
  for (auto [game, bonus] : {std::pair{1, 6}, {4, 6}, {3, 7}, {2, 8}, {2, 5}})
    EXPECT_EQ(BuildNumberOrRaceScreen(*rig.holder, game, bonus), nullptr) << game << " " << bonus;
  EXPECT_EQ(rig.holder->ChildCount(), 0);
}

TEST(BonusLayoutsRace, TheRaceTellsThePlayerItsPlaceOnceItsHorseIsIn) {
  struct Case {
    std::initializer_list<int32_t> pickDraws;  // the first pass draws places 3 and 4 thrice
    const char* place;
    const char* next;
  };
  for (const Case& c :
       {Case{{1}, "2º LUGAR!", "MAIS UMA CORRIDA!"}, Case{{4, 4, 4}, "5º LUGAR", "FIM DO BÔNUS"}}) {
    SCOPED_TRACE(c.place);
    BonusRig<SlotTurfe> rig("G04", 5);
    BonusG04B08& s = BuildHorseRaceScreen(*rig.holder);
    rig.Init(s);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS8));
    s.ShowScreen();
    ScriptedRandom script(c.pickDraws);
    for (int k = 0; k < 10; ++k) script.Push(0);  // the shuffle of the field
    rig.random.SetSource(&script);
    rig.Press(0);
    rig.random.SetSource(nullptr);
    Node& result = *s.GetNode().FindChild("result");
    EXPECT_FALSE(result.ActiveSelf());
    ASSERT_TRUE(rig.app.RunUntil([&] { return s.already_finished[0]; }, 20));
    rig.app.RunFrame(kDt);
    ASSERT_TRUE(result.ActiveSelf());
    EXPECT_EQ(result.Child(0)->GetText()->text, c.place);
    EXPECT_EQ(result.Child(1)->GetText()->text,
              "+" + std::to_string(rig.data().bonusValues[1]) + "   " + c.next);
    // Gone when the next race is set up (or the screen closes).
    ASSERT_TRUE(rig.app.RunUntil([&] { return !s.Racing(); }, 10));
    rig.app.RunFrame(kDt);
    EXPECT_FALSE(result.ActiveInHierarchy());
  }
}

// Waiting for the bet nothing moves, so the loop may sleep: and a frame after a sleep of any
// length changes nothing on screen. A running race wants every frame, and the dust it raised
// settles before the screen lets the loop sleep again.
TEST(BonusLayoutsRace, AStillRaceLetsTheLoopSleep) {
  BonusRig<SlotTurfe> rig("G04", 5);
  BonusG04B08& s = BuildHorseRaceScreen(*rig.holder);
  rig.Init(s);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS8));
  s.ShowScreen();
  rig.app.RunFor(0.5);
  auto expectStill = [&](const char* when) {
    EXPECT_EQ(rig.app.IdleFor(), Behaviour::kForever) << when;
    const DrawList before = rig.app.Picture();
    rig.app.RunFrame(30);
    EXPECT_TRUE(rig.app.Picture() == before) << when;
  };
  expectStill("before the first bet");

  ScriptedRandom script({1});  // second place: another race follows
  for (int k = 0; k < 10; ++k) script.Push(0);
  rig.random.SetSource(&script);
  rig.Press(0);
  rig.random.SetSource(nullptr);
  ASSERT_TRUE(s.Racing());
  rig.app.RunFor(3);
  EXPECT_EQ(rig.app.IdleFor(), 0) << "the field runs";
  ASSERT_TRUE(rig.app.RunUntil([&] { return !s.Racing(); }, 30));
  ASSERT_TRUE(s.IsShown());
  rig.app.RunFrame(kDt);
  EXPECT_EQ(rig.app.IdleFor(), 0) << "the dust of the finish still flies";
  rig.app.RunFor(1);
  expectStill("waiting for the next bet");
}

// The drawn box of a shown image, in design space.
Rect DrawnBox(const Node& n) {
  const WorldTransform w = n.World();
  const Image* img = n.GetImage();
  const Vec2 size = img ? img->DrawSize() : Vec2{};
  const Vec2 pivot = img ? img->Pivot() : Vec2{};
  return {w.position.x - pivot.x * size.x * w.scale.x, w.position.y - pivot.y * size.y * w.scale.y,
          size.x * w.scale.x, size.y * w.scale.y};
}

// A race watched frame by frame: while the camera runs with the field the ground slides back
// under each horse as fast as its hooves push it back (the gallop does not slide), and the
// finish line, which the field never sees before the braking, stands still on the line while
// each horse crosses it; the start line lies under the noses at the bet and is left behind.
TEST(BonusLayoutsRace, TheGroundRunsUnderTheGallopAndTheLineStandsForTheFinish) {
  BonusRig<SlotTurfe> rig("G04", 5);
  BonusG04B08& s = BuildHorseRaceScreen(*rig.holder);
  rig.Init(s);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS8));
  s.ShowScreen();
  rig.app.RunFrame(kDt);
  Node& screen = s.GetNode();
  Node& turf = *screen.FindChild("track")->FindChild("raceTurfA");
  Node& finish = *screen.FindChild("finish")->FindChild("line");
  Node& start = *screen.FindChild("finish")->FindChild("start");
  auto horse = [&](int i) -> const Node& { return *s.horseHolder->Child(i); };

  // At the bet: no finish in sight, the start line under every nose.
  EXPECT_FALSE(finish.ActiveInHierarchy());
  for (int i = 0; i < BonusG04B08::HORSES; ++i) {
    const Rect h = DrawnBox(horse(i));
    EXPECT_GT(start.World().position.x, h.x + h.w / 2) << i;
    EXPECT_LT(start.World().position.x, h.x + h.w) << i;
  }

  rig.Press(2);
  ASSERT_TRUE(s.Racing());
  const double travel = RacehorseHoofTravel();
  float lastGround = turf.position.x, lastPosition = s.position;
  std::array<float, 5> lastX{};
  for (int i = 0; i < 5; ++i) lastX[size_t(i)] = horse(i).World().position.x;
  int runningFrames = 0, crossings = 0;
  float lineAtFinish = -1;
  std::array<bool, 5> crossed{};
  while (s.Racing() && s.IsShown()) {
    rig.app.RunFrame(kDt);
    if (!s.Racing()) break;
    const float moved = s.position - lastPosition;
    // The ground's slide this frame, the layer's repeat taken out.
    const float slid = std::fmod(lastGround - turf.position.x + 1920, 1920.0f);
    if (s.position > 150 && s.position < 800 && moved > 0) {
      ++runningFrames;
      for (int i = 0; i < 5; ++i) {
        const float x = horse(i).World().position.x;
        const float pushed = float(travel) * DrawnBox(horse(i)).h * moved / 4;
        EXPECT_NEAR(slid + x - lastX[size_t(i)], pushed, 0.1f * pushed)
            << "horse " << i << " at " << s.position;
      }
    }
    for (int i = 0; i < 5; ++i) {
      lastX[size_t(i)] = horse(i).World().position.x;
      if (crossed[size_t(i)] || !s.already_finished[size_t(i)]) continue;
      crossed[size_t(i)] = true;
      ++crossings;
      ASSERT_TRUE(finish.ActiveInHierarchy()) << i;
      const float line = finish.World().position.x;
      if (lineAtFinish < 0) lineAtFinish = line;
      EXPECT_FLOAT_EQ(line, lineAtFinish) << i;
      const Rect h = DrawnBox(horse(i));
      EXPECT_GT(line, h.x + h.w / 2) << "horse " << i << " crossed with its nose short of the line";
      EXPECT_LT(line, h.x + h.w) << "horse " << i << " crossed well past the line";
    }
    EXPECT_FALSE(start.ActiveInHierarchy() && s.position > 400) << "the start line stays behind";
    lastGround = turf.position.x;
    lastPosition = s.position;
  }
  EXPECT_GT(runningFrames, 300);
  EXPECT_EQ(crossings, 5);
}

// Writes the picture under FIVEREELS_SHOT_DIR when it is set.
void Shot(HeadlessBackend& backend, const std::string& name) {
  const char* dir = std::getenv("FIVEREELS_SHOT_DIR");
  if (!dir) return;
  ASSERT_TRUE(backend.Render());
  EXPECT_TRUE(backend.SavePng(std::string(dir) + "/" + name + ".png"));
}

// A region of the picture differs from another: something is drawn there.
double Difference(const PixelImage& a, const PixelImage& b, Rect r) {
  int differ = 0, total = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      ++total;
      differ += a.At(x, y) != b.At(x, y);
    }
  return total ? double(differ) / total : 0;
}

TEST(BonusLayoutsRace, ThreeDigitsDrawn) {
  for (int game : {2, 3}) {
    SCOPED_TRACE(game);
    BonusRig<TestMachine> rig(HalloweenWithBonus6(), 4);
    Resources::SetProvider(nullptr);
    HeadlessBackend backend(rig.app);
    ASSERT_TRUE(backend.Ok()) << backend.Error();
    Bonus06Ctrl& s = BuildThreeDigitScreen(*rig.holder, game);
    rig.Init(s);
    ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS6));
    s.ShowScreen();
    rig.app.RunFor(0.3);
    const std::string name = "digits" + std::to_string(game);
    Shot(backend, name + "_0_shown");
    ASSERT_TRUE(backend.Render());
    const PixelImage before = backend.Pixels();
    rig.Press(4);
    int k = 1;
    for (int i = 0; i < 4; ++i) {
      rig.app.RunFor(0.45);
      Shot(backend, name + "_" + std::to_string(k++));
    }
    ASSERT_TRUE(backend.Render());
    // The balls show their digits now: their faces changed.
    const Vec2 ball = s.slotHolder->Child(1)->World().position;
    EXPECT_GT(Difference(before, backend.Pixels(), {ball.x - 40, ball.y - 40, 80, 80}), 0.05);
  }
}

TEST(BonusLayoutsRace, NumberRevealDrawn) {
  BonusRig<SlotAmaz> rig("G02", 4);
  Resources::SetProvider(nullptr);
  HeadlessBackend backend(rig.app);
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  BonusG2B07Ctrl& s = BuildNumberRevealScreen(*rig.holder);
  rig.Init(s);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS7));
  s.ShowScreen();
  rig.app.RunFrame(kDt);
  Shot(backend, "reveal_0_shown");
  ASSERT_TRUE(backend.Render());
  const PixelImage covered = backend.Pixels();
  Node& covers = *s.GetNode().FindChild("covers");
  for (int i = 0; i < s.DigitCount(); ++i) EXPECT_TRUE(covers.Child(i)->ActiveSelf()) << i;
  rig.Press(4);
  for (int k = 1; k <= 5; ++k) {
    rig.app.RunFor(0.6);
    Shot(backend, "reveal_" + std::to_string(k));
  }
  ASSERT_TRUE(backend.Render());
  // The last slot shows a digit where the vines were.
  const Vec2 last = s.DigitNode(3)->World().position;
  EXPECT_GT(Difference(covered, backend.Pixels(), {last.x - 50, last.y - 70, 100, 140}), 0.2);
  // The walk is over: no slot is left under its vines, the one left of the number stands empty.
  const int digits = int(std::to_string(rig.data().bonusValues[0]).size());
  ASSERT_LT(digits, s.DigitCount());
  for (int i = 0; i < s.DigitCount(); ++i) {
    EXPECT_FALSE(covers.Child(i)->ActiveSelf()) << i;
    EXPECT_EQ(s.DigitNode(i)->ActiveSelf(), i >= s.DigitCount() - digits) << i;
  }
}

TEST(BonusLayoutsRace, HorseRaceDrawn) {
  BonusRig<SlotTurfe> rig("G04", 7);
  Resources::SetProvider(nullptr);
  HeadlessBackend backend(rig.app);
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  BonusG04B08& screen = BuildHorseRaceScreen(*rig.holder);
  rig.Init(screen);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS8));
  screen.ShowScreen();
  rig.app.RunFrame(kDt);
  Shot(backend, "race_00_bet");
  ASSERT_TRUE(backend.Render());
  const PixelImage atStart = backend.Pixels();
  rig.Press(2);
  const double start = rig.app.Time();
  int k = 1;
  for (double t : {1.0, 5.0, 9.0, 11.0, 11.85, 12.1, 12.6, 13.3, 14.3, 16.0, 17.65}) {
    rig.app.RunFor(start + t - rig.app.Time());
    Shot(backend, std::string("race_") + (k < 10 ? "0" : "") + std::to_string(k) + "_t" +
                      std::to_string(int(t * 10)));
    ++k;
  }
  ASSERT_TRUE(backend.Render());
  // The horses have left the start for the line.
  EXPECT_GT(Difference(atStart, backend.Pixels(), {200, 400, 400, 400}), 0.2);
  rig.app.RunUntil([&] { return !screen.Racing(); }, 5);
  Shot(backend, "race_12_next");
}

}  // namespace
}  // namespace fr::test
