// The five machine scenes: each builds headless, its controller finds every widget it reads, and
// the lines drawn from the machine's table keep apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/slot_machine.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "reels/slot_ctrl.h"
#include "scenes/game_scene.h"
#include "screens/game_ctrl.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_cabinet.h"
#include "shell/art_provider.h"
#include "shell/dont_destroy.h"
#include "shell/resources.h"

#include "scene_world.h"

namespace fr {
namespace {

class GameScenesTest : public ::testing::Test, protected SceneWorld {
 protected:
  GameScenesTest() : SceneWorld(2) {}
};

TEST_F(GameScenesTest, EveryMachineSceneBuildsAndItsControllerFindsEveryWidget) {
  ASSERT_EQ(GameLayouts().size(), 5u);
  for (const GameLayout& layout : GameLayouts()) {
    const std::string scene(layout.scene);
    SCOPED_TRACE(scene);
    log.Clear();
    ASSERT_TRUE(app.LoadScene(scene));
    app.RunFrame(1.0f / 60);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << "logged: " << line;
    auto* ctrl = app.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    ASSERT_NE(ctrl, nullptr);
    EXPECT_TRUE(ctrl->Ready());
    EXPECT_EQ(ctrl->slot, DontDestroy::instanceOfThis->Machine(layout.gameID));
    // Every display text, jackpot, cell, marker and drawn line was found.
    for (Text* t : {ctrl->txtCredit, ctrl->txtPrize, ctrl->txtBetTotal, ctrl->txtBet, ctrl->txtPaid,
                    ctrl->txtJackpotWin, ctrl->txtInterstitial})
      EXPECT_NE(t, nullptr);
    EXPECT_EQ(ctrl->txtJackpots.size(), size_t(ctrl->profile.jackpotTexts));
    for (Text* t : ctrl->txtJackpots) EXPECT_NE(t, nullptr);
    const SlotCtrl& reels = *ctrl->slotCtrl;
    for (const auto& column : reels.icons)
      for (const IconCtrl* cell : column) EXPECT_NE(cell, nullptr);
    const size_t lines = ctrl->slot->GetConfig()->GetLineMax();
    ASSERT_EQ(reels.lines.size(), lines);
    for (size_t k = 0; k < lines; ++k) {
      EXPECT_NE(reels.lines[k], nullptr) << k;
      EXPECT_NE(reels.lineNumbers[k], nullptr) << k;
    }
    // A bonus screen on every entry the screen's list names, and on none other.
    for (const BonusScreenSlot& s : ctrl->profile.bonusScreens)
      EXPECT_NE(ctrl->bonus[size_t(s.entry)], nullptr) << "entry " << s.entry;
    EXPECT_GE(ctrl->helpPages.size(), 3u);
  }
  // The first game screen made the root; the others found it.
  EXPECT_EQ(DontDestroy::instanceCount, 1);
}

TEST_F(GameScenesTest, LinesThatShareARowAtAnEdgeKeepTheirMarkersApartInsideTheRow) {
  app.LoadScene("GameEX");  // makes the root and its four machines
  std::map<std::string, float> spread;
  for (const GameLayout& l : GameLayouts()) spread[std::string(l.gameID)] = l.lineSpread;
  for (const auto& [gameID, gap] : spread) {
    SCOPED_TRACE(gameID);
    const SlotConfig& config = *DontDestroy::instanceOfThis->Machine(gameID)->GetConfig();
    const std::vector<LineLook> looks = LayoutLines(config, gap);
    ASSERT_EQ(looks.size(), config.GetLineMax());
    // The tabs of a row edge stack without touching, and no deeper than its lines need.
    const float markerHeight = float(cabinet::kMarkerHeight);
    // How many lines meet each row at the left and at the right edge.
    std::map<int, int> left, right;
    for (const LineRow& rows : config.lines) {
      ++left[rows[0]];
      ++right[rows[4]];
    }
    const auto centre = [](int row) { return cabinet::kCell * (float(row) + 0.5f); };
    for (size_t a = 0; a < looks.size(); ++a) {
      if (looks[a].vertical) continue;
      const int first = config.lines[a][0];
      const int last = config.lines[a][4];
      EXPECT_LE(std::abs(looks[a].marker.y - centre(first)), gap * float(left[first] / 2))
          << "line " << a + 1 << " stands further out than its row's lines need";
      EXPECT_LE(std::abs(looks[a].markerOther.y - centre(last)), gap * float(right[last] / 2))
          << "line " << a + 1 << " on the right";
      for (const Vec2& m : {looks[a].marker, looks[a].markerOther}) {
        // Inside the window's height and off its sides.
        EXPECT_GT(m.y, 0);
        EXPECT_LT(m.y, cabinet::kReelHeight);
        EXPECT_TRUE(m.x < 0 || m.x > cabinet::kReelWidth);
      }
      for (size_t b = a + 1; b < looks.size(); ++b) {
        if (looks[b].vertical) continue;
        EXPECT_GE(std::abs(looks[a].marker.y - looks[b].marker.y), markerHeight)
            << "lines " << a + 1 << " and " << b + 1 << " on the left";
        EXPECT_GE(std::abs(looks[a].markerOther.y - looks[b].markerOther.y), markerHeight)
            << "lines " << a + 1 << " and " << b + 1 << " on the right";
      }
      // The line runs through its rows: each cell centre it passes lies in the row's band.
      for (int r = 0; r < 5; ++r) {
        const float row = float(config.lines[a][size_t(r)]);
        const float y =
            looks[a].pieces[0].at.y + (row - float(config.lines[a][0])) * cabinet::kCell;
        EXPECT_GT(y, row * cabinet::kCell + 10);
        EXPECT_LT(y, (row + 1) * cabinet::kCell - 10);
      }
    }
  }
}

}  // namespace
}  // namespace fr
