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
  float boxWidth;  // the side boxes (the classic screen leaves room for bet chips)
  // Display boxes: credit, win, bet total, bet, paid, lines.
  Vec2 credit, prize, betTotal, bet, paid, lines;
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
};

std::span<const GameLayout> GameLayouts();
const GameLayout* FindGameLayout(std::string_view scene);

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

// How far the markers stand outside the window.
inline constexpr float kMarkerOut = 32;

// Every line of a machine: drawn lines through the cell centres of their rows, each moved a
// little up or down so lines that share a row on either side stay apart and keep their markers
// apart; then the vertical lines, one down each reel.
std::vector<LineLook> LayoutLines(const SlotConfig& config, float spread);

// ---- Help pages

// Adds the help pages of a machine under `pages` (one child per page, hidden by the controller):
// the prize table, the lines, the jackpots and sena, the bonuses, and the keys.
void BuildHelpPages(Node& pages, const GameLayout& layout, const SlotConfig& config,
                    const ResourcesCtrl& sprites);

}  // namespace fr
