// The widget trees of the three-digit, number-reveal and race screens: the children their
// controllers read, a layout that keeps clear of the button panel, and each one drawn through
// its bonus with the real art. With FIVEREELS_SHOT_DIR set, the pictures of each moment are
// also written there for a look.
#include "scenes/bonus_layouts_race.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../bonus_screens/bonus_rig.h"
#include "bonus_screens/bonus06_ctrl.h"
#include "bonus_screens/bonus_g04b08.h"
#include "bonus_screens/bonus_g2b07_ctrl.h"
#include "machines/slot_amaz.h"
#include "machines/slot_hallo_ex2.h"
#include "machines/slot_turfe.h"
#include "platform/headless/headless_backend.h"

namespace fr::test {
namespace {

// Writes the picture under FIVEREELS_SHOT_DIR when it is set.
void Shot(HeadlessBackend& backend, const std::string& name) {
  const char* dir = std::getenv("FIVEREELS_SHOT_DIR");
  if (!dir) return;
  ASSERT_TRUE(backend.Render());
  EXPECT_TRUE(backend.SavePng(std::string(dir) + "/" + name + ".png"));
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
  Shot(backend, "race_0_bet");
  rig.Press(2);
  const double start = rig.app.Time();
  int k = 1;
  for (double t : {1.0, 5.0, 9.0, 11.0, 11.85, 12.1, 12.6, 13.3, 14.3, 16.0, 17.65}) {
    rig.app.RunFor(start + t - rig.app.Time());
    Shot(backend, "race_" + std::to_string(k++) + "_t" + std::to_string(int(t * 10)));
  }
  rig.app.RunUntil([&] { return !screen.Racing(); }, 5);
  Shot(backend, "race_" + std::to_string(k++) + "_next");
}

}  // namespace
}  // namespace fr::test
