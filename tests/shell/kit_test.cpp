/*
 * Checks the building blocks that screens are made of: labels, plate buttons, the game's button
 * panel, grids, display boxes and the cached pictures behind them. Most tests build a piece under
 * the scene root of a real App and then look at the child order, names, texts and covered areas;
 * buttons are also clicked where they stand. The picture tests take the flat art away to draw for
 * real and count how often that happens. Child order matters throughout, because other code finds
 * its nodes by index.
 */
#include "shell/kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"
#include "shell/art_provider.h"
#include "shell/buttons_ctrl.h"
#include "shell/resources.h"

namespace fr {
namespace {

class KitTest : public ::testing::Test {
 protected:
  KitTest() : app(log) {
    Resources::SetProvider(std::make_unique<FlatArt>());
    // The exit button needs a scene to go to. One that is already registered is left in place, and
    // addedMenu makes the destructor remove only what was added here.
    if (!SceneRegistry::Find(ButtonsCtrl::EXIT_SCENE)) {
      SceneRegistry::Add(ButtonsCtrl::EXIT_SCENE, [](Node& root) { root.AddChild("menu"); });
      addedMenu = true;
    }
  }
  ~KitTest() override {
    if (addedMenu) SceneRegistry::Remove(ButtonsCtrl::EXIT_SCENE);
    Resources::SetProvider(nullptr);
  }
  // Clicks at the node's own position, which lies on its picture for the centred buttons here. The
  // frame that follows lets the effects of the press arrive before the test checks them.
  void Click(const Node& node) {
    app.Click(node.World().position);
    app.RunFrame(1.0f / 60);
  }
  // The design rectangle a node's image covers.
  static Rect Area(const Node& node) {
    // The position is where the pivot lies, so the corner is found by going back by the pivot's
    // share of the size: a 300 wide plate at x 400 with pivot 0.5 starts at 400 - 150 = 250. Scale
    // is not counted.
    const Vec2 at = node.World().position;
    const Vec2 size = node.GetImage()->DrawSize();
    const Vec2 pivot = node.GetImage()->Pivot();
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
  }

  // Must stay above app: members are built in this order, and app takes the log in its
  // constructor.
  CapturingLog log;
  App app;
  bool addedMenu = false;
};

TEST_F(KitTest, PlateButtonIsThePlateWithItsTranslatedLabelAsChild0) {
  int presses = 0;
  Node& b = kit::PlateButton(
      app.SceneRoot(),
      {.name = "take",
       .at = {400, 300},
       .plate = {.size = {300, 100}, .light = art::Hex(0xffd45a), .dark = art::Hex(0xb0601a)},
       .label = {.text = "Take|Resgatar|Tomar", .size = 40, .color = Color::Hex(0x2a1200)},
       .onPress = [&presses] { ++presses; }});
  // Users of a button reach its text through child 0, so the label has to come first.
  ASSERT_NE(b.Child(0), nullptr);
  EXPECT_EQ(b.Label(), b.Child(0)->GetText());
  EXPECT_EQ(b.Child(0)->Name(), "label");
  // The text holds its language versions between bars, and the second, the Portuguese one, is
  // shown.
  EXPECT_EQ(b.Label()->text, "Resgatar");
  EXPECT_EQ(b.Label()->color, Color::Hex(0x2a1200));
  EXPECT_EQ(Area(b), (Rect{250, 250, 300, 100})) << "the plate is the hit area, centred";
  Click(b);
  EXPECT_EQ(presses, 1);

  // A plain label keeps a text without versions as it is, and the layout fields it was given.
  Node& l = kit::Label(
      app.SceneRoot(),
      {.at = {10, 20}, .text = "Keys: 1 to 4", .size = 28, .align = TextAlign::Left, .wrap = 600});
  EXPECT_EQ(l.Name(), "label");
  EXPECT_EQ(l.position, (Vec2{10, 20}));
  EXPECT_EQ(l.GetText()->text, "Keys: 1 to 4");
  EXPECT_EQ(l.GetText()->align, TextAlign::Left);
  EXPECT_FLOAT_EQ(l.GetText()->wrapWidth, 600);
}

// The child layout ButtonsCtrl reads, the ids each press carries, and a layout that fits the
// screen with no two buttons on top of each other.
TEST_F(KitTest, GamePanelIsTheLayoutButtonsCtrlReadsAndEveryPressArrives) {
  ButtonsCtrl& panel = kit::ButtonPanel(app.SceneRoot(), kit::GamePanel());
  // ButtonPanel builds the nodes; btExit, btList and btLabels are read only after Init.
  panel.Init();
  std::vector<int> heard;
  panel.SetCallBack([&heard](int id) { heard.push_back(id); });
  app.RunFrame(1.0f / 60);

  const char* labels[] = {"TABELA", "APOSTA\nMÁXIMA", "APOSTA", "LINHAS", "JOGAR"};
  // The exit button goes in first, so in the messages below index 0 is the exit and index i is
  // button i - 1.
  std::vector<Rect> areas{Area(*panel.btExit)};
  EXPECT_EQ(panel.lbExit->GetText()->text, "MENU");
  for (int id = 0; id < ButtonsCtrl::BUTTON_COUNT; ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(panel.btList[size_t(id)], nullptr);
    ASSERT_NE(panel.btLabels[size_t(id)], nullptr);
    EXPECT_EQ(panel.btLabels[size_t(id)]->GetText()->text, labels[id]);
    areas.push_back(Area(*panel.btList[size_t(id)]));
    Click(*panel.btList[size_t(id)]);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), id);
  }
  for (size_t i = 0; i < areas.size(); ++i) {
    const Rect& a = areas[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 1920 && a.y + a.h <= 1080) << i;
    for (size_t j = i + 1; j < areas.size(); ++j) {
      const Rect& b = areas[j];
      // Two rectangles are apart when one ends before the other begins on at least one axis. Edges
      // that just touch are allowed.
      EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
          << i << " overlaps " << j;
    }
  }

  panel.SetButtonState(2, false);  // a disabled button takes no click
  Click(*panel.btList[2]);
  // Still the five presses of the loop above, so the click on the disabled button added none.
  EXPECT_EQ(heard.size(), 5u);

  // Leaving does two things, the callback with EXIT_ID and the change of scene. The panel's scene
  // has been left by then, so only heard and app are read afterwards.
  Click(*panel.btExit);
  EXPECT_EQ(heard.back(), ButtonsCtrl::EXIT_ID);
  EXPECT_EQ(app.SceneName(), ButtonsCtrl::EXIT_SCENE);
}

TEST_F(KitTest, PanelWithFewerActionsFillsOnlyThose) {
  kit::PanelSpec layout = kit::GamePanel();
  // Keeps the first three actions. With the exit button that makes four children, and the places
  // without an action stay null, so code using btList must expect nulls.
  layout.actions.resize(3);
  ButtonsCtrl& panel = kit::ButtonPanel(app.SceneRoot(), layout);
  panel.Init();
  EXPECT_EQ(panel.GetNode().ChildCount(), 4);
  EXPECT_NE(panel.btList[2], nullptr);
  EXPECT_EQ(panel.btList[3], nullptr);
  EXPECT_EQ(panel.btList[4], nullptr);
}

TEST_F(KitTest, DrawnPicturesAreMadeOncePerNameForEveryScreen) {
  Resources::SetProvider(nullptr);  // drawn for real
  int draws = 0;
  auto paint = [&draws](cairo_t* cr, double, double) {
    ++draws;
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  };
  const Sprite a = kit::Drawn("testRed", 6, 4, paint);
  EXPECT_EQ(kit::Drawn("testRed", 6, 4, paint), a);
  // The size is no part of the key: asking for 60 x 40 under a known name gives back the 6 x 4
  // picture. A picture needed in two sizes needs two names.
  EXPECT_EQ(kit::Drawn("testRed", 60, 40, paint), a) << "the name is the picture";
  EXPECT_EQ(draws, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->image.width, 6);
  EXPECT_EQ(a->image.height, 4);
  // Pixels are packed with alpha in the top byte, then red, green and blue: opaque red is ff ff 00
  // 00.
  EXPECT_EQ(a->image.At(3, 2), 0xffff0000u);
  EXPECT_NE(kit::Drawn("testRedToo", 6, 4, paint), a);
  EXPECT_EQ(draws, 2);

  Resources::ClearCache();
  // With the cache emptied the same name is drawn afresh, which takes the count from 2 to 3.
  kit::Drawn("testRed", 6, 4, paint);
  EXPECT_EQ(draws, 3);

  // The flat test art keeps the size (a click's target) without drawing.
  Resources::SetProvider(std::make_unique<FlatArt>());
  const Sprite flat = kit::Drawn("testRed", 6, 4, paint);
  EXPECT_EQ(draws, 3);
  EXPECT_EQ(flat->image.width, 6);
  EXPECT_EQ(flat->image.height, 4);
}

// Unlike drawn pictures, plates have no name: the style itself decides which are shared. A dark
// colour one step away (1a to 1b) or another radius alone must give a new sprite, or one button
// would wear another's plate.
TEST_F(KitTest, PlatesOfOneStyleAreOneSprite) {
  Resources::SetProvider(nullptr);
  const kit::PlateStyle gold{.size = {80, 40},
                             .light = art::Hex(0xffd45a),
                             .dark = art::Hex(0xb0601a),
                             .outline = art::Hex(0xfff0b0)};
  const Sprite a = kit::Plate(gold);
  EXPECT_EQ(kit::Plate(gold), a);
  kit::PlateStyle other = gold;
  other.dark = art::Hex(0xb0601b);
  EXPECT_NE(kit::Plate(other), a) << "another colour is another plate";
  // Back to the first style, so that the radius is the only difference in the next check.
  other = gold;
  other.radius = 0.3;
  EXPECT_NE(kit::Plate(other), a);

  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->image.width, 80);
  EXPECT_EQ(a->image.height, 40);
  EXPECT_EQ(a->image.At(40, 20) >> 24, 0xffu) << "filled in the middle";
  EXPECT_EQ(a->image.At(0, 0) >> 24, 0u) << "rounded corners stay clear";
}

TEST_F(KitTest, GridPutsCellIAsChildIRowByRow) {
  std::vector<int> built;
  Node& grid = kit::Grid(app.SceneRoot(),
                         {.name = "boxes",
                          .at = {500, 300},
                          .columns = 3,
                          .rows = 2,
                          .cell = {100, 50},
                          .gap = {10, 20}},
                         [&built](Node& cell, int index) {
                           // The builder runs once per cell in index order. Its text is ten times
                           // the index, so it cannot be mistaken for the cell's name, which is the
                           // index itself.
                           built.push_back(index);
                           cell.AddText(std::to_string(index * 10));
                         });
  EXPECT_EQ(built, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  ASSERT_EQ(grid.ChildCount(), 6);
  struct Case {
    int index;
    Vec2 at;
  };
  // 3 x 100 + 2 x 10 = 320 wide, 2 x 50 + 20 = 120 high, centred on (500, 300)
  for (const Case& c :
       {Case{0, {390, 265}}, Case{2, {610, 265}}, Case{3, {390, 335}}, Case{5, {610, 335}}}) {
    // Positions are cell centres. The left edge is 500 - 160 = 340, so column 0 is at 340 + 50 =
    // 390 and column 2 at 390 + 2 x 110 = 610. The top is 300 - 60 = 240, so the rows are at 265
    // and 265 + 70 = 335. Index 5 is row 1, column 2.
    const Node& cell = *grid.Child(c.index);
    EXPECT_EQ(cell.World().position, c.at) << c.index;
    EXPECT_EQ(cell.Name(), std::to_string(c.index));
    EXPECT_EQ(cell.GetText()->text, std::to_string(c.index * 10));
  }
}

TEST_F(KitTest, DisplayBoxHoldsCaptionThenValueInItsPlate) {
  const kit::Display d = kit::DisplayBox(
      app.SceneRoot(),
      {.name = "credit",
       .at = {960, 300},
       .plate = {.size = {620, 120}, .light = art::Hex(0x24124a), .dark = art::Hex(0x120828)},
       .caption = {.at = {-170, 0}, .text = "CREDITS|CRÉDITOS|CRÉDITOS", .size = 36},
       .value = {.at = {110, 0}, .size = 64, .bold = true}});
  ASSERT_NE(d.box, nullptr);
  EXPECT_EQ(d.box->Name(), "credit");
  EXPECT_EQ(Area(*d.box), (Rect{650, 240, 620, 120}));
  ASSERT_EQ(d.box->ChildCount(), 2);
  // The returned caption and value are the texts of the two children themselves, so a screen can
  // change them without searching the box. The caption comes first, then the value.
  EXPECT_EQ(d.box->Child(0)->GetText(), d.caption);
  EXPECT_EQ(d.box->Child(1)->GetText(), d.value);
  EXPECT_EQ(d.box->Child(0)->Name(), "caption");
  EXPECT_EQ(d.box->Child(1)->Name(), "value");
  EXPECT_EQ(d.caption->text, "CRÉDITOS");
  EXPECT_TRUE(d.value->bold);
  EXPECT_FLOAT_EQ(d.value->fontSize, 64);
}

}  // namespace
}  // namespace fr
