#pragma once

// The one kit every screen is built with: labels, pictures, drawn plates, plate buttons, the
// button panel of a game screen, grids of items and display boxes. Each builder takes a record
// written with designated initialisers, so a scene builder reads like its layout table:
//
//   kit::Label(screen, {.name = "title", .at = {960, 130}, .text = "FIVE REELS", .size = 150,
//                       .color = Color::Hex(0xffd34d), .bold = true});
//
// Positions are design pixels relative to the parent node; a node's position is its centre. Every
// text is translated as it is built (three-language "EN|PT|ES" texts become the version of the
// language in use), so no frame shows all three versions. An empty name takes the builder's own
// ("label", "picture", "button", ...). Every field has a default, so a record names only what it
// sets.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/geometry.h"
#include "platform/app/node.h"
#include "platform/app/sprite.h"
#include "platform/app/widgets.h"
#include "shell/art_catalog.h"
#include "shell/art_draw.h"

namespace fr {

class ButtonsCtrl;

namespace kit {

// --- Texts

struct LabelSpec {
  std::string name{};
  Vec2 at{};
  std::string text{};  // three languages or one
  float size = 32;     // line height
  Color color = Color::White();
  bool bold = false;
  TextAlign align = TextAlign::Center;
  float wrap = 0;  // lines wider than this break; 0: only at '\n'
  // > 0: a text wider than this is drawn smaller, as a whole, to fit (Text::maxWidth); a plate
  // button's label gets its plate's width less a margin when this is 0.
  float maxWidth = 0;
};
Node& Label(Node& parent, const LabelSpec& layout);

// --- Pictures

struct PictureSpec {
  std::string name{};
  Vec2 at{};
  Sprite sprite{};  // empty: a rectangle of colour of `size`
  Vec2 size{};      // 0 x 0: the sprite's own size
  Color color = Color::White();
};
Node& Picture(Node& parent, const PictureSpec& layout);

// A picture drawn with the art's cairo vocabulary, made once per process through Resources'
// cache: `name` is its identity, so one name must always mean one picture.
Sprite Drawn(std::string_view name, int width, int height, ArtDrawFn draw);

// A rounded plate: a top-to-bottom gradient from light to dark, an outline, and a glossy upper
// half. Plates of equal style are one sprite, shared by every screen that asks for it.
struct PlateStyle {
  Vec2 size{};
  art::Rgb light{}, dark{}, outline{};
  double radius = 0.22;  // corner radius as a share of the shorter side
  double line = 5;       // outline width
  bool gloss = true;
};
Sprite Plate(const PlateStyle& style);

// --- Buttons

// A pressable plate with its label as child 0. The label shrinks to fit inside the plate
// (LabelFitWidth), so no text a controller writes into it later spills over the edges.
struct ButtonSpec {
  std::string name{};
  Vec2 at{};
  PlateStyle plate{};
  LabelSpec label{};  // `at` relative to the button; named "label" unless named
  std::function<void()> onPress{};
};
Node& PlateButton(Node& parent, const ButtonSpec& layout);
// The widest a label may be drawn on a plate of this size: its width less the rounded ends.
float LabelFitWidth(Vec2 plateSize);

// One button of the panel; the label's colour is the panel's (ButtonsCtrl dims it when off).
struct PanelButton {
  Vec2 at;  // relative to the panel
  PlateStyle plate{};
  std::string label{};
};

struct PanelSpec {
  std::string name{};
  Vec2 at{};
  float labelSize = 34;
  PanelButton exit{};
  std::vector<PanelButton> actions{};  // button ids 0 to 4 in order; at most five
};

// The panel of every game screen, which its bonus screens borrow: MENU at the left, then TABLE,
// BET MAX, BET, LINES and a wider PLAY along the bottom edge.
PanelSpec GamePanel();

// The panel as ButtonsCtrl expects it: the exit button is child 0 and action button k child
// k + 1, each with its label as its own child 0; presses are bound as the scene data binds them
// (ButtonsCtrl::BindPresses). The screen controller still calls ButtonsCtrl::Init.
ButtonsCtrl& ButtonPanel(Node& parent, const PanelSpec& layout);

// --- Groups

// columns x rows cells of one size, row by row from the top left, centred on `at`.
struct GridSpec {
  std::string name{};
  Vec2 at{};
  int columns = 1;
  int rows = 1;
  Vec2 cell{};  // size of one cell
  Vec2 gap{};   // between neighbouring cells

  // Centre of cell `index`, relative to the grid's node.
  Vec2 CellAt(int index) const;
};
// Cell i is child i of the grid's node (named by its index, at its cell's centre); `build` then
// fills it: the child layouts that controllers index (help pages, boxes, sena numbers).
Node& Grid(Node& parent, const GridSpec& layout,
           const std::function<void(Node& cell, int index)>& build);

// A caption and a value in a framed plate: the credit, bet and win displays.
struct DisplaySpec {
  std::string name{};
  Vec2 at{};
  PlateStyle plate{};
  LabelSpec caption{};  // child 0, named "caption" unless named
  LabelSpec value{};    // child 1, named "value" unless named: the text a controller writes
};
struct Display {
  Node* box = nullptr;
  Text* caption = nullptr;
  Text* value = nullptr;
};
Display DisplayBox(Node& parent, const DisplaySpec& layout);

}  // namespace kit
}  // namespace fr
