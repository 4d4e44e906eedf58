#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_content.h"
#include "platform/ads/fake_ads_service.h"
#include "platform/ads/local_ads_service.h"
#include "platform/app/app.h"
#include "platform/app/behaviour.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// An opaque 4 x 4 picture; the tests tell sprites apart by name, not by pixels.
Sprite Picture(std::string name) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(name);
  data->image = PixelImage(4, 4, 0xffffffffu);
  return data;
}

// Promotions numbered by their turn, with words that show which caption was asked for.
class NumberedContent final : public AdContent {
 public:
  // Headline and tagline carry the same turn, so a test can tell that they belong to one
  // promotion. There are just two symbols, so a longer row has to repeat them.
  AdCreative Creative(AdFormat, uint64_t turn) override {
    AdCreative c;
    c.headline = "promo " + std::to_string(turn);
    c.tagline = "tagline " + std::to_string(turn);
    c.symbols = {Picture("best"), Picture("second")};
    c.accent = Color::Hex(0x123456);
    return c;
  }
  std::string Caption(AdCaption caption, int seconds) override {
    switch (caption) {
      case AdCaption::AdMark:
        return "mark";
      case AdCaption::Close:
        return "close";
      case AdCaption::CloseIn:
        return "close in " + std::to_string(seconds);
      case AdCaption::RewardIn:
        return "reward in " + std::to_string(seconds);
      case AdCaption::RewardEarned:
        return "earned";
    }
    // Not reached for the captions above; it gives a value outside the switch an empty text.
    return {};
  }
};

// Every text in the overlays, shown or not.
void Texts(const Node& n, std::vector<std::string>& out) {
  if (n.GetText()) out.push_back(n.GetText()->text);
  for (const auto& c : n.Children()) Texts(*c, out);
}

// Members are built in the order declared: the app needs the log, and the service goes away before
// the app does.
class LocalAdsTest : public ::testing::Test {
 protected:
  LocalAdsTest() : app(log), ads(7, Options()) {}
  static LocalAdsOptions Options() {
    LocalAdsOptions o;
    // Short, round times that the tests step just past: 1.1 s for a load, 3.1 s for the close
    // button, 5.1 s for the reward.
    o.loadDelay = 1.0;
    o.interstitialCloseAfter = 3.0;
    o.rewardedLength = 5.0;
    return o;
  }
  // Needs a living host, as Host() is null when no app carries the overlays.
  Node& Overlay(int child) { return *ads.Host()->Child(child); }
  Node& CloseButton(int overlay) { return *Overlay(overlay).Child(2); }
  Vec2 WorldOf(Node& n) { return n.World().position; }
  // The extra frame lets the press take effect and its events go out.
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
  // 0.9 s falls short of the 1.0 s delay; the next 0.2 s brings it to 1.1 s.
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
  // Without a delay one frame answers all 400 requests. The handles stay in the vector because
  // their state is read afterwards.
  ads.SetLoadDelay(0);
  std::vector<std::unique_ptr<InterstitialAd>> many;
  for (int i = 0; i < 400; ++i) {
    many.push_back(ads.CreateInterstitial("i"));
    many.back()->Load();
  }
  app.RunFrame(kDt);
  int loaded = 0;
  for (const auto& ad : many) loaded += ad->IsLoaded();
  // About 200 loads are expected with a standard deviation of 10, so the bounds lie five
  // deviations out.
  EXPECT_GT(loaded, 150);
  EXPECT_LT(loaded, 250);
}

TEST_F(LocalAdsTest, BannerShowsAtTheBottomOnceLoadedAndHides) {
  auto banner = ads.CreateBanner("unit-b");
  banner->Load();
  // Showing before the load has answered is remembered: the strip appears by itself once it is
  // loaded.
  banner->Show();
  app.RunFrame(kDt);
  Node& strip = Overlay(0);
  EXPECT_FALSE(strip.ActiveInHierarchy()) << "not loaded yet";
  app.RunFor(1.1);
  ASSERT_TRUE(strip.ActiveInHierarchy());
  const Vec2 size = strip.GetImage()->DrawSize();
  EXPECT_FLOAT_EQ(size.x, kDesignWidth);
  // A node's position is its centre, so half the height is added to reach the bottom edge.
  EXPECT_FLOAT_EQ(WorldOf(strip).y + size.y / 2, kDesignHeight);

  // Hiding keeps the loaded ad, so it can be shown again without another load, and both calls work
  // without a frame.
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

  // Only the load time has passed so far, so the 3.0 s wait has just begun and this click must do
  // nothing.
  Click(CloseButton(1));  // too early
  app.RunFor(1.0);
  EXPECT_TRUE(Overlay(1).ActiveInHierarchy());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scenePresses, 0) << "the overlay keeps presses from the scene";

  // Together with the second above this makes 3.1 s on screen, just past the wait.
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
  // Either video can be closed, but 4.5 s is short of the 5.0 s length and forfeits the reward. At
  // 5.2 s the reward comes first, then the closing.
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

TEST_F(LocalAdsTest, AdsShowTheGamesPromotionsAndNeverTheirUnitIds) {
  // Without content from the game: plain colours and marks, no unit id, no words.
  auto banner = ads.CreateBanner("unit-b");
  banner->Load();
  banner->Show();
  auto inter = ads.CreateInterstitial("unit-i");
  inter->Load();
  app.RunFor(1.1);
  ASSERT_TRUE(inter->Show());
  app.RunFrame(kDt);
  std::vector<std::string> texts;
  Texts(*ads.Host(), texts);
  for (const auto& t : texts) {
    EXPECT_EQ(t.find("unit-"), std::string::npos) << t;
    // Leaving off the first letter matches both "test" and "Test", as find minds the case.
    EXPECT_EQ(t.find("est"), std::string::npos) << t;  // no test wording
  }

  // With the game's content: its promotion, its symbols, its words.
  ads.SetContent(std::make_unique<NumberedContent>());
  app.RunFrame(kDt);
  Node& full = Overlay(1);
  const std::string title = full.Child(0)->GetText()->text;
  EXPECT_EQ(title.rfind("promo ", 0), 0u) << title;
  EXPECT_EQ(full.Child(0)->GetText()->color, Color::Hex(0x123456));
  // Cutting the five letters of "promo" leaves the space and the turn: "promo 3" gives "tagline
  // 3".
  EXPECT_EQ(full.FindChild("tagline")->GetText()->text, "tagline" + title.substr(5));
  EXPECT_EQ(full.FindChild("mark")->GetText()->text, "mark");
  // Barely two frames have gone by, so about 2.97 s remain, and the caption rounds up.
  EXPECT_EQ(CloseButton(1).Child(0)->GetText()->text, "close in 3");
  Node& row = *full.FindChild("symbols");
  // Five cells are filled from two symbols in turn, so the third starts again with the first.
  ASSERT_EQ(row.ChildCount(), 5);
  EXPECT_EQ(row.Child(0)->GetImage()->sprite->name, "best");
  EXPECT_EQ(row.Child(1)->GetImage()->sprite->name, "second");
  EXPECT_EQ(row.Child(2)->GetImage()->sprite->name, "best");
  app.RunFor(3.1);
  EXPECT_EQ(CloseButton(1).Child(0)->GetText()->text, "close");
  ads.PressClose();
  app.RunFrame(kDt);

  // The banner takes turns through the promotions.
  Node& strip = Overlay(0);
  ASSERT_TRUE(strip.ActiveInHierarchy());
  const std::string first = strip.Child(0)->GetText()->text;
  EXPECT_EQ(first.rfind("promo ", 0), 0u) << first;
  app.RunFor(1.0);
  EXPECT_EQ(strip.Child(0)->GetText()->text, first) << "a promotion stays a while";
  // A whole turn on top of the second already waited is enough to reach the next promotion.
  app.RunFor(ads.Options().bannerTurn);
  EXPECT_NE(strip.Child(0)->GetText()->text, first);

  // The video counts down to its reward and then says it is earned; its row lands on a line of
  // the best symbol.
  auto video = ads.CreateRewarded("unit-r");
  video->Load();
  app.RunFor(1.1);
  ASSERT_TRUE(video->Show());
  app.RunFrame(kDt);
  Node& screen = Overlay(2);
  EXPECT_EQ(screen.Child(1)->GetText()->text, "reward in 5");
  app.RunFor(5.1);
  EXPECT_EQ(screen.Child(1)->GetText()->text, "earned");
  for (const auto& cell : screen.FindChild("symbols")->Children())
    EXPECT_EQ(cell->GetImage()->sprite->name, "best");
  texts.clear();
  Texts(*ads.Host(), texts);
  for (const auto& t : texts) EXPECT_EQ(t.find("unit-"), std::string::npos) << t;
}

// Escape closes a full-screen ad as its close button does; other keys close it only once it is
// over. The keys are acted on after every screen has had them, so none of them also takes the
// Escape for itself (leaving the menu) while the ad is still up.
TEST_F(LocalAdsTest, KeysCloseFullScreenAdsAsTheCloseButtonDoes) {
  // Stands for a screen under the ad and notes, for each key it gets, whether an ad was still up.
  struct Seen final : public Behaviour {
    explicit Seen(LocalAdsService& s) : ads(s) {}
    void OnKey(const KeyEvent&) override { underAd.push_back(ads.Showing() != nullptr); }
    LocalAdsService& ads;
    std::vector<bool> underAd;
  };
  Seen& screen = app.SceneRoot().AddChild("screen").AddBehaviour<Seen>(ads);
  app.RunFrame(kDt);

  struct Case {
    const char* what;
    AdFormat format;
    double watch;
    Key key;
    bool closes;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"interstitial, Escape too early", AdFormat::Interstitial, 1.0, Key::Escape, false, {}},
      {"interstitial, a key too early", AdFormat::Interstitial, 1.0, Key::Space, false, {}},
      {"interstitial, Escape", AdFormat::Interstitial, 3.1, Key::Escape, true, {"closed"}},
      {"interstitial, any key", AdFormat::Interstitial, 3.1, Key::Enter, true, {"closed"}},
      {"video, Escape early: no reward", AdFormat::Rewarded, 2.0, Key::Escape, true, {"closed"}},
      {"video, another key early", AdFormat::Rewarded, 2.0, Key::Space, false, {}},
      {"video, any key once earned",
       AdFormat::Rewarded,
       5.2,
       Key::Digit1,
       true,
       {"earned", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    // The branches need their own types to set handlers; the base pointer then keeps either handle
    // alive for the rest of the case.
    std::unique_ptr<Ad> ad;
    if (c.format == AdFormat::Interstitial) {
      auto i = ads.CreateInterstitial("i");
      i->SetOnClosed([&] { events.push_back("closed"); });
      i->Load();
      app.RunFor(1.1);
      ASSERT_TRUE(i->Show());
      ad = std::move(i);
    } else {
      auto r = ads.CreateRewarded("r");
      r->SetOnEarnedReward([&] { events.push_back("earned"); });
      r->SetOnClosed([&] { events.push_back("closed"); });
      r->Load();
      app.RunFor(1.1);
      ASSERT_TRUE(r->Show());
      ad = std::move(r);
    }
    app.RunFor(c.watch);
    // Emptied so that the list holds this one press. It must read true even for a key that closes
    // the ad, because closing comes after the screens have had the key.
    screen.underAd.clear();
    app.PressKey(c.key);
    app.RunFrame(kDt);
    EXPECT_EQ(screen.underAd, std::vector<bool>{true});
    EXPECT_EQ(ads.Showing() == nullptr, c.closes);
    EXPECT_EQ(events, c.events);
    KeyEvent held{c.key};
    held.repeat = true;
    app.PushKey(held);  // a key held down does not close it either
    app.RunFrame(kDt);
    EXPECT_EQ(ads.Showing() == nullptr, c.closes);
    // Leave no ad up for the next case.
    if (ads.Showing()) {
      // Six seconds outlast both the 3.0 s wait and the 5.0 s video, so the close works for either
      // format. Events sent here are cleared when the next case starts.
      app.RunFor(6);
      ads.PressClose();
      app.RunFrame(kDt);
    }
  }
}

TEST_F(LocalAdsTest, EventsOfAReplacedHandleStillArrive) {
  // The ad controller drops the handle in the reward handler and asks for a new video; the old
  // one is still on screen and must still report its closing.
  auto ad = ads.CreateRewarded("r");
  ad->SetOnEarnedReward([&] {
    events.push_back("earned");
    // This destroys the old handle from within its own handler. The new one is never loaded or
    // shown, so the "closed" expected below can come only from the old video.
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
  // The refusal does not use up the loaded video: it shows later without a second Load.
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
    // Two apps are alive here, and the overlays go into the newer one.
    banner->Load();
    banner->Show();
    ASSERT_NE(ads.Host(), nullptr);
    EXPECT_EQ(ads.Host()->GetApp(), &other);
  }
  // The host went with its app. The next Load makes one again in the app that remains.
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
  // No time passes in the fake: the test itself answers the latest request of a format.
  fake.FinishLatest(AdFormat::Interstitial);
  ASSERT_TRUE(ad->Show());
  // Closing only queues the event, so a test can look at the state before its handler runs.
  fake.Close(fake.Latest(AdFormat::Interstitial));
  EXPECT_EQ(closed, 0);
  fake.DeliverEvents();
  EXPECT_EQ(closed, 1);

  // Creation can be made to fail too, which gives callers a null handle to cope with.
  fake.RefuseCreate(AdFormat::Banner, true);
  EXPECT_EQ(fake.CreateBanner("b"), nullptr);
}

}  // namespace
}  // namespace fr
