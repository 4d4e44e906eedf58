#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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
#include "shell/resources.h"
#include "shell/settings.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;
const char* const kOnlyBelow = "Somente quando menor que 5000.";

class MainMenuTest : public ::testing::Test {
 protected:
  MainMenuTest() : random(3), services(store, clock, random, log), scope(services), app(log) {
    DontDestroy::ResetForTests();
    Resources::SetProvider(std::make_unique<FlatArt>());
    AudioBackend::Install(&sound);
    NewAds();
    app.SetUrlOpener(&urls);
  }
  // Advertising as a fresh process finds it.
  void NewAds() {
    AdsCtrl::ResetForTests();
    auto owned = std::make_unique<FakeAdsService>();
    fake = owned.get();
    AdsCtrl::SetService(std::move(owned));
  }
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
    ASSERT_TRUE(app.LoadScene("MainMenu"));
    menu = app.SceneRoot().GetBehaviourInChildren<MenuCtrl>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->dontDestroy, nullptr);
    app.RunFrame(kDt);
  }
  SlotCredit& Wallet() { return *menu->dontDestroy->slotCredit; }
  // Presses a button as the player would: a click at its place on screen.
  void Press(Button* button) {
    ASSERT_NE(button, nullptr);
    Node* node = FindButtonNode(app.SceneRoot(), button);
    ASSERT_NE(node, nullptr);
    app.Click(node->World().position);
    app.RunFrame(kDt);
  }
  Node* FindButtonNode(Node& n, const Button* button) {
    if (n.GetButton() == button) return &n;
    for (const auto& c : n.Children())
      if (Node* hit = FindButtonNode(*c, button)) return hit;
    return nullptr;
  }
  Node& Named(const std::string& path) {
    Node* n = &app.SceneRoot();
    size_t start = 0;
    while (start <= path.size()) {
      const size_t slash = path.find('/', start);
      const std::string part = path.substr(start, slash - start);
      n = n->FindChild(part);
      if (!n) ADD_FAILURE() << "no " << part << " in " << path;
      if (!n || slash == std::string::npos) break;
      start = slash + 1;
    }
    return *n;
  }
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
  FakeAdsService* fake = nullptr;
  MenuCtrl* menu = nullptr;
};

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
  EXPECT_EQ(app.Routines().LiveCount(), 0u);
}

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
    EXPECT_FLOAT_EQ(menu->lblFreeCredit->color.a, c.freeOpen ? 1.0f : 0.3f);
    EXPECT_EQ(menu->txtVideoCredit->text, c.videoText);
    EXPECT_EQ(menu->lblVideoCredit->text, c.videoLabel);
    EXPECT_EQ(menu->btVideoCredit->interactable, c.videoOpen);
    EXPECT_FLOAT_EQ(menu->lblVideoCredit->color.a, c.videoOpen ? 1.0f : 0.3f);
  }
}

TEST(MenuDurationTest, HoursOnlyFromOneHour) {
  const std::pair<int64_t, const char*> cases[] = {
      {43200, "12h00m00s"}, {3601, "1h00m01s"}, {3600, "1h00m00s"}, {3599, "59m59s"},
      {61, "01m01s"},       {59, "00m59s"},     {0, "00m00s"},      {100000, "27h46m40s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(MenuCtrl::DurationText(seconds), text);
}

TEST_F(MainMenuTest, FreeClaimStartsTheTwelveHourClockThatCountsDownOnScreen) {
  Open(4999);
  Press(Named("main/moreCredit").GetButton());
  ASSERT_TRUE(menu->btFreeCredit->interactable);
  sound.Clear();
  Press(menu->btFreeCredit);
  EXPECT_EQ(Wallet().credit, 9999u);
  EXPECT_EQ(store.Get("PCREDIT", 0), 9999);
  EXPECT_EQ(menu->txtCreditMC->text, "9999");
  EXPECT_TRUE(Heard("sndPay vol 1"));
  EXPECT_EQ(menu->txtFreeCredit->text, kOnlyBelow);

  // Played down again: the offer now tells the wait, and counts it down once a second.
  Wallet().credit = 20;
  menu->UpdateFreeBox();
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 12h00m00s");
  EXPECT_EQ(menu->lblFreeCredit->text, "Aguarde");
  EXPECT_FALSE(menu->btFreeCredit->interactable);
  for (int s = 1; s <= 3; ++s) {
    clock.Advance(1);
    app.RunFor(1.02, 0.01f);
  }
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 11h59m57s");

  // A second claim before the wait is over does nothing.
  menu->OnFreeCreditClick();
  EXPECT_EQ(Wallet().credit, 20u);

  // On the main screen the timer stands still.
  menu->OnMainMenuClick(true);
  clock.Advance(100);
  app.RunFor(3);
  EXPECT_EQ(menu->txtFreeCredit->text, "Por favor, aguarde 11h59m57s");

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
  auto shown = fake->Requests(AdFormat::Rewarded)[0];
  fake->EarnReward(shown);
  fake->Close(shown);
  fake->DeliverEvents();
  EXPECT_EQ(Wallet().credit, 5100u);
  EXPECT_EQ(store.Get("PCREDIT", 0), 5100);
  EXPECT_EQ(menu->txtCreditMC->text, "5100");
  EXPECT_TRUE(log.Contains("Rewarded True"));
  EXPECT_TRUE(log.Contains("Rewarded False"));
  EXPECT_EQ(menu->txtVideoCredit->text, kOnlyBelow);

  // Closed before the end: only the call with false, no credits.
  Wallet().credit = 100;
  fake->FinishLatest(AdFormat::Rewarded);
  log.Clear();
  menu->OnWatchVideoClick();
  fake->Close(fake->Latest(AdFormat::Rewarded));
  fake->DeliverEvents();
  EXPECT_EQ(Wallet().credit, 100u);
  EXPECT_FALSE(log.Contains("Rewarded True"));
  EXPECT_TRUE(log.Contains("Rewarded False"));
}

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
  menu->OnGameClick(4);
  menu->OnGameClick(-1);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu");
  EXPECT_TRUE(sound.Lines().empty());
  EXPECT_TRUE(AdsCtrl::data->bannerShow);

  const char* scenes[] = {"GameClassic", "GameEX", "GameSinuca", "GameTurfe"};
  for (int id = 0; id < 4; ++id) {
    SCOPED_TRACE(scenes[id]);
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

TEST_F(MainMenuTest, StorePageOpensTheHttpsAddressOfTheSettings) {
  Open(10000);
  Press(Named("main/moreGames").GetButton());
  ASSERT_EQ(urls.Opened().size(), 1u);
  EXPECT_EQ(urls.Opened()[0], Settings::Current().storeUrl);
  EXPECT_TRUE(Heard("sndMenuButton vol 1"));
}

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
  fake->Close(fake->Requests(AdFormat::Rewarded)[0]);
  fake->DeliverEvents();

  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_TRUE(app.QuitRequested());
  app.PressKey(Key::Digit2);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "GameEX");
}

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
  app.PressKey(Key::Digit4);
  app.RunFrame(kDt);
  ASSERT_EQ(app.SceneName(), "GameTurfe");
  app.PressKey(Key::Escape);
  app.RunFrame(kDt);
  EXPECT_EQ(app.SceneName(), "MainMenu") << "Escape is the panel's exit button";
}

TEST_F(MainMenuTest, DamagedSaveIsToldOnceOnTheMainScreen) {
  services.storeOutcome = OpenOutcome::StartedEmpty;
  Open(10000);
  EXPECT_NE(menu->txtStoreNotice->text.find("danificado"), std::string::npos)
      << menu->txtStoreNotice->text;
  EXPECT_EQ(menu->txtStoreNotice->text.find('|'), std::string::npos) << "one language only";

  Open(10000);
  EXPECT_EQ(menu->txtStoreNotice->text, "") << "told once per run, not on every return";
}

TEST_F(MainMenuTest, SaveThatOpenedFineSaysNothing) {
  Open(10000);
  EXPECT_EQ(menu->txtStoreNotice->text, "");
}

// The idle menu lets the window sleep until input comes; the more-credit screen wakes it once a
// second for its offers' clocks.
TEST_F(MainMenuTest, IdleMenuLetsTheWindowSleep) {
  Open(20);
  app.RunFor(0.5);  // past the advertising retry
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());
  Press(Named("main/moreCredit").GetButton());
  EXPECT_GT(app.IdleFor(), 0.9);
  EXPECT_LE(app.IdleFor(), 1.0);
  menu->OnMainMenuClick(true);
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace fr
