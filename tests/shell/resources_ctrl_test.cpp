/*
 * Loads the sprite records of four games through a replaceable static art provider and checks list
 * sizes, names, ordering and reload behaviour. The fixture installs a counting provider before
 * each test and removes it afterwards, so provider and request counter are shared state that lasts
 * for one test. ResourcesCtrl::Load must run before a game record is used, and the bonus records
 * follow in a separate step. Expected entries are mostly fetched again with Resources::LoadAll and
 * compared with what the records hold. The last test stands apart: it checks the conversion of
 * premultiplied pixels to straight alpha.
 */
#include "shell/resources_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "shell/art_provider.h"
#include "shell/resources.h"

namespace fr {
namespace {

// The flat tiles under every name, counting what the records ask for, and able to leave
// names out.
class CountingArt : public ArtProvider {
 public:
  explicit CountingArt(int* calls, std::set<std::string> missing = {})
      : calls_(calls), missing_(std::move(missing)) {}
  Sprite Single(std::string_view path) override {
    // Counted before the check for missing names, so a request that finds nothing still shows in
    // the total.
    ++*calls_;
    if (missing_.count(std::string(path))) return nullptr;
    return flat_.Single(path);
  }
  std::vector<Sprite> List(std::string_view path) override {
    ++*calls_;
    if (missing_.count(std::string(path))) return {};
    return flat_.List(path);
  }

 private:
  FlatArt flat_;
  // Not owned: it points into the fixture, so the provider has to be replaced before the fixture
  // is destroyed.
  int* calls_;
  std::set<std::string> missing_;
};

class ResourcesCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override { UseArt({}); }
  // Runs while the fixture still exists, so no provider is left holding a pointer to a destroyed
  // counter.
  void TearDown() override { Resources::SetProvider(nullptr); }
  // Replaces the provider in the middle of a test as well; the count then starts again at zero,
  // and a total taken earlier no longer compares.
  void UseArt(std::set<std::string> missing) {
    calls = 0;
    Resources::SetProvider(std::make_unique<CountingArt>(&calls, std::move(missing)));
  }
  int calls = 0;
};

// Turns a null sprite into readable text, so a missing entry fails the comparison with a message
// instead of dereferencing null.
std::string Name(const Sprite& s) {
  return s ? s->name : "<empty>";
}

// The app root's load, then what a game screen does when it opens.
void LoadEverything(ResourcesCtrl& res) {
  res.Load();
  // The game records exist only after Load, so this order is required. Game 1 has no bonus step
  // here.
  res.game02->LoadBonuses();
  res.game03->LoadBonuses();
  res.game04->LoadBonuses();
}

TEST_F(ResourcesCtrlTest, LoadBuildsFourLoadedRecordsAndLeavesTheBonusesForLater) {
  ResourcesCtrl res;
  EXPECT_EQ(res.Load(), 0);
  // Stops the test on a null record, because the lines below dereference all four.
  ASSERT_TRUE(res.game01 && res.game02 && res.game03 && res.game04);
  EXPECT_TRUE(res.game01->loaded && res.game02->loaded && res.game03->loaded && res.game04->loaded);
  EXPECT_FALSE(res.game02->bonus01 || res.game02->bonus07 || res.game03->bonus01 ||
               res.game04->bonus02);
  EXPECT_EQ(res.game02->icons.size(), 10u);
  EXPECT_EQ(res.game04->icons[6].size(), 10u);
}

TEST_F(ResourcesCtrlTest, EveryListHasTheSizeItsScreenIndexes) {
  ResourcesCtrl res;
  LoadEverything(res);
  const ResourceGame2& g2 = *res.game02;
  const ResourceGame3& g3 = *res.game03;
  const ResourceGame4& g4 = *res.game04;
  // These assertions come before the table because building it dereferences each bonus record
  // listed here.
  ASSERT_TRUE(g2.bonus01 && g2.bonus02 && g2.bonus03 && g2.bonus04 && g2.bonus05 && g2.bonus06 &&
              g2.bonus07);
  ASSERT_TRUE(g3.bonus01 && g3.bonus02 && g3.bonus03 && g3.bonus04 && g3.bonus05 && g3.bonus06);
  ASSERT_TRUE(g4.bonus01 && g4.bonus02);
  // size is measured on the loaded record; a list may be longer than atLeast but not shorter.
  struct Case {
    const char* list;
    size_t size;
    size_t atLeast;  // what the screens index
  };
  const Case cases[] = {
      {"g1 icons", res.game01->icons.size(), 6},
      {"g1 backsBlink", res.game01->backsBlink.size(), 2},
      {"g1 spins", res.game01->spins.size(), 6},
      {"g1 spins2", res.game01->spins2.size(), 6},
      {"g2 icons", g2.icons.size(), 10},
      {"g2 spins", g2.spins.size(), 1},
      {"g2 senaBall", g2.senaBall.size(), 92},
      {"g2 b1 icons", g2.bonus01->icons.size(), 9},
      {"g2 b2 icons1", g2.bonus02->icons1.size(), 3},
      {"g2 b2 icons2", g2.bonus02->icons2.size(), 3},
      {"g2 b3 icons", g2.bonus03->icons.size(), 15},
      {"g2 b3 bobble", g2.bonus03->bobble.size(), 37},
      {"g2 b5 dices", g2.bonus05->dices.size(), 72},
      {"g2 b6 spin", g2.bonus06->spin.size(), 1},
      {"g2 b6 dude", g2.bonus06->dude.size(), 1},
      {"g2 b6 club", g2.bonus06->club.size(), 1},
      {"g2 b6 triangle", g2.bonus06->triangle.size(), 1},
      {"g2 b6 table", g2.bonus06->table.size(), 1},
      {"g2 b7 numbers", g2.bonus07->numbers.size(), 10},
      {"g2 b7 tiger", g2.bonus07->tiger.size(), 4},
      {"g3 icons", g3.icons.size(), 10},
      {"g3 backsBlink", g3.backsBlink.size(), 2},
      {"g3 spins", g3.spins.size(), 10},
      {"g3 b1 icons", g3.bonus01->icons.size(), 12},
      {"g3 b1 win", g3.bonus01->win.size(), 13},
      {"g3 b1 lose", g3.bonus01->lose.size(), 12},
      {"g3 b2 icons", g3.bonus02->icons.size(), 16},
      {"g3 b2 bobble", g3.bonus02->bobble.size(), 9},
      {"g3 b5 dices", g3.bonus05->dices.size(), 72},
      {"g4 spins", g4.spins.size(), 5},
  };
  for (const Case& c : cases) EXPECT_GE(c.size, c.atLeast) << c.list;
  EXPECT_TRUE(g2.backsBlink.empty());
  // The table accepts a longer list; this one has to match exactly.
  EXPECT_EQ(g2.senaBall.size(), 92u);
  for (size_t r = 0; r < g4.icons.size(); ++r) EXPECT_EQ(g4.icons[r].size(), 10u) << r;
  // Both turf bonuses keep one list per horse, five in all, and the index is printed to show which
  // one is short.
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_GE(g4.bonus01->horses[i].size(), 11u) << i;
    EXPECT_GE(g4.bonus02->horses[i].size(), 1u) << i;
    EXPECT_GE(g4.bonus02->blow[i].size(), 15u) << i;
  }
  for (const auto& digit : g2.bonus06->numbers)
    for (const Sprite& s : digit) EXPECT_TRUE(s);
}

TEST_F(ResourcesCtrlTest, EntriesComeFromTheirResourceNamesInOrder) {
  ResourcesCtrl res;
  LoadEverything(res);
  const ResourceGame2& g2 = *res.game02;
  const ResourceGame3& g3 = *res.game03;
  // Pairs a position with the resource name expected there. Positions count from 0 while most
  // names count from 1, so icons[5] is g1ic06; the TI names start at 0, so spins[9] is TI9. The
  // first bonus of game 3 splits one numbered series: icons end at M12 and win starts at M13,
  // which makes win[12] M25.
  struct Case {
    Sprite sprite;
    const char* name;
  };
  const Case cases[] = {
      {res.game01->icons[0], "g1ic01"},
      {res.game01->icons[5], "g1ic06"},
      {res.game01->backsBlink[0], "backgrey"},
      {res.game01->backsBlink[1], "backyellow"},
      {res.game01->spins[0], "sa01"},
      {res.game01->spins[5], "sa06"},
      {res.game01->spins2[5], "sb06"},
      {g3.icons[0], "icon01"},
      {g3.icons[9], "icon10"},
      {g3.spins[0], "TI0"},
      {g3.spins[9], "TI9"},
      {g3.backsBlink[1], "backyellow"},
      {g2.bonus03->icons[0], "AB01"},
      {g2.bonus03->icons[14], "AB15"},
      {g2.bonus03->bobble[36], "ANB37"},
      {g3.bonus01->icons[11], "M12"},
      {g3.bonus01->win[0], "M13"},
      {g3.bonus01->win[12], "M25"},
      {g3.bonus01->lose[0], "MI01"},
      {g3.bonus02->icons[15], "CAL16"},
      {g3.bonus02->bobble[8], "AN09"},
      {res.game04->spins[0], "jtu_01"},
      {res.game04->spins[4], "jtu_05"},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.sprite), c.name);

  // Lists: game 2's symbols run backwards, game 4's are cut into groups of ten.
  std::vector<Sprite> g2Icons = Resources::LoadAll("g2Icons");
  // Equal sizes are needed first, since the loop below indexes both lists with the same range.
  ASSERT_EQ(g2.icons.size(), g2Icons.size());
  EXPECT_EQ(g2.icons.front(), g2Icons.back());
  // With ten symbols, icons[0] is the last loaded sprite, index 9, and icons[9] is the first.
  for (size_t j = 0; j < g2Icons.size(); ++j)
    EXPECT_EQ(g2.icons[j], g2Icons[g2Icons.size() - 1 - j]);
  std::vector<Sprite> g4Icons = Resources::LoadAll("g4icons");
  // Seven groups of ten read up to index 69, so a shorter list has to stop the test here.
  ASSERT_GE(g4Icons.size(), 70u);
  // Group r starts at 10 * r: icons[2][3] is entry 23 of the flat list.
  for (size_t r = 0; r < 7; ++r)
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(res.game04->icons[r][k], g4Icons[10 * r + k]);
  // Numbered lists count from 1 in their names, so index 2 comes from cavalo3 and index 4 from
  // b2Open_5.
  EXPECT_EQ(res.game04->bonus01->horses[2], Resources::LoadAll("cavalo3"));
  EXPECT_EQ(res.game04->bonus02->blow[4], Resources::LoadAll("b2Open_5"));
  EXPECT_EQ(res.game04->bonus02->horses[0], Resources::LoadAll("b2Wait_1"));
  for (int d = 0; d < 10; ++d) {
    std::vector<Sprite> balls = Resources::LoadAll("_BALL" + std::to_string(d));
    for (size_t c = 0; c < 6; ++c) EXPECT_EQ(g2.bonus06->numbers[size_t(d)][c], balls[c]);
  }
  EXPECT_EQ(g2.bonus06->spin, Resources::LoadAll("_BALL_M"));
  EXPECT_EQ(g2.bonus06->table, Resources::LoadAll("_MESA"));
  EXPECT_EQ(g2.bonus07->tiger, Resources::LoadAll("_B5"));
  EXPECT_EQ(g2.senaBall, Resources::LoadAll("bolas"));
  EXPECT_EQ(g3.bonus05->dices, Resources::LoadAll("dices2"));
}

TEST_F(ResourcesCtrlTest, ASecondLoadOfAGameChangesNothing) {
  ResourceGame2 game;
  game.Load();
  game.LoadBonuses();
  // Copies, so the later comparison is with the sprites of the first load and not with the record
  // itself.
  SpriteList icons = game.icons, balls = game.senaBall;
  // The address shows whether the record was kept: a rebuilt one could hold equal sprites and pass
  // a comparison of contents.
  const Resources02Bonus03* bonus03 = game.bonus03.get();
  Resources::ClearCache();  // a reload would now have to ask the provider again
  int before = calls;
  game.Load();
  EXPECT_EQ(calls, before);
  EXPECT_EQ(game.icons, icons);
  EXPECT_EQ(game.senaBall, balls);
  EXPECT_EQ(game.bonus03.get(), bonus03);
  game.LoadBonuses();
  EXPECT_EQ(calls, before);
  EXPECT_EQ(game.bonus03.get(), bonus03);
}

// Games are numbered from 1 and icons from 0. Game 4 keeps a group of frames per symbol, so its
// symbol is the first frame of the group. An unknown game or an icon outside the list gives null.
TEST_F(ResourcesCtrlTest, SymbolIsTheReelPictureOfThatGamesSymbol) {
  ResourcesCtrl res;
  EXPECT_EQ(res.Symbol(1, 0), nullptr) << "nothing before the load";
  res.Load();
  struct Case {
    int game, icon;
    Sprite expected;
  };
  const Case cases[] = {
      {1, 5, res.game01->icons[5]},
      {2, 0, res.game02->icons[0]},
      {3, 9, res.game03->icons[9]},
      {4, 6, res.game04->icons[6][0]},
      {1, 6, nullptr},
      {3, -1, nullptr},
      {4, 7, nullptr},
      {0, 0, nullptr},
      {5, 0, nullptr},
  };
  // The first four rows must expect real sprites; otherwise a Symbol that returned null for
  // everything would pass.
  for (size_t i = 0; i < 4; ++i) ASSERT_NE(cases[i].expected, nullptr);
  for (const Case& c : cases)
    EXPECT_EQ(res.Symbol(c.game, c.icon), c.expected) << c.game << " " << c.icon;
}

TEST_F(ResourcesCtrlTest, ABonusRecordIsCreatedAndLoadedOnce) {
  ResourceGame2 game;  // not loaded: its bonus records do not exist yet
  EXPECT_FALSE(game.bonus03);
  game.LoadBonus03();
  ASSERT_TRUE(game.bonus03);
  const Resources02Bonus03* first = game.bonus03.get();
  Sprite icon = game.bonus03->icons[0];
  ASSERT_TRUE(icon);
  // With the cache emptied, a repeated load would have to reach the provider and raise the count.
  Resources::ClearCache();
  int before = calls;
  game.LoadBonus03();
  EXPECT_EQ(calls, before);
  EXPECT_EQ(game.bonus03.get(), first);
  EXPECT_EQ(game.bonus03->icons[0], icon);

  // Loading one bonus creates that record alone; its sibling stays null.
  ResourceGame4 turf;
  turf.LoadBonus02();
  EXPECT_TRUE(turf.bonus02);
  EXPECT_FALSE(turf.bonus01);
}

TEST_F(ResourcesCtrlTest, MissingNamesLeaveEmptyEntries) {
  EXPECT_EQ(Resources::Load("no such sprite"), nullptr);
  EXPECT_TRUE(Resources::LoadAll("no such list").empty());

  // One name from each kind of loss: an entry in a pair, an entry inside a numbered series, and a
  // whole list.
  UseArt({"backyellow", "sa03", "bolas"});
  ResourcesCtrl res;
  EXPECT_EQ(res.Load(), 0);
  // A missing single sprite keeps its place as a null entry, so later indexes do not shift: sa03
  // is spins[2], and sa04 is still spins[3].
  ASSERT_EQ(res.game01->backsBlink.size(), 2u);
  EXPECT_TRUE(res.game01->backsBlink[0]);
  EXPECT_FALSE(res.game01->backsBlink[1]);
  ASSERT_EQ(res.game01->spins.size(), 6u);
  EXPECT_FALSE(res.game01->spins[2]);
  EXPECT_TRUE(res.game01->spins[3]);
  // A missing list has no places to keep and becomes empty, yet the game still counts as loaded
  // and Load returns 0.
  EXPECT_TRUE(res.game02->senaBall.empty());
  EXPECT_TRUE(res.game02->loaded);
}

TEST_F(ResourcesCtrlTest, AShortTurfListLeavesShortGroupsInsteadOfReadingPastIt) {
  class ShortTurf : public ArtProvider {
   public:
    Sprite Single(std::string_view path) override { return flat.Single(path); }
    std::vector<Sprite> List(std::string_view path) override {
      std::vector<Sprite> list = flat.List(path);
      // 25 sprites fill two groups of ten, leave five for the third and nothing for groups 3 to 6.
      if (path == "g4icons") list.resize(25);
      return list;
    }
    FlatArt flat;
  };
  Resources::SetProvider(std::make_unique<ShortTurf>());
  ResourceGame4 turf;
  turf.Load();
  EXPECT_EQ(turf.icons[0].size(), 10u);
  EXPECT_EQ(turf.icons[2].size(), 5u);
  EXPECT_TRUE(turf.icons[3].empty());
  EXPECT_TRUE(turf.icons[6].empty());
}

// Each colour channel is multiplied by 255, divided by alpha and rounded to nearest. For
// 0x40204010 alpha is 64: red 32 gives 127.5, so 0x80; green 64 gives 255; blue 16 gives 63.75, so
// 0x40. Zero alpha gives zero for the whole pixel, which avoids the division.
TEST(StraightAlphaTest, UndoesPremultiplication) {
  struct Case {
    uint32_t premultiplied, straight;
  };
  const Case cases[] = {
      {0x00000000u, 0x00000000u},  // transparent
      {0x00ffffffu, 0x00000000u},  // nonsense colour under zero alpha
      {0xff123456u, 0xff123456u},  // opaque is unchanged
      {0x80400000u, 0x80800000u},  // half-covered red 0x80
      {0x40204010u, 0x4080ff40u},
      {0x40ff0000u, 0x40ff0000u},  // a channel above its alpha is clamped to 255
      {0x01010101u, 0x01ffffffu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StraightAlpha(c.premultiplied), c.straight) << std::hex << c.premultiplied;
}

}  // namespace
}  // namespace fr
