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

const std::string& Or(const std::string& name, const std::string& fallback) {
  return name.empty() ? fallback : name;
}

LabelSpec Named(LabelSpec spec, const char* fallback) {
  if (spec.name.empty()) spec.name = fallback;
  return spec;
}

uint32_t HexOf(art::Rgb c) {
  auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

}  // namespace

Node& Label(Node& parent, const LabelSpec& spec) {
  Node& n = parent.AddChild(Or(spec.name, "label"));
  n.position = spec.at;
  Text& t = n.AddText(TextLang::TranslateText(spec.text), spec.size);
  t.color = spec.color;
  t.bold = spec.bold;
  t.align = spec.align;
  t.wrapWidth = spec.wrap;
  t.maxWidth = spec.maxWidth;
  return n;
}

Node& Picture(Node& parent, const PictureSpec& spec) {
  Node& n = parent.AddChild(Or(spec.name, "picture"));
  n.position = spec.at;
  Image& image = n.AddImage(spec.sprite);
  image.size = spec.size;
  image.color = spec.color;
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
  std::snprintf(name, sizeof name, "plate %dx%d %06x %06x %06x r%g l%g%s", w, h, HexOf(style.light),
                HexOf(style.dark), HexOf(style.outline), style.radius, style.line,
                style.gloss ? " gloss" : "");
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
  return std::max(1.0f, plateSize.x - 2 * margin);
}

Node& PlateButton(Node& parent, const ButtonSpec& spec) {
  Node& b = parent.AddChild(Or(spec.name, "button"));
  b.position = spec.at;
  b.AddImage(Plate(spec.plate));
  b.AddButton(spec.onPress);
  LabelSpec label = Named(spec.label, "label");
  const float fit = LabelFitWidth(spec.plate.size);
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

ButtonsCtrl& ButtonPanel(Node& parent, const PanelSpec& spec) {
  Node& panel = parent.AddChild(Or(spec.name, "panel"));
  panel.position = spec.at;
  ButtonsCtrl& ctrl = panel.AddBehaviour<ButtonsCtrl>();
  auto add = [&](const std::string& name, const PanelButton& b, std::function<void()> onPress) {
    PlateButton(panel, {.name = name,
                        .at = b.at,
                        .plate = b.plate,
                        .label = {.text = b.label, .size = spec.labelSize, .bold = true},
                        .onPress = std::move(onPress)});
  };
  add("exit", spec.exit, [&ctrl] { ctrl.OnMainMenuClick(); });
  const int count = std::min(int(spec.actions.size()), ButtonsCtrl::BUTTON_COUNT);
  for (int id = 0; id < count; ++id)
    add("button" + std::to_string(id), spec.actions[size_t(id)],
        [&ctrl, id] { ctrl.OnButtonClick(id); });
  return ctrl;
}

Vec2 GridSpec::CellAt(int index) const {
  const int cols = std::max(1, columns);
  const int col = index % cols;
  const int row = index / cols;
  const float width = float(cols) * cell.x + float(cols - 1) * gap.x;
  const float height = float(std::max(1, rows)) * cell.y + float(std::max(1, rows) - 1) * gap.y;
  return {-width / 2 + cell.x / 2 + float(col) * (cell.x + gap.x),
          -height / 2 + cell.y / 2 + float(row) * (cell.y + gap.y)};
}

Node& Grid(Node& parent, const GridSpec& spec,
           const std::function<void(Node& cell, int index)>& build) {
  Node& grid = parent.AddChild(Or(spec.name, "grid"));
  grid.position = spec.at;
  const int count = std::max(0, spec.columns) * std::max(0, spec.rows);
  for (int i = 0; i < count; ++i) {
    Node& cell = grid.AddChild(std::to_string(i));
    cell.position = spec.CellAt(i);
    if (build) build(cell, i);
  }
  return grid;
}

Display DisplayBox(Node& parent, const DisplaySpec& spec) {
  Node& box = parent.AddChild(Or(spec.name, "display"));
  box.position = spec.at;
  box.AddImage(Plate(spec.plate));
  Node& caption = Label(box, Named(spec.caption, "caption"));
  Node& value = Label(box, Named(spec.value, "value"));
  return {&box, caption.GetText(), value.GetText()};
}

}  // namespace fr::kit
