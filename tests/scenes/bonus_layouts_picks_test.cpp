// The widget trees of the pick, wheel and dice screens: the children their controllers read, a
// layout that keeps clear of the button panel, the clickable items, and the themed look drawn
// as a sequence of pictures (written under FIVEREELS_SHOT_DIR when it is set).
#include "scenes/bonus_layouts_picks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../bonus_screens/bonus_rig.h"
#include "bonus_screens/bonus_g4b02_ctrl.h"
#include "bonus_screens/dice_ctrl.h"
#include "bonus_screens/five_pick_ctrl.h"
#include "bonus_screens/wheel_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/headless/headless_backend.h"
#include "screen_boxes.h"

namespace fr::test {
namespace {

// The widgets a screen's controller reads, by family; each must be found.
std::vector<const void*> Widgets(BonusCtrl& s) {
  if (auto* f = dynamic_cast<FivePickCtrl*>(&s)) {
    std::vector<const void*> w{f->txtCredit, f->txtPrize, f->txtBonus};
    for (int i = 0; i < FivePickCtrl::ITEMS; ++i) {
      w.push_back(f->slots[size_t(i)]);
      w.push_back(f->slotBobbles[size_t(i)]);
      w.push_back(f->slotValues[size_t(i)]);
      if (f->Variant().bonus == 2) w.push_back(f->slotBonus[size_t(i)]);
    }
    return w;
  }
  if (auto* h = dynamic_cast<BonusG4B02Ctrl*>(&s)) {
    std::vector<const void*> w;
    for (int i = 0; i < BonusG4B02Ctrl::HORSES; ++i)
      for (const void* p : {static_cast<const void*>(h->horse[size_t(i)]),
                            static_cast<const void*>(h->prize[size_t(i)]),
                            static_cast<const void*>(h->prizeOff[size_t(i)])})
        w.push_back(p);
    return w;
  }
  if (auto* wh = dynamic_cast<WheelCtrl*>(&s)) {
    if (wh->Variant().fullDisplay)
      return {wh->rouletteImage, wh->txtCredit, wh->txtBonus, wh->txtPrize, wh->Multiply};
    return {wh->rouletteImage, wh->txtBonus};
  }
  if (auto* d = dynamic_cast<DiceCtrl*>(&s)) {
    std::vector<const void*> w{d->txtBonus};
    if (d->Variant().fullDisplay) {
      w.push_back(d->txtCredit);
      w.push_back(d->labelMultiply);
    }
    for (Image* img : d->slots) w.push_back(img);
    return w;
  }
  return {nullptr};
}

// The nodes a player clicks to choose: the items, or the wheel.
std::vector<Node*> Clickable(BonusCtrl& s) {
  Node* holder = nullptr;
  if (auto* f = dynamic_cast<FivePickCtrl*>(&s)) holder = f->slotHolder;
  if (auto* h = dynamic_cast<BonusG4B02Ctrl*>(&s)) holder = h->slotHolder;
  if (auto* d = dynamic_cast<DiceCtrl*>(&s)) holder = d->slotHolder;
  if (auto* w = dynamic_cast<WheelCtrl*>(&s)) return {w->rouletteImage};
  std::vector<Node*> out;
  for (int i = 0; holder && i < holder->ChildCount(); ++i) out.push_back(holder->Child(i));
  return out;
}

// Which choice the screen took: the item, or 4 for the wheel's STOP; -1 none.
int Taken(BonusCtrl& s) {
  if (auto* f = dynamic_cast<FivePickCtrl*>(&s)) return f->animeFrame >= 0 ? f->position : -1;
  if (auto* h = dynamic_cast<BonusG4B02Ctrl*>(&s)) return h->animeFrame >= 0 ? h->position : -1;
  if (auto* d = dynamic_cast<DiceCtrl*>(&s)) return d->animeFrame >= 0 ? d->position : -1;
  if (auto* w = dynamic_cast<WheelCtrl*>(&s)) return w->stopping ? WheelCtrl::STOP_BUTTON : -1;
  return -1;
}

template <class Machine>
void CheckScreen(const char* gameID, int game, int bonus, const char* screenName) {
  SCOPED_TRACE(std::string(gameID) + " bonus " + std::to_string(bonus));
  const std::vector<Node*> none;
  size_t clicks = 0;
  // Each item in turn, on a fresh machine: a click chooses it.
  for (size_t pick = 0; pick == 0 || pick < clicks; ++pick) {
    BonusRig<Machine> rig(gameID, 11 + pick);
    BonusCtrl* screen = BuildPickScreen(*rig.holder, game, bonus);
    ASSERT_NE(screen, nullptr);
    Node& node = screen->GetNode();
    EXPECT_EQ(node.Name(), screenName);
    EXPECT_FALSE(node.ActiveSelf());
    rig.log.Clear();
    rig.Init(*screen);
    EXPECT_TRUE(rig.log.Lines().empty()) << rig.log.Lines().front();
    for (const void* w : Widgets(*screen)) EXPECT_NE(w, nullptr);
    ExpectAbovePanel(node);

    // The items stand apart and clear of the displays.
    const std::vector<Node*> items = Clickable(*screen);
    clicks = items.size();
    std::vector<Box> shown, displays;
    for (Node* item : items) Rects(*item, shown, false);
    if (Node* plates = node.FindChild("displayPlates")) Rects(*plates, displays);
    for (Node* item : items)
      for (const auto& c : item->Children()) Rects(*c, shown, false);
    for (const Box& b : shown)
      for (const Box& d : displays) EXPECT_FALSE(Overlap(b.r, d.r)) << b.path << " " << d.path;

    ASSERT_TRUE(rig.PlayUntil(SlotState(int(SlotState::BONUS1) + bonus - 1)));
    screen->ShowScreen();
    rig.app.RunFrame(kDt);
    rig.app.Tap(*items[pick]);
    rig.app.RunFrame(kDt);
    EXPECT_EQ(Taken(*screen), items.size() == 1 ? WheelCtrl::STOP_BUTTON : int(pick));
  }
}

TEST(BonusPickLayouts, EveryScreenBindsItsWidgetsAndItsItemsChoose) {
  CheckScreen<SlotAmaz>("G02", 2, 2, "BonusG2B02");
  CheckScreen<SlotAmaz>("G02", 2, 3, "BonusG2B03");
  CheckScreen<SlotAmaz>("G02", 2, 4, "BonusG2B04");
  CheckScreen<SlotAmaz>("G02", 2, 5, "BonusG2B05");
  CheckScreen<SlotHalloEX2>("G03", 3, 2, "BonusG3B02");
  CheckScreen<SlotHalloEX2>("G03", 3, 3, "BonusG3B03");
  CheckScreen<SlotHalloEX2>("G03", 3, 4, "BonusG3B04");
  CheckScreen<SlotHalloEX2>("G03", 3, 5, "BonusG3B05");
  CheckScreen<SlotTurfe>("G04", 4, 3, "BonusG4B02");
}

TEST(BonusPickLayouts, NoScreenWhereTheGameHasNone) {
  BonusRig<SlotAmaz> rig("G02", 2);
  const int pairs[][2] = {{1, 2}, {1, 5}, {4, 2}, {4, 4}, {4, 5}, {2, 1}, {2, 6}, {3, 7}};
  for (const auto& p : pairs) {
    EXPECT_EQ(BuildPickScreen(*rig.holder, p[0], p[1]), nullptr) << p[0] << " " << p[1];
    EXPECT_EQ(rig.holder->ChildCount(), 0);
  }
}

// The horse pick shows multiples only; once they are out a plate gives the prize in credits.
TEST(BonusPickLayouts, TheHorsePickShowsItsPrizeInCreditsOnceTheMultiplesAreOut) {
  BonusRig<SlotTurfe> rig("G04", 3);
  BonusG4B02Ctrl& screen = BuildHorsePickScreen(*rig.holder);
  rig.Init(screen);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS3));
  screen.ShowScreen();
  rig.app.RunFrame(kDt);
  Node& won = *screen.GetNode().FindChild("won")->Child(0);
  Node& plate = *screen.GetNode().FindChild("displayPlates")->Child(0);
  EXPECT_FALSE(won.ActiveSelf());
  EXPECT_FALSE(plate.ActiveSelf());
  rig.Press(1);
  rig.app.RunFor(0.3);  // the medallion is still opening
  EXPECT_FALSE(won.ActiveSelf());
  ASSERT_TRUE(rig.app.RunUntil([&] { return screen.prize[1]->text != ""; }, 2));
  rig.app.RunFrame(kDt);
  EXPECT_TRUE(won.ActiveSelf());
  EXPECT_TRUE(plate.ActiveSelf());
  const uint32_t unit = rig.machine.GetConfig()->basePrice * rig.data().bet *
                        rig.machine.GetResult()->bonusMultiplier;
  EXPECT_EQ(won.GetText()->text, std::to_string(uint64_t(rig.data().bonusValues[1]) * unit));
}

// The wheel's steps come on its own tick; the drawn face moves on every frame in between, never
// back, and rests exactly on the wheel's final angle.
TEST(BonusPickLayouts, TheDrawnWheelTurnsOnEveryFrameAndRestsOnTheValue) {
  BonusRig<SlotAmaz> rig("G02", 5);
  WheelCtrl& screen = *BuildWheelScreen(*rig.holder, 2);
  rig.Init(screen);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS4));
  screen.ShowScreen();
  Node& wheel = *screen.rouletteImage;
  Node& face = *screen.GetNode().FindChild("face");
  auto forward = [](float from, float to) { return std::fmod(to - from + 360, 360.0f); };
  rig.app.RunFor(0.3);
  float last = face.rotation;
  for (int frame = 0; frame < 60; ++frame) {
    rig.app.RunFrame(kDt);
    const float moved = forward(last, face.rotation);
    EXPECT_GT(moved, 9) << frame;
    EXPECT_LT(moved, 17) << frame;
    last = face.rotation;
  }
  ScriptedRandom draws{0, 9};  // wheel value 10
  rig.random.SetSource(&draws);
  rig.Press(4);
  for (int frame = 0; frame < 90; ++frame) {
    rig.app.RunFrame(kDt);
    EXPECT_LT(forward(last, face.rotation), 30) << frame;  // onwards, never back
    last = face.rotation;
  }
  EXPECT_EQ(wheel.rotation, float((15 * 10 + 344) % 360));
  EXPECT_FLOAT_EQ(face.rotation, wheel.rotation);
  rig.random.SetSource(nullptr);
}

// Share of the pixels of a rectangle that differ between two pictures.
double Changed(const PixelImage& a, const PixelImage& b, const Rect& r) {
  int differ = 0, total = 0;
  for (int y = std::max(0, int(r.y)); y < std::min(a.height, int(r.y + r.h)); ++y)
    for (int x = std::max(0, int(r.x)); x < std::min(a.width, int(r.x + r.w)); ++x) {
      ++total;
      differ += a.At(x, y) != b.At(x, y);
    }
  return total ? double(differ) / total : 0;
}

// The drawn rectangle of a node's own image.
Rect DrawnRect(const Node& node) {
  std::vector<Box> r;
  Rects(node, r, false);
  return r.empty() ? Rect{} : r.front().r;
}

// Where a screen shows the outcome of choice `choice`: what must look different once it is in.
using Outcome = std::function<std::vector<Rect>(BonusCtrl&, int choice)>;

Outcome ChosenItemAndBonus() {
  return [](BonusCtrl& s, int choice) {
    auto& f = dynamic_cast<FivePickCtrl&>(s);
    return std::vector<Rect>{
        DrawnRect(*f.slotHolder->Child({choice, 0})),
        DrawnRect(*s.GetNode().FindChild("displayPlates")->FindChild("bonus"))};
  };
}

// One screen drawn with the real art through a bonus: pictures at the given moments after the
// choice (negative: before it), written under FIVEREELS_SHOT_DIR when it is set. The outcome's
// places look different in the last picture than in the first.
template <class Machine>
void Sequence(const char* gameID, SlotState state, const std::function<BonusCtrl*(Node&)>& build,
              int choice, const std::vector<double>& at, const std::string& name,
              const Outcome& outcome) {
  SCOPED_TRACE(name);
  BonusRig<Machine> rig(gameID, 3);
  Resources::SetProvider(nullptr);  // the drawn art
  HeadlessBackend backend(rig.app);
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  BonusCtrl* screen = build(*rig.holder);
  ASSERT_NE(screen, nullptr);
  rig.Init(*screen);
  ASSERT_TRUE(rig.PlayUntil(state));
  screen->ShowScreen();
  std::vector<PixelImage> shots;
  double t = -1.0;
  bool chosen = false;
  for (size_t k = 0; k < at.size(); ++k) {
    if (!chosen && at[k] >= 0) {
      rig.app.RunFor(-t);
      // -1: the item that hides bonus 2's end box.
      if (choice < 0) {
        const auto& hidden = rig.data().bonusValuesRand;
        choice = int(std::find(hidden.begin(), hidden.begin() + 5, -1) - hidden.begin());
      }
      rig.Press(choice);
      t = 0;
      chosen = true;
    }
    rig.app.RunFor(at[k] - t);
    t = at[k];
    ASSERT_TRUE(backend.Render());
    shots.push_back(backend.Pixels());
    if (!ShotDir().empty()) {
      EXPECT_TRUE(backend.SavePng(ShotDir() + "/bonus_" + name + "_" + std::to_string(k) + ".png"));
    }
  }
  for (const Rect& r : outcome(*screen, choice))
    EXPECT_GT(Changed(shots.front(), shots.back(), r), 0.04) << r.x << "," << r.y;
}

TEST(BonusPickLayouts, FivePicksDrawn) {
  const std::vector<double> at{-0.5, 0.3, 1.0, 2.2};
  const Outcome horse = [](BonusCtrl& s, int choice) {
    auto& h = dynamic_cast<BonusG4B02Ctrl&>(s);
    return std::vector<Rect>{DrawnRect(*h.slotHolder->Child({choice, 0}))};
  };
  Sequence<SlotAmaz>(
      "G02", SlotState::BONUS2, [](Node& n) { return BuildFivePickScreen(n, 2, 2); }, 2, at,
      "g2b02", ChosenItemAndBonus());
  Sequence<SlotAmaz>(
      "G02", SlotState::BONUS3, [](Node& n) { return BuildFivePickScreen(n, 2, 3); }, 1, at,
      "g2b03", ChosenItemAndBonus());
  Sequence<SlotHalloEX2>(
      "G03", SlotState::BONUS2, [](Node& n) { return BuildFivePickScreen(n, 3, 2); }, 3, at,
      "g3b02", ChosenItemAndBonus());
  Sequence<SlotAmaz>(
      "G02", SlotState::BONUS2, [](Node& n) { return BuildFivePickScreen(n, 2, 2); }, -1, at,
      "g2b02_end", ChosenItemAndBonus());
  Sequence<SlotHalloEX2>(
      "G03", SlotState::BONUS2, [](Node& n) { return BuildFivePickScreen(n, 3, 2); }, -1, at,
      "g3b02_end", ChosenItemAndBonus());
  Sequence<SlotHalloEX2>(
      "G03", SlotState::BONUS3, [](Node& n) { return BuildFivePickScreen(n, 3, 3); }, 0, at,
      "g3b03", ChosenItemAndBonus());
  Sequence<SlotTurfe>(
      "G04", SlotState::BONUS3, [](Node& n) { return &BuildHorsePickScreen(n); }, 4, at, "g4b02",
      horse);
}

TEST(BonusPickLayouts, WheelsAndDiceDrawn) {
  const std::vector<double> at{-0.5, 0.4, 1.5};
  const Outcome bonusPlate = [](BonusCtrl& s, int) {
    return std::vector<Rect>{
        DrawnRect(*s.GetNode().FindChild("displayPlates")->FindChild("bonus"))};
  };
  // The landing place of the chosen die, on the table below it.
  const Outcome landing = [](BonusCtrl& s, int choice) {
    auto& d = dynamic_cast<DiceCtrl&>(s);
    Rect r = DrawnRect(*d.slotHolder->Child({choice, 0}));
    r.y += DiceCtrl::FALL_STEP * (DiceCtrl::FALL_STEPS - 1);
    return std::vector<Rect>{r};
  };
  Sequence<SlotAmaz>(
      "G02", SlotState::BONUS4, [](Node& n) { return BuildWheelScreen(n, 2); }, 4, at, "g2b04",
      bonusPlate);
  Sequence<SlotHalloEX2>(
      "G03", SlotState::BONUS4, [](Node& n) { return BuildWheelScreen(n, 3); }, 4, at, "g3b04",
      bonusPlate);
  Sequence<SlotAmaz>(
      "G02", SlotState::BONUS5, [](Node& n) { return BuildDiceScreen(n, 2); }, 1, at, "g2b05",
      landing);
  Sequence<SlotHalloEX2>(
      "G03", SlotState::BONUS5, [](Node& n) { return BuildDiceScreen(n, 3); }, 3, at, "g3b05",
      landing);
}

}  // namespace
}  // namespace fr::test
