#include "reels/slot_ctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "named_sprites.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"
#include "reels/icon_ctrl.h"

namespace fr {
namespace {

using test::Named;
using test::Sprites;

// Position of a sprite in a list, -1 when it is not one of them.
int IndexIn(const std::vector<Sprite>& list, const Sprite& s) {
  const auto it = std::find(list.begin(), list.end(), s);
  return it == list.end() ? -1 : int(it - list.begin());
}

// A cell that remembers what the reel view told it last.
class ProbeCell : public IconCtrl {
 public:
  void Init(const SlotCtrlConfig&) override { ++inits; }
  void SetIcon(int iconId, int f, int) override {
    icon = iconId;
    SetFrame(f, 0);
  }
  void SetFrame(int f, int) override {
    frame = f;
    ++frameCalls;
  }
  int inits = 0;
  int icon = -1;
  int frame = -1;
  int frameCalls = 0;
};

struct Stop {
  int reel;
  double at;  // seconds after Spin
  int step;   // the strip step it came in (spinFrame during the step)
  uint64_t frame;
  bool columnShown;
  bool stripShown;
};

constexpr double kStopTimes[5] = {0.6, 0.95, 1.3, 1.65, 2.0};

RegisterScene registerReelView("ReelView", [](Node&) {});

// The tree a game screen's scene gives its reel view, in an App of its own: five columns of three
// cells, five strips, `lineCount` markers each with its number, and as many drawn lines.
struct Rig {
  explicit Rig(int lineCount = 7) : app(log) {
    app.LoadScene("ReelView");
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 3; ++j) grid[size_t(i)][size_t(j)] = uint8_t(i + 5 * j);
    Node& root = app.SceneRoot();
    view = &root.AddChild("reels");
    for (int i = 0; i < 5; ++i) {
      Node& column = view->AddChild(std::to_string(i));
      for (int j = 0; j < 3; ++j) {
        Node& cell = column.AddChild(std::to_string(j));
        cell.AddImage();
        cell.AddChild("symbol").AddImage();
        cells[size_t(i)][size_t(j)] = &cell.AddBehaviour<ProbeCell>();
      }
    }
    spins = &root.AddChild("spins");
    for (int i = 0; i < 5; ++i) spins->AddChild(std::to_string(i)).AddImage();
    markers = &root.AddChild("markers");
    lines = &root.AddChild("lines");
    for (int k = 0; k < lineCount; ++k) {
      Node& marker = markers->AddChild(std::to_string(k));
      marker.AddImage();
      marker.AddChild("number").AddText(std::to_string(k + 1));
      lines->AddChild(std::to_string(k)).AddImage();
    }
    slot = &view->AddBehaviour<SlotCtrl>();
    slot->spinsObj = spins;
    slot->betIconsObj = markers;
    slot->linesObj = lines;
  }

  static SlotCtrlConfig Config(int spinCount = 6, int slowCount = 0, int lineAnimeMode = 0) {
    SlotCtrlConfig conf;
    conf.icons = Sprites("icon", 15);
    conf.spins = Sprites("spin", spinCount);
    conf.spinsSlow = Sprites("slow", slowCount);
    conf.lineAnimeMode = lineAnimeMode;
    return conf;
  }

  // Spins, recording each stop with its time after Spin.
  void StartSpin() {
    t0 = app.Time();
    stops.clear();
    slot->Spin(grid, [this](int id) {
      const Node* column = slot->row[size_t(id)];
      const Node* strip = spins->TryChild(id);
      stops.push_back({id, app.Time() - t0, slot->spinFrame, app.FrameCount(),
                       column && column->ActiveSelf(), strip && strip->ActiveSelf()});
    });
  }
  // Starts the clock of RunTo without a spin.
  void StartClock() { t0 = app.Time(); }

  // Runs frames of dt until `seconds` after the start.
  void RunTo(double seconds, float dt) {
    while (app.Time() - t0 < seconds - 1e-6) app.RunFrame(dt);
  }

  const Sprite& Strip(int reel) const { return spins->Child(reel)->GetImage()->sprite; }

  static uint32_t ShownMask(const Node* parent) {
    uint32_t mask = 0;
    for (int k = 0; k < parent->ChildCount(); ++k)
      if (parent->Child(k)->ActiveSelf()) mask |= 1u << k;
    return mask;
  }
  uint32_t Markers() const { return ShownMask(markers); }
  uint32_t Lines() const { return ShownMask(lines); }
  uint32_t WhiteNumbers() const {
    uint32_t mask = 0;
    for (int k = 0; k < markers->ChildCount(); ++k)
      if (markers->Child({k, 0})->GetText()->color == Color::White()) mask |= 1u << k;
    return mask;
  }
  // Bit reel + 5 x row for each cell whose last frame is `frame`.
  uint32_t CellsAtFrame(int frame) const {
    uint32_t mask = 0;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 3; ++j)
        if (cells[size_t(i)][size_t(j)]->frame == frame) mask |= 1u << (i + 5 * j);
    return mask;
  }

  CapturingLog log;
  App app;
  SymbolGrid grid{};
  Node* view = nullptr;
  Node* spins = nullptr;
  Node* markers = nullptr;
  Node* lines = nullptr;
  SlotCtrl* slot = nullptr;
  std::array<std::array<ProbeCell*, 3>, 5> cells{};
  double t0 = 0;
  std::vector<Stop> stops;
};

TEST(SlotCtrl, InitFindsEveryPartAndHidesStripsMarkersAndLines) {
  Rig t(7);
  t.slot->Init(Rig::Config(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.slot->row[size_t(i)], t.view->Child(i));
    EXPECT_EQ(t.slot->spins[size_t(i)], t.spins->Child(i)->GetImage());
    EXPECT_FALSE(t.spins->Child(i)->ActiveSelf());
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(t.slot->icons[size_t(i)][size_t(j)], t.cells[size_t(i)][size_t(j)]);
      EXPECT_EQ(t.cells[size_t(i)][size_t(j)]->inits, 1);
    }
  }
  ASSERT_EQ(t.slot->lineNumbers.size(), 5u);
  EXPECT_EQ(t.slot->lineNumbers[4], t.markers->Child({4, 0})->GetText());
  // Only the machine's five lines are taken; the other two stay as the scene made them.
  EXPECT_EQ(t.Markers(), 0b1100000u);
  EXPECT_EQ(t.Lines(), 0b1100000u);
  EXPECT_FALSE(t.slot->IsSpinning());
  EXPECT_TRUE(t.log.Lines().empty());
}

TEST(SlotCtrl, SpinHidesTheColumnsBehindTheirStripsWithTheFinalSymbolsAtRest) {
  Rig t;
  t.slot->Init(Rig::Config(), 5);
  t.StartSpin();
  EXPECT_TRUE(t.slot->IsSpinning());
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(t.view->Child(i)->ActiveSelf());
    EXPECT_TRUE(t.spins->Child(i)->ActiveSelf());
    EXPECT_NE(t.Strip(i), nullptr);
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(t.cells[size_t(i)][size_t(j)]->icon, i + 5 * j);
      EXPECT_EQ(t.cells[size_t(i)][size_t(j)]->frame, 0);
    }
  }
}

// The reels stop at the same elapsed times whatever the frame rate, with one strip step at most
// per frame and per 0.03 s.
TEST(SlotCtrl, ReelsStopInOrderAtTheirTimesAtAnyFrameRate) {
  struct Case {
    float dt;
    double stepPeriod;  // the first multiple of dt above 0.03 s
  };
  for (const Case c : {Case{1.0f / 60, 2.0 / 60}, Case{1.0f / 240, 8.0 / 240},
                       Case{1.0f / 20, 1.0 / 20}, Case{1.0f / 30, 1.0 / 30}}) {
    SCOPED_TRACE(testing::Message() << "dt " << c.dt);
    Rig t;
    t.slot->Init(Rig::Config(), 5);
    t.StartSpin();
    std::vector<double> stepTimes;
    uint64_t idleFrom = 0;
    while (t.app.Time() - t.t0 < 3.0) {
      const int before = t.slot->spinFrame;
      t.app.RunFrame(c.dt);
      const int after = t.slot->spinFrame;
      if (after != before) stepTimes.push_back(t.app.Time() - t.t0);
      if (after >= 0) {
        EXPECT_LE(after - before, 1) << "two steps in one frame";
      }
      if (!t.slot->IsSpinning() && idleFrom == 0) idleFrom = t.app.FrameCount();
    }
    ASSERT_GT(stepTimes.size(), 2u);
    for (size_t k = 1; k < stepTimes.size(); ++k)
      EXPECT_NEAR(stepTimes[k] - stepTimes[k - 1], c.stepPeriod, 1e-4) << "step " << k;

    ASSERT_EQ(t.stops.size(), 5u);
    for (int id = 0; id < 5; ++id) {
      const Stop& s = t.stops[size_t(id)];
      EXPECT_EQ(s.reel, id);
      EXPECT_GE(s.at, kStopTimes[id] - 1e-4) << "reel " << id;
      EXPECT_LE(s.at, kStopTimes[id] + c.stepPeriod + 1e-4) << "reel " << id;
      EXPECT_TRUE(s.columnShown);
      EXPECT_FALSE(s.stripShown);
    }
    // Idle from the very step in which the last reel stopped.
    EXPECT_EQ(idleFrom, t.stops[4].frame);
  }
}

TEST(SlotCtrl, ALongFrameStopsOnlyOneReelPerStep) {
  Rig t;
  t.slot->Init(Rig::Config(), 5);
  t.StartSpin();
  t.app.RunFrame(3.0f);  // every reel is due
  ASSERT_EQ(t.stops.size(), 1u);
  EXPECT_EQ(t.stops[0].reel, 0);
  EXPECT_TRUE(t.view->Child(0)->ActiveSelf());
  EXPECT_FALSE(t.view->Child(1)->ActiveSelf());
  for (int next = 1; next < 5; ++next) {
    EXPECT_TRUE(t.slot->IsSpinning());
    t.app.RunFrame(0.05f);
    ASSERT_EQ(t.stops.size(), size_t(next + 1));
    EXPECT_EQ(t.stops.back().reel, next);
  }
  EXPECT_FALSE(t.slot->IsSpinning());
}

// Under fast stop the next turning reel stops on each even strip step, one reel per step, well
// before its own time.
TEST(SlotCtrl, FastStopStopsTheRemainingReelsOnEveryOtherStep) {
  struct Case {
    double pressAt;
    size_t stoppedBefore;
  };
  for (const Case c : {Case{0.1, 0}, Case{0.12, 0}, Case{1.0, 2}}) {
    SCOPED_TRACE(testing::Message() << "fast stop at " << c.pressAt);
    Rig t;
    t.slot->Init(Rig::Config(), 5);
    t.StartSpin();
    t.RunTo(c.pressAt, 1.0f / 60);
    ASSERT_EQ(t.stops.size(), c.stoppedBefore);
    const int nextStep = t.slot->spinFrame;
    t.slot->FastStop();
    EXPECT_TRUE(t.slot->IsFastStop());
    t.RunTo(c.pressAt + 1.0, 1.0f / 60);

    ASSERT_EQ(t.stops.size(), 5u);
    const int firstStep = nextStep + nextStep % 2;
    for (size_t k = c.stoppedBefore; k < 5; ++k) {
      const Stop& s = t.stops[k];
      EXPECT_EQ(s.reel, int(k));
      EXPECT_EQ(s.step, firstStep + 2 * int(k - c.stoppedBefore)) << "reel " << k;
      EXPECT_LT(s.at, kStopTimes[k]) << "reel " << k;
    }
    EXPECT_FALSE(t.slot->IsSpinning());
    // The next spin starts without it.
    t.StartSpin();
    EXPECT_FALSE(t.slot->IsFastStop());
  }
}

// Neighbouring reels run 2 strip frames apart with up to 6 strip sprites, 3 with more.
TEST(SlotCtrl, StripsRunOutOfPhaseByTheirPhaseStep) {
  struct Case {
    int spinCount;
    int phase;
  };
  for (const Case c : {Case{6, 2}, Case{7, 3}, Case{12, 3}, Case{1, 2}}) {
    SCOPED_TRACE(testing::Message() << c.spinCount << " strip sprites");
    Rig t;
    t.slot->Init(Rig::Config(c.spinCount), 5);
    t.StartSpin();
    for (int frame = 0; frame < 8; ++frame) {
      t.app.RunFrame(0.05f);  // a step every frame
      const int stepTaken = t.slot->spinFrame - 1;
      for (int id = 0; id < 5; ++id)
        EXPECT_EQ(IndexIn(t.slot->config.spins, t.Strip(id)),
                  (stepTaken + id * c.phase) % c.spinCount)
            << "step " << stepTaken << " reel " << id;
    }
  }
}

// The slow strip shows in the last 0.3 s before a reel's stop time and under fast stop, indexed
// as the normal strip is; without one the normal strip shows throughout.
TEST(SlotCtrl, SlowStripNearEachStopAndUnderFastStop) {
  struct Check {
    double at;
    int reel;
    bool slow;
  };
  struct Case {
    const char* name;
    int slowCount;
    double fastStopAt;  // < 0: none
    std::vector<Check> checks;
  };
  const std::vector<Case> cases{
      {"slow strip", 12, -1, {{0.25, 0, false}, {0.35, 0, true}, {0.6, 1, false}, {0.7, 1, true}}},
      {"no slow strip", 0, -1, {{0.35, 0, false}, {0.7, 1, false}, {1.9, 4, false}}},
      {"slow strip, fast stop", 12, 0.1, {{0.1, 1, false}, {0.15, 1, true}, {0.15, 4, true}}},
      {"no slow strip, fast stop", 0, 0.1, {{0.15, 1, false}, {0.15, 4, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    t.slot->Init(Rig::Config(6, c.slowCount), 5);
    t.StartSpin();
    for (const Check& check : c.checks) {
      if (c.fastStopAt >= 0 && check.at > c.fastStopAt && !t.slot->IsFastStop()) {
        t.RunTo(c.fastStopAt, 0.05f);
        t.slot->FastStop();
      }
      t.RunTo(check.at, 0.05f);
      ASSERT_TRUE(t.spins->Child(check.reel)->ActiveSelf()) << "reel " << check.reel;
      const int expected = (t.slot->spinFrame - 1 + check.reel * 2) % 6;
      const auto& list = check.slow ? t.slot->config.spinsSlow : t.slot->config.spins;
      EXPECT_EQ(IndexIn(list, t.Strip(check.reel)), expected)
          << "at " << check.at << " reel " << check.reel;
    }
  }
}

TEST(SlotCtrl, LineCountShowsMarkersAndDrawsLinesForItsTime) {
  struct Case {
    const char* name;
    bool useMask;
    uint32_t count, betMask, lineMask;
    float time;
    uint32_t markers, linesNow, linesAt1_4, linesAt1_6;
  };
  const Case cases[] = {
      {"SetLineCount(3, 0)", false, 3, 0, 0, 0, 0b111, 0, 0, 0},
      {"SetLineCount(3, 1.5)", false, 3, 0, 0, 1.5f, 0b111, 0b111, 0b111, 0},
      {"SetLineCount(7, 1.5)", false, 7, 0, 0, 1.5f, 0b1111111, 0b1111111, 0b1111111, 0},
      {"SetLineMask", true, 0, 0b10110, 0b00100, 1.5f, 0b10110, 0b00100, 0b00100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t(7);
    t.slot->Init(Rig::Config(), 7);
    t.StartClock();
    if (c.useMask) {
      t.slot->SetLineMask(c.betMask, c.lineMask, c.time);
    } else {
      t.slot->SetLineCount(c.count, c.time);
    }
    EXPECT_EQ(t.Markers(), c.markers);
    EXPECT_EQ(t.Lines(), c.linesNow);
    t.RunTo(1.4, 1.0f / 60);
    EXPECT_EQ(t.Lines(), c.linesAt1_4);
    t.RunTo(1.6, 1.0f / 60);
    EXPECT_EQ(t.Lines(), c.linesAt1_6);
    EXPECT_EQ(t.Markers(), c.markers);
  }
}

// Five lines in play, lines 0 and 2 winning, cells at bits 0 and 7; a 0.5 s blink and 0.5 s
// cell frames, looked at in the middle of each phase.
TEST(SlotCtrl, WinningLinesBlinkInEitherMode) {
  struct Phase {
    double at;
    uint32_t markers, lines, whiteNumbers;
    int cellFrame;
  };
  struct Case {
    int mode;
    std::vector<Phase> phases;
  };
  const Case cases[] = {
      // Mode 0: the hidden phase takes the winning lines' markers away too.
      {0,
       {{0.0, 0b11111, 0b00101, 0, 1},
        {0.25, 0b11111, 0b00101, 0, 1},
        {0.75, 0b11010, 0, 0, 2},
        {1.3, 0b11111, 0b00101, 0, 3},
        {1.8, 0b11010, 0, 0, 4}}},
      // Mode 1: the markers stay; the winning lines' numbers are white while drawn.
      {1,
       {{0.0, 0b11111, 0b00101, 0b00101, 1},
        {0.25, 0b11111, 0b00101, 0b00101, 1},
        {0.75, 0b11111, 0, 0, 2},
        {1.3, 0b11111, 0b00101, 0b00101, 3},
        {1.8, 0b11111, 0, 0, 4}}},
  };
  const uint32_t winningCells = 1u << 0 | 1u << 7;
  const Color grey = Color::Hex(0x808080);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    Rig t(7);
    t.slot->Init(Rig::Config(6, 0, c.mode), 7);
    for (int k = 0; k < 7; ++k) t.markers->Child({k, 0})->GetText()->color = grey;
    t.slot->SetLineCount(5, 0);
    t.StartClock();
    t.slot->AnimatePrize(0b00101, winningCells, 0.5f, 0.5f);
    for (const Phase& p : c.phases) {
      t.RunTo(p.at, 1.0f / 60);
      SCOPED_TRACE(testing::Message() << "at " << p.at);
      EXPECT_EQ(t.Markers(), p.markers);
      EXPECT_EQ(t.Lines(), p.lines);
      if (c.mode != 0) {
        EXPECT_EQ(t.WhiteNumbers(), p.whiteNumbers);
      }
      EXPECT_EQ(t.CellsAtFrame(p.cellFrame), winningCells);
      EXPECT_EQ(t.CellsAtFrame(-1), 0x7fffu & ~winningCells) << "the others are left alone";
    }
    // The line numbers are mode 1's business only.
    if (c.mode == 0) {
      for (int k = 0; k < 7; ++k) EXPECT_EQ(t.markers->Child({k, 0})->GetText()->color, grey);
    }
  }
}

// The lines and the cells run on counters of their own: at 25 fps a 0.5 s blink turns every 13
// frames and 0.15 s cell frames advance every 4.
TEST(SlotCtrl, LineBlinkAndCellFramesKeepSeparateCounters) {
  Rig t(5);
  t.slot->Init(Rig::Config(), 5);
  t.slot->SetLineCount(5, 0);
  t.slot->AnimatePrize(0b1, 0b1, 0.5f, 0.15f);
  struct After {
    int frames;
    bool lineShown;
    int cellFrame;
  };
  int run = 0;
  for (const After a : {After{3, true, 1}, After{4, true, 2}, After{12, true, 4},
                        After{13, false, 4}, After{16, false, 5}, After{26, true, 7}}) {
    for (; run < a.frames; ++run) t.app.RunFrame(0.04f);
    EXPECT_EQ(t.lines->Child(0)->ActiveSelf(), a.lineShown) << "after " << a.frames << " frames";
    EXPECT_EQ(t.cells[0][0]->frame, a.cellFrame) << "after " << a.frames << " frames";
  }
}

TEST(SlotCtrl, CellMaskBitIsReelPlusFiveTimesRow) {
  struct Case {
    int bit, reel, row;
  };
  for (const Case c :
       {Case{0, 0, 0}, Case{4, 4, 0}, Case{5, 0, 1}, Case{7, 2, 1}, Case{14, 4, 2}}) {
    SCOPED_TRACE(testing::Message() << "bit " << c.bit);
    Rig t;
    t.slot->Init(Rig::Config(), 5);
    t.slot->AnimatePrize(0, 1u << c.bit, 0.5f, 0.5f);
    EXPECT_EQ(t.CellsAtFrame(1), 1u << (c.reel + 5 * c.row));
    EXPECT_EQ(t.CellsAtFrame(-1), 0x7fffu & ~(1u << c.bit));
    t.slot->ClearIconsState();
    EXPECT_EQ(t.CellsAtFrame(0), 0x7fffu);
  }
}

// Both end the shown lines and put every cell at rest; only AnimePrizeStop ends the animation.
TEST(SlotCtrl, AnimePrizeStopEndsTheAnimationClearLinePrizeOnlyClears) {
  struct Case {
    const char* name;
    void (SlotCtrl::*clear)();
    bool animationGoesOn;
  };
  for (const Case& c : {Case{"AnimePrizeStop", &SlotCtrl::AnimePrizeStop, false},
                        Case{"ClearLinePrize", &SlotCtrl::ClearLinePrize, true}}) {
    SCOPED_TRACE(c.name);
    Rig t(5);
    t.slot->Init(Rig::Config(), 5);
    t.slot->SetLineCount(5, 1.5f);
    t.StartClock();
    t.slot->AnimatePrize(0b00101, 0b11, 0.5f, 0.5f);
    t.RunTo(0.75, 1.0f / 60);  // the hidden phase: the winning markers are gone
    ASSERT_EQ(t.Markers(), 0b11010u);

    (t.slot->*c.clear)();
    EXPECT_EQ(t.Markers(), 0b11111u);
    EXPECT_EQ(t.Lines(), 0u);
    EXPECT_EQ(t.CellsAtFrame(0), 0x7fffu);

    // Within the next second the blink would draw the lines again.
    EXPECT_EQ(t.app.RunUntil([&] { return t.Lines() != 0; }, 1.0), c.animationGoesOn);
    EXPECT_EQ(t.CellsAtFrame(0) == 0x7fffu, !c.animationGoesOn);
  }
}

// Wrong scene data is reported with the path of what is missing; the reel view still spins,
// stops every reel in order and animates what it has.
// The window sleeps for as long as the App says nothing is due (App::IdleFor): the reel view says
// when its next strip step or blink comes, and nothing at all while the reels stand still.
TEST(SlotCtrl, TheWindowSleepsBetweenStepsAndBlinksAndThroughARest) {
  Rig t(7);
  t.slot->Init(Rig::Config(), 7);
  t.app.RunFrame(1.0f / 60);
  EXPECT_EQ(t.app.IdleFor(), Behaviour::kForever) << "at rest";
  // The loop as the window runs it: a frame, then a sleep until the next thing is due.
  int frames = 0;
  auto runAsTheWindow = [&](double seconds) {
    const double end = t.app.Time() + seconds;
    while (t.app.Time() < end - 1e-6) {
      const double idle = std::max(t.app.IdleFor(), 1.0 / 60);
      t.app.RunFrame(float(std::min({idle, 0.25, end - t.app.Time()})));
      ++frames;
    }
  };
  t.StartSpin();
  EXPECT_GT(t.app.IdleFor(), 0);
  EXPECT_LE(t.app.IdleFor(), 0.03 + 1e-6);
  runAsTheWindow(2.2);
  ASSERT_EQ(t.stops.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.stops[size_t(i)].reel, i);
    EXPECT_NEAR(t.stops[size_t(i)].at, kStopTimes[i], 0.05) << "on time";
  }
  EXPECT_EQ(t.app.IdleFor(), Behaviour::kForever);

  // Blinking at 0.5 s: woken for each turn, not for every frame between.
  t.slot->SetLineCount(5, 0);
  t.StartClock();
  t.slot->AnimatePrize(0b00101, 1u << 0 | 1u << 7, 0.5f, 0.5f);
  frames = 0;
  runAsTheWindow(0.75);
  EXPECT_EQ(t.Lines(), 0u) << "turned off at 0.5 s";
  runAsTheWindow(0.55);
  EXPECT_EQ(t.Lines(), 0b00101u) << "on again at 1 s";
  EXPECT_LT(frames, 12) << "a few frames around each turn";
  t.slot->AnimePrizeStop();
  EXPECT_EQ(t.app.IdleFor(), Behaviour::kForever);
}

TEST(SlotCtrl, MissingSceneObjectsAreLoggedAndNeverCrash) {
  Rig t(5);
  t.view->Child(3)->RemoveChild(*t.view->Child({3, 2}));
  t.spins->RemoveChild(*t.spins->Child(4));
  t.lines->RemoveChild(*t.lines->Child(4));
  Node* marker1 = t.markers->Child(1);
  marker1->RemoveChild(*marker1->Child(0));
  Node* column1 = t.view->Child(1);
  column1->RemoveChild(*column1->Child(1));
  column1->AddChild("1").SetSiblingIndex(1);  // a cell without its controller
  t.slot->Init(Rig::Config(6, 0, 1), 5);
  for (const char* line :
       {"Missing child: ReelView/reels/3/2", "Missing child: ReelView/spins/4",
        "Missing child: ReelView/lines/4", "Missing line number: ReelView/markers/1",
        "Missing cell controller: ReelView/reels/1/1"})
    EXPECT_TRUE(t.log.Contains(line)) << line;

  t.StartSpin();
  t.slot->SetLineCount(5, 1.5f);
  t.RunTo(3.0, 1.0f / 60);
  ASSERT_EQ(t.stops.size(), 5u);
  for (int id = 0; id < 5; ++id) EXPECT_EQ(t.stops[size_t(id)].reel, id);
  EXPECT_FALSE(t.slot->IsSpinning());
  t.slot->AnimatePrize(0b11111, 0x7fff, 0.5f, 0.5f);
  t.RunTo(4.0, 1.0f / 60);
  t.slot->AnimePrizeStop();
  EXPECT_EQ(t.Markers(), 0b11111u);

  // A reel view whose scene references were never set.
  Rig bare(5);
  bare.slot->spinsObj = bare.slot->betIconsObj = bare.slot->linesObj = nullptr;
  bare.slot->Init(Rig::Config(), 5);
  EXPECT_TRUE(bare.log.Contains("SlotCtrl without spinsObj: ReelView/reels"));
  bare.StartSpin();
  bare.slot->SetLineCount(5, 1.5f);
  bare.RunTo(3.0, 1.0f / 60);
  EXPECT_EQ(bare.stops.size(), 5u);
}

}  // namespace
}  // namespace fr
