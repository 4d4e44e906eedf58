#pragma once

// The game screens' scene data: one builder for the five machine screens, driven by a small
// layout record per screen (where its boxes, meters and extras sit), the line geometry drawn
// from the machine's line table, and the help pages made from the machine's configuration.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/app/geometry.h"

namespace fr {

class Node;
class ResourcesCtrl;
class SlotConfig;

// Which controller a screen carries.
enum class GameScreenKind { GAME01, GAME02, GAME02_N, GAME03, GAME04 };

// What sits on the ledge under the reels.
enum class LedgeContent { TITLE, SENA, MESSAGE };

// One screen's layout: every position a later art pass may want to move, in design pixels.
struct GameLayout {
  std::string_view scene;
  GameScreenKind kind;
  std::string_view theme;   // the cabinet art: "G01" to "G04"
  int game;                 // whose sprites the reels show (1 to 4)
  std::string_view gameID;  // the machine
  std::string_view title;   // three languages
  Color clear;              // behind the letterbox bars
  Color caption;            // captions of boxes and meters
  Color value;              // amounts in the boxes
  Color titleColor;
  // The side boxes (the classic screen leaves room for bet chips; the others take Pillars' in
  // game_layouts.cpp): their width, then credit, win, bet total, bet, paid, lines.
  float boxWidth = 0;
  Vec2 credit{}, prize{}, betTotal{}, bet{}, paid{}, lines{};
  // Jackpot meters by number; one meter is drawn wide.
  std::vector<Vec2> meters;
  LedgeContent ledge;
  float ledgeY;
  float markerFont;  // line numbers on the markers
  float lineSpread;  // how far apart lines that share a row at the window's edge run
  bool cellsPulse;   // winning cells pulse in scale (else only their back blinks)
  // The panel's plates (0xRRGGBB): the action buttons and PLAY.
  uint32_t buttonLight, buttonDark, buttonOutline;
  uint32_t playLight, playDark, playOutline;

  // The same on every screen unless a record says otherwise.
  // The line markers' size (1: the tab's own).
  float markerScale = 1;
  // The classic screen's bet chips: how far outside the markers, their size and number size.
  float chipOut = 64;
  float chipSize = 54;
  float chipFont = 26;
  // The sena strip on the ledge, relative to the ledge's centre: caption, pot, ball, the first of
  // the six numbers and how far apart they are.
  Vec2 senaCaption{-262, -29};
  Vec2 senaPot{-262, 17};
  Vec2 senaBall{-92, 0};
  float senaBallSize = 86;
  float senaFirst = 26;
  float senaPitch = 78;
  // The jackpot (and sena) banner over the reels: its centre, where its amount and title sit in
  // it, and the amount's size.
  Vec2 bannerAt{960, 450};
  float bannerAmountY = 36;
  float bannerTitleY = -70;
  float bannerAmountSize = 120;
  // The plaque a line win arrives on, over the reels; a win of at least bigWin times the total
  // bet is a big one (a larger plaque and a shower of coins).
  Vec2 plaqueAt{960, 450};
  float bigWin = 15;
};

std::span<const GameLayout> GameLayouts();
const GameLayout* FindGameLayout(std::string_view scene);

// A label whose text, wider than width, is drawn smaller to fit (Text::maxWidth); returns it.
Node& Fit(Node& label, float width);

// ---- Simulator screens

// Every machine scene has a simulator twin named with this suffix ("GameEXSim"): the same screen
// with its simulator panel shown, so the controller plays its simulator run there.
inline constexpr std::string_view kSimulatorSceneSuffix = "Sim";

// Adds the simulator panel over the reels of a built machine screen and hands it to the screen's
// controller: a report area (child 0, clipped, its text as child 0) and a caption (child 1).
void BuildSimulatorPanel(Node& root, const GameLayout& layout);

// ---- Drawn lines and their markers, in the reel window's own coordinates (0 to 1000 across,
// 0 to 600 down).

struct LinePiece {
  std::string_view sprite;
  Vec2 at;       // centre
  bool mirrorY;  // the rising form of a falling piece
};

struct LineLook {
  int line;
  bool vertical;
  std::vector<LinePiece> pieces;
  Vec2 marker;       // left (top for a vertical line)
  Vec2 markerOther;  // right (bottom)
};

// How far the markers stand outside the window: beside it, and above and below it for the
// vertical lines.
inline constexpr float kMarkerOut = 32;
inline constexpr float kMarkerOutVertical = 14;

// Every line of a machine: drawn lines through the cell centres of their rows, each moved up or
// down by a whole number of `spread`s so lines that share a row on either side stay apart and
// their markers stack evenly, as few deep as the busiest row edge needs; then the vertical lines,
// one down each reel.
std::vector<LineLook> LayoutLines(const SlotConfig& config, float spread);

// The sprites of a drawn line as children of `line`, in the line's colour: the reels and the
// help pages draw lines alike.
void AddLineSprites(Node& line, const LineLook& look, Color tint);

// ---- Help pages

// Adds the help pages of a machine under `pages` (one child per page, hidden by the controller):
// the prize table, the lines, the jackpots and sena, the bonuses, and the keys.
void BuildHelpPages(Node& pages, const GameLayout& layout, const SlotConfig& config,
                    const ResourcesCtrl& sprites);

}  // namespace fr
