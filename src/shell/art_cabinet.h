#pragma once

// The cabinets of the game screens: each theme's backdrop with the frame around the reels, its
// reel window, meters, display plates, ledge, banner and help page plates; and the pieces every
// screen shares: the parts drawn lines are made of, the line markers, the sena number discs and
// the overlays. Pieces meant to take a colour (lines, markers, discs, the hint) are drawn white
// and grey, so an image's tint gives them the colour; black stays black.

#include <span>
#include <string>
#include <string_view>

#include "platform/app/geometry.h"
#include "shell/art_draw.h"

namespace fr::cabinet {

// The reel window of every game screen, in design pixels: five reels of three cells.
inline constexpr float kReelLeft = 460;
inline constexpr float kReelTop = 150;
inline constexpr float kCell = 200;
inline constexpr float kReelWidth = 5 * kCell;
inline constexpr float kReelHeight = 3 * kCell;

// The themes: "G01" classic, "G02" jungle, "G03" Halloween, "G04" turf.
// A theme's picture: ThemeSprite("G02", "meter") is "cab.G02.meter".
std::string ThemeSprite(std::string_view theme, std::string_view part);

// A theme's backdrop comes in pieces around the reel window (which the reels always cover):
// ThemeSprite(theme, part) covers `area` of the design space.
struct BackdropPiece {
  std::string_view part;
  Rect area;
};
std::span<const BackdropPiece> BackdropPieces();

// Line pieces: a straight run from one cell centre to the next reel's (rows apart 0, 1 or 2; a
// piece rising is the falling one mirrored), the run from a marker to the first cell centre, and
// a whole reel top to bottom. Each is drawn with its end points kLinePad inside its picture, so
// neighbouring pieces overlap in round joints.
inline constexpr float kLinePad = 13;
inline constexpr std::string_view kLineFlat = "cab.line0";
inline constexpr std::string_view kLineStep = "cab.line1";
inline constexpr std::string_view kLineJump = "cab.line2";
inline constexpr std::string_view kLineStub = "cab.lineStub";
inline constexpr std::string_view kLineVertical = "cab.lineVertical";
inline constexpr float kStubLength = kCell / 2;
// A run's picture is its glow and dark edge; the same name with this after it is its light core.
// A line draws all its edges, then all its cores, so no edge lies over a joint of the core.
inline constexpr std::string_view kLineCore = ".core";

// A line marker's tab beside the reels (cab.marker): its size.
inline constexpr int kMarkerWidth = 58;
inline constexpr int kMarkerHeight = 26;

// The colour of line n (0 based), the same on every screen and on the help pages.
art::Rgb LineColour(int line);

}  // namespace fr::cabinet
