// Checks on the drawn art as the screens receive it: every sprite has a size and a picture,
// symbols of one list can be told apart, animations move, and the die rests on the faces the
// dice screens expect.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_provider.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"

namespace fr {
namespace {

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetProvider(std::make_unique<ProceduralArt>()); }
  void TearDown() override { Resources::SetProvider(nullptr); }

  // Every game with its bonus pictures, drawn once per test program (it takes a while).
  static const ResourcesCtrl& Everything() {
    static const std::unique_ptr<ResourcesCtrl> all = [] {
      auto r = std::make_unique<ResourcesCtrl>();
      r->Load();
      r->game02->LoadBonuses();
      r->game03->LoadBonuses();
      r->game04->LoadBonuses();
      return r;
    }();
    return *all;
  }
};

struct NamedList {
  std::string name;
  SpriteList sprites;
};

// Every list the screens index, as they receive it.
std::vector<NamedList> AllLists(const ResourcesCtrl& r) {
  std::vector<NamedList> all = {
      {"g1 icons", r.game01->icons},
      {"g1 backsBlink", r.game01->backsBlink},
      {"g1 spins", r.game01->spins},
      {"g1 spins2", r.game01->spins2},
      {"g2 icons", r.game02->icons},
      {"g2 spins", r.game02->spins},
      {"g2 senaBall", r.game02->senaBall},
      {"g2 b1", r.game02->bonus01->icons},
      {"g2 b2 icons1", r.game02->bonus02->icons1},
      {"g2 b2 icons2", r.game02->bonus02->icons2},
      {"g2 b3 icons", r.game02->bonus03->icons},
      {"g2 b3 bobble", r.game02->bonus03->bobble},
      {"g2 b5 dices", r.game02->bonus05->dices},
      {"g2 b6 spin", r.game02->bonus06->spin},
      {"g2 b6 dude", r.game02->bonus06->dude},
      {"g2 b6 club", r.game02->bonus06->club},
      {"g2 b6 triangle", r.game02->bonus06->triangle},
      {"g2 b6 table", r.game02->bonus06->table},
      {"g2 b7 numbers", r.game02->bonus07->numbers},
      {"g2 b7 tiger", r.game02->bonus07->tiger},
      {"g3 icons", r.game03->icons},
      {"g3 spins", r.game03->spins},
      {"g3 b1 icons", r.game03->bonus01->icons},
      {"g3 b1 win", r.game03->bonus01->win},
      {"g3 b1 lose", r.game03->bonus01->lose},
      {"g3 b2 icons", r.game03->bonus02->icons},
      {"g3 b2 bobble", r.game03->bonus02->bobble},
      {"g4 spins", r.game04->spins},
  };
  for (size_t d = 0; d < 10; ++d) {
    const auto& row = r.game02->bonus06->numbers[d];
    all.push_back({"g2 b6 numbers " + std::to_string(d), SpriteList(row.begin(), row.end())});
  }
  for (size_t i = 0; i < 7; ++i)
    all.push_back({"g4 icon " + std::to_string(i), r.game04->icons[i]});
  for (size_t i = 0; i < 5; ++i) {
    all.push_back({"g4 b1 horse " + std::to_string(i), r.game04->bonus01->horses[i]});
    all.push_back({"g4 b2 horse " + std::to_string(i), r.game04->bonus02->horses[i]});
    all.push_back({"g4 b2 blow " + std::to_string(i), r.game04->bonus02->blow[i]});
  }
  return all;
}

// Share of pixels that differ clearly between two pictures (1 when the sizes differ).
double Difference(const PixelImage& a, const PixelImage& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    uint32_t p = a.pixels[i], q = b.pixels[i];
    for (int shift = 0; shift < 32; shift += 8) {
      int d = std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
      if (d > 40) {
        ++differ;
        break;
      }
    }
  }
  return double(differ) / double(a.pixels.size());
}

TEST_F(ArtTest, EverySpriteIsAPictureAndEveryAnimationMoves) {
  const std::vector<NamedList> lists = AllLists(Everything());
  for (const NamedList& list : lists) {
    ASSERT_FALSE(list.sprites.empty()) << list.name;
    for (size_t i = 0; i < list.sprites.size(); ++i) {
      const Sprite& s = list.sprites[i];
      ASSERT_TRUE(s) << list.name << " " << i;
      const PixelImage& img = s->image;
      ASSERT_GT(img.width, 0) << s->name;
      ASSERT_GT(img.height, 0) << s->name;
      ASSERT_EQ(img.pixels.size(), size_t(img.width) * size_t(img.height)) << s->name;
      size_t other = 0, visible = 0;
      for (uint32_t p : img.pixels) {
        if (p != img.pixels[0]) ++other;
        if ((p >> 24) > 32) ++visible;
      }
      // not one flat colour, and a drawing rather than a speck (overlays start small)
      EXPECT_GT(other, img.pixels.size() / 100) << s->name;
      EXPECT_GT(visible, img.pixels.size() / 100) << s->name;
    }
  }

  for (const NamedList& list : lists) {
    if (list.sprites.size() < 2 || list.name.find("icons") == 0) continue;
    // consecutive frames may repeat a pose, but a list never stands still throughout
    double most = 0;
    for (size_t i = 1; i < list.sprites.size(); ++i)
      most = std::max(most, Difference(list.sprites[i - 1]->image, list.sprites[i]->image));
    EXPECT_GT(most, 0.005) << list.name;
  }
  // the turf symbols rest on frame 0 and loop on 1 to 8: the loop differs from the rest
  for (const SpriteList& frames : Everything().game04->icons)
    EXPECT_GT(Difference(frames[0]->image, frames[1]->image), 0.01) << frames[0]->name;
}

SpriteList Singles(const std::string& prefix, int first, int last, int digits) {
  SpriteList list;
  for (int n = first; n <= last; ++n) {
    std::string number = std::to_string(n);
    while (int(number.size()) < digits) number.insert(0, "0");
    list.push_back(Resources::Load(prefix + number));
  }
  return list;
}

// The first frame of each of a family of lists.
SpriteList FirstFrames(const std::string& prefix, int first, int last) {
  SpriteList list;
  for (int n = first; n <= last; ++n) {
    SpriteList frames = Resources::LoadAll(prefix + std::to_string(n));
    list.push_back(frames.empty() ? nullptr : frames[0]);
  }
  return list;
}

TEST_F(ArtTest, SymbolsOfOneListAreDistinct) {
  SpriteList turf;
  SpriteList g4 = Resources::LoadAll("g4icons");
  for (size_t r = 0; r + 10 <= g4.size(); r += 10) turf.push_back(g4[r]);
  const std::vector<NamedList> sets = {
      {"g1 icons", Singles("g1ic0", 1, 6, 1)},
      {"g2 icons", Resources::LoadAll("g2Icons")},
      {"g3 icons", Singles("icon", 1, 10, 2)},
      {"g4 symbols at rest", turf},
      {"sena balls", Resources::LoadAll("bolas")},
      {"stone digits", Resources::LoadAll("_N_B5")},
      {"pool balls", FirstFrames("_BALL", 0, 9)},
      {"race horses", FirstFrames("cavalo", 1, 5)},
      {"pick horses", FirstFrames("b2Wait_", 1, 5)},
      {"backs", {Resources::Load("backgrey"), Resources::Load("backyellow")}},
  };
  for (const NamedList& set : sets) {
    ASSERT_GE(set.sprites.size(), 2u) << set.name;
    for (const Sprite& s : set.sprites) ASSERT_TRUE(s) << set.name;
  }
  for (const NamedList& set : sets)
    for (size_t i = 0; i < set.sprites.size(); ++i)
      for (size_t j = i + 1; j < set.sprites.size(); ++j)
        EXPECT_GT(Difference(set.sprites[i]->image, set.sprites[j]->image), 0.01)
            << set.name << ": " << set.sprites[i]->name << " and " << set.sprites[j]->name;
}

// Counts the dark spots inside the die's face: the pips (the outline is one more).
int DarkRegions(const PixelImage& img) {
  std::vector<int> seen(img.pixels.size(), 0);
  auto dark = [&](int x, int y) {
    uint32_t p = img.At(x, y);
    if ((p >> 24) < 200) return false;
    int lum = (int((p >> 16) & 0xff) * 3 + int((p >> 8) & 0xff) * 6 + int(p & 0xff)) / 10;
    return lum < 110;
  };
  int regions = 0;
  for (int y0 = 0; y0 < img.height; ++y0)
    for (int x0 = 0; x0 < img.width; ++x0) {
      if (seen[size_t(y0) * size_t(img.width) + size_t(x0)] || !dark(x0, y0)) continue;
      ++regions;
      std::vector<std::pair<int, int>> stack = {{x0, y0}};
      seen[size_t(y0) * size_t(img.width) + size_t(x0)] = 1;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          int nx = x + dx[k], ny = y + dy[k];
          if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
          size_t at = size_t(ny) * size_t(img.width) + size_t(nx);
          if (seen[at] || !dark(nx, ny)) continue;
          seen[at] = 1;
          stack.push_back({nx, ny});
        }
      }
    }
  return regions;
}

TEST_F(ArtTest, TheDieRestsOnEachFaceWhereTheDiceScreensLookForIt) {
  const SpriteList dice = Resources::LoadAll("dices2");
  ASSERT_GE(dice.size(), 72u);
  const int restFrame[7] = {0, 35, 8, 17, 53, 26, 71};
  for (int face = 1; face <= 6; ++face)
    EXPECT_EQ(DarkRegions(dice[size_t(restFrame[face])]->image), face + 1) << "face " << face;
}

TEST(ArtCatalogTest, EveryNameDrawsAtItsCatalogueSize) {
  // Cheap to check on the tiles; the real art is checked through the records above.
  FlatArt flat;
  ProceduralArt art;
  const ArtCatalog& catalog = GameArt();
  ASSERT_FALSE(catalog.Singles().empty());
  for (const auto& [name, item] : catalog.Singles()) {
    EXPECT_GT(item.width, 0) << name;
    EXPECT_GT(item.height, 0) << name;
    EXPECT_TRUE(flat.Single(name)) << name;
  }
  for (const auto& [name, items] : catalog.Lists())
    EXPECT_EQ(flat.List(name).size(), items.size()) << name;
  Sprite wheel = art.Single("g2Wheel");
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->image.width, catalog.FindSingle("g2Wheel")->width);
  EXPECT_EQ(art.Single("nothing by this name"), nullptr);
}

}  // namespace
}  // namespace fr
