// Checks on the drawn art as the screens receive it: every sprite has a size and a picture,
// symbols of one list can be told apart, animations move, and the die rests on the faces the
// dice screens expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "shell/art_catalog.h"
#include "shell/art_figures.h"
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

// Share of pixels that differ clearly between two pictures within rows y0 to y1 (and columns
// x0 to x1).
double RegionDifference(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
  PixelImage ra(x1 - x0, y1 - y0), rb(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ra.At(x - x0, y - y0) = a.At(x, y);
      rb.At(x - x0, y - y0) = b.At(x, y);
    }
  return Difference(ra, rb);
}

TEST_F(ArtTest, AnimalsAndFiguresNeverRepeatAPoseWithinTheirCycle) {
  // the race shows frames 0 to 10 of each horse; the tiger walks on all four frames, the
  // player's stroke and the cue's strike run over all eight (a stroke moves only the arm and
  // the cue, a few pixels from one frame to the next)
  struct Cycle {
    std::string name;
    size_t length;
    double least;
  };
  std::vector<Cycle> cycles = {{"_B5", 4, 0.03}, {"_PLAYER", 8, 0.002}, {"_TACO", 8, 0.002}};
  for (int i = 1; i <= 5; ++i) cycles.push_back({"cavalo" + std::to_string(i), 11, 0.03});
  for (const Cycle& c : cycles) {
    const SpriteList frames = Resources::LoadAll(c.name);
    ASSERT_GE(frames.size(), c.length) << c.name;
    for (size_t i = 0; i < c.length; ++i)
      for (size_t j = i + 1; j < c.length; ++j)
        EXPECT_GT(Difference(frames[i]->image, frames[j]->image), c.least)
            << c.name << ": frames " << i << " and " << j;
  }
}

TEST_F(ArtTest, RaceHorsesGallopWithTheirLegsAndLeaveTheGroundOncePerStride) {
  for (int n = 1; n <= 5; ++n) {
    const SpriteList horse = Resources::LoadAll("cavalo" + std::to_string(n));
    ASSERT_GE(horse.size(), 11u);
    const int h = horse[0]->image.height, w = horse[0]->image.width;
    int airborne = 0, planted = 0;
    for (size_t k = 0; k < 11; ++k) {
      // the legs (the lower third of the picture) move from every frame to the next, and from
      // the stride's last frame back to its first
      const PixelImage& now = horse[k]->image;
      const PixelImage& next = horse[(k + 1) % 11]->image;
      EXPECT_GT(RegionDifference(now, next, 0, h * 2 / 3, w, h), 0.02)
          << horse[k]->name << " to the next";
      // a hoof on the ground leaves solid pixels in the bottom rows (the shadow is faint)
      bool down = false;
      for (int y = h - 18; y < h && !down; ++y)
        for (int x = 0; x < w && !down; ++x) down = (now.At(x, y) >> 24) > 200;
      (down ? planted : airborne)++;
    }
    EXPECT_GE(airborne, 1) << horse[0]->name << " never leaves the ground";
    EXPECT_GE(planted, 6) << horse[0]->name << " hardly touches the ground";
  }
}

TEST_F(ArtTest, TheFiveRidersWearDifferentSilks) {
  // the rider sits above the horse's back: compare that part of the first race frames
  SpriteList horses = FirstFrames("cavalo", 1, 5);
  for (const Sprite& s : horses) ASSERT_TRUE(s);
  for (size_t i = 0; i < 5; ++i)
    for (size_t j = i + 1; j < 5; ++j) {
      const PixelImage& a = horses[i]->image;
      const PixelImage& b = horses[j]->image;
      EXPECT_GT(
          RegionDifference(a, b, a.width * 45 / 100, 0, a.width * 70 / 100, a.height * 3 / 10),
          0.15)
          << "riders " << i + 1 << " and " << j + 1;
    }
}

TEST_F(ArtTest, TheChosenHorsesOpeningStartsFromItsWaitingPicture) {
  for (int n = 1; n <= 5; ++n) {
    const SpriteList waiting = Resources::LoadAll("b2Wait_" + std::to_string(n));
    const SpriteList opening = Resources::LoadAll("b2Open_" + std::to_string(n));
    ASSERT_FALSE(waiting.empty());
    ASSERT_GE(opening.size(), 15u);
    EXPECT_LT(Difference(waiting[0]->image, opening[0]->image), 0.002) << "horse " << n;
  }
}

TEST(ArtFiguresTest, TwoBoneLimbsReachTheirTargetAndBendToTheirSide) {
  using art::Pt;
  struct Case {
    Pt root, target;
    double upper, lower;
    int side;
    bool reaches;
  };
  const Case cases[] = {
      {{0, 0}, {0, 50}, 30, 30, 1, true},     // hanging down, bends to the left on screen
      {{0, 0}, {0, 50}, 30, 30, -1, true},    // and to the right
      {{10, 20}, {60, 20}, 40, 25, 1, true},  // reaching sideways, unequal bones
      {{0, 0}, {0, 58}, 30, 30, -1, true},    // nearly straight
      {{0, 0}, {0, 90}, 30, 30, 1, false},    // out of reach: straight towards the target
  };
  for (const Case& c : cases) {
    Pt end;
    Pt joint = art::Bend(c.root, c.target, c.upper, c.lower, c.side, &end);
    double stretch = std::max(1.0, art::Dist(c.root, end) / (c.upper + c.lower));
    EXPECT_NEAR(art::Dist(c.root, joint), c.upper * stretch, 1e-6);
    EXPECT_NEAR(art::Dist(joint, end), c.lower * stretch, 1e-6);
    if (c.reaches) {
      EXPECT_NEAR(end.x, c.target.x, 1e-6);
      EXPECT_NEAR(end.y, c.target.y, 1e-6);
      // the joint lies towards the way to the target turned a quarter clockwise (+1)
      Pt way = c.target - c.root;
      Pt turned{-way.y, way.x};
      double lean = (joint - c.root).x * turned.x + (joint - c.root).y * turned.y;
      if (art::Dist(c.root, c.target) < c.upper + c.lower - 1) {
        EXPECT_GT(lean * c.side, 0);
      }
    } else {
      EXPECT_LT(art::Dist(end, c.target), art::Dist(c.root, c.target));
      // straight: root, joint and end on one line
      Pt a = joint - c.root, b = end - c.root;
      EXPECT_NEAR(a.x * b.y - a.y * b.x, 0, 1e-6);
    }
  }
}

TEST(ArtFiguresTest, GaitKeysLoopThroughTheirValues) {
  const std::vector<double> keys = {0, 10, -4, 6};
  for (size_t i = 0; i < keys.size(); ++i) {
    double t = double(i) / double(keys.size());
    EXPECT_NEAR(art::Cycle(keys, t), keys[i], 1e-9);
    EXPECT_NEAR(art::Cycle(keys, t + 1), keys[i], 1e-9);
    EXPECT_NEAR(art::Cycle(keys, t - 3), keys[i], 1e-9);
  }
  // smooth across the wrap: the value just before the cycle's end approaches the first key
  EXPECT_NEAR(art::Cycle(keys, 0.9999), keys[0], 0.01);
  const std::vector<art::Pt> path = {{0, 0}, {10, -20}, {30, 0}};
  EXPECT_NEAR(art::Along(path, 0).x, 0, 1e-9);
  EXPECT_NEAR(art::Along(path, 0.5).y, -20, 1e-9);
  EXPECT_NEAR(art::Along(path, 1).x, 30, 1e-9);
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
