#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/fake_ads_service.h"
#include "platform/ads/local_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class LocalAdsTest : public ::testing::Test {
 protected:
  LocalAdsTest() : app(log), ads(7, Options()) {}
  static LocalAdsOptions Options() {
    LocalAdsOptions o;
    o.loadDelay = 1.0;
    o.interstitialCloseAfter = 3.0;
    o.rewardedLength = 5.0;
    return o;
  }
  Node& Overlay(int child) { return *ads.Host()->Child(child); }
  Node& CloseButton(int overlay) { return *Overlay(overlay).Child(2); }
  Vec2 WorldOf(Node& n) { return n.World().position; }
  void Click(Node& n) {
    app.Click(WorldOf(n));
    app.RunFrame(kDt);
  }

  CapturingLog log;
  App app;
  LocalAdsService ads;
  std::vector<std::string> events;
};

TEST_F(LocalAdsTest, LoadsAnswerAfterTheDelayAtTheFillRate) {
  auto filled = ads.CreateInterstitial("i");
  filled->Load();
  app.RunFor(0.9, 0.1f);
  EXPECT_EQ(filled->LoadState(), AdLoadState::Loading);
  app.RunFor(0.2, 0.1f);
  EXPECT_TRUE(filled->IsLoaded());

  ads.SetFillRate(0);
  auto empty = ads.CreateRewarded("r");
  empty->Load();
  app.RunFor(1.1, 0.1f);
  EXPECT_EQ(empty->LoadState(), AdLoadState::Failed);
  EXPECT_FALSE(empty->Show());

  // A partial fill rate fills about that share of the loads.
  ads.SetFillRate(0.5);
  ads.SetLoadDelay(0);
  std::vector<std::unique_ptr<InterstitialAd>> many;
  for (int i = 0; i < 400; ++i) {
    many.push_back(ads.CreateInterstitial("i"));
    many.back()->Load();
  }
  app.RunFrame(kDt);
  int loaded = 0;
  for (const auto& ad : many) loaded += ad->IsLoaded();
  EXPECT_GT(loaded, 150);
  EXPECT_LT(loaded, 250);
}

TEST_F(LocalAdsTest, BannerShowsAtTheBottomOnceLoadedAndHides) {
  auto banner = ads.CreateBanner("unit-b");
  banner->Load();
  banner->Show();
  app.RunFrame(kDt);
  Node& strip = Overlay(0);
  EXPECT_FALSE(strip.ActiveInHierarchy()) << "not loaded yet";
  app.RunFor(1.1);
  ASSERT_TRUE(strip.ActiveInHierarchy());
  const Vec2 size = strip.GetImage()->DrawSize();
  EXPECT_FLOAT_EQ(size.x, kDesignWidth);
  EXPECT_FLOAT_EQ(WorldOf(strip).y + size.y / 2, kDesignHeight);
  EXPECT_NE(strip.Child(0)->GetText()->text.find("unit-b"), std::string::npos);

  banner->Hide();
  EXPECT_FALSE(strip.ActiveInHierarchy());
  banner->Show();
  EXPECT_TRUE(strip.ActiveInHierarchy());
}

TEST_F(LocalAdsTest, InterstitialBlocksTheSceneAndClosesOnlyAfterItsWait) {
  int scenePresses = 0;
  Node& under = app.SceneRoot().AddChild("under");
  under.position = {1740, 80};  // right under the close button
  under.AddImage().size = {400, 200};
  under.AddButton([&] { ++scenePresses; });

  auto ad = ads.CreateInterstitial("unit-i");
  ad->SetOnClosed([&] { events.push_back("closed"); });
  ad->Load();
  app.RunFor(1.1);
  ASSERT_TRUE(ad->Show());
  EXPECT_TRUE(Overlay(1).ActiveInHierarchy());

  Click(CloseButton(1));  // too early
  app.RunFor(1.0);
  EXPECT_TRUE(Overlay(1).ActiveInHierarchy());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scenePresses, 0) << "the overlay keeps presses from the scene";

  app.RunFor(2.1);
  ads.PressClose();
  EXPECT_TRUE(events.empty()) << "events wait for the frame loop";
  EXPECT_FALSE(Overlay(1).ActiveInHierarchy());
  app.RunFrame(kDt);
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  EXPECT_FALSE(ad->Show()) << "an interstitial is shown once";
  EXPECT_EQ(scenePresses, 0);
}

TEST_F(LocalAdsTest, RewardedVideoEarnsOnlyWhenWatchedToTheEnd) {
  struct Case {
    double watch;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {5.2, {"earned", "closed"}},
      {4.5, {"closed"}},
  };
  for (const Case& c : cases) {
    events.clear();
    auto ad = ads.CreateRewarded("unit-r");
    ad->SetOnEarnedReward([&] { events.push_back("earned"); });
    ad->SetOnClosed([&] { events.push_back("closed"); });
    ad->Load();
    app.RunFor(1.1);
    ASSERT_TRUE(ad->Show());
    app.RunFor(c.watch);
    Click(CloseButton(2));
    app.RunFrame(kDt);
    EXPECT_EQ(events, c.expected) << "watched " << c.watch << " s";
    EXPECT_FALSE(Overlay(2).ActiveInHierarchy());
  }
}

TEST_F(LocalAdsTest, EventsOfAReplacedHandleStillArrive) {
  // The ad controller drops the handle in the reward handler and asks for a new video; the old
  // one is still on screen and must still report its closing.
  auto ad = ads.CreateRewarded("r");
  ad->SetOnEarnedReward([&] {
    events.push_back("earned");
    ad = ads.CreateRewarded("r");
  });
  ad->SetOnClosed([&] { events.push_back("closed"); });
  ad->Load();
  app.RunFor(1.1);
  ASSERT_TRUE(ad->Show());
  app.RunFor(5.1);
  ASSERT_EQ(events, std::vector<std::string>{"earned"});
  ASSERT_NE(ads.Showing(), nullptr);
  ads.PressClose();
  app.RunFrame(kDt);
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(LocalAdsTest, OneFullScreenAdAtATime) {
  auto a = ads.CreateInterstitial("i");
  auto b = ads.CreateRewarded("r");
  a->Load();
  b->Load();
  app.RunFor(1.1);
  ASSERT_TRUE(a->Show());
  EXPECT_FALSE(b->Show());
  app.RunFor(3.1);
  ads.PressClose();
  app.RunFrame(kDt);
  EXPECT_TRUE(b->Show());
}

TEST_F(LocalAdsTest, SurvivesItsAppAndMovesToTheNextOne) {
  auto banner = ads.CreateBanner("b");
  {
    CapturingLog otherLog;
    App other(otherLog);
    banner->Load();
    banner->Show();
    ASSERT_NE(ads.Host(), nullptr);
    EXPECT_EQ(ads.Host()->GetApp(), &other);
  }
  EXPECT_EQ(ads.Host(), nullptr);
  auto next = ads.CreateInterstitial("i");
  next->Load();
  ASSERT_NE(ads.Host(), nullptr);
  EXPECT_EQ(ads.Host()->GetApp(), &app);
}

TEST(FakeAdsTest, LoadsAndEventsWaitForTheTest) {
  FakeAdsService fake;
  int closed = 0;
  auto ad = fake.CreateInterstitial("i");
  ad->SetOnClosed([&] { ++closed; });
  ad->Load();
  ad->Load();  // already loading: no second request
  EXPECT_EQ(fake.RequestCount(AdFormat::Interstitial), 1);
  EXPECT_FALSE(ad->Show());
  fake.FinishLatest(AdFormat::Interstitial);
  ASSERT_TRUE(ad->Show());
  fake.Close(fake.Latest(AdFormat::Interstitial));
  EXPECT_EQ(closed, 0);
  fake.DeliverEvents();
  EXPECT_EQ(closed, 1);

  fake.RefuseCreate(AdFormat::Banner, true);
  EXPECT_EQ(fake.CreateBanner("b"), nullptr);
}

}  // namespace
}  // namespace fr
