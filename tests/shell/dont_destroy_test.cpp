/*
 * Checks that the root object is built once and keeps its wallet, machines and art across scene
 * loads, and that the services under it report trouble with saving. Store reads and art requests
 * are noted in one shared list, which lets the tests check the load order and show that nothing is
 * loaded twice. The fixture installs the services, the art provider and two small scenes before a
 * test first calls DontDestroy::Get. The last tests use AppServices and GameServices directly, the
 * latter on a temporary folder.
 */
#include "shell/dont_destroy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../engine/failing_store.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

// A store that notes every key read, in order, in a list the art provider writes to as well.
class NotingStore final : public KeyValueStore {
 public:
  // Keeps a reference, so the list must outlive the store.
  explicit NotingStore(std::vector<std::string>& events) : events_(events) {}
  bool Has(std::string_view key) override {
    events_.emplace_back(key);
    return inner.Has(key);
  }
  int32_t Get(std::string_view key, int32_t fallback) override {
    events_.emplace_back(key);
    return inner.Get(key, fallback);
  }
  // Writes pass through without a note: the list is about what gets loaded, not what gets saved.
  void Set(std::string_view key, int32_t value) override { inner.Set(key, value); }
  // Public so that a test can set or read a value without adding to the notes.
  MemoryKeyValueStore inner;

 private:
  std::vector<std::string>& events_;
};

// Notes the same word for each request, whatever the path, so a whole run of art loading can be
// folded into one entry. The pictures themselves come from the flat tiles.
class NotingArt final : public ArtProvider {
 public:
  explicit NotingArt(std::vector<std::string>& events) : events_(events) {}
  Sprite Single(std::string_view path) override {
    events_.push_back("art");
    return flat_.Single(path);
  }
  std::vector<Sprite> List(std::string_view path) override {
    events_.push_back("art");
    return flat_.List(path);
  }

 private:
  std::vector<std::string>& events_;
  FlatArt flat_;
};

// A screen that asks for the root when it starts, as the menu and the game screens do.
struct AskingScreen : Behaviour {
  explicit AskingScreen(NodeTemplate t) : dontDestroyTemplate(std::move(t)) {}
  // Each scene load makes a new screen, which asks again and should be handed the same root. The
  // pointer is borrowed, not owned.
  void Start() override { root = DontDestroy::Get(dontDestroyTemplate); }
  NodeTemplate dontDestroyTemplate;
  DontDestroy* root = nullptr;
};

// Looked up afresh after each load, since the scene builder makes a new controller node every
// time.
AskingScreen* FindScreen(App& app) {
  return app.SceneRoot().GetBehaviourInChildren<AskingScreen>();
}

class DontDestroyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is reached through static members, so it is cleared before and after each test;
    // otherwise one test's instance could show up in the next.
    DontDestroy::ResetForTests();
    Resources::SetProvider(std::make_unique<NotingArt>(events));
    for (const char* name : {"TestMenu", "TestGame"}) {
      SceneRegistry::Add(name, [](Node& root) {
        root.AddChild("controller").AddBehaviour<AskingScreen>(DontDestroy::Template());
      });
    }
  }
  void TearDown() override {
    // The app and the nodes it owns go first, while the scenes, the art provider and the services
    // they were built with are still in place.
    app.reset();
    SceneRegistry::Remove("TestMenu");
    SceneRegistry::Remove("TestGame");
    Resources::SetProvider(nullptr);
    DontDestroy::ResetForTests();
  }

  // The order of these members matters: the store refers to events, the services are built on the
  // store, clock, random and log, and the scope installs the services. The app comes last, so it
  // is created with the services installed and destroyed before them.
  std::vector<std::string> events;
  NotingStore store{events};
  FakeClock clock;
  Random random{12345};
  CapturingLog log;
  AppServices services{store, clock, random, log};
  AppServicesScope installed{services};
  std::unique_ptr<App> app = std::make_unique<App>(log);
};

TEST_F(DontDestroyTest, EveryGetReturnsTheOneRootMadeOnce) {
  EXPECT_EQ(DontDestroy::Get(NodeTemplate{}), nullptr);  // no root and no template
  EXPECT_EQ(DontDestroy::instanceCount, 0);

  DontDestroy* first = DontDestroy::Get(DontDestroy::Template());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->initied);
  EXPECT_EQ(DontDestroy::instanceOfThis, first);
  EXPECT_EQ(first->GetNode().Name(), "DontDestroyObjectY");
  EXPECT_EQ(first->GetNode().Parent(), &app->SurvivorRoot());
  EXPECT_EQ(first->adsCtrl, nullptr);
  const SlotGame01* machine = first->slotGame01;
  // The number of notes after the first build; if it grows later, something was loaded again.
  const size_t reads = events.size();

  int otherTemplateCalls = 0;
  // Counting the calls shows that, with a root in place, a template is not even run, as opposed to
  // being run and its node thrown away.
  const NodeTemplate other = [&otherTemplateCalls] {
    ++otherTemplateCalls;
    return DontDestroy::Template()();
  };
  EXPECT_EQ(DontDestroy::Get(DontDestroy::Template()), first);
  EXPECT_EQ(DontDestroy::Get(other), first);
  EXPECT_EQ(DontDestroy::Get(NodeTemplate{}), first);
  EXPECT_EQ(otherTemplateCalls, 0);
  EXPECT_EQ(DontDestroy::instanceCount, 1);
  EXPECT_EQ(first->slotGame01, machine);
  EXPECT_EQ(events.size(), reads);  // nothing loaded a second time
  EXPECT_EQ(app->SurvivorRoot().ChildCount(), 1);
  EXPECT_EQ(app->SceneRoot().ChildCount(), 0);

  // Its own start (before its first frame) finds the work done.
  app->RunFrame(0.016f);
  EXPECT_EQ(events.size(), reads);

  app.reset();  // the process ends: no dangling root is handed out
  EXPECT_EQ(DontDestroy::instanceOfThis, nullptr);
}

TEST_F(DontDestroyTest, TemplateWithoutTheComponentGivesNoRoot) {
  const NodeTemplate plain = [] { return std::make_unique<Node>("plain"); };
  EXPECT_EQ(DontDestroy::Get(plain), nullptr);
  EXPECT_EQ(DontDestroy::instanceCount, 0);
  EXPECT_TRUE(log.Contains("DontDestroy: the template has no DontDestroy component"));
  // The node made from the unsuitable template must not be left behind in the scene.
  EXPECT_EQ(app->SceneRoot().ChildCount(), 0);
}

TEST_F(DontDestroyTest, BuildsWalletMachinesAndResourcesInOrder) {
  DontDestroy* root = DontDestroy::Get(DontDestroy::Template());
  ASSERT_NE(root, nullptr);
  // Who read first, with repeats folded: the wallet's keys, each machine's, then the art.
  std::vector<std::string> order;
  // Machine keys begin with the game ID, so their first three characters name the machine. For
  // example PCREDIT, PLASTDAILY, two G01 keys and two art requests fold to wallet, G01, art. A
  // group read again later would appear a second time and fail the comparison.
  for (const std::string& e : events) {
    const std::string who = e == "PCREDIT" || e == "PLASTDAILY" ? "wallet"
                            : e == "art"                        ? "art"
                                                                : e.substr(0, 3);
    if (order.empty() || order.back() != who) order.push_back(who);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"wallet", "G01", "G02", "G03", "G04", "art"}));
  EXPECT_TRUE(root->resources->game01->loaded);
  EXPECT_TRUE(root->resources->game04->loaded);
  // The store was empty, so the wallet falls back to its initial credit.
  EXPECT_EQ(root->slotCredit->credit, SlotCredit::initialCredit);
}

TEST_F(DontDestroyTest, AllMachinesShareTheOneWallet) {
  // Must be set before Get, because the wallet reads its credit while the root is being built.
  store.inner.Set("PCREDIT", 777);
  DontDestroy* root = DontDestroy::Get(DontDestroy::Template());
  ASSERT_NE(root, nullptr);
  // The named fields and the accessors reach the same four machines, each under its game ID.
  const std::vector<SlotMachine*> machines = {root->slotGame01, root->slotAmazon, root->slotHalloEX,
                                              root->slotTurfe};
  const char* ids[] = {"G01", "G02", "G03", "G04"};
  for (int i = 0; i < 4; ++i) {
    SlotMachine* m = machines[size_t(i)];
    ASSERT_NE(m, nullptr) << ids[i];
    EXPECT_EQ(root->Machine(i), m);
    EXPECT_EQ(root->Machine(ids[i]), m);
    ASSERT_NE(m->GetConfig(), nullptr);
    EXPECT_EQ(m->GetConfig()->gameID, ids[i]);
    EXPECT_EQ(m->GetWallet(), root->slotCredit.get());
  }
  // Valid indexes are 0 to 3; one step past either end, or an unknown ID, gives null and not some
  // other machine.
  EXPECT_EQ(root->Machine(4), nullptr);
  EXPECT_EQ(root->Machine(-1), nullptr);
  EXPECT_EQ(root->Machine("G05"), nullptr);
  EXPECT_EQ(root->slotTurfe->GetCredit(), 777u);

  // Credit added through one machine lands in the shared wallet: 777 + 1000 makes 1777 before the
  // play.
  root->slotAmazon->AddDebugCredit(1000);
  ASSERT_EQ(root->slotAmazon->Play(), 0);
  const uint32_t after = root->slotCredit->credit;
  EXPECT_NE(after, 1777u);  // the price was taken
  for (SlotMachine* m : machines) EXPECT_EQ(m->GetCredit(), after);
  // The store holds the same figure, so the play was saved and not only counted in memory.
  EXPECT_EQ(static_cast<uint32_t>(store.inner.Get("PCREDIT", 0)), after);
}

TEST_F(DontDestroyTest, SceneLoadsKeepTheRootAndReadNothingAgain) {
  ASSERT_TRUE(app->LoadScene("TestMenu"));
  AskingScreen* menu = FindScreen(*app);
  ASSERT_NE(menu, nullptr);
  DontDestroy* root = menu->root;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(DontDestroy::instanceCount, 1);

  // One hand is played so that the root carries state which can be compared after the scene loads.
  ASSERT_EQ(root->slotGame01->Play(), 0);
  const uint32_t credit = root->slotCredit->credit;
  store.inner.Set("PCREDIT", 1);  // a reload from the store would show this
  // Cleared after the play, so whatever is noted from here on comes from the scene changes.
  events.clear();

  // Goes both ways between the two scenes; each screen is a new object but must hold the same
  // root.
  for (const char* scene : {"TestGame", "TestMenu", "TestGame"}) {
    ASSERT_TRUE(app->LoadScene(scene));
    app->RunFrame(0.016f);
    AskingScreen* screen = FindScreen(*app);
    ASSERT_NE(screen, nullptr) << scene;
    EXPECT_EQ(screen->root, root) << scene;
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(DontDestroy::instanceCount, 1);
  EXPECT_EQ(root->slotCredit->credit, credit);
  EXPECT_EQ(root->slotGame01->GetData().hands, 1);
  ASSERT_EQ(app->SurvivorRoot().ChildCount(), 1);
  EXPECT_EQ(app->SurvivorRoot().Child(0), &root->GetNode());
}

TEST(AppServicesTest, StoreNoticeIsGivenOnce) {
  MemoryKeyValueStore store;
  FakeClock clock;
  Random random(1);
  NullLog log;
  AppServices damaged(store, clock, random, log, OpenOutcome::StartedEmpty);
  {
    AppServicesScope scope(damaged);
    EXPECT_EQ(&AppServices::Current(), &damaged);
    // Taking the notice uses it up: the second call below returns an empty text. Services whose
    // store opened normally have nothing to tell even on the first call.
    const std::string notice = AppServices::Current().TakeStoreNotice();
    EXPECT_EQ(notice, OpenOutcomeNotice(OpenOutcome::StartedEmpty));
    EXPECT_NE(notice.find('|'), std::string::npos);
    EXPECT_EQ(AppServices::Current().TakeStoreNotice(), "");
  }
  // The scope's destructor has uninstalled the services at the end of the block.
  EXPECT_FALSE(AppServices::Installed());
  AppServices fine(store, clock, random, log, OpenOutcome::Opened);
  EXPECT_EQ(fine.TakeStoreNotice(), "");
}

TEST(AppServicesTest, WhileSavesFailTheNoticeSaysSoEachTimeItIsAskedFor) {
  test::FailingStore store;
  FakeClock clock;
  Random random(1);
  NullLog log;
  AppServices services(store, clock, random, log, OpenOutcome::RestoredFromBackup);
  // With 1 the next commit fails; the 0 further down ends the failures, so that Retry can succeed.
  store.FailAt(1);
  store.Set("PCREDIT", 1);  // a commit that fails, as on a full disk
  EXPECT_TRUE(services.SaveFailing());
  // Unlike the opening notice, this one is not used up by asking. It also takes precedence over
  // the pending RestoredFromBackup notice, which is kept for later.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(services.TakeStoreNotice(), SaveFailingNotice());
  EXPECT_EQ(TextLang::TranslateText(SaveFailingNotice()),
            "O progresso não pode ser salvo agora: nenhuma jogada é feita até que salvar volte a "
            "funcionar.");
  store.FailAt(0);
  ASSERT_TRUE(store.Retry());
  EXPECT_FALSE(services.SaveFailing());
  // What the opening came to is still told, once.
  EXPECT_EQ(services.TakeStoreNotice(), OpenOutcomeNotice(OpenOutcome::RestoredFromBackup));
  EXPECT_EQ(services.TakeStoreNotice(), "");
}

TEST(AppServicesTest, GameServicesSaveInTheDataFolder) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "fr-services-XXXXXX").string();
  // mkdtemp replaces the X characters in the buffer itself, so it needs a writable string, and dir
  // may be taken from it only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  // The temporary stream closes at the end of the statement, so the unreadable content is on disk
  // before Open looks at it.
  std::ofstream(dir / "save.db") << "not a save";
  CapturingLog log;
  std::string error;
  {
    // Owned by the inner block: the services are destroyed at its end, which releases the folder
    // for the second opening below.
    std::unique_ptr<GameServices> game = GameServices::Open(dir, log, error);
    ASSERT_NE(game, nullptr) << error;
    EXPECT_EQ(game->Get().storeOutcome, OpenOutcome::StartedEmpty);
    EXPECT_EQ(game->Get().TakeStoreNotice(), OpenOutcomeNotice(OpenOutcome::StartedEmpty));
    game->Get().store.Set("PCREDIT", 42);
    EXPECT_GT(game->Get().clock.Now(), 1'700'000'000);
    // The folder is held while the services live.
    EXPECT_EQ(GameServices::Open(dir, log, error), nullptr);
    EXPECT_EQ(error,
              "the save in " + dir.string() + " is in use by another fivereels; close it first");
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  {
    std::unique_ptr<GameServices> again = GameServices::Open(dir, log, error);
    ASSERT_NE(again, nullptr) << error;
    // The first session left a valid save in place of the unreadable one, so this opening is a
    // normal one and finds the stored 42.
    EXPECT_EQ(again->Get().storeOutcome, OpenOutcome::Opened);
    EXPECT_EQ(again->Get().store.Get("PCREDIT", 0), 42);
  }
  EXPECT_TRUE(fs::exists(dir / "save.db.bak"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fr
