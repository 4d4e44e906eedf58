/*
 * Builds the pieces of a screen as node trees from layout records: each builder that takes a
 * parent adds one child to it, places and fills that child, and returns access to the result.
 * Larger builders are put together from smaller ones, so ButtonPanel uses PlateButton, which uses
 * Plate and Label. The order in which children are added matters, because controllers find them by
 * index. Plates are drawn through Resources under a name made from their style, which lets equal
 * ones share a sprite.
 */
#include "shell/kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "shell/buttons_ctrl.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr::kit {

namespace {

// Returns a reference to one of its arguments. Callers pass a literal as the fallback, which
// becomes a temporary, so the result must be used within the same expression, as the AddChild
// calls do; a stored reference would dangle.
const std::string& Or(const std::string& name, const std::string& fallback) {
  return name.empty() ? fallback : name;
}

LabelSpec Named(LabelSpec layout, const char* fallback) {
  if (layout.name.empty()) layout.name = fallback;
  return layout;
}

// Packs a colour into 0xRRGGBB, clamping each channel first so that none spills into its
// neighbour. For example (1, 0.5, 0) gives 0xff8000, as 127.5 rounds to 128.
uint32_t HexOf(art::Rgb c) {
  auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

}  // namespace

Node& Label(Node& parent, const LabelSpec& layout) {
  Node& n = parent.AddChild(Or(layout.name, "label"));
  n.position = layout.at;
  Text& t = n.AddText(TextLang::TranslateText(layout.text), layout.size);
  t.color = layout.color;
  t.bold = layout.bold;
  t.align = layout.align;
  t.wrapWidth = layout.wrap;
  t.maxWidth = layout.maxWidth;
  return n;
}

Node& Picture(Node& parent, const PictureSpec& layout) {
  Node& n = parent.AddChild(Or(layout.name, "picture"));
  n.position = layout.at;
  Image& image = n.AddImage(layout.sprite);
  image.size = layout.size;
  image.color = layout.color;
  return n;
}

Sprite Drawn(std::string_view name, int width, int height, ArtDrawFn draw) {
  return Resources::Drawn(name, ArtItem{width, height, std::move(draw)});
}

Sprite Plate(const PlateStyle& style) {
  const int w = int(std::lround(style.size.x));
  const int h = int(std::lround(style.size.y));
  // The style is the name: equal plates are one sprite, and no two screens can give one name
  // to different plates.
  char name[128];
  // Every style field that changes the drawing has to be in this name; one left out would make
  // differing plates share a sprite. A default 230 x 104 plate ends in "r0.22 l5 gloss".
  std::snprintf(name, sizeof name, "plate %dx%d %06x %06x %06x r%g l%g%s", w, h, HexOf(style.light),
                HexOf(style.dark), HexOf(style.outline), style.radius, style.line,
                style.gloss ? " gloss" : "");
  // The style is captured by value, so the drawing function does not depend on the caller's record
  // still existing.
  return Drawn(name, w, h, [style](cairo_t* cr, double cw, double ch) {
    const double r = std::min(cw, ch) * style.radius;
    const double inset = 4;  // room for the outline
    art::Shape(cr, [&] { art::RoundRect(cr, inset, inset, cw - 2 * inset, ch - 2 * inset, r); },
               {.light = style.light,
                .dark = style.dark,
                .outline = style.outline,
                .line = style.line,
                .gloss = style.gloss});
  });
}

float LabelFitWidth(Vec2 plateSize) {
  // The corners are rounded by a share of the height; a label kept clear of them reads as inside.
  const float margin = std::max(16.0f, plateSize.y * 0.2f);
  // A 230 x 104 plate has a margin of 20.8 and leaves 188.4. The floor of 1 matters on tiny
  // plates, because a maxWidth of 0 would mean no limit at all.
  return std::max(1.0f, plateSize.x - 2 * margin);
}

Node& PlateButton(Node& parent, const ButtonSpec& layout) {
  Node& b = parent.AddChild(Or(layout.name, "button"));
  b.position = layout.at;
  b.AddImage(Plate(layout.plate));
  b.AddButton(layout.onPress);
  LabelSpec label = Named(layout.label, "label");
  const float fit = LabelFitWidth(layout.plate.size);
  // A limit set in the record can only tighten the plate's own: on a fit of 188.4, 150 stays 150
  // and 300 becomes 188.4.
  label.maxWidth = label.maxWidth > 0 ? std::min(label.maxWidth, fit) : fit;
  Label(b, label);
  return b;
}

PanelSpec GamePanel() {
  const PlateStyle action{.size = {230, 104},
                          .light = art::Hex(0x7a5ad0),
                          .dark = art::Hex(0x2a1660),
                          .outline = art::Hex(0xd8c8ff)};
  PanelSpec panel{
      .name = "panel",
      .at = {960, 1010},
      .labelSize = 34,
      .exit = {.at = {-800, 0},
               .plate = {.size = {220, 104},
                         .light = art::Hex(0xe05050),
                         .dark = art::Hex(0x801818),
                         .outline = art::Hex(0xffb0b0)},
               .label = "MENU|MENU|MENÚ"},
      .actions = {},
  };
  // The position in this list is the button id passed to OnButtonClick: TABLE is 0 and PLAY is 4.
  // The first four centres are 260 apart, which leaves 30 between plates 230 wide.
  panel.actions = {
      {.at = {-530, 0}, .plate = action, .label = "TABLE|TABELA|TABELA"},
      {.at = {-270, 0}, .plate = action, .label = "BET\nMAX|APOSTA\nMÁXIMA|APUESTA\nMAXIMA"},
      {.at = {-10, 0}, .plate = action, .label = "BET|APOSTA|APUESTA"},
      {.at = {250, 0}, .plate = action, .label = "LINES|LINHAS|LINEAS"},
      {.at = {700, 0},
       .plate = {.size = {380, 104},
                 .light = art::Hex(0x5fd35a),
                 .dark = art::Hex(0x1d6a2a),
                 .outline = art::Hex(0xd8ffd0)},
       .label = "PLAY|JOGAR|JUGAR"},
  };
  return panel;
}

ButtonsCtrl& ButtonPanel(Node& parent, const PanelSpec& layout) {
  Node& panel = parent.AddChild(Or(layout.name, "panel"));
  panel.position = layout.at;
  // The handlers below keep a reference to this behaviour, which sits on the panel node itself, so
  // they must not be called once the panel is gone.
  ButtonsCtrl& ctrl = panel.AddBehaviour<ButtonsCtrl>();
  auto add = [&](const std::string& name, const PanelButton& b, std::function<void()> onPress) {
    PlateButton(panel, {.name = name,
                        .at = b.at,
                        .plate = b.plate,
                        .label = {.text = b.label, .size = layout.labelSize, .bold = true},
                        .onPress = std::move(onPress)});
  };
  // Added before the actions so that it becomes child 0 and action k becomes child k + 1.
  add("exit", layout.exit, [&ctrl] { ctrl.OnMainMenuClick(); });
  // Actions beyond BUTTON_COUNT are dropped; with fewer, only those given are built.
  const int count = std::min(int(layout.actions.size()), ButtonsCtrl::BUTTON_COUNT);
  for (int id = 0; id < count; ++id)
    add("button" + std::to_string(id), layout.actions[size_t(id)],
        [&ctrl, id] { ctrl.OnButtonClick(id); });
  return ctrl;
}

// The grid is centred on its node, so half its full size is taken off first. With 3 columns, 2
// rows, cells of 100 x 80 and gaps of 10 x 20, the whole is 320 x 180 and index 4 (column 1, row
// 1) lies at (0, 50). Raising columns to at least 1 avoids a division by zero.
Vec2 GridSpec::CellAt(int index) const {
  const int cols = std::max(1, columns);
  const int col = index % cols;
  const int row = index / cols;
  const float width = float(cols) * cell.x + float(cols - 1) * gap.x;
  const float height = float(std::max(1, rows)) * cell.y + float(std::max(1, rows) - 1) * gap.y;
  return {-width / 2 + cell.x / 2 + float(col) * (cell.x + gap.x),
          -height / 2 + cell.y / 2 + float(row) * (cell.y + gap.y)};
}

Node& Grid(Node& parent, const GridSpec& layout,
           const std::function<void(Node& cell, int index)>& build) {
  Node& grid = parent.AddChild(Or(layout.name, "grid"));
  grid.position = layout.at;
  // A zero or negative count in either direction gives an empty grid node.
  const int count = std::max(0, layout.columns) * std::max(0, layout.rows);
  for (int i = 0; i < count; ++i) {
    Node& cell = grid.AddChild(std::to_string(i));
    cell.position = layout.CellAt(i);
    // Runs after the cell is placed, so the callback can read or change its position. An empty
    // callback leaves bare cells.
    if (build) build(cell, i);
  }
  return grid;
}

Display DisplayBox(Node& parent, const DisplaySpec& layout) {
  Node& box = parent.AddChild(Or(layout.name, "display"));
  box.position = layout.at;
  box.AddImage(Plate(layout.plate));
  Node& caption = Label(box, Named(layout.caption, "caption"));
  Node& value = Label(box, Named(layout.value, "value"));
  // These pointers lead into the node tree and own nothing, so they are good only while the box
  // exists.
  return {&box, caption.GetText(), value.GetText()};
}

}  // namespace fr::kit
