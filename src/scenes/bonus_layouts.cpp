#include "scenes/bonus_layouts.h"

#include <array>
#include <cmath>
#include <string>

#include "bonus_screens/bonus_g2b01_ctrl.h"
#include "bonus_screens/bonus_g3b01_ctrl.h"
#include "bonus_screens/bonus_stand_in_ctrl.h"
#include "platform/app/node.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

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

std::string Named(const char* base, int game) {
  return std::string(base) + std::to_string(game);
}

Node& Label(Node& parent, const std::string& name, Vec2 at, const std::string& text, float size,
            Color color, bool bold = true) {
  Node& n = parent.AddChild(name);
  n.position = at;
  Text& t = n.AddText(TextLang::TranslateText(text), size);
  t.color = color;
  t.bold = bold;
  return n;
}

Node& Picture(Node& parent, const std::string& name, Vec2 at, const Sprite& sprite, Vec2 size) {
  Node& n = parent.AddChild(name);
  n.position = at;
  n.AddImage(sprite).size = size;
  return n;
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
    Node& plate =
        Picture(plates, names[i], at[i], Resources::Load(Named("bonusDisplay", game)), plateSize);
    Label(plate, "caption", {0, -44}, captions[i], 30, theme.caption);
    Label(holder, names[i], Plus(at[i], {0, 16}), "", valueSize, theme.value);
  }
  return holder;
}

}  // namespace

BoxPickCtrl* BuildBoxPickScreen(Node& parent, int game) {
  if (game != 2 && game != 3) return nullptr;
  const Theme theme = ThemeOf(game);
  Node& screen = parent.AddChild(game == 2 ? "BonusG2B01" : "BonusG3B01");
  Shade(screen);
  Picture(screen, "board", {960, 475}, Resources::Load(Named("bonusBoard", game)), {1860, 910});

  // Four columns by three rows of boxes on the left of the board.
  constexpr Vec2 kGridAt{722, 545};
  constexpr Vec2 kCell{310, 222};
  constexpr float kGap = 12;
  auto cellAt = [&](int i) {
    const int col = i % 4, row = i / 4;
    return Plus(kGridAt,
                {(float(col) - 1.5f) * (kCell.x + kGap), (float(row) - 1) * (kCell.y + kGap)});
  };
  Node& tiles = screen.AddChild("tiles");
  const Sprite tile = Resources::Load(Named("bonusTile", game));
  for (int i = 0; i < BoxPickCtrl::BOXES; ++i)
    Picture(tiles, std::to_string(i), cellAt(i), tile, kCell);

  Node& slotHolder = screen.AddChild("slotHolder");
  const Sprite pill = Resources::Load("bonusValuePill");
  for (int i = 0; i < BoxPickCtrl::BOXES; ++i) {
    Node& box = Picture(slotHolder, std::to_string(i), cellAt(i), nullptr, theme.boxSize);
    Node& value = Label(box, "value", theme.valueAt, "", theme.valueSize, theme.boxValue);
    value.AddImage(pill).color.a = 0;
    value.AddBehaviour<PillBehindText>();
  }
  Node& cursor = Picture(slotHolder, "cursor", cellAt(0),
                         Resources::Load(Named("bonusCursor", game)), Plus(kCell, {28, 28}));
  cursor.AddBehaviour<Pulse>();

  Node& displayHolder = Displays(
      screen, game, theme, {Vec2{1622, 262}, Vec2{1622, 444}, Vec2{1622, 626}}, {420, 150}, 58);

  Node& banner = Picture(screen, "banner", {722, 100}, Resources::Load(Named("bonusBanner", game)),
                         {1040, 130});
  Label(banner, "title", {0, -12}, theme.boxTitle, 60, theme.title);

  Node& help = Label(screen, "help", {1622, 760}, theme.boxHelp, 30, theme.help, false);
  help.GetText()->wrapWidth = 400;
  Label(help, "keys", {0, 88},
        "Keys: 3 previous, 4 next, Space opens|Teclas: 3 anterior, 4 próximo, Espaço abre"
        "|Teclas: 3 anterior, 4 siguiente, Espacio abre",
        26, theme.caption, false)
      .GetText()
      ->wrapWidth = 400;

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

BonusStandInCtrl& BuildStandInScreen(Node& parent, int game) {
  const Theme theme = ThemeOf(game);
  Node& screen = parent.AddChild("BonusStandIn");
  Shade(screen);
  Picture(screen, "board", {960, 470}, Resources::Load(Named("bonusPanel", game)), {1240, 720});
  Picture(screen, "banner", {960, 188}, Resources::Load(Named("bonusBanner", game)), {900, 120});

  // The title and the message lead the holder, the three displays follow them.
  Node& displayHolder = Displays(screen, game, theme,
                                 {Vec2{600, 520}, Vec2{960, 520}, Vec2{1320, 520}}, {340, 150}, 58);
  Label(displayHolder, "title", {960, 176}, "", 64, theme.title).SetSiblingIndex(0);
  Label(displayHolder, "message", {960, 330}, "", 56, theme.value).SetSiblingIndex(1);
  Label(displayHolder, "help", {960, 700}, "", 40, theme.help, false);

  BonusStandInCtrl& ctrl = screen.AddBehaviour<BonusStandInCtrl>();
  ctrl.displayHolder = &displayHolder;
  screen.Hide();
  return ctrl;
}

}  // namespace fr
