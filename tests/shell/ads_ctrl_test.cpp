#include "shell/ads_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/fake_ads_service.h"
#include "platform/ads/local_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/clock.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/app_services.h"
#include "shell/art_provider.h"
#include "shell/resources.h"
#include "shell/settings.h"

namespace fr {
namespace {

// The members are built in declaration order: services takes the store, clock, random and log, and
// scope takes services, so those must stay declared above them. AdsCtrl owns the fake and the
// fixture keeps only a raw pointer, which has to be taken again whenever another service is
// installed.
class AdsCtrlTest : public ::testing::Test {
 protected:
  AdsCtrlTest() : random(1), services(store, clock, random, log), scope(services) {
    AdsCtrl::ResetForTests();
    auto owned = std::make_unique<FakeAdsService>();
    fake = owned.get();
    AdsCtrl::SetService(std::move(owned));
  }
  ~AdsCtrlTest() override { AdsCtrl::ResetForTests(); }

  int Requests(AdFormat f) const { return fake->RequestCount(f); }
  int AllRequests() const {
    return Requests(AdFormat::Banner) + Requests(AdFormat::Interstitial) +
           Requests(AdFormat::Rewarded);
  }
  // An ad that is not chosen here stays in its loading state; it is not failed.
  void LoadBoth(bool rewarded, bool interstitial) {
    if (rewarded) fake->FinishLatest(AdFormat::Rewarded);
    if (interstitial) fake->FinishLatest(AdFormat::Interstitial);
  }

  MemoryKeyValueStore store;
  FakeClock clock{1'700'000'000};
  Random random;
  CapturingLog log;
  AppServices services;
  AppServicesScope scope;
  FakeAdsService* fake = nullptr;
};

TEST_F(AdsCtrlTest, EveryOperationIsHarmlessBeforeInit) {
  int calls = 0;
  EXPECT_FALSE(AdsCtrl::ShowBanner());
  EXPECT_FALSE(AdsCtrl::HideBanner());
  EXPECT_FALSE(AdsCtrl::PrepareInterstitial());
  EXPECT_FALSE(AdsCtrl::ShowInterstitial());
  EXPECT_FALSE(AdsCtrl::ShowVideoReward([&](bool) { ++calls; }));
  EXPECT_FALSE(AdsCtrl::HasInterstitial());
  EXPECT_FALSE(AdsCtrl::HasVideoRewarded());
  EXPECT_FALSE(AdsCtrl::IsHandToInterstitial());
  EXPECT_FALSE(AdsCtrl::IsWorking());
  EXPECT_EQ(AdsCtrl::LastInterstitialTime(), 0.0f);
  EXPECT_EQ(AdsCtrl::GetWorkingString(), "N");
  // 40 is more than the 29 hands an interstitial needs, so if this early add were kept, the count
  // read after Init would show it.
  AdsCtrl::IntestitialPoolAdd(40);
  AdsCtrl::HandleUserEarnedReward();
  AdsCtrl::HandleRewardedAdClosed();
  EXPECT_EQ(AllRequests(), 0);
  EXPECT_EQ(calls, 0);

  AdsCtrl::Init();
  ASSERT_NE(AdsCtrl::data, nullptr);
  EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 0) << "the early add counted nothing";
}

TEST_F(AdsCtrlTest, InitRequestsEachAdOnceAndASecondInitChangesNothing) {
  AdsCtrl::Init();
  ASSERT_NE(AdsCtrl::data, nullptr);
  const AdsCtrlData* first = AdsCtrl::data.get();
  // The message gains a character for each step passed, so the full text means Init ran to its
  // end. When the interstitial is refused in the next test it stops at I12.
  EXPECT_EQ(first->debugMessage, "I1234");
  EXPECT_EQ(first->handsNeedToInterstitial, 29);
  // The time since the last interstitial is counted from Init until one is shown.
  EXPECT_EQ(first->lastInterstitiaTime, clock.Now());
  EXPECT_FALSE(first->bannerShow);
  EXPECT_EQ(fake->InitializeCalls(), 1);
  EXPECT_EQ(fake->Latest(AdFormat::Banner)->unitId, AdsCtrl::android_banner);
  EXPECT_EQ(fake->Latest(AdFormat::Interstitial)->unitId, AdsCtrl::android_interstitial);
  EXPECT_EQ(fake->Latest(AdFormat::Rewarded)->unitId, AdsCtrl::android_rewarded);
  EXPECT_EQ(AllRequests(), 3);

  AdsCtrl::Init();
  EXPECT_EQ(AdsCtrl::data.get(), first);
  EXPECT_EQ(fake->InitializeCalls(), 1);
  EXPECT_EQ(AllRequests(), 3);
}

TEST_F(AdsCtrlTest, InitThatFailsPartWayPublishesNothingAndTheNextOneStartsAgain) {
  fake->RefuseCreate(AdFormat::Interstitial, true);
  AdsCtrl::Init();
  EXPECT_EQ(AdsCtrl::data, nullptr);
  EXPECT_TRUE(log.Contains("AD: init stopped at I12"));
  EXPECT_FALSE(AdsCtrl::ShowBanner());

  fake->RefuseCreate(AdFormat::Interstitial, false);
  AdsCtrl::Init();
  ASSERT_NE(AdsCtrl::data, nullptr);
  EXPECT_EQ(AdsCtrl::data->debugMessage, "I1234");
  // The banner had already been requested when the first attempt stopped. Nothing was published,
  // so the second Init asks for it again: two banner requests and two service initialisations.
  EXPECT_EQ(Requests(AdFormat::Banner), 2);
  EXPECT_EQ(fake->InitializeCalls(), 2);
}

TEST_F(AdsCtrlTest, InterstitialComesAfterTwentyNineHands) {
  AdsCtrl::Init();
  AdsCtrl::IntestitialPoolAdd(28);
  EXPECT_FALSE(AdsCtrl::IsHandToInterstitial());
  // The threshold is inclusive: 28 hands are not enough, and 28 + 1 = 29 are.
  AdsCtrl::IntestitialPoolAdd(1);
  EXPECT_TRUE(AdsCtrl::IsHandToInterstitial());

  // Not loaded yet: nothing is shown and the count keeps growing.
  EXPECT_FALSE(AdsCtrl::HasInterstitial());
  EXPECT_FALSE(AdsCtrl::ShowInterstitial());
  AdsCtrl::IntestitialPoolAdd(1);
  // The refused show must not reset the count: 29 + 1 = 30. Only a successful show sets it back to
  // 0.
  EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 30);

  fake->FinishLatest(AdFormat::Interstitial);
  clock.Advance(90);
  EXPECT_FLOAT_EQ(AdsCtrl::LastInterstitialTime(), 90.0f);
  EXPECT_TRUE(AdsCtrl::HasInterstitial());
  ASSERT_TRUE(AdsCtrl::ShowInterstitial());
  EXPECT_EQ(AdsCtrl::data->handsPlayedSinceInterstitial, 0);
  EXPECT_FALSE(AdsCtrl::IsHandToInterstitial());
  EXPECT_FLOAT_EQ(AdsCtrl::LastInterstitialTime(), 0.0f);
  EXPECT_EQ(fake->Shows(AdFormat::Interstitial), 1);

  // Closing it logs "reload" and asks for the next one.
  fake->Close(fake->Latest(AdFormat::Interstitial));
  fake->DeliverEvents();
  EXPECT_TRUE(log.Contains("reload"));
  EXPECT_EQ(Requests(AdFormat::Interstitial), 2);
  // The replacement has been requested but has not finished loading.
  EXPECT_FALSE(AdsCtrl::HasInterstitial());
}

TEST_F(AdsCtrlTest, MissingInterstitialIsRequestedOnDemand) {
  AdsCtrl::Init();
  EXPECT_FALSE(AdsCtrl::PrepareInterstitial()) << "one exists already";
  AdsCtrl::data->interstitial.reset();
  EXPECT_FALSE(AdsCtrl::HasInterstitial());
  // HasInterstitial does more than look: finding no interstitial, it requests one and still
  // answers false, which takes the count from 1 to 2.
  EXPECT_EQ(Requests(AdFormat::Interstitial), 2);
  AdsCtrl::data->interstitial.reset();
  // The result tells whether a request was made, so it is true here and was false while one
  // existed.
  EXPECT_TRUE(AdsCtrl::PrepareInterstitial());
  EXPECT_EQ(Requests(AdFormat::Interstitial), 3);
}

// Show and hide return true only when they change the state. The same banner is reused throughout,
// so the request count stays at 1.
TEST_F(AdsCtrlTest, BannerShowsOnceUntilHidden) {
  AdsCtrl::Init();
  const auto banner = fake->Latest(AdFormat::Banner);
  EXPECT_TRUE(AdsCtrl::ShowBanner());
  EXPECT_TRUE(banner->showRequested);
  EXPECT_FALSE(AdsCtrl::ShowBanner());
  EXPECT_TRUE(AdsCtrl::HideBanner());
  EXPECT_FALSE(banner->showRequested);
  EXPECT_FALSE(AdsCtrl::HideBanner());
  EXPECT_TRUE(AdsCtrl::ShowBanner());
  EXPECT_TRUE(AdsCtrl::data->bannerShow);
  EXPECT_EQ(Requests(AdFormat::Banner), 1);
}

TEST_F(AdsCtrlTest, WorkingStringTellsWhichAdsAreLoaded) {
  struct Case {
    bool rewarded, interstitial;
    const char* text;
  };
  const Case cases[] = {
      {false, false, "RnIn"},
      {false, true, "RnIL"},
      {true, false, "RLIn"},
      {true, true, "RLIL"},
  };
  for (const Case& c : cases) {
    // Each case needs a new service and a new Init, or ads loaded in an earlier case would still
    // count as loaded.
    AdsCtrl::ResetForTests();
    auto owned = std::make_unique<FakeAdsService>();
    fake = owned.get();
    AdsCtrl::SetService(std::move(owned));
    AdsCtrl::Init();
    LoadBoth(c.rewarded, c.interstitial);
    EXPECT_EQ(AdsCtrl::GetWorkingString(), c.text);
    EXPECT_EQ(AdsCtrl::IsWorking(), c.rewarded || c.interstitial) << c.text;
  }
}

TEST_F(AdsCtrlTest, RewardedVideoCallsBackTrueThenFalseAndIsReplacedEachTime) {
  AdsCtrl::Init();
  std::vector<bool> calls;
  const auto callback = [&](bool rewared) { calls.push_back(rewared); };

  // Still loading: refused, and the loading one is replaced by a fresh request.
  EXPECT_FALSE(AdsCtrl::ShowVideoReward(callback));
  EXPECT_EQ(Requests(AdFormat::Rewarded), 2);

  fake->FinishLatest(AdFormat::Rewarded);
  ASSERT_TRUE(AdsCtrl::ShowVideoReward(callback));
  const auto shown = fake->Latest(AdFormat::Rewarded);
  fake->EarnReward(shown);
  fake->Close(shown);
  EXPECT_TRUE(calls.empty()) << "nothing before the events are delivered";
  fake->DeliverEvents();
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // Init made the first request and the refused show the second; the reward and the close add one
  // each, which gives 4. The newest is still loading, so no video is ready.
  EXPECT_EQ(Requests(AdFormat::Rewarded), 4) << "each of the two events asks for a new video";
  EXPECT_FALSE(AdsCtrl::HasVideoRewarded());

  // Closed early: only the call with false.
  calls.clear();
  // This finishes the fourth request, the one made when the previous video closed.
  fake->FinishLatest(AdFormat::Rewarded);
  ASSERT_TRUE(AdsCtrl::ShowVideoReward(callback));
  fake->Close(fake->Latest(AdFormat::Rewarded));
  fake->DeliverEvents();
  EXPECT_EQ(calls, std::vector<bool>{false});
}

// Asking again does not renew a failed ad, unlike a missing interstitial, which HasInterstitial
// requests. After three rounds of asking, both counts are still 1 and the state reads n as it does
// during loading.
TEST_F(AdsCtrlTest, FailedLoadIsNotRetriedByItself) {
  AdsCtrl::Init();
  fake->FinishLatest(AdFormat::Interstitial, false);
  fake->FinishLatest(AdFormat::Rewarded, false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(AdsCtrl::HasInterstitial());
    EXPECT_FALSE(AdsCtrl::HasVideoRewarded());
  }
  EXPECT_EQ(Requests(AdFormat::Interstitial), 1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), 1);
  EXPECT_EQ(AdsCtrl::GetWorkingString(), "RnIn");
}

TEST_F(AdsCtrlTest, WithoutAServiceItRunsTheLocalStandInWithTheSettings) {
  // Resetting drops the fake installed by the fixture, so Init has to make its own service. The
  // settings must be in use before that, because the load delay is taken from them.
  AdsCtrl::ResetForTests();
  const Settings before = Settings::Current();
  Settings quick;
  quick.adLoadDelay = 0.5;
  quick.adUnitRewarded = "rw-test";
  Settings::Use(quick);
  Resources::SetProvider(std::make_unique<FlatArt>());
  App app(log);
  AdsCtrl::Init();
  auto* local = dynamic_cast<LocalAdsService*>(AdsCtrl::Service());
  ASSERT_NE(local, nullptr);
  EXPECT_DOUBLE_EQ(local->Options().loadDelay, 0.5);
  EXPECT_FALSE(AdsCtrl::HasVideoRewarded());
  // 0.6 s of frames passes the 0.5 s load delay.
  app.RunFor(0.6);
  ASSERT_TRUE(AdsCtrl::HasVideoRewarded());

  std::vector<bool> calls;
  ASSERT_TRUE(AdsCtrl::ShowVideoReward([&](bool rewared) { calls.push_back(rewared); }));
  EXPECT_EQ(local->Showing()->unitId, "rw-test");
  // It shows the game's own promotion, not its unit id.
  const Node* video = local->Host()->FindChild("Rewarded");
  ASSERT_NE(video, nullptr);
  const std::string title = video->Child(0)->GetText()->text;
  EXPECT_EQ(title.rfind("Experimente a máquina ", 0), 0u) << title;
  // Running just past the video's length earns the reward while the video is still open, so only
  // true has arrived. The call with false follows after the close is pressed and a frame has run.
  app.RunFor(local->Options().rewardedLength + 0.1);
  EXPECT_EQ(calls, std::vector<bool>{true});
  local->PressClose();
  app.RunFrame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // Settings and the art provider are shared by the whole process, so they are put back for the
  // tests that run later.
  Settings::Use(before);
  AdsCtrl::ResetForTests();
  Resources::SetProvider(nullptr);
}

}  // namespace
}  // namespace fr
