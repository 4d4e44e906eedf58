/*
 * Checks the promotions for the app's own four machines: a turn number and the screen now open
 * decide which machine Creative presents, and Caption supplies the Portuguese text around an ad.
 * Flat test art stands in for the drawn pictures, and a bare scene registered under a machine's
 * name lets a test be on that machine's screen.
 */
#include "shell/house_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "platform/log.h"
#include "shell/art_provider.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

// The screen of the second machine, as far as the promotions care.
RegisterScene registerAmazonScreen("GameEX", [](Node&) {});

// The art provider is shared by the whole program, so it is set before a test asks for a creative
// and taken away afterwards.
class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() { Resources::SetProvider(std::make_unique<FlatArt>()); }
  ~HouseAdsTest() override { Resources::SetProvider(nullptr); }
  HouseAds ads;
};

TEST_F(HouseAdsTest, TheFourMachinesTakeTurnsInPortugueseWithTheirOwnArt) {
  std::set<std::string> headlines;
  std::set<uint32_t> accents;
  // Eight turns are two rounds of four, so four distinct headlines at the end also mean that the
  // second round repeats the first. The format changes out of step: turn 3 is a banner and turn 7
  // is rewarded, yet both must show Headline(3).
  for (int turn = 0; turn < 8; ++turn) {
    SCOPED_TRACE(turn);
    const AdCreative c =
        ads.Creative(turn % 3 == 0 ? AdFormat::Banner : AdFormat::Rewarded, uint64_t(turn));
    EXPECT_EQ(c.headline, TextLang::TranslateText(HouseAds::Headline(turn % 4), 1));
    EXPECT_EQ(c.headline.rfind("Experimente a máquina ", 0), 0u) << c.headline;
    EXPECT_FALSE(c.tagline.empty());
    // A bar separates the language versions of a text, so one left over would mean an untranslated
    // tagline.
    EXPECT_EQ(c.tagline.find('|'), std::string::npos) << c.tagline;
    ASSERT_GE(c.symbols.size(), 5u);
    for (const Sprite& s : c.symbols) EXPECT_NE(s, nullptr);
    ASSERT_NE(c.backdrop, nullptr);
    EXPECT_GT(c.backdrop->image.width, 0);
    headlines.insert(c.headline);
    accents.insert(uint32_t(c.accent.r * 255) << 16 | uint32_t(c.accent.g * 255) << 8 |
                   uint32_t(c.accent.b * 255));
  }
  EXPECT_EQ(headlines.size(), 4u);
  EXPECT_EQ(accents.size(), 4u) << "each machine in its own colours";
  // The machines' names as the menu shows them.
  for (const char* name : {"Clássica", "Amazônia", "Halloween", "Turfe"}) {
    bool found = false;
    for (const auto& h : headlines) found = found || h.find(name) != std::string::npos;
    EXPECT_TRUE(found) << name;
  }
}

TEST_F(HouseAdsTest, OnAMachinesOwnScreenAnotherMachineIsPromoted) {
  CapturingLog log;
  App app(log);
  ASSERT_TRUE(app.LoadScene("GameEX"));
  // Two full rounds, so the open machine's own turn is certain to come up.
  for (int turn = 0; turn < 8; ++turn)
    EXPECT_EQ(ads.Creative(AdFormat::Interstitial, uint64_t(turn)).headline.find("Amazônia"),
              std::string::npos)
        << turn;
}

TEST_F(HouseAdsTest, CaptionsAreInPortugueseWithTheirCountdown) {
  EXPECT_EQ(ads.Caption(AdCaption::AdMark, 0), "ANÚNCIO");
  EXPECT_EQ(ads.Caption(AdCaption::Close, 0), "Fechar");
  EXPECT_EQ(ads.Caption(AdCaption::CloseIn, 3), "Fechar em 3");
  EXPECT_EQ(ads.Caption(AdCaption::RewardIn, 4),
            "Seus créditos em 4 s; fechar agora não dá créditos");
  EXPECT_EQ(ads.Caption(AdCaption::RewardEarned, 0), "Créditos garantidos! Pode fechar o vídeo.");
}

}  // namespace
}  // namespace fr
