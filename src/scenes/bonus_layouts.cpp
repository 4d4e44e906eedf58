#include "scenes/bonus_layouts.h"

#include <array>
#include <cmath>
#include <string>

#include "bonus_screens/bonus_g2b01_ctrl.h"
#include "bonus_screens/bonus_g3b01_ctrl.h"
#include "platform/app/node.h"
#include "scenes/bonus_layouts_picks.h"
#include "scenes/bonus_layouts_race.h"
#include "shell/kit.h"
#include "shell/resources.h"

namespace fr {

namespace {

// The design space a bonus screen covers: everything above the button panel.
constexpr float kCoverHeight = 945;

// What differs between the machines' bonus screens besides the controller.
struct Theme {
  Color title, caption, value, boxValue, help;
  const char* boxTitle = "";  // three languages
  const char* boxHelp = "";
  Vec2 boxSize{};        // drawn size of a box picture
  Vec2 valueAt{};        // the value text on its box: on the lower half, the opened box shows above
  float valueSize = 64;  // font of the value texts where the controller keeps the scene's
};

Theme ThemeOf(int game) {
  switch (game) {
    case 2:
      return {.title = Color::Hex(0xfff3b0),
              .caption = Color::Hex(0xbfe8c0),
              .value = Color::Hex(0xfff4c0),
              .boxValue = Color::Hex(0xffe45a),
              .help = Color::Hex(0xa8d8b0),
              .boxTitle = "PICK A CHEST|ESCOLHA UM BAÚ|ELIGE UN COFRE",
              .boxHelp =
                  "Every chest hides gold. The empty chest ends the bonus.|Cada baú "
                  "esconde ouro. O baú vazio encerra o bônus.|Cada cofre esconde oro. El "
                  "cofre vacío termina el bono.",
              .boxSize = {244, 222},
              .valueAt = {0, 56},
              .valueSize = 72};
    case 3:
      return {.title = Color::Hex(0xffb050),
              .caption = Color::Hex(0xd8c0ff),
              .value = Color::Hex(0xf0ffe0),
              .boxValue = Color::Hex(0xb8ff70),
              .help = Color::Hex(0xc0a8e8),
              .boxTitle = "PICK A COFFIN|ESCOLHA UM CAIXÃO|ELIGE UN ATAÚD",
              .boxHelp =
                  "Every coffin hides gold. The skull ends the bonus.|Cada caixão esconde "
                  "ouro. A caveira encerra o bônus.|Cada ataúd esconde oro. La calavera "
                  "termina el bono.",
              .boxSize = {310, 219},
              .valueAt = {0, 52},
              .valueSize = 64};
    case 4:
      return {.title = Color::Hex(0xe8f0ff),
              .caption = Color::Hex(0xb0d0ff),
              .value = Color::Hex(0xffffff),
              .boxValue = Color::Hex(0xffffff),
              .help = Color::Hex(0xa0c0e8)};
    default:
      return {.title = Color::Hex(0xffd34d),
              .caption = Color::Hex(0xffd8b0),
              .value = Color::Hex(0xfff4d0),
              .boxValue = Color::Hex(0xffffff),
              .help = Color::Hex(0xe0b890)};
  }
}

Vec2 Plus(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}

// The frame art of a game: "bonusBoard2", "bonusCursor3", ...
Sprite Art(const char* base, int game) {
  return Resources::Load(std::string(base) + std::to_string(game));
}

// Dims the reels under the screen and keeps presses from reaching them.
void Shade(Node& screen) {
  Node& shade = screen.AddChild("shade");
  shade.position = {960, kCoverHeight / 2};
  Image& img = shade.AddImage();
  img.size = {1920, kCoverHeight};
  img.color = Color{0, 0, 0, 0.62f};
  img.blocksInput = true;
}

// The cursor's glow breathes, so the eye finds it at once.
class Pulse : public Behaviour {
 public:
  void Update(float dt) override {
    time += dt;
    if (Image* img = GetNode().GetImage())
      img->color.a = 0.72f + 0.28f * float(std::sin(time * 5.0));
  }
  float time = 0;
};

// Shows the dark pill behind a value text only while there is a text, sized to its lines.
class PillBehindText : public Behaviour {
 public:
  void Update(float) override {
    Node& n = GetNode();
    Image* img = n.GetImage();
    const Text* t = n.GetText();
    if (!img || !t) return;
    if (t->text.empty()) {
      img->color.a = 0;
      return;
    }
    int lines = 1;
    for (char c : t->text) lines += c == '\n';
    img->color.a = 1;
    img->size = {width, float(lines) * t->fontSize * 1.18f + 18};
  }
  float width = 230;
};

// Three display plates with their captions, then the holder of the value texts the controller
// writes, on the plates. Returns the holder.
Node& Displays(Node& screen, int game, const Theme& theme, const std::array<Vec2, 3>& at,
               Vec2 plateSize, float valueSize) {
  Node& plates = screen.AddChild("displayPlates");
  Node& holder = screen.AddChild("displayHolder");
  const std::array<const char*, 3> captions{"CREDIT|CRÉDITO|CRÉDITO", "WIN|PRÊMIO|PREMIO",
                                            "BONUS|BÔNUS|BONO"};
  const std::array<const char*, 3> names{"credit", "prize", "bonus"};
  for (size_t i = 0; i < 3; ++i) {
    Node& plate = kit::Picture(
        plates,
        {.name = names[i], .at = at[i], .sprite = Art("bonusDisplay", game), .size = plateSize});
    kit::Label(plate, {.name = "caption",
                       .at = {0, -44},
                       .text = captions[i],
                       .size = 30,
                       .color = theme.caption,
                       .bold = true});
    Node& value = kit::Label(holder, {.name = names[i],
                                      .at = Plus(at[i], {0, 16}),
                                      .size = valueSize,
                                      .color = theme.value,
                                      .bold = true});
    value.GetText()->maxWidth = plateSize.x - 40;
  }
  return holder;
}

}  // namespace

BoxPickCtrl* BuildBoxPickScreen(Node& parent, int game) {
  if (game != 2 && game != 3) return nullptr;
  const Theme theme = ThemeOf(game);
  Node& screen = parent.AddChild(game == 2 ? "BonusG2B01" : "BonusG3B01");
  Shade(screen);
  kit::Picture(
      screen,
      {.name = "board", .at = {960, 475}, .sprite = Art("bonusBoard", game), .size = {1860, 910}});

  // Four columns by three rows of boxes on the left of the board, each standing in a tile.
  const kit::GridSpec grid{
      .at = {722, 545}, .columns = 4, .rows = 3, .cell = {310, 222}, .gap = {12, 12}};
  kit::GridSpec tiles = grid;
  tiles.name = "tiles";
  const Sprite tile = Art("bonusTile", game);
  kit::Grid(screen, tiles, [&](Node& cell, int) { cell.AddImage(tile).size = grid.cell; });

  kit::GridSpec boxes = grid;
  boxes.name = "slotHolder";
  const Sprite pill = Resources::Load("bonusValuePill");
  Node& slotHolder = kit::Grid(screen, boxes, [&](Node& box, int) {
    box.AddImage().size = theme.boxSize;
    Node& value = kit::Label(box, {.name = "value",
                                   .at = theme.valueAt,
                                   .size = theme.valueSize,
                                   .color = theme.boxValue,
                                   .bold = true});
    value.GetText()->maxWidth = 250;
    value.AddImage(pill).color.a = 0;
    value.AddBehaviour<PillBehindText>();
  });
  Node& cursor = kit::Picture(slotHolder, {.name = "cursor",
                                           .at = grid.CellAt(0),
                                           .sprite = Art("bonusCursor", game),
                                           .size = Plus(grid.cell, {28, 28})});
  cursor.AddBehaviour<Pulse>();

  Node& displayHolder = Displays(
      screen, game, theme, {Vec2{1622, 262}, Vec2{1622, 444}, Vec2{1622, 626}}, {420, 150}, 58);

  Node& banner = kit::Picture(screen, {.name = "banner",
                                       .at = {722, 100},
                                       .sprite = Art("bonusBanner", game),
                                       .size = {1040, 130}});
  kit::Label(banner, {.name = "title",
                      .at = {0, -12},
                      .text = theme.boxTitle,
                      .size = 60,
                      .color = theme.title,
                      .bold = true});

  Node& help = kit::Label(screen, {.name = "help",
                                   .at = {1622, 760},
                                   .text = theme.boxHelp,
                                   .size = 30,
                                   .color = theme.help,
                                   .wrap = 400});
  kit::Label(help, {.name = "keys",
                    .at = {0, 88},
                    .text = "Keys: 3 previous, 4 next, Space opens|Teclas: 3 anterior, 4 "
                            "próximo, Espaço abre|Teclas: 3 anterior, 4 siguiente, Espacio abre",
                    .size = 26,
                    .color = theme.caption,
                    .wrap = 400});

  BoxPickCtrl* ctrl = nullptr;
  if (game == 2)
    ctrl = &screen.AddBehaviour<BonusG2B01Ctrl>();
  else
    ctrl = &screen.AddBehaviour<BonusG3B01Ctrl>();
  ctrl->slotHolder = &slotHolder;
  ctrl->displayHolder = &displayHolder;
  screen.Hide();
  return ctrl;
}

BonusCtrl* BuildBonusScreen(Node& parent, int game, int bonus) {
  if (bonus == 1) return BuildBoxPickScreen(parent, game);
  if (BonusCtrl* screen = BuildPickScreen(parent, game, bonus)) return screen;
  return BuildNumberOrRaceScreen(parent, game, bonus);
}

}  // namespace fr
