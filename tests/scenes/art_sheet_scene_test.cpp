#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/art_catalog.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"

namespace fr {
namespace {

// Every name at its real size, in one flat colour: the sheet's layout as with the real art,
// without the drawing time.
class SizedFlatArt : public ArtProvider {
 public:
  Sprite Single(std::string_view path) override {
    const ArtItem* item = GameArt().FindSingle(path);
    return item ? Make(std::string(path), *item) : nullptr;
  }
  // Names follow the index, so the third sprite of "bolas" is "bolas_2"; a path the catalogue
  // lacks gives an empty list.
  std::vector<Sprite> List(std::string_view path) override {
    std::vector<Sprite> out;
    if (const auto* items = GameArt().FindList(path))
      for (size_t i = 0; i < items->size(); ++i)
        out.push_back(Make(std::string(path) + "_" + std::to_string(i), (*items)[i]));
    return out;
  }

 private:
  static Sprite Make(std::string name, const ArtItem& item) {
    auto data = std::make_shared<SpriteData>();
    data->name = std::move(name);
    data->image = PixelImage(item.width, item.height, 0xff808080u);
    return data;
  }
};

class ArtSheetTest : public ::testing::Test {
 protected:
  ArtSheetTest() : app(log) { Resources::SetProvider(std::make_unique<SizedFlatArt>()); }
  // The provider is shared by the whole process, so it is reset here to keep the flat sprites out
  // of later tests.
  ~ArtSheetTest() override { Resources::SetProvider(nullptr); }

  void Open(const char* scene) {
    ASSERT_TRUE(app.LoadScene(scene));
    app.RunFrame(1.0f / 60.0f);
    // Emptied on each call, so a test that opens several pages sees only the latest one.
    shown.clear();
    texts.clear();
    Visit(app.SceneRoot());
  }
  void Visit(const Node& node) {
    if (const Image* image = node.GetImage(); image && image->sprite) {
      shown.insert(image->sprite.get());
      Vec2 at = node.World().position, size = image->DrawSize();
      Vec2 pivot = image->Pivot();
      // The position is where the pivot sits, so the edges lie either side of it: 200 wide with
      // pivot 0.5 at x = 100 spans 0 to 200, which just passes.
      EXPECT_GE(at.x - size.x * pivot.x, 0) << node.Path();
      EXPECT_GE(at.y - size.y * pivot.y, 0) << node.Path();
      EXPECT_LE(at.x + size.x * (1 - pivot.x), 1920) << node.Path();
      EXPECT_LE(at.y + size.y * (1 - pivot.y), 1080) << node.Path();
      EXPECT_GT(size.x * size.y, 0) << node.Path();
    }
    if (const Text* text = node.GetText()) texts.push_back(text->text);
    for (const auto& child : node.Children()) Visit(*child);
  }
  // True for an empty list as well, since no sprite is then absent.
  bool Shown(const SpriteList& list) const {
    for (const Sprite& s : list)
      if (!shown.count(s.get())) return false;
    return true;
  }
  bool HasCaption(const std::string& part) const {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  // Declared before app, because members are built in this order and app's constructor takes the
  // log.
  NullLog log;
  App app;
  std::set<const SpriteData*> shown;
  std::vector<std::string> texts;
};

TEST_F(ArtSheetTest, ShowsEveryListOnScreenWithItsCaption) {
  Open("ArtSheet");
  ResourcesCtrl res;  // the same cached sprites the sheet shows
  res.Load();
  res.game02->LoadBonuses();
  res.game03->LoadBonuses();
  res.game04->LoadBonuses();
  EXPECT_TRUE(Shown(res.game01->icons));
  EXPECT_TRUE(Shown(res.game01->spins2));
  EXPECT_TRUE(Shown(res.game02->icons));
  EXPECT_TRUE(Shown(res.game02->senaBall));
  EXPECT_TRUE(Shown(res.game02->bonus05->dices));
  EXPECT_TRUE(Shown(res.game02->bonus07->tiger));
  EXPECT_TRUE(Shown(res.game03->spins));
  EXPECT_TRUE(Shown(res.game03->bonus01->lose));
  for (const SpriteList& frames : res.game04->icons) EXPECT_TRUE(Shown(frames));
  for (const SpriteList& frames : res.game04->bonus02->blow) EXPECT_TRUE(Shown(frames));
  EXPECT_TRUE(HasCaption("senaBall \"bolas\" (92)"));
  EXPECT_TRUE(HasCaption("bonus05 dice \"dices2\" (72)"));
  EXPECT_TRUE(HasCaption("icons \"g4icons\" (7 x 10)"));
}

TEST_F(ArtSheetTest, EachMachineHasAPageOfItsOwn) {
  for (const char* page : {"ArtSheetGame1", "ArtSheetGame2", "ArtSheetGame3", "ArtSheetGame4"}) {
    // The count is of distinct sprites: one drawn by several nodes adds one to the set.
    Open(page);
    EXPECT_GT(shown.size(), 10u) << page;
  }
  Open("ArtSheetGame3");
  EXPECT_TRUE(Shown(Resources::LoadAll("dices2")));  // the sprites game 3 shares are on its page
  EXPECT_FALSE(Shown(Resources::LoadAll("bolas")));
}

}  // namespace
}  // namespace fr
