/*
 * Drives an App through whole frames and checks when scenes are built, started, replaced and torn
 * down. Small behaviours append to an event list reached through a global, so a test compares the
 * exact order of starts and updates across loads. The fixture registers two scenes by name before
 * each test, and LoadScene builds them on request. Most tests load a scene, clear the events that
 * the load produced, run a frame and compare what is left.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"

namespace fr {
namespace {

// Points at the running fixture's list. Scene builders take just a root node, so a Probe has no
// other way to the test's data; each fixture sets it before a scene can be built.
std::vector<std::string>* g_events = nullptr;

// Logs its start and per-frame calls by node name.
class Probe : public Behaviour {
 public:
  void Start() override { g_events->push_back("start " + GetNode().Name()); }
  void Update(float) override { g_events->push_back("update " + GetNode().Name()); }
  // A Probe has no state, so a fresh one is a full copy. Instantiating from an existing node
  // relies on this to put a working Probe on the copied nodes.
  std::unique_ptr<Behaviour> Clone() const override { return std::make_unique<Probe>(); }
};

// Stands for the app root: the first scene that asks makes it from a template and keeps it.
int g_rootsMade = 0;
class Root : public Behaviour {
 public:
  void Start() override { ++starts; }
  int starts = 0;
};
std::unique_ptr<Node> MakeRoot() {
  ++g_rootsMade;
  auto node = std::make_unique<Node>("Root");
  node->AddBehaviour<Root>();
  return node;
}
class AsksForRoot : public Behaviour {
 public:
  // Looks among the survivors first, and creates a root just when none is there. The lookup name
  // must match the one MakeRoot gives its node, or each scene would add another root.
  // DontDestroyOnLoad puts the new node where the next scene's lookup finds it.
  void Start() override {
    App& app = *GetApp();
    Node* root = app.SurvivorRoot().FindChild("Root");
    if (!root) {
      root = &app.Instantiate(MakeRoot);
      app.DontDestroyOnLoad(*root);
    }
    found = root->GetBehaviour<Root>();
  }
  Root* found = nullptr;
};

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() : app(log) {
    g_events = &events;
    // The counter is global and outlives a fixture, so it starts again from zero for each test.
    g_rootsMade = 0;
    // The order of children matters: events follow it, and the index lookups count on display
    // being child 0 with credit at 0 and prize at 1.
    SceneRegistry::Add("TestMenu", [](Node& root) {
      Node& display = root.AddChild("display");
      display.AddChild("credit").AddText("100");
      display.AddChild("prize").AddText("");
      root.AddChild("ctrl").AddBehaviour<AsksForRoot>();
      Node& a = root.AddChild("a");
      a.AddBehaviour<Probe>();
      a.AddChild("a0").AddBehaviour<Probe>();
      Node& hidden = root.AddChild("hidden");
      hidden.Hide();
      hidden.AddBehaviour<Probe>();
    });
    SceneRegistry::Add("TestGame", [](Node& root) {
      root.AddChild("ctrl").AddBehaviour<AsksForRoot>();
      root.AddChild("b").AddBehaviour<Probe>();
    });
  }
  // The registry is shared by the whole process, so the names are taken out again before another
  // fixture adds them.
  ~SceneTest() override {
    SceneRegistry::Remove("TestMenu");
    SceneRegistry::Remove("TestGame");
  }
  // Declared before app because app is constructed with it; members are destroyed in reverse, so
  // the log also outlasts the app.
  CapturingLog log;
  App app;
  std::vector<std::string> events;
};

TEST_F(SceneTest, LoadBuildsTheSceneAndStartsShownBehavioursInTreeOrderBeforeTheFirstFrame) {
  ASSERT_TRUE(app.LoadScene("TestMenu"));
  EXPECT_EQ(app.SceneName(), "TestMenu");
  EXPECT_EQ(events, (std::vector<std::string>{"start a", "start a0"}));
  app.RunFrame(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"start a", "start a0", "update a", "update a0"}));
  // The hidden one starts when first shown, before its first per-frame call.
  app.SceneRoot().FindChild("hidden")->Show();
  events.clear();
  // The start of "hidden" comes before "update a" although it stands last in the tree: waiting
  // starts run as a pass of their own ahead of the updates.
  app.RunFrame(0.016f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"start hidden", "update a", "update a0", "update hidden"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheCurrentOneStays) {
  app.LoadScene("TestMenu");
  EXPECT_FALSE(app.LoadScene("NoSuchScene"));
  EXPECT_TRUE(log.Contains("Unknown scene: NoSuchScene"));
  EXPECT_EQ(app.SceneName(), "TestMenu");
  EXPECT_NE(app.SceneRoot().FindChild("display"), nullptr);
}

TEST_F(SceneTest, LoadAskedDuringAFrameHappensAtItsEnd) {
  app.LoadScene("TestMenu");
  std::string sceneDuringFrame;
  struct Loader : Behaviour {
    std::string* seen = nullptr;
    void Update(float) override {
      GetApp()->LoadScene("TestGame");
      *seen = GetApp()->SceneName();
    }
  };
  // "ctrl" comes before "a" and "a0": they still get this frame's call on the old scene.
  app.SceneRoot().FindChild("ctrl")->AddBehaviour<Loader>().seen = &sceneDuringFrame;
  events.clear();
  app.RunFrame(0.016f);
  EXPECT_EQ(sceneDuringFrame, "TestMenu");
  // The new scene is built and started inside the same RunFrame, after the old scene's updates.
  // Its first update waits for the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"update a", "update a0", "start b"}));
  EXPECT_EQ(app.SceneName(), "TestGame");
  events.clear();
  app.RunFrame(0.016f);
  EXPECT_EQ(events, (std::vector<std::string>{"update b"}));
}

TEST_F(SceneTest, ObjectMarkedToSurviveIsMadeOnceAndOutlivesLoads) {
  app.LoadScene("TestMenu");
  Root* first = app.SceneRoot().FindChild("ctrl")->GetBehaviour<AsksForRoot>()->found;
  ASSERT_NE(first, nullptr);
  app.RunFrame(0.016f);
  app.LoadScene("TestGame");
  app.RunFrame(0.016f);
  app.LoadScene("TestMenu");
  app.RunFrame(0.016f);
  // The menu was built twice, so this is a new AsksForRoot that found the old Root. Three scenes
  // asked in all, yet one root was made and it started once.
  EXPECT_EQ(app.SceneRoot().FindChild("ctrl")->GetBehaviour<AsksForRoot>()->found, first);
  EXPECT_EQ(g_rootsMade, 1);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(app.SurvivorRoot().ChildCount(), 1);
  EXPECT_EQ(first->GetNode().Path(), "DontDestroyOnLoad/Root");
  EXPECT_EQ(app.Find("DontDestroyOnLoad/Root"), &first->GetNode());
  // The old scene's objects are gone.
  EXPECT_EQ(app.SceneRoot().FindChild("b"), nullptr);
}

TEST_F(SceneTest, MissingChildIsLoggedWithItsPath) {
  app.LoadScene("TestMenu");
  Node* display = app.SceneRoot().FindChild("display");
  EXPECT_EQ(display->Child(1)->GetText()->text, "");
  EXPECT_EQ(display->Child(7), nullptr);
  EXPECT_TRUE(log.Contains("Missing child: TestMenu/display/7"));
  EXPECT_EQ(app.SceneRoot().Child({0, 1})->Name(), "prize");
  // The descent reaches prize through 0 and 1, then fails on its missing child 0; the logged path
  // names the nodes reached and ends in the failing index.
  EXPECT_EQ(app.SceneRoot().Child({0, 1, 0}), nullptr);
  EXPECT_TRUE(log.Contains("Missing child: TestMenu/display/prize/0"));
  EXPECT_EQ(display->TryChild(-1), nullptr);
  // The two lines come from Child(7) and Child({0, 1, 0}). TryChild returns null without logging.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(app.Find("TestMenu/display/0"), display->Child(0));
  EXPECT_EQ(app.Find("display/credit"), display->Child(0));
  EXPECT_EQ(app.Find("TestMenu/display/7"), nullptr);
}

TEST_F(SceneTest, InstantiateFromATemplateOrACopy) {
  app.LoadScene("TestMenu");
  Node& original = *app.SceneRoot().FindChild("a");
  // Set after the load, so the copy can have these values just from the live node, not from the
  // scene builder.
  original.position = {10, 20};
  original.AddImage().color = Color::Hex(0x336699);
  Node& copy = app.Instantiate(original, &app.SceneRoot());
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(copy.Name(), "a");
  EXPECT_EQ(copy.position, (Vec2{10, 20}));
  EXPECT_EQ(copy.GetImage()->color, Color::Hex(0x336699));
  ASSERT_EQ(copy.ChildCount(), 1);
  EXPECT_NE(copy.Child(0)->GetBehaviour<Probe>(), nullptr);
  // A copy is independent of its original.
  copy.GetImage()->color = Color::White();
  EXPECT_EQ(original.GetImage()->color, Color::Hex(0x336699));
  events.clear();
  app.RunFrame(0.016f);
  // The original started during the load, so both starts here belong to the copy, while the
  // updates come from original and copy alike.
  EXPECT_EQ(events, (std::vector<std::string>{"start a", "start a0", "update a", "update a0",
                                              "update a", "update a0"}));
}

TEST_F(SceneTest, DestroyInsideAFrameWaitsForItsEnd) {
  app.LoadScene("TestGame");
  Node* b = app.SceneRoot().FindChild("b");
  struct Killer : Behaviour {
    Node* victim = nullptr;
    void Update(float) override {
      GetApp()->Destroy(*victim);
      GetApp()->Destroy(*victim);  // twice is harmless
      alive = victim->GetBehaviour<Probe>() != nullptr;
    }
    bool alive = false;
  };
  auto& k = app.SceneRoot().FindChild("ctrl")->AddBehaviour<Killer>();
  k.victim = b;
  // Run one frame and no more: Killer keeps a raw pointer and would pass it to Destroy again after
  // the node has left the scene.
  app.RunFrame(0.016f);
  EXPECT_TRUE(k.alive);
  EXPECT_EQ(app.SceneRoot().FindChild("b"), nullptr);
}

TEST_F(SceneTest, SceneWhoseStartThrowsLeavesTheAppUsable) {
  struct Throws : Behaviour {
    void Start() override { throw std::logic_error("scripted random ran dry"); }
  };
  SceneRegistry::Add("TestThrows", [](Node& root) { root.AddChild("x").AddBehaviour<Throws>(); });
  EXPECT_THROW(app.LoadScene("TestThrows"), std::logic_error);
  // Not stuck in "loading": the next load happens at once, not at some frame's end.
  ASSERT_TRUE(app.LoadScene("TestGame"));
  EXPECT_EQ(app.SceneName(), "TestGame");
  EXPECT_NE(app.SceneRoot().FindChild("b"), nullptr);
  SceneRegistry::Remove("TestThrows");
}

TEST_F(SceneTest, WorldTransformAccumulatesThroughParents) {
  Node& parent = app.SceneRoot().AddChild("p");
  parent.position = {100, 100};
  parent.scale = {2, 2};
  parent.rotation = 90;
  Node& child = parent.AddChild("c");
  child.position = {10, 0};
  // The child's offset (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and
  // moved by (100, 100), giving (100, 120). ToLocal undoes all of it, so the child's own world
  // position comes back as its origin.
  const WorldTransform w = child.World();
  EXPECT_NEAR(w.position.x, 100, 1e-4);
  EXPECT_NEAR(w.position.y, 120, 1e-4);  // turned clockwise on a y-down screen
  EXPECT_EQ(w.scale, (Vec2{2, 2}));
  EXPECT_FLOAT_EQ(w.rotation, 90);
  const Vec2 back = child.ToLocal(w.position);
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

}  // namespace
}  // namespace fr
