/*
 * Builds a button panel in a real App, drives it with simulated clicks and keys, and checks what
 * reaches the panel's callback and which scene is loaded. Build creates the child nodes before the
 * controller, because Init looks buttons up by child position. Click and Press each run one frame
 * after sending the input, so it has been handled by the time a test looks. Callbacks made by
 * Owner append to the shared list heard, which the press tests compare with the expected sequence.
 */
#include "shell/buttons_ctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"

namespace fr {
namespace {

constexpr float kRowY = 1000;

Vec2 ExitAt() {
  return {100, kRowY};
}
Vec2 ButtonAt(int id) {
  // Buttons are 200 wide and stand 250 apart, so a click on one can't land on its neighbour: id 0
  // is at x 400, id 4 at x 1400.
  return {400.0f + 250.0f * float(id), kRowY};
}

// A panel laid out as the game scenes do: the exit button as child 0, action buttons after it,
// each with its label on child 0.
class PanelTest : public ::testing::Test {
 protected:
  PanelTest() : app(log) {
    // A scene already registered under this name is left alone; addedMenu records whether the
    // fixture added one, so the destructor removes only its own.
    if (!SceneRegistry::Find(ButtonsCtrl::EXIT_SCENE)) {
      SceneRegistry::Add(ButtonsCtrl::EXIT_SCENE, [](Node& root) { root.AddChild("menu"); });
      addedMenu = true;
    }
  }
  ~PanelTest() override {
    if (addedMenu) SceneRegistry::Remove(ButtonsCtrl::EXIT_SCENE);
  }

  // The exit button must be added first and the actions in id order, since action id is found at
  // child id + 1.
  ButtonsCtrl& Build(int actions = 5) {
    panel = &app.SceneRoot().AddChild("buttons");
    AddButton(*panel, "exit", ExitAt(), "MENU");
    for (int id = 0; id < actions; ++id)
      AddButton(*panel, "bt" + std::to_string(id), ButtonAt(id), "B" + std::to_string(id));
    ButtonsCtrl& ctrl = panel->AddBehaviour<ButtonsCtrl>();
    ctrl.Init();
    ctrl.BindPresses();
    app.RunFrame(0.016f);
    return ctrl;
  }

  static void AddButton(Node& parent, const std::string& name, Vec2 at, const std::string& label) {
    Node& b = parent.AddChild(name);
    b.position = at;
    b.AddImage().size = {200, 100};
    b.AddButton();
    b.AddChild("label").AddText(label);
  }

  // Tags each press with the owner's name, and adds " late" if the menu is already the current
  // scene, so a report that comes after the scene change fails the comparison. The callback
  // captures the fixture and must not outlive it.
  ButtonCallBack Owner(std::string who) {
    return [this, who](int id) {
      heard.push_back(who + " " + std::to_string(id) +
                      (app.SceneName() == "MainMenu" ? " late" : ""));
    };
  }

  void Click(Vec2 at) {
    app.Click(at);
    app.RunFrame(0.016f);
  }
  void Press(KeyEvent key) {
    app.PushKey(key);
    app.RunFrame(0.016f);
  }

  // Declared before app, which is built with it; members are destroyed in reverse order, so the
  // log outlives the app.
  CapturingLog log;
  App app;
  Node* panel = nullptr;
  bool addedMenu = false;
  std::vector<std::string> heard;
};

TEST_F(PanelTest, InitFindsButtonsAndLabelsByChildPosition) {
  ButtonsCtrl& ctrl = Build();
  EXPECT_EQ(ctrl.btExit, panel->Child(0));
  EXPECT_EQ(ctrl.lbExit, panel->Child({0, 0}));
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(ctrl.btList[size_t(id)], panel->Child(id + 1)) << id;
    EXPECT_EQ(ctrl.btLabels[size_t(id)]->GetText()->text, "B" + std::to_string(id));
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PanelTest, PressesReachWhoeverOwnsThePanel) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetCallBack(Owner("screen"));
  Click(ButtonAt(2));
  // A bonus screen takes the panel over and gives it back.
  const ButtonCallBack saved = ctrl.GetCallback();
  ctrl.SetCallBack(Owner("bonus"));
  Click(ButtonAt(4));
  Click(ButtonAt(0));
  ctrl.SetCallBack(saved);
  Click(ButtonAt(3));
  EXPECT_EQ(heard, (std::vector<std::string>{"screen 2", "bonus 4", "bonus 0", "screen 3"}));
}

// The first press runs the lambda and the second runs the owner it installed, so a swap made
// during a press applies from the next press on.
TEST_F(PanelTest, AnOwnerMayHandThePanelOverDuringAPress) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetCallBack([this, &ctrl](int id) {
    heard.push_back("bonus " + std::to_string(id));
    ctrl.SetCallBack(Owner("screen"));  // destroys the running callback's original
  });
  Click(ButtonAt(1));
  Click(ButtonAt(1));
  EXPECT_EQ(heard, (std::vector<std::string>{"bonus 1", "screen 1"}));
}

TEST_F(PanelTest, ExitTellsTheOwnerThenLoadsTheMenu) {
  ButtonsCtrl& ctrl = Build();
  // The exit button reports id 9999 through the same callback as the action buttons.
  ctrl.SetCallBack(Owner("screen"));
  Click(ExitAt());
  EXPECT_EQ(heard, std::vector<std::string>{"screen 9999"});  // seen before the menu loads
  EXPECT_EQ(app.SceneName(), "MainMenu");
}

TEST_F(PanelTest, WithoutACallbackActionsAreDroppedAndExitStillLoadsTheMenu) {
  Build();
  Click(ButtonAt(4));
  EXPECT_EQ(app.SceneName(), "");
  Click(ExitAt());
  EXPECT_EQ(app.SceneName(), "MainMenu");
}

TEST_F(PanelTest, DisabledButtonsKeepTheirLabelDimmedAndDoNothing) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetCallBack(Owner("screen"));
  ctrl.SetButtonState(2, false);
  // A reference rather than a copy, so the checks further down see what the second SetButtonState
  // changes.
  const Text& label = *ctrl.btLabels[2]->GetText();
  EXPECT_EQ(label.text, "B2");
  EXPECT_EQ(label.color, (Color{1, 1, 1, 0.4f}));
  Click(ButtonAt(2));
  // Digit3 is the shortcut for button 2, so the keyboard has to respect the disabled state as the
  // click does.
  Press({Key::Digit3});
  EXPECT_TRUE(heard.empty());

  ctrl.SetButtonState(2, "STOP", true);
  EXPECT_EQ(label.text, "STOP");
  EXPECT_EQ(label.color, (Color{1, 1, 1, 1}));
  Click(ButtonAt(2));
  EXPECT_EQ(heard, std::vector<std::string>{"screen 2"});

  ctrl.SetExitState(false);
  EXPECT_EQ(ctrl.lbExit->GetText()->color.a, 0.4f);
  Click(ExitAt());
  Press({Key::Escape});
  EXPECT_EQ(app.SceneName(), "");
  // The one entry is still the earlier "screen 2": neither the click nor Escape reported an exit.
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PanelTest, APanelWithThreeActionButtonsLeavesTheRestEmpty) {
  ButtonsCtrl& ctrl = Build(3);
  ctrl.SetCallBack(Owner("screen"));
  EXPECT_NE(ctrl.btList[2], nullptr);
  EXPECT_EQ(ctrl.btList[3], nullptr);
  EXPECT_EQ(ctrl.btList[4], nullptr);
  EXPECT_EQ(ctrl.btLabels[4], nullptr);
  // Operations on the missing buttons are harmless.
  ctrl.SetButtonState(4, "PLAY", true);
  // Id 7 has no button even on a full panel, while ids 3 and 4 are slots left null here.
  ctrl.SetButtonState(7, false);
  ctrl.SetTextScale(3, 2, 2);
  // Space stands for button 4, which this panel lacks, so only Digit3, for button 2, is heard.
  Press({Key::Space});
  Press({Key::Digit3});
  EXPECT_EQ(heard, std::vector<std::string>{"screen 2"});
}

TEST_F(PanelTest, KeyboardShortcutsPressTheirButtons) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetCallBack(Owner("screen"));
  // An empty string means the key must report nothing. Digits 1 to 4 press buttons 0 to 3; button
  // 4 is reached by Space or Enter, not by Digit5.
  const std::vector<std::pair<KeyEvent, std::string>> cases = {
      {{Key::Space}, "screen 4"},
      {{Key::Enter}, "screen 4"},
      {{Key::Digit1}, "screen 0"},
      {{Key::Digit2}, "screen 1"},
      {{Key::Digit3}, "screen 2"},
      {{Key::Digit4}, "screen 3"},
      {{Key::Digit5}, ""},
      {{Key::Enter, /*alt=*/true}, ""},  // the window's fullscreen toggle
      {{Key::Space, false, false, false, /*repeat=*/true}, ""},
  };
  for (const auto& [key, expected] : cases) {
    heard.clear();
    Press(key);
    EXPECT_EQ(heard,
              expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected})
        << int(key.key);
  }
  // Escape is kept out of the table and pressed last because it leaves for the menu scene.
  heard.clear();
  Press({Key::Escape});
  EXPECT_EQ(heard, std::vector<std::string>{"screen 9999"});
  EXPECT_EQ(app.SceneName(), "MainMenu");
}

TEST_F(PanelTest, ShortcutsDoNothingWhereAClickCouldNot) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetCallBack(Owner("screen"));
  // An overlay over the whole screen (an advertisement) takes the presses.
  Node& overlay = app.SceneRoot().AddChild("overlay");
  // The position is the image's centre, so the cover spans x 0 to 1920 and y 0 to 1080, button row
  // included.
  overlay.position = {960, 540};
  Image& cover = overlay.AddImage();
  cover.size = {1920, 1080};
  cover.blocksInput = true;
  Press({Key::Space});
  overlay.Hide();
  // A hidden button.
  ctrl.btList[0]->Hide();
  Press({Key::Digit1});
  EXPECT_TRUE(heard.empty());
  // The same key works once the overlay is hidden, which shows that the cover was what stopped it.
  Press({Key::Space});
  EXPECT_EQ(heard, std::vector<std::string>{"screen 4"});
}

TEST_F(PanelTest, TextScaleScalesTheLabel) {
  ButtonsCtrl& ctrl = Build();
  ctrl.SetTextScale(1, 0.5f, 0.75f);
  EXPECT_EQ(ctrl.btLabels[1]->scale, (Vec2{0.5f, 0.75f}));
  EXPECT_EQ(ctrl.btLabels[0]->scale, (Vec2{1, 1}));
}

}  // namespace
}  // namespace fr
