// The scene "ArtSheet": a contact sheet of every sprite list the screens use, each under a
// caption with its resource names and size, grouped by machine. "ArtSheetGame1" to
// "ArtSheetGame4" show one machine each, larger.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/node.h"
#include "platform/app/scene_registry.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"

namespace fr {
namespace {

// A row with an empty sprite list serves as a note: Place draws its caption and no thumbnails.
struct SheetRow {
  std::string caption;
  SpriteList sprites;
};

struct SheetGroup {
  std::string title;
  Color colour;
  std::vector<SheetRow> rows;
};

std::string Count(const SpriteList& list) {
  return " (" + std::to_string(list.size()) + ")";
}

SheetRow Row(std::string caption, const SpriteList& list) {
  return {std::move(caption) + Count(list), list};
}

// Joins N lists into one row, in order. The caption takes its frame count from lists[0] alone, so
// it holds for all only when they are equally long, and N must be at least 1.
template <size_t N>
void AddPerHorse(std::vector<SheetRow>& rows, const std::string& field, const std::string& name,
                 const std::array<SpriteList, N>& lists) {
  SpriteList all;
  for (const SpriteList& l : lists) all.insert(all.end(), l.begin(), l.end());
  rows.push_back({field + " \"" + name + "1\" to \"" + name + std::to_string(N) + "\" (" +
                      std::to_string(N) + " x " + std::to_string(lists[0].size()) + ")",
                  all});
}

// The lists of one game (1 to 4), as its screens receive them. `shared` leaves out the bonus
// records game 3 takes from the same names as game 2.
SheetGroup Game(const ResourcesCtrl& res, int game, bool shared) {
  SheetGroup g;
  // The cases dereference the game's record and, for games 2 to 4, its bonus records, so res must
  // come from LoadedResources. Numbers outside 1 to 3 take the game 4 case.
  switch (game) {
    case 1: {
      const ResourceGame1& r = *res.game01;
      g = {"GAME 1  classic", {1, 0.55f, 0.55f, 1}, {}};
      g.rows = {Row("icons g1ic01-06", r.icons),
                Row("backsBlink backgrey, backyellow", r.backsBlink), Row("spins sa01-06", r.spins),
                Row("spins2 sb01-06", r.spins2)};
      break;
    }
    case 2: {
      const ResourceGame2& r = *res.game02;
      g = {"GAME 2  jungle", {0.55f, 1, 0.6f, 1}, {}};
      g.rows = {Row("icons \"g2Icons\" reversed", r.icons),
                Row("spins \"g2Spin\"", r.spins),
                Row("senaBall \"bolas\"", r.senaBall),
                Row("bonus01 boxes \"_MOR\"", r.bonus01->icons),
                Row("bonus02 frogs \"_AN1\"", r.bonus02->icons1),
                Row("bonus02 frogs \"_AN2\"", r.bonus02->icons2),
                Row("bonus03 pumpkins AB01-15", r.bonus03->icons),
                Row("bonus03 bursts ANB01-37", r.bonus03->bobble),
                Row("bonus05 dice \"dices2\"", r.bonus05->dices)};
      SpriteList numbers;
      for (const auto& digit : r.bonus06->numbers)
        numbers.insert(numbers.end(), digit.begin(), digit.end());
      g.rows.push_back({"bonus06 numbers \"_BALL0\"-\"_BALL9\" (10 x 6)", numbers});
      g.rows.push_back(Row("bonus06 spin \"_BALL_M\"", r.bonus06->spin));
      g.rows.push_back(Row("bonus06 dude \"_PLAYER\"", r.bonus06->dude));
      g.rows.push_back(Row("bonus06 club \"_TACO\"", r.bonus06->club));
      g.rows.push_back(Row("bonus06 triangle \"_BALLS\"", r.bonus06->triangle));
      g.rows.push_back(Row("bonus06 table \"_MESA\"", r.bonus06->table));
      g.rows.push_back(Row("bonus07 numbers \"_N_B5\"", r.bonus07->numbers));
      g.rows.push_back(Row("bonus07 tiger \"_B5\"", r.bonus07->tiger));
      g.rows.push_back(Row("wheel \"g2Wheel\"", {Resources::Load("g2Wheel")}));
      break;
    }
    case 3: {
      const ResourceGame3& r = *res.game03;
      g = {"GAME 3  Halloween", {1, 0.7f, 0.3f, 1}, {}};
      g.rows = {Row("icons icon01-10", r.icons),
                Row("backsBlink", r.backsBlink),
                Row("spins TI0-9", r.spins),
                Row("bonus01 coffins M01-12", r.bonus01->icons),
                Row("bonus01 win M13-25", r.bonus01->win),
                Row("bonus01 lose MI01-12", r.bonus01->lose),
                Row("bonus02 cauldrons CAL01-16", r.bonus02->icons),
                Row("bonus02 bursts AN01-09", r.bonus02->bobble)};
      // BuildAll passes false and adds a note instead; BuildOne passes true, as a sheet of game 3
      // alone has no game 2 rows to refer to.
      if (shared) {
        g.rows.push_back(Row("bonus03 pumpkins AB01-15", r.bonus03->icons));
        g.rows.push_back(Row("bonus03 bursts ANB01-37", r.bonus03->bobble));
        g.rows.push_back(Row("bonus05 dice \"dices2\"", r.bonus05->dices));
      }
      g.rows.push_back(Row("wheel \"g3Wheel\"", {Resources::Load("g3Wheel")}));
      break;
    }
    default: {
      const ResourceGame4& r = *res.game04;
      g = {"GAME 4  turf", {0.6f, 0.8f, 1, 1}, {}};
      SpriteList icons;
      for (const SpriteList& frames : r.icons)
        icons.insert(icons.end(), frames.begin(), frames.end());
      g.rows = {{"icons \"g4icons\" (7 x 10)", icons}, Row("spins jtu_01-05", r.spins)};
      AddPerHorse(g.rows, "bonus01 horses", "cavalo", r.bonus01->horses);
      AddPerHorse(g.rows, "bonus02 horses", "b2Wait_", r.bonus02->horses);
      AddPerHorse(g.rows, "bonus02 blow", "b2Open_", r.bonus02->blow);
      break;
    }
  }
  return g;
}

constexpr float kWidth = 1920, kHeight = 1080, kMargin = 14, kTop = 56;
constexpr float kCaption = 17, kTitle = 30, kGap = 3, kColumnGap = 18;

float ThumbWidth(const Sprite& s, float h) {
  // A null sprite or one without height counts as square, which also avoids dividing by zero.
  // Otherwise 200 x 100 art at h 80 gives 160, and very narrow art still gets a width of 4.
  if (!s || s->image.height <= 0) return h;
  return std::max(4.0f, h * float(s->image.width) / float(s->image.height));
}

// Lays the groups out in columns, top to bottom then left to right, with thumbnails `h` high.
// Returns false when they do not fit; with `root` set, also makes the nodes.
bool Place(const std::vector<SheetGroup>& groups, int columns, float h, Node* root) {
  // One column is 1892 wide; five get (1920 - 28 - 72) / 5 = 364 each.
  const float colWidth = (kWidth - 2 * kMargin - kColumnGap * float(columns - 1)) / float(columns);
  int col = 0;
  float y = kTop;
  auto left = [&] { return kMargin + float(col) * (colWidth + kColumnGap); };
  // Moves to the next column when a block of `need` does not fit below.
  auto room = [&](float need) {
    // This may move y to the top of the next column, so callers use y and left() only after it. A
    // block taller than a whole column, 1010 from kTop to the bottom margin, fails even there.
    if (y + need <= kHeight - kMargin) return true;
    if (++col >= columns) return false;
    y = kTop;
    return y + need <= kHeight - kMargin;
  };
  // Makes nothing in a measuring pass and leaves y alone; the caller adds the height, so both
  // passes step alike.
  auto caption = [&](const std::string& text, float size, Color colour, bool bold) {
    if (!root) return;
    kit::Label(*root, {.name = text,
                       .at = {left() + colWidth / 2, y + size * 0.55f},
                       .text = text,
                       .size = size,
                       .color = colour,
                       .bold = bold,
                       .align = TextAlign::Left,
                       .wrap = colWidth});
  };
  // the height of one row's block: its caption and its lines of thumbnails
  auto blockHeight = [&](const SheetRow& row) {
    int lines = row.sprites.empty() ? 0 : 1;
    float x = 0;
    for (const Sprite& s : row.sprites) {
      // Widths and wrap test must match the drawing loop below, or the height reserved would
      // differ from the height used. With colWidth 364 and h 160, square sprites start at 0 and
      // 163; a third would end at 486, so it wraps.
      float w = std::min(ThumbWidth(s, h), colWidth);
      if (x > 0 && x + w > colWidth) {
        ++lines;
        x = 0;
      }
      x += w + kGap;
    }
    return kCaption + float(lines) * (h + kGap) + (lines > 0 ? 4 : 0);
  };
  for (const SheetGroup& group : groups) {
    // a title stays with its first list (and a note before it)
    float first = 0;
    for (const SheetRow& row : group.rows) {
      first += blockHeight(row);
      if (!row.sprites.empty()) break;
    }
    // Reserving the title and first list together keeps a title from standing alone at the foot of
    // a column.
    if (!room(kTitle + first)) return false;
    caption(group.title, 24, group.colour, true);
    y += kTitle;
    for (const SheetRow& row : group.rows) {
      if (!room(blockHeight(row))) return false;
      caption(row.caption, 13, {0.85f, 0.88f, 0.92f, 1}, false);
      y += kCaption;
      float x = 0;
      for (const Sprite& s : row.sprites) {
        float w = std::min(ThumbWidth(s, h), colWidth);
        // A picture wider than the column shrinks in proportion: 640 x 160 in a column of 364
        // becomes 364 x 91. Its line still takes the full h.
        float th = w < ThumbWidth(s, h) ? h * w / ThumbWidth(s, h) : h;
        if (x > 0 && x + w > colWidth) {
          x = 0;
          y += h + kGap;
        }
        // A null sprite keeps its space but gets no node. The pivot shift puts the picture's top
        // left corner at the running x and y: with pivots of 0.5 and a size of 100 x 80, the node
        // stands 50 right and 40 down.
        if (root && s)
          kit::Picture(*root, {.name = s->name,
                               .at = {left() + x + w * s->pivotX, y + th * s->pivotY},
                               .sprite = s,
                               .size = {w, th}});
        x += w + kGap;
      }
      // The loop steps y only on a wrap, so the last line is added here, with the 4 that
      // blockHeight counts.
      if (!row.sprites.empty()) y += h + kGap + 4;
    }
    y += 6;
  }
  return true;
}

void BuildSheet(Node& root, const std::string& heading, const std::vector<SheetGroup>& groups) {
  kit::Picture(root, {.name = "background",
                      .at = {kWidth / 2, kHeight / 2},
                      .size = {kWidth, kHeight},
                      .color = {0.13f, 0.15f, 0.19f, 1}});
  kit::Label(root, {.name = "heading",
                    .at = {kWidth / 2, 26},
                    .text = heading,
                    .size = 30,
                    .color = {1, 0.85f, 0.35f, 1},
                    .bold = true});
  // the largest thumbnails that let everything fit
  Node& sheet = root.AddChild("sheet");
  // Tries 75 heights from 160 down to 12, each with the fewest columns first, so the first fit has
  // the largest thumbnails. The null root keeps these trials from making nodes.
  for (float h = 160; h >= 12; h -= 2)
    for (int columns = 1; columns <= 5; ++columns)
      if (Place(groups, columns, h, nullptr)) {
        Place(groups, columns, h, &sheet);
        return;
      }
  // Nothing fitted: the smallest setting is drawn anyway, and Place stops at the first block
  // without room, keeping the nodes made before it.
  Place(groups, 5, 12, &sheet);
}

// The sprites of every game, bonus records included, as a game screen would have them.
std::unique_ptr<ResourcesCtrl> LoadedResources() {
  auto res = std::make_unique<ResourcesCtrl>();
  // Load comes first because the calls below go through game02 to game04. The bonuses are needed
  // too, since Game dereferences their records unchecked.
  res->Load();
  res->game02->LoadBonuses();
  res->game03->LoadBonuses();
  res->game04->LoadBonuses();
  return res;
}

void BuildAll(Node& root) {
  auto res = LoadedResources();
  std::vector<SheetGroup> groups;
  for (int game = 1; game <= 4; ++game) groups.push_back(Game(*res, game, false));
  // Index 2 is game 3, as the loop starts at 1. At the front, the note is counted with the title
  // and first list when Place reserves room.
  groups[2].rows.insert(groups[2].rows.begin(), {"bonus03, 05, 06: the sprites of game 2", {}});
  BuildSheet(root, "FIVE REELS  art sheet", groups);
}

// The game is a template argument so that each instance takes the root alone, like BuildAll, and
// can be registered the same way.
template <int N>
void BuildOne(Node& root) {
  auto res = LoadedResources();
  BuildSheet(root, "FIVE REELS  art sheet, game " + std::to_string(N), {Game(*res, N, true)});
}

RegisterScene registerArtSheet("ArtSheet", BuildAll);
RegisterScene register1("ArtSheetGame1", BuildOne<1>);
RegisterScene register2("ArtSheetGame2", BuildOne<2>);
RegisterScene register3("ArtSheetGame3", BuildOne<3>);
RegisterScene register4("ArtSheetGame4", BuildOne<4>);

}  // namespace
}  // namespace fr
