// Where everything sits on the five game screens: the one place a later art pass changes.
// The reel window itself is the same on every screen (shell/art_cabinet.h).

#include <array>

#include "scenes/game_scene.h"

namespace fr {

namespace {

// The side pillars: three boxes each, evenly down the height of the reels.
constexpr float kLeft = 206;
constexpr float kRight = 1714;
constexpr float kRow0 = 250;
constexpr float kRow1 = 450;
constexpr float kRow2 = 650;
// The classic screen's boxes stand a little off the reels, for the bet chips beside the markers.
constexpr float kLeftNarrow = 180;
constexpr float kRightNarrow = 1740;

constexpr float kMeterY = 70;
constexpr float kLedgeY = 836;

// The side pillars' boxes of every screen but the classic one: credit, win and the bets on the
// left and right of the reels.
GameLayout Pillars(GameLayout l) {
  l.boxWidth = 350;
  l.credit = {kLeft, kRow0};
  l.prize = {kRight, kRow0};
  l.betTotal = {kLeft, kRow2};
  l.bet = {kLeft, kRow1};
  l.paid = {kRight, kRow1};
  l.lines = {kRight, kRow2};
  return l;
}

// The second machine's screen.
GameLayout Amazon() {
  return Pillars({.scene = "GameEX",
                  .kind = GameScreenKind::GAME02,
                  .theme = "G02",
                  .game = 2,
                  .gameID = "G02",
                  .title = "AMAZON|AMAZÔNIA|AMAZONIA",
                  .clear = Color::Hex(0x03140a),
                  .caption = Color::Hex(0xbfffb0),
                  .value = Color::Hex(0xf4fff0),
                  .titleColor = Color::Hex(0xfff0a0),
                  .meters = {{700, kMeterY}, {1220, kMeterY}},
                  .ledge = LedgeContent::SENA,
                  .ledgeY = kLedgeY,
                  .markerFont = 18,
                  .lineSpread = 28,
                  .cellsPulse = true,
                  .buttonLight = 0x3aa860,
                  .buttonDark = 0x0c4020,
                  .buttonOutline = 0xfff0a0,
                  .playLight = 0xffd45a,
                  .playDark = 0xb06a00,
                  .playOutline = 0xfff0b0});
}

// The second machine's screen on the third machine: the jungle cabinet and sprites.
GameLayout SinucaEX() {
  GameLayout l = Amazon();
  l.scene = "GameSinucaEX";
  l.kind = GameScreenKind::GAME02_N;
  l.gameID = "G03";
  l.title = "HALLOWEEN EX|HALLOWEEN EX|HALLOWEEN EX";
  return l;
}

// Made on first use: the scene registrations of another file read it while statics start.
const std::array<GameLayout, 5>& Layouts() {
  static const std::array<GameLayout, 5> layouts{{
      {.scene = "GameClassic",
       .kind = GameScreenKind::GAME01,
       .theme = "G01",
       .game = 1,
       .gameID = "G01",
       .title = "CLASSIC|CLÁSSICO|CLÁSICO",
       .clear = Color::Hex(0x1a0306),
       .caption = Color::Hex(0xffd98a),
       .value = Color::Hex(0xfff4d0),
       .titleColor = Color::Hex(0xffd34d),
       .boxWidth = 300,
       .credit = {kLeftNarrow, kRow0},
       .prize = {kRightNarrow, kRow0},
       .betTotal = {kLeftNarrow, kRow2},
       .bet = {kLeftNarrow, kRow1},
       .paid = {kRightNarrow, kRow1},
       .lines = {kRightNarrow, kRow2},
       .meters = {{960, kMeterY}},
       .ledge = LedgeContent::TITLE,
       .ledgeY = kLedgeY,
       .markerFont = 19,
       .lineSpread = 64,
       .cellsPulse = true,
       .buttonLight = 0xd04050,
       .buttonDark = 0x5a0c14,
       .buttonOutline = 0xffd98a,
       .playLight = 0x5fd35a,
       .playDark = 0x1d6a2a,
       .playOutline = 0xd8ffd0,
       .markerScale = 1.15f},
      Amazon(),
      SinucaEX(),
      Pillars({.scene = "GameSinuca",
               .kind = GameScreenKind::GAME03,
               .theme = "G03",
               .game = 3,
               .gameID = "G03",
               .title = "HALLOWEEN|HALLOWEEN|HALLOWEEN",
               .clear = Color::Hex(0x07020f),
               .caption = Color::Hex(0xffc890),
               .value = Color::Hex(0xfff0e0),
               .titleColor = Color::Hex(0xff9a3c),
               .meters = {{470, kMeterY}, {960, kMeterY}, {1450, kMeterY}},
               .ledge = LedgeContent::TITLE,
               .ledgeY = kLedgeY,
               .markerFont = 18,
               .lineSpread = 28,
               .cellsPulse = false,
               .buttonLight = 0x8a4ad0,
               .buttonDark = 0x2c0c48,
               .buttonOutline = 0xffb070,
               .playLight = 0xff9a3c,
               .playDark = 0x8a3a00,
               .playOutline = 0xffd9a0}),
      Pillars({.scene = "GameTurfe",
               .kind = GameScreenKind::GAME04,
               .theme = "G04",
               .game = 4,
               .gameID = "G04",
               .title = "TURF|TURFE|HIPÓDROMO",
               .clear = Color::Hex(0x041a0c),
               .caption = Color::Hex(0xc8e8ff),
               .value = Color::Hex(0xf4faff),
               .titleColor = Color::Hex(0xe8f2ff),
               .meters = {{960, kMeterY}},
               .ledge = LedgeContent::MESSAGE,
               .ledgeY = kLedgeY,
               .markerFont = 18,
               .lineSpread = 28,
               .cellsPulse = false,
               .buttonLight = 0x4a8ad8,
               .buttonDark = 0x0a2a5a,
               .buttonOutline = 0xe8f2ff,
               .playLight = 0x5fd35a,
               .playDark = 0x1d6a2a,
               .playOutline = 0xd8ffd0}),
  }};
  return layouts;
}

}  // namespace

std::span<const GameLayout> GameLayouts() {
  return Layouts();
}

const GameLayout* FindGameLayout(std::string_view scene) {
  for (const GameLayout& l : Layouts())
    if (l.scene == scene) return &l;
  return nullptr;
}

}  // namespace fr
