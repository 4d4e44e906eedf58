#include "scenes/bonus_layouts.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "bonus_screens/bonus_g2b01_ctrl.h"
#include "bonus_screens/bonus_g3b01_ctrl.h"
#include "platform/app/node.h"
#include "scenes/bonus_layout_kit.h"
#include "scenes/bonus_layouts_picks.h"
#include "scenes/bonus_layouts_race.h"
#include "shell/kit.h"
#include "shell/resources.h"

namespace fr {

namespace {

using namespace bonus_kit;

// What the machines' box picks show besides their controller.
struct BoxLook {
  const char* title = "";  // three languages
  const char* help = "";
  Vec2 boxSize{};        // drawn size of a box picture
  Vec2 valueAt{};        // the value text on its box: on the lower half, the opened box shows above
  float valueSize = 64;  // font of the value texts where the controller keeps the scene's
};

BoxLook BoxLookOf(int game) {
  if (game == 2)
    return {.title = "PICK A CHEST|ESCOLHA UM BAÚ|ELIGE UN COFRE",
            .help =
                "Every chest hides gold. The empty chest ends the bonus.|Cada baú esconde "
                "ouro. O baú vazio encerra o bônus.|Cada cofre esconde oro. El cofre vacío "
                "termina el bono.",
            .boxSize = {244, 222},
            .valueAt = {0, 56},
            .valueSize = 72};
  return {.title = "PICK A COFFIN|ESCOLHA UM CAIXÃO|ELIGE UN ATAÚD",
          .help =
              "Every coffin hides gold. The skull ends the bonus.|Cada caixão esconde ouro. A "
              "caveira encerra o bônus.|Cada ataúd esconde oro. La calavera termina el bono.",
          .boxSize = {310, 219},
          .valueAt = {0, 52},
          .valueSize = 64};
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

}  // namespace

BoxPickCtrl* BuildBoxPickScreen(Node& parent, int game) {
  if (game != 2 && game != 3) return nullptr;
  const BoxLook look = BoxLookOf(game);
  const Colours colours = ColoursOf(game);
  Node& screen = parent.AddChild(game == 2 ? "BonusG2B01" : "BonusG3B01");
  Shade(screen);
  Board(screen, game);

  // Four columns by three rows of boxes on the left of the board, each standing in a tile.
  const kit::GridSpec grid{
      .at = {722, 545}, .columns = 4, .rows = 3, .cell = {310, 222}, .gap = {12, 12}};
  kit::GridSpec tiles = grid;
  tiles.name = "tiles";
  const Sprite tile = Art("bonusTile", game);
  kit::Grid(screen, tiles, [&](Node& cell, int) { cell.AddImage(tile).size = grid.cell; });

  kit::GridSpec boxes = grid;
  boxes.name = "slotHolder";
  Node& slotHolder = kit::Grid(screen, boxes, [&](Node& box, int) {
    box.AddImage().size = look.boxSize;
    PillText(box, "value", look.valueAt, look.valueSize, colours.prize, 290);
  });
  Node& cursor = kit::Picture(slotHolder, {.name = "cursor",
                                           .at = grid.CellAt(0),
                                           .sprite = Art("bonusCursor", game),
                                           .size = Plus(grid.cell, {28, 28})});
  cursor.AddBehaviour<Pulse>();

  // The credit, the line win and the bonus so far, one under the other beside the boxes.
  Node& plates = screen.AddChild("displayPlates");
  Node& displayHolder = screen.AddChild("displayHolder");
  const std::array<std::pair<const char*, const char*>, 3> displays{{
      {"credit", "CREDIT|CRÉDITO|CRÉDITO"},
      {"prize", "WIN|PRÊMIO|PREMIO"},
      {"bonus", "BONUS|BÔNUS|BONO"},
  }};
  for (size_t i = 0; i < displays.size(); ++i)
    Plate(plates, displayHolder, game,
          {.name = displays[i].first,
           .caption = displays[i].second,
           .at = {1622, 262 + 182 * float(i)},
           .size = {420, 150},
           .valueSize = 58});

  Banner(screen, game, {722, 100}, 1040, look.title);

  Node& help = Help(screen, game, {1622, 760}, look.help, 400);
  kit::Label(help, {.name = "keys",
                    .at = {0, 88},
                    .text = "Keys: 3 previous, 4 next, Space opens|Teclas: 3 anterior, 4 "
                            "próximo, Espaço abre|Teclas: 3 anterior, 4 siguiente, Espacio abre",
                    .size = 26,
                    .color = colours.caption,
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
