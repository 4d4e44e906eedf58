#include "reels/icon_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "named_sprites.h"
#include "platform/app/app.h"
#include "platform/log.h"
#include "reels/icon_ctrl_amaz.h"
#include "reels/icon_ctrl_hallo.h"
#include "reels/icon_ctrl_turfe.h"

namespace fr {
namespace {

using test::Named;
using test::Sprites;

std::string NameOf(const Sprite& s) {
  return s ? s->name : "(none)";
}

enum class Kind { Amaz, Hallo };

// One cell as the scene makes it: the back image on the cell, the symbol image on child 0.
struct Cell {
  explicit Cell(Kind kind) : app(log) {
    node = &app.SceneRoot().AddChild("cell");
    node->AddImage();
    node->AddChild("symbol").AddImage();
    if (kind == Kind::Amaz) {
      ctrl = &node->AddBehaviour<IconCtrlAmaz>();
    } else {
      ctrl = &node->AddBehaviour<IconCtrlHallo>();
    }
  }
  Image& Back() const { return *node->GetImage(); }
  Image& Symbol() const { return *node->Child(0)->GetImage(); }

  CapturingLog log;
  App app;
  Node* node = nullptr;
  IconCtrl* ctrl = nullptr;
};

// The back blinks between its two sprites on odd and even frames and is invisible at rest; the
// cell's scale follows the kind: fixed 0.95 / 1.026 for the one, the configured pair (and 1 at
// rest) or nothing for the other.
TEST(IconCtrlBlinkKinds, FramesSetBackAndScale) {
  struct Case {
    Kind kind;
    bool backs;
    std::vector<float> iconScale;
    int frame;
    float backAlpha;
    const char* backSprite;
    float scale;  // of the cell; it starts at 0.5 in the scene
  };
  const Case cases[] = {
      {Kind::Amaz, true, {}, 0, 0, "(none)", 0.95f},
      {Kind::Amaz, true, {}, 1, 1, "blink0", 1.026f},
      {Kind::Amaz, true, {}, 2, 1, "blink1", 0.95f},
      {Kind::Amaz, true, {}, 7, 1, "blink0", 1.026f},
      {Kind::Amaz, true, {}, 10, 1, "blink1", 0.95f},
      // Without backs the back stays invisible; the scale still pulses.
      {Kind::Amaz, false, {}, 0, 0, "(none)", 0.95f},
      {Kind::Amaz, false, {}, 1, 0, "(none)", 1.026f},
      {Kind::Amaz, false, {}, 2, 0, "(none)", 0.95f},
      // The configuration's scales, 1 at rest; the scale list does nothing for the other kind.
      {Kind::Hallo, true, {1.2f, 0.8f}, 0, 0, "(none)", 1.0f},
      {Kind::Hallo, true, {1.2f, 0.8f}, 1, 1, "blink0", 1.2f},
      {Kind::Hallo, true, {1.2f, 0.8f}, 2, 1, "blink1", 0.8f},
      {Kind::Hallo, false, {1.2f, 0.8f}, 3, 0, "(none)", 1.2f},
      {Kind::Amaz, true, {1.2f, 0.8f}, 1, 1, "blink0", 1.026f},
      // Without scales the cell keeps the scale the scene gave it.
      {Kind::Hallo, true, {}, 0, 0, "(none)", 0.5f},
      {Kind::Hallo, true, {}, 1, 1, "blink0", 0.5f},
      {Kind::Hallo, true, {}, 2, 1, "blink1", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.kind == Kind::Amaz ? "Amaz" : "Hallo") << " backs " << c.backs << " scales "
                 << c.iconScale.size() << " frame " << c.frame);
    Cell cell(c.kind);
    cell.node->scale = {0.5f, 0.5f};
    SlotCtrlConfig conf;
    conf.icons = Sprites("icon", 10);
    if (c.backs) conf.backsBlink = Sprites("blink", 2);
    conf.iconScale = c.iconScale;
    cell.ctrl->Init(conf);
    cell.ctrl->SetIcon(4, 0, 0);  // as the reel view does before any animation
    cell.ctrl->SetFrame(c.frame, 0);
    EXPECT_EQ(cell.Back().color, (Color{1, 1, 1, c.backAlpha}));
    EXPECT_EQ(NameOf(cell.Back().sprite), c.backSprite);
    EXPECT_EQ(cell.node->scale, (Vec2{c.scale, c.scale}));
    EXPECT_TRUE(cell.log.Lines().empty());
  }
}

TEST(IconCtrlBlinkKinds, SetIconShowsTheSymbolAtRestAfterAWin) {
  for (const Kind kind : {Kind::Amaz, Kind::Hallo}) {
    Cell cell(kind);
    SlotCtrlConfig conf;
    conf.icons = Sprites("icon", 10);
    conf.backsBlink = Sprites("blink", 2);
    conf.iconScale = {1.2f, 0.8f};
    cell.ctrl->Init(conf);
    cell.ctrl->SetIcon(3, 1, 0);
    ASSERT_EQ(cell.Back().color.a, 1.0f);
    cell.ctrl->SetIcon(7, 0, 0);
    EXPECT_EQ(NameOf(cell.Symbol().sprite), "icon7");
    EXPECT_EQ(cell.Back().color.a, 0.0f);
    EXPECT_EQ(cell.node->scale, kind == Kind::Amaz ? (Vec2{0.95f, 0.95f}) : (Vec2{1, 1}));
  }
}

// Each icon id has a still and an 8-frame loop: frames 1, 2, ... show loop entries 2, ..., 8, 1.
TEST(IconCtrlTurfe, FramesLoopThroughEightEntriesAfterTheStill) {
  CapturingLog log;
  App app(log);
  Node& node = app.SceneRoot().AddChild("cell");
  node.AddImage();
  auto& cell = node.AddBehaviour<IconCtrlTurfe>();
  SlotCtrlConfig conf;
  for (int id = 0; id < 4; ++id) conf.icons2D.push_back(Sprites("i" + std::to_string(id) + "_", 9));
  cell.Init(conf);
  struct Case {
    int frame;
    int entry;
  };
  cell.SetIcon(2, 0, 0);
  for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 2}, Case{6, 7}, Case{7, 8}, Case{8, 1},
                       Case{9, 2}, Case{16, 1}, Case{23, 8}}) {
    cell.SetFrame(c.frame, 0);
    EXPECT_EQ(NameOf(node.GetImage()->sprite), "i2_" + std::to_string(c.entry))
        << "frame " << c.frame;
  }
  cell.SetIcon(3, 0, 0);
  EXPECT_EQ(NameOf(node.GetImage()->sprite), "i3_0");
  cell.SetIcon(1, 5, 0);
  EXPECT_EQ(NameOf(node.GetImage()->sprite), "i1_6");
  EXPECT_TRUE(log.Lines().empty());
}

// Wrong scene data or short sprite lists are reported with the cell's path; the cell shows
// nothing rather than a stale picture, and never crashes.
TEST(IconCtrlKinds, MissingWidgetsAndSpritesAreLogged) {
  CapturingLog log;
  App app(log);
  Node& root = app.SceneRoot();
  SlotCtrlConfig conf;
  conf.icons = Sprites("icon", 2);
  conf.backsBlink = Sprites("blink", 1);  // entry 1 missing
  conf.icons2D = {Sprites("t", 3)};

  Node& bare = root.AddChild("bare");  // no back, no symbol child
  auto& amaz = bare.AddBehaviour<IconCtrlAmaz>();
  amaz.Init(conf);
  EXPECT_TRUE(log.Contains("Missing image: /bare"));
  EXPECT_TRUE(log.Contains("Missing child: /bare/0"));
  amaz.SetIcon(1, 2, 0);
  EXPECT_EQ(bare.scale, (Vec2{0.95f, 0.95f}));

  Node& cellNode = root.AddChild("hallo");
  cellNode.AddImage();
  cellNode.AddChild("symbol").AddImage(Named("old"));
  auto& hallo = cellNode.AddBehaviour<IconCtrlHallo>();
  hallo.Init(conf);
  hallo.SetIcon(5, 2, 0);
  EXPECT_TRUE(log.Contains("No symbol sprite for icon 5: /hallo"));
  EXPECT_EQ(cellNode.Child(0)->GetImage()->sprite, nullptr);
  EXPECT_EQ(cellNode.GetImage()->sprite, nullptr);  // the even frame's back is not there

  Node& turfNode = root.AddChild("turf");
  turfNode.AddImage();
  auto& turf = turfNode.AddBehaviour<IconCtrlTurfe>();
  turf.Init(conf);
  turf.SetIcon(0, 5, 0);
  EXPECT_TRUE(log.Contains("No sprite 6 for icon 0: /turf"));
  EXPECT_EQ(turfNode.GetImage()->sprite, nullptr);
  turf.SetIcon(4, 0, 0);
  EXPECT_TRUE(log.Contains("No sprite 0 for icon 4: /turf"));
}

}  // namespace
}  // namespace fr
