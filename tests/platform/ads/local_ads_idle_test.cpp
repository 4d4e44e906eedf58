// The window sleeps while nothing is due: the ads stand-in says when it next has something to do.

#include <gtest/gtest.h>

#include <limits>

#include "platform/ads/local_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {
namespace {

TEST(LocalAdsIdleTest, WindowMaySleepUntilTheNextLoadAnswerOrBannerTurnButNotWhileAnAdIsUp) {
  CapturingLog log;
  App app(log);
  LocalAdsOptions options;
  options.loadDelay = 1.5;
  LocalAdsService ads(7, options);
  auto banner = ads.CreateBanner("b");
  banner->Load();
  banner->Show();
  app.RunFrame(0.5f);
  EXPECT_NEAR(app.IdleFor(), 1.0, 1e-6);
  // One frame with the time slept, as the window runs it after a sleep: the banner is up in it.
  app.RunFrame(float(app.IdleFor()));
  Node& strip = *ads.Host()->Child(0);
  EXPECT_TRUE(strip.ActiveInHierarchy());
  // Then until the banner turns to its next promotion, and again after that turn.
  EXPECT_NEAR(app.IdleFor(), options.bannerTurn, 1e-5);
  app.RunFrame(float(app.IdleFor()));
  EXPECT_NEAR(app.IdleFor(), options.bannerTurn, 1e-5);
  banner->Hide();
  app.RunFrame(1.0f / 60);
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());

  auto video = ads.CreateRewarded("r");
  video->Load();
  app.RunFrame(1.5f);
  ASSERT_TRUE(video->Show());
  EXPECT_EQ(app.IdleFor(), 0);  // it counts down on screen
  app.RunFor(5.1);
  ads.PressClose();
  app.RunFrame(1.0f / 60);  // the closed and earned events go out
  EXPECT_EQ(app.IdleFor(), std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace fr
