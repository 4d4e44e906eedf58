// The bonus screens' widget trees: the children their controllers read, a layout that keeps
// clear of the button panel, and the themed look drawn.
#include "scenes/bonus_layouts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../bonus_screens/bonus_rig.h"
#include "bonus_screens/box_pick_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "platform/headless/headless_backend.h"
#include "screen_boxes.h"

namespace fr::test {
namespace {

template <class Machine>
void CheckBoxPick(const char* gameID, int game) {
  SCOPED_TRACE(gameID);
  BonusRig<Machine> rig(gameID, 2);
  BoxPickCtrl* screen = BuildBoxPickScreen(*rig.holder, game);
  ASSERT_NE(screen, nullptr);
  Node& node = screen->GetNode();
  EXPECT_FALSE(node.ActiveSelf());
  rig.log.Clear();
  rig.Init(*screen);
  EXPECT_TRUE(rig.log.Lines().empty()) << rig.log.Lines().front();
  for (int i = 0; i < BoxPickCtrl::BOXES; ++i) {
    EXPECT_NE(screen->slots[size_t(i)], nullptr) << i;
    EXPECT_NE(screen->slotValues[size_t(i)], nullptr) << i;
  }
  EXPECT_NE(screen->selection, nullptr);
  EXPECT_NE(screen->txtCredit, nullptr);
  EXPECT_NE(screen->txtPrize, nullptr);
  EXPECT_NE(screen->txtBonus, nullptr);
  ExpectAbovePanel(node);

  // The boxes stand apart, and none covers a display.
  std::vector<Box> boxes, displays;
  for (int i = 0; i < BoxPickCtrl::BOXES; ++i) Rects(*screen->slotHolder->Child(i), boxes, false);
  Rects(*node.FindChild("displayPlates"), displays);
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(Overlap(boxes[i].r, boxes[j].r)) << boxes[i].path << " " << boxes[j].path;
    for (const Box& d : displays) EXPECT_FALSE(Overlap(boxes[i].r, d.r)) << boxes[i].path;
  }
}

TEST(BonusLayouts, BoxPickScreensBindAndKeepClearOfThePanel) {
  CheckBoxPick<SlotAmaz>("G02", 2);
  CheckBoxPick<SlotHalloEX2>("G03", 3);
  BonusRig<SlotAmaz> rig("G02", 2);
  for (int game : {1, 4}) {
    EXPECT_EQ(BuildBoxPickScreen(*rig.holder, game), nullptr) << game;
    EXPECT_EQ(rig.holder->ChildCount(), 0);
  }
}

// Share of pixels that differ between two same-sized regions of a picture.
double RegionDifference(const PixelImage& img, Rect a, Rect b) {
  int differ = 0, total = 0;
  for (int y = 0; y < int(a.h); ++y)
    for (int x = 0; x < int(a.w); ++x) {
      ++total;
      differ += img.At(int(a.x) + x, int(a.y) + y) != img.At(int(b.x) + x, int(b.y) + y);
    }
  return total ? double(differ) / total : 0;
}

// Draws a box pick after a few openings with the real art. With FIVEREELS_SHOT_DIR set, the
// picture is also written there for a look.
template <class Machine>
void Picture(const char* gameID, int game) {
  SCOPED_TRACE(gameID);
  BonusRig<Machine> rig(gameID, 4);
  Resources::SetProvider(nullptr);  // the drawn art
  HeadlessBackend backend(rig.app);
  ASSERT_TRUE(backend.Ok()) << backend.Error();
  BoxPickCtrl& screen = *BuildBoxPickScreen(*rig.holder, game);
  rig.Init(screen);
  ASSERT_TRUE(rig.PlayUntil(SlotState::BONUS1));
  screen.ShowScreen();
  rig.app.RunFrame(kDt);
  rig.Press(4);
  rig.Press(3);
  rig.Press(4);
  rig.app.RunFor(1.0);
  ASSERT_TRUE(backend.Render());
  const PixelImage pixels = backend.Pixels();
  // An opened box looks unlike a closed one, and the cursor's box unlike both.
  auto area = [&](int i) {
    const Vec2 at = screen.slotHolder->Child(i)->World().position;
    return Rect{at.x - 150, at.y - 108, 300, 216};
  };
  EXPECT_GT(RegionDifference(pixels, area(0), area(5)), 0.2);  // open, closed
  EXPECT_GT(RegionDifference(pixels, area(screen.position), area(5)), 0.05);
  const char* dir = std::getenv("FIVEREELS_SHOT_DIR");
  if (dir) {
    EXPECT_TRUE(backend.SavePng(std::string(dir) + "/bonus_box_pick_" + gameID + ".png"));
  }

  // Played to its end: the end box opened, the cursor gone.
  for (int k = 0; k < 12 && rig.data().state == SlotState::BONUS1; ++k) rig.Press(4);
  rig.app.RunFor(1.0);
  if (dir) {
    EXPECT_TRUE(backend.SavePng(std::string(dir) + "/bonus_box_pick_end_" + gameID + ".png"));
  }
}

TEST(BonusLayouts, BoxPickDrawnInItsTheme) {
  Picture<SlotAmaz>("G02", 2);
  Picture<SlotHalloEX2>("G03", 3);
}

}  // namespace
}  // namespace fr::test
