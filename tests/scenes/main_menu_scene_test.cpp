/*
 * Drives the main menu through clicks, keys, ad events and passing time, and checks the texts,
 * sounds, wallet and scene that result. A shared fixture puts fakes behind the clock, the saved
 * values, sound, browser and advertising. Open sets the balance, loads the scene and looks up its
 * controller, so it must come before anything that reads menu. The tests then act through
 * on-screen presses or the controller's own handlers, and run frames so that the effects arrive.
 * Two times are moved by hand: the fake clock, which the free offer's wait is told from, and the
 * frames, which drive counters and timers. The root that holds the wallet outlives scene loads
 * within a test and is reset between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../frame_step.h"
#include "engine/slot_credit.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/url_opener.h"
#include "platform/audio/recording_audio.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "screens/game_ctrl.h"
#include "screens/menu_ctrl.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/dont_destroy.h"
#include "shell/motion.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace fr {
namespace {

using test::kDt;
// What both offers say once the balance is 5000 or more, whatever the state of the wait or the
// video.
const char* const kOnlyBelow = "Somente quando menor que 5000.";

// Fixture for one menu run. The root, the art provider, the audio backend and the ad service are
// process-wide, so the constructor installs them and the destructor takes them out again;
// otherwise one test's state would reach the next.
class MainMenuTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, not in the order of this list, so store,
  // clock, random and log must stay declared above services, and services above scope.
  MainMenuTest() : random(3), services(store, clock, random, log), scope(services), app(log) {
    DontDestroy::ResetForTests();
    Resources::SetProvider(std::make_unique<FlatArt>());
    AudioBackend::Install(&sound);
    NewAds();
    app.SetUrlOpener(&urls);
  }
  // Advertising as a fresh process finds it.
  void NewAds() {
    // The old advertising state goes first, then the new service comes in.
    // OffersOpenOnlyBelowFiveThousand calls this again for each row, so that a video loaded in one
    // row is not still there in the next.
    AdsCtrl::ResetForTests();
    auto owned = std::make_unique<FakeAdsService>();
    // The raw pointer is taken before the move, because AdsCtrl owns the service afterwards. It is
    // only borrowed here, and NewAds must renew it whenever the service is replaced.
    fake = owned.get();
    AdsCtrl::SetService(std::move(owned));
  }
  // Runs while the members still exist, so app and the audio backend let go of urls and sound
  // before those two are destroyed.
  ~MainMenuTest() override {
    app.SetUrlOpener(nullptr);
    AdsCtrl::ResetForTests();
    AudioBackend::Install(nullptr);
    Resources::SetProvider(nullptr);
    DontDestroy::ResetForTests();
  }

  // Opens the menu with this balance saved.
  void Open(uint32_t credit) {
    // The first menu makes the root, which loads the wallet; later ones find it.
    if (DontDestroy::instanceOfThis)
      DontDestroy::instanceOfThis->slotCredit->credit = credit;
    else
      store.Set("PCREDIT", int32_t(credit));
    // A failed ASSERT leaves only this helper, not the test that called it. The menu pointer is
    // looked up after each load because it belongs to the scene just built.
    ASSERT_TRUE(app.LoadScene("MainMenu"));
    menu = app.SceneRoot().GetBehaviourInChildren<MenuCtrl>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->dontDestroy, nullptr);
    app.RunFrame(kDt);
  }
  // Reached through the menu's root, so it needs a successful Open first. Writing to it changes
  // the balance without refreshing what the screen shows.
  SlotCredit& Wallet() { return *menu->dontDestroy->slotCredit; }
  // Presses a button as the player would: a click at its place on screen.
  void Press(Button* button) {
    // A null button has to stop here: FindButtonNode compares addresses, and null would match the
    // first node that carries no button.
    ASSERT_NE(button, nullptr);
    Node* node = FindButtonNode(app.SceneRoot(), button);
    ASSERT_NE(node, nullptr);
    // The click goes to a place, not to the button itself, so the scene decides what receives it.
    // The frame after it lets the outcome, such as a scene change, be checked right after Press.
    app.Click(node->World().position);
    app.RunFrame(kDt);
  }
  // Depth first, parent before children; gives null when no node under n carries this very button.
  Node* FindButtonNode(Node& n, const Button* button) {
    if (n.GetButton() == button) return &n;
    for (const auto& c : n.Children())
      if (Node* hit = FindButtonNode(*c, button)) return hit;
    return nullptr;
  }
  // Walks down from the scene root one name at a time. "main/games/game0" looks up "main", then
  // "games" under it, then "game0" under that.
  Node& Named(const std::string& path) {
    Node* n = &app.SceneRoot();
    size_t start = 0;
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      // For the last part slash is npos, and the huge length that results makes substr take the
      // rest of the path.
      const std::string part = path.substr(start, slash - start);
      n = n->FindChild(part);
      if (!n) ADD_FAILURE() << "no " << part << " in " << path;
      if (!n || slash == std::string::npos) break;
      start = slash + 1;
    }
    return *n;
  }
  // The more-credit balance counts from `from` up to `final` within the count's time, with the
  // coin loop ringing meanwhile and stopping at the end.
  void ExpectCountedTo(const std::string& final, uint32_t from) {
    // Must be called right after the credit was granted, while the count is still running: for
    // 4999 to 9999 the first reading has to lie in 4999 to 9998, and the one at half time strictly
    // between that reading and 9999.
    const uint64_t shown = std::stoull(menu->txtCreditMC->text);
    EXPECT_GE(shown, from);
    EXPECT_LT(shown, std::stoull(final)) << "the number counts instead of jumping";
    EXPECT_TRUE(Heard("loop sndPay vol 0.6"));
    app.RunFor(CountUp::kSeconds / 2);
    const uint64_t half = std::stoull(menu->txtCreditMC->text);
    EXPECT_GT(half, shown);
    EXPECT_LT(half, std::stoull(final));
    // The extra 0.05 seconds carry the count past its end even when the frames don't add up to
    // exactly kSeconds.
    app.RunFor(CountUp::kSeconds / 2 + 0.05);
    EXPECT_EQ(menu->txtCreditMC->text, final);
    EXPECT_EQ(sound.Lines().back(), "stop loop");
  }
  // Matches any part of a recorded line, so a caller may leave out the leading word. It looks
  // through everything recorded since the last sound.Clear(), which is why tests clear before the
  // press they check.
  bool Heard(const std::string& line) const {
    for (const auto& l : sound.Lines())
      if (l.find(line) != std::string::npos) return true;
    return false;
  }

  MemoryKeyValueStore store;
  FakeClock clock{1'700'000'000};
  Random random;
  CapturingLog log;
  AppServices services;
  AppServicesScope scope;
  RecordingAudio sound;
  FakeUrlOpener urls;
  App app;
  // Owned by AdsCtrl; see NewAds.
  FakeAdsService* fake = nullptr;
  // Null until Open. After a machine scene has been loaded it must not be used until Open has run
  // again.
  MenuCtrl* menu = nullptr;
};

// The joined sound record is compared whole, so any extra sound on opening fails the test, not
// just a missing one.
TEST_F(MainMenuTest, OpensOnTheMainScreenWithBalanceAndBanner) {
  Open(12345);
  EXPECT_TRUE(menu->scrMainMenu->ActiveInHierarchy());
  EXPECT_FALSE(menu->scrMoreCredit->ActiveInHierarchy());
  EXPECT_EQ(menu->txtCreditMM->text, "12345");
  EXPECT_TRUE(log.Contains("AD: I1234"));
  ASSERT_NE(AdsCtrl::data, nullptr);
  EXPECT_TRUE(AdsCtrl::data->bannerShow);
  EXPECT_TRUE(fake->Latest(AdFormat::Banner)->showRequested);
  EXPECT_EQ(sound.Joined(), "loop sndMusicMenu vol 0.3")
      << "opening starts the menu's music and plays no button sound";

  // The retry a few frames in finds advertising running and changes nothing.
  app.RunFor(0.3);
  EXPECT_EQ(fake->InitializeCalls(), 1);
  EXPECT_EQ(fake->RequestCount(AdFormat::Banner), 1);
  // The retry has also ended by itself: no routine is left running after it found nothing to do.
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
}

// Refusing the rewarded format is enough to stop the whole start, so data is still null after
// Open. Once the refusal is lifted, 0.3 seconds of frames must bring the menu's own retry, with no
// further call from the test.
TEST_F(MainMenuTest, RetryStartsAdvertisingWhenTheFirstAttemptStopped) {
  fake->RefuseCreate(AdFormat::Rewarded, true);
  Open(10000);
  EXPECT_EQ(AdsCtrl::data, nullptr);
  fake->RefuseCreate(AdFormat::Rewarded, false);
  app.RunFor(0.3);
  ASSERT_NE(AdsCtrl::data, nullptr);
  EXPECT_EQ(AdsCtrl::data->debugMessage, "I1234");
  EXPECT_TRUE(AdsCtrl::data->bannerShow);
}

TEST_F(MainMenuTest, OffersOpenOnlyBelowFiveThousand) {
  struct Case {
    uint32_t credit;
    bool videoLoaded;
    const char* freeText;
    const char* freeLabel;
    bool freeOpen;
    const char* videoText;
    const char* videoLabel;
    bool videoOpen;
  };
  // The limit is tried from both sides: 5000 is the first balance that closes both offers, 4999
  // the last that opens them. Whether a video is loaded matters only below the limit, and it
  // doesn't affect the free offer.
  const Case cases[] = {
      {5000, true, kOnlyBelow, "Aguarde", false, kOnlyBelow, "Aguarde", false},
      {4999, true, "Pegue 5000 créditos grátis.", "Resgatar", true,
       "Assista um vídeo para 5000 créditos grátis.", "Assista", true},
      {4999, false, "Pegue 5000 créditos grátis.", "Resgatar", true, "Sem vídeo disponível.",
       "Tente mais tarde", false},
      {0, false, "Pegue 5000 créditos grátis.", "Resgatar", true, "Sem vídeo disponível.",
       "Tente mais tarde", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.credit) + (c.videoLoaded ? " with video" : " no video"));
    NewAds();
    Open(c.credit);
    // The video has to be loaded before the more-credit screen opens, since the texts are checked
    // straight after opening with no frame in between.
    if (c.videoLoaded) fake->FinishLatest(AdFormat::Rewarded);
    menu->OnMoreCreditClick();
    EXPECT_TRUE(menu->scrMoreCredit->ActiveInHierarchy());
    EXPECT_FALSE(menu->scrMainMenu->ActiveInHierarchy());
    EXPECT_EQ(menu->txtCreditMC->text, std::to_string(c.credit));
    EXPECT_EQ(menu->lblFreeMessage->text,
              "Você pode solicitar crédito grátis a cada 12 horas.Veja quanto tempo você precisa "
              "esperar:");
    EXPECT_EQ(menu->txtFreeCredit->text, c.freeText);
    EXPECT_EQ(menu->lblFreeCredit->text, c.freeLabel);
    EXPECT_EQ(menu->btFreeCredit->interactable, c.freeOpen);
    // A closed offer is dimmed as well as locked: its label's alpha drops from 1 to 0.3.
    EXPECT_FLOAT_EQ(menu->lblFreeCredit->color.a, c.freeOpen ? 1.0f : 0.3f);
    EXPECT_EQ(menu->txtVideoCredit->text, c.videoText);
    EXPECT_EQ(menu->lblVideoCredit->text, c.videoLabel);
    EXPECT_EQ(menu->btVideoCredit->interactable, c.videoOpen);
    EXPECT_FLOAT_EQ(menu->lblVideoCredit->color.a, c.videoOpen ? 1.0f : 0.3f);
  }
}

// Hours appear from 3600 seconds on, are not padded and don't wrap at a day; minutes and seconds
// always have two digits. 100000 seconds are 27 hours (97200), 46 minutes (2760) and 40 seconds.
TEST(MenuDurationTest, HoursOnlyFromOneHour) {
  const std::pair<int64_t, const char*> cases[] = {
      {43200, "12h00m00s"}, {3601, "1h00m01s"}, {3600, "1h00m00s"}, {3599, "59m59s"},
      {61, "01m01s"},       {59, "00m59s"},     {0, "00m00s"},      {100000, "27h46m40s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MenuCtrl::DurationText(seconds), text);
}

// Claims once, then follows the wait through its start, its countdown, a refused second claim and
// its end. The grant is 5000, so 4999 becomes 9999, and the balance limit is then told ahead of
// the wait.
TEST_F(MainMenuTest, FreeClaimStartsTheTwelveHourClockThatCountsDownOnScreen) {
  Open(4999);
  Press(Named("main/moreCredit").GetButton());
  ASSERT_TRUE(menu->btFreeCredit->interactable);
  sound.Clear();
  Press(menu->btFreeCredit);
  EXPECT_EQ(Wallet().credit, 9999u);
  EXPECT_EQ(store.Get("PCREDIT", 0), 9999);
  EXPECT_TRUE(Heard("play sndPay vol 1"));
  EXPECT_EQ(menu->txtFreeCredit->text, kOnlyBelow);
  // The wallet has the grant at once; the balance on screen counts it in, to coins.
  ExpectCountedTo("9999", 4999);

  // Played down again: the offer now tells the wait, and counts it down once a second.
  Wallet().credit = 20;
  // The wallet was changed behind the menu's back, so the box has to be refreshed by hand before
  // its text can show the wait.
  menu->UpdateFreeBox();
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 12h00m00s");
  EXPECT_EQ(menu->lblFreeCredit->text, "Aguarde");
  EXPECT_FALSE(menu->btFreeCredit->interactable);
  for (int s = 1; s <= 3; ++s) {
    clock.Advance(1);
    // The clock says how much of the wait is left, while frames trigger the refresh, so both must
    // move. Slightly more than a second of frames lets a refresh fall into each pass; three passes
    // leave 43197 seconds, or 11h59m57s.
    app.RunFor(1.02, 0.01f);
  }
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 11h59m57s");

  // A second claim before the wait is over does nothing.
  menu->OnFreeCreditClick();
  EXPECT_EQ(Wallet().credit, 20u);

  // On the main screen the timer stands still.
  menu->OnMainMenuClick(true);
  // Both times move on here, yet the text keeps its old value because the more-credit screen is
  // not showing.
  clock.Advance(100);
  app.RunFor(3);
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 11h59m57s");

  // With the 103 seconds already gone this takes the clock past the 43200 of the wait, and opening
  // the screen refreshes the offer at once.
  clock.Advance(43200);
  menu->OnMoreCreditClick();
  EXPECT_EQ(menu->txtFreeCredit->text, "Pegue 5000 créditos grátis.");
  EXPECT_TRUE(menu->btFreeCredit->interactable);
}

TEST_F(MainMenuTest, RewardedVideoPaysOnceWhenWatchedAndNothingWhenClosedEarly) {
  Open(100);
  fake->FinishLatest(AdFormat::Rewarded);
  menu->OnMoreCreditClick();
  ASSERT_TRUE(menu->btVideoCredit->interactable);
  sound.Clear();
  Press(menu->btVideoCredit);
  EXPECT_TRUE(Heard("sndMenuButton vol 0.5"));
  ASSERT_EQ(fake->Shows(AdFormat::Rewarded), 1);
  // The shown video is the first request. It is kept in a variable because a later request may
  // have become the latest one by the time it is closed.
  auto shown = fake->Requests(AdFormat::Rewarded)[0];
  fake->EarnReward(shown);
  fake->Close(shown);
  // A watched video reports twice, once with true for the reward and once with false for the
  // closing. Only the first pays, so 100 becomes 5100 and not 10100.
  fake->DeliverEvents();
  EXPECT_EQ(Wallet().credit, 5100u);
  EXPECT_EQ(store.Get("PCREDIT", 0), 5100);
  ExpectCountedTo("5100", 100);
  EXPECT_TRUE(log.Contains("Rewarded True"));
  EXPECT_TRUE(log.Contains("Rewarded False"));
  EXPECT_EQ(menu->txtVideoCredit->text, kOnlyBelow);

  // Closed before the end: only the call with false, no credits.
  Wallet().credit = 100;
  fake->FinishLatest(AdFormat::Rewarded);
  // Forgets the first video's "Rewarded True", which would otherwise make the check below fail.
  log.Clear();
  menu->OnWatchVideoClick();
  fake->Close(fake->Latest(AdFormat::Rewarded));
  fake->DeliverEvents();
  EXPECT_EQ(Wallet().credit, 100u);
  EXPECT_FALSE(log.Contains("Rewarded True"));
  EXPECT_TRUE(log.Contains("Rewarded False"));
}

// Calls the handler directly and so passes by the button's locked state: the handler itself has to
// refuse, first for want of a loaded video, then because 5000 is no longer below the limit. A
// refused press makes no sound either.
TEST_F(MainMenuTest, VideoPressIsIgnoredWithoutAVideoOrWithEnoughCredit) {
  Open(100);
  sound.Clear();
  menu->OnWatchVideoClick();  // still loading
  fake->FinishLatest(AdFormat::Rewarded);
  Wallet().credit = 5000;
  menu->OnWatchVideoClick();
  EXPECT_EQ(fake->Shows(AdFormat::Rewarded), 0);
  EXPECT_TRUE(sound.Lines().empty());
}

TEST_F(MainMenuTest, GameButtonsHideTheBannerAndLoadTheirMachine) {
  Open(10000);
  sound.Clear();
  // The menu's machines have the numbers 0 to 3, so 4 and -1 are the nearest values outside. They
  // must change nothing: no scene, no sound, and the banner stays.
  menu->OnGameClick(4);
  menu->OnGameClick(-1);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu");
  EXPECT_TRUE(sound.Lines().empty());
  EXPECT_TRUE(AdsCtrl::data->bannerShow);

  const char* scenes[] = {"GameClassic", "GameEX", "GameSinuca", "GameTurfe"};
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(scenes[id]);
    // The first round uses the menu that is already open; each later one starts on the machine
    // scene the last press loaded and has to return first.
    if (id > 0) Open(10000);
    sound.Clear();
    Press(Named("main/games/game" + std::to_string(id)).GetButton());
    EXPECT_EQ(app.SceneName(), scenes[id]);
    EXPECT_FALSE(AdsCtrl::data->bannerShow);
    EXPECT_FALSE(fake->Latest(AdFormat::Banner)->showRequested);
    EXPECT_TRUE(Heard("sndMenuButton vol 0.5"));
  }
  // Back on the menu the banner shows again, on the same root.
  DontDestroy* root = DontDestroy::instanceOfThis;
  Open(10000);
  EXPECT_TRUE(AdsCtrl::data->bannerShow);
  EXPECT_EQ(menu->dontDestroy, root);
}

TEST_F(MainMenuTest, AMachineOpenedWhileAdvertisingStillStartsKeepsNoBanner) {
  // Whatever frame of the menu's first moments the key lands in, the machine opens without the
  // banner over its panel.
  for (int frames = 0; frames < 14; ++frames) {
    SCOPED_TRACE(frames);
    Open(10000);
    // Open has already run one frame, so the key comes after 1 to 14 frames in all.
    for (int f = 0; f < frames; ++f) app.RunFrame(kDt);
    app.PressKey(Key::Digit1);
    // A full second goes by before the check, so a banner asked for late, after the machine has
    // opened, would still be caught.
    app.RunFor(1.0, kDt);
    EXPECT_EQ(app.SceneName(), "GameClassic");
    EXPECT_FALSE(AdsCtrl::data->bannerShow);
    EXPECT_FALSE(fake->Latest(AdFormat::Banner)->showRequested);
  }
}

TEST_F(MainMenuTest, StorePageOpensTheHttpsAddressOfTheSettings) {
  Open(10000);
  Press(Named("main/moreGames").GetButton());
  ASSERT_EQ(urls.Opened().size(), 1u);
  EXPECT_EQ(urls.Opened()[0], Settings::Current().storeUrl);
  EXPECT_TRUE(Heard("sndMenuButton vol 1"));
}

// A store page that cannot be opened, at once or as the system tells a moment later, is told in
// the notice bar for a few seconds; one that opens says nothing.
TEST_F(MainMenuTest, StorePageThatCannotBeOpenedIsToldForAMoment) {
  // The two ways to fail are separate: refuse makes the opener fail at once, while outcome is the
  // answer that comes later, with nullopt for no answer so far. No answer counts as no failure, so
  // nothing is told.
  struct Case {
    const char* what;
    bool refuse;
    std::optional<bool> outcome;
    bool told;
  };
  const Case cases[] = {
      {"the opener cannot start", true, std::nullopt, true},
      {"no browser takes it", false, false, true},
      {"a browser opens it", false, true, false},
      {"a browser still starting", false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are set for every row because the opener is shared by the whole test and would
    // keep the last row's values.
    urls.refuse = c.refuse;
    urls.outcome = c.outcome;
    Open(10000);
    Node& bar = Named("main/notice");
    EXPECT_FALSE(bar.ActiveSelf()) << "nothing to say";
    Press(Named("main/moreGames").GetButton());
    // Long enough for a late answer to reach the menu, and short enough that the notice is still
    // up.
    app.RunFor(0.6);
    EXPECT_EQ(bar.ActiveSelf(), c.told);
    EXPECT_EQ(menu->txtStoreNotice->text, c.told ? "Não foi possível abrir a página." : "");
    app.RunFor(4);
    EXPECT_FALSE(bar.ActiveSelf()) << "only for a moment";
  }
}

// Follows one run through the meanings a key can have: back from the more-credit screen, nothing
// while a full-screen ad shows, a machine, then the question before quitting.
TEST_F(MainMenuTest, KeysOpenMachinesGoBackAndQuitButNotUnderAnAd) {
  Open(100);
  menu->OnMoreCreditClick();
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_TRUE(menu->scrMainMenu->ActiveInHierarchy()) << "Escape goes back first";
  EXPECT_FALSE(app.QuitRequested());
  EXPECT_EQ(sound.Lines().back(), "play sndBack vol 1") << "going back has its own click";
  // The music runs on through the round trip, started once.
  EXPECT_EQ(std::count(sound.Lines().begin(), sound.Lines().end(), "loop sndMusicMenu vol 0.3"), 1);

  fake->FinishLatest(AdFormat::Rewarded);
  menu->OnWatchVideoClick();
  ASSERT_TRUE(fake->FullScreenShowing());
  app.PressKey(Key::Digit2);
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu");
  EXPECT_FALSE(app.QuitRequested());
  // Closing the ad gives the keys back: the same Digit2 that was ignored above now opens the
  // machine.
  fake->Close(fake->Requests(AdFormat::Rewarded)[0]);
  fake->DeliverEvents();

  app.PressKey(Key::Digit2);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "GameEX");

  // Escape on the main screen asks before the game ends; Escape again ends it.
  Open(100);
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_TRUE(menu->QuitAsked());
  EXPECT_FALSE(app.QuitRequested());
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_TRUE(app.QuitRequested());
}

// Leaving from the menu asks once: "Sair do jogo?" with Sim and Não. Escape again or Enter (or
// Sim) leaves; Não stays, and while the question is up nothing else on the menu reacts.
struct QuitAnswer {
  // Chooses the action in QuitQuestionTest::Answer and also ends the test's name, so it must be
  // unique and made of letters, digits or underscores.
  const char* name;
  bool quits;
};

class QuitQuestionTest : public MainMenuTest, public ::testing::WithParamInterface<QuitAnswer> {
 protected:
  // Turns a name into one action of the player. A name that is not listed here does nothing but
  // run a frame, so a new QuitAnswer needs its own line.
  void Answer(const std::string& name) {
    if (name == "Escape") app.PressKey(Key::Escape);
    if (name == "Enter") app.PressKey(Key::Enter);
    if (name == "Yes") Press(Named("quit/panel/yes").GetButton());
    if (name == "No") Press(Named("quit/panel/no").GetButton());
    if (name == "MachineKey") app.PressKey(Key::Digit1);
    if (name == "MachineCard") app.Click(Named("main/games/game0").World().position);
    app.RunFrame(kDt);
  }
};

TEST_P(QuitQuestionTest, TakesEscapeOrEnterAsYes) {
  const QuitAnswer& c = GetParam();
  Open(10000);
  EXPECT_FALSE(menu->QuitAsked());
  Press(Named("main/exit").GetButton());
  ASSERT_TRUE(menu->QuitAsked()) << "SAIR asks first";
  EXPECT_EQ(Named("quit/panel/question").GetText()->text, "Sair do jogo?");
  EXPECT_EQ(Named("quit/panel/yes").Label()->text, "Sim");
  EXPECT_EQ(Named("quit/panel/no").Label()->text, "Não");
  EXPECT_FALSE(app.QuitRequested());
  sound.Clear();
  Answer(c.name);
  EXPECT_EQ(app.QuitRequested(), c.quits);
  EXPECT_EQ(app.SceneName(), "MainMenu");
  const bool stays = std::string(c.name) == "No";
  // Checked only while the game goes on: "No" takes the question down, while the machine key and
  // the machine card leave it up.
  if (!c.quits) {
    EXPECT_EQ(menu->QuitAsked(), !stays) << "the question stays up until answered";
  }
  if (stays) {
    // Compares the whole record since the clear, so the back click must be the only sound.
    EXPECT_EQ(sound.Lines(), std::vector<std::string>{"play sndBack vol 1"});
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         ::testing::Values(QuitAnswer{"Escape", true}, QuitAnswer{"Enter", true},
                                           QuitAnswer{"Yes", true}, QuitAnswer{"No", false},
                                           QuitAnswer{"MachineKey", false},
                                           QuitAnswer{"MachineCard", false}),
                         [](const ::testing::TestParamInfo<QuitAnswer>& info) {
                           // Names each case after its answer, as in
                           // Answers/QuitQuestionTest.TakesEscapeOrEnterAsYes/Enter, instead of by
                           // its index.
                           return std::string(info.param.name);
                         });

// The machine replaces the menu while the video is still up, so its reward arrives with the menu
// gone: no credits are paid and no "Rewarded True" is logged. The wallet is read through the root
// because menu belongs to the scene that was left.
TEST_F(MainMenuTest, VideoEndingAfterTheMenuIsGoneTouchesNothing) {
  Open(100);
  fake->FinishLatest(AdFormat::Rewarded);
  menu->OnWatchVideoClick();
  const auto shown = fake->Requests(AdFormat::Rewarded)[0];
  app.LoadScene("GameClassic");
  app.RunFrame(kDt);
  fake->EarnReward(shown);
  fake->Close(shown);
  fake->DeliverEvents();
  EXPECT_EQ(DontDestroy::instanceOfThis->slotCredit->credit, 100u);
  EXPECT_FALSE(log.Contains("Rewarded True"));
}

TEST_F(MainMenuTest, DebugLineShowsTheAdState) {
  fake->RefuseCreate(AdFormat::Banner, true);
  Open(100);
  menu->DebugAds();
  EXPECT_EQ(menu->lblDebug->text, "null");
  fake->RefuseCreate(AdFormat::Banner, false);
  // Starts advertising directly instead of waiting for the menu's retry, so the state is ready
  // without running frames.
  AdsCtrl::Init();
  fake->FinishLatest(AdFormat::Interstitial);
  menu->DebugAds();
  EXPECT_EQ(menu->lblDebug->text, "I1234 RnIL");
  menu->OnMoreCreditClick();
  EXPECT_EQ(menu->lblDebug->text, "");
}

TEST_F(MainMenuTest, MachineScreensShowTheSharedBalanceAndLeadBack) {
  Open(7777);
  for (const char* scene : {"GameClassic", "GameEX", "GameSinuca", "GameTurfe"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(app.LoadScene(scene));
    app.RunFrame(kDt);
    auto* screen = app.SceneRoot().GetBehaviourInChildren<GameCtrl>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtCredit->text, "7777");
    EXPECT_NE(screen->txtJackpots[0]->text.find(','), std::string::npos)
        << "two decimals after the comma";
    Press(Named("panel/exit").GetButton());
    EXPECT_EQ(app.SceneName(), "MainMenu");
  }
  // Keys count from 1 and machine numbers from 0, so Digit4 opens machine 3, GameTurfe.
  app.PressKey(Key::Digit4);
  app.RunFrame(kDt);
  ASSERT_EQ(app.SceneName(), "GameTurfe");
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu") << "Escape is the panel's exit button";
}

TEST_F(MainMenuTest, DamagedSaveIsToldOnceOnTheMainScreen) {
  // Has to be set before the menu opens. It is left unchanged for the second Open, so the silence
  // there comes from the message having been told already, not from a better outcome.
  services.storeOutcome = OpenOutcome::StartedEmpty;
  Open(10000);
  EXPECT_NE(menu->txtStoreNotice->text.find("danificado"), std::string::npos)
      << menu->txtStoreNotice->text;
  EXPECT_EQ(menu->txtStoreNotice->text.find('|'), std::string::npos) << "one language only";
  EXPECT_TRUE(Named("main/notice").ActiveSelf()) << "in a bar of its own";

  Open(10000);
  EXPECT_EQ(menu->txtStoreNotice->text, "") << "told once per run, not on every return";
  EXPECT_FALSE(Named("main/notice").ActiveSelf());
}

TEST_F(MainMenuTest, SaveThatOpenedFineSaysNothing) {
  Open(10000);
  EXPECT_EQ(menu->txtStoreNotice->text, "");
}

// The idle menu lets the window sleep until input comes; the more-credit screen wakes it once a
// second for its offers' clocks. With reduce-motion nothing else moves.
TEST_F(MainMenuTest, IdleMenuLetsTheWindowSleep) {
  Settings still;
  still.reduceMotion = true;
  // The settings are process-wide. They are switched before Open so that the scene is built with
  // reduced motion, and put back right after it so that other tests get the defaults.
  Settings::Use(still);
  Open(20);
  Settings::Use(Settings{});
  app.RunFor(0.5);  // past the advertising retry
  // Infinity means that nothing is due, so the window could sleep until input comes.
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());
  Press(Named("main/moreCredit").GetButton());
  app.RunFrame(kDt);  // the screen's balance counter starts
  // The next refresh is at most a second away, and little of that second has passed since the
  // screen opened.
  EXPECT_GT(app.IdleFor(), 0.9);
  EXPECT_LE(app.IdleFor(), 1.0);
  menu->OnMainMenuClick(true);
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());
}

// The stars and the sheen move in steps a few times a second, one thing at a time, and the
// window sleeps between the steps and through the rests: over a minute of the idle menu it is
// woken only for those steps.
TEST_F(MainMenuTest, AmbientMotionWakesTheWindowOnlyForItsSteps) {
  Open(20);
  app.RunFor(0.5);
  int wakeUps = 0;
  int twinkled = 0;
  int swept = 0;
  const auto* twinkles = app.SceneRoot().GetBehaviourInChildren<Twinkles>();
  const auto* sheen = app.SceneRoot().GetBehaviourInChildren<Sheen>();
  ASSERT_NE(twinkles, nullptr);
  ASSERT_NE(sheen, nullptr);
  // The loop as the window runs it: a frame, then a sleep for as long as nothing is due.
  for (double t = 0; t < 60;) {
    // Sleeps at least one frame's length, so time moves on even when something is due at once. The
    // cap of 60 below turns an infinite idle time into a finite step that ends the loop.
    const double idle = std::max(app.IdleFor(), double(kDt));
    ASSERT_GT(idle, 0);
    const float dt = float(std::min(idle, 60.0));
    app.RunFrame(dt);
    t += dt;
    ++wakeUps;
    // These count wake-ups during which a star flares or the sheen sweeps, not separate flares or
    // sweeps.
    if (twinkles->Flaring() >= 0) ++twinkled;
    if (sheen->Sweeping()) ++swept;
  }
  EXPECT_GT(twinkled, 100) << "stars flare all through the minute";
  EXPECT_GT(swept, 40) << "the sheen sweeps several times";
  // 480 wake-ups in the 60 seconds, or eight a second on average.
  EXPECT_LT(wakeUps, 60 * 8) << "a few steps a second, not every frame";
}
}  // namespace
}  // namespace fr
