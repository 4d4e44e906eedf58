// The scene "Settings", opened from the main menu: one row per setting on a plate, and BACK.
//
// Children of the scene root: 0 background, 1 title, 2 plate with the rows (each: mark, caption,
// then - value + for a volume or a switch for a choice), 3 hint, 4 back, 5 the controller with
// its sound player.

#include <array>
#include <string>

#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "scenes/menu_palette.h"
#include "screens/settings_ctrl.h"
#include "shell/art_draw.h"
#include "shell/game01_audio.h"
#include "shell/game_sounds.h"
#include "shell/kit.h"

namespace fr {
namespace {

using art::Hex;

// Builds the settings screen once, as a tree of nodes, and wires it to a SettingsCtrl that does
// the work afterwards. The controller is created before the rows because their press handlers and
// its own pointer arrays both need it. Presses go out through Change with a row and a step of -1
// or 1, and the controller reaches the widgets through marks, values and switches, all indexed by
// row number. Registering the builder under a scene name makes the screen available.
constexpr float kFirstRow = -270;
// Row centres relative to the plate's centre, with y growing downwards: row 0 stands at -270 and
// row 5 at -270 + 5 * 100 = 230. The marks are 86 high, so 14 pixels stay free between neighbours.
constexpr float kRowStep = 100;

Sprite SettingsBackground() {
  return kit::Drawn("settingsBackground", 1920, 1080, [](cairo_t* cr, double w, double h) {
    art::VGrad(cr, 0, h, Hex(0x2b1260), Hex(0x0d0624));
    cairo_paint(cr);
    // The radius of 1152 is longer than the way from the glow's centre (960, 486) to the furthest
    // corner, about 1129, so the fade has no visible rim.
    art::RGrad(cr, w / 2, h * 0.45, w * 0.6, Hex(0x4a2290), Hex(0x0d0624));
    cairo_paint_with_alpha(cr, 0.5);
  });
}

kit::PlateStyle Small(Vec2 size) {
  return {.size = size, .light = Hex(0xb48cff), .dark = Hex(0x4a2a9a), .outline = Hex(0xe8dcff)};
}

void BuildSettings(Node& root) {
  root.GetApp()->clearColor = Color::Hex(0x0d0624);
  kit::Picture(root, {.name = "background", .at = {960, 540}, .sprite = SettingsBackground()});
  kit::Label(root, {.name = "title",
                    .at = {960, 110},
                    .text = "SETTINGS|AJUSTES|AJUSTES",
                    .size = 110,
                    .color = kMenuGold,
                    .bold = true});

  // Added this early only so that the handlers below can refer to the controller; its place among
  // the children is set at the end.
  Node& ctrlNode = root.AddChild("ctrl");
  Game01Audio& audio = ctrlNode.AddBehaviour<Game01Audio>();
  audio.LoadClips();
  audio.sndMusic = GameSounds::Music("sndMusicMenu");
  SettingsCtrl& ctrl = ctrlNode.AddBehaviour<SettingsCtrl>();
  ctrl.audioCtrl = &audio;

  Node& plate = kit::Picture(root, {.name = "plate",
                                    .at = {960, 560},
                                    .sprite = kit::Plate({.size = {1240, 720},
                                                          .light = Hex(0x2a1658),
                                                          .dark = Hex(0x140a30),
                                                          .outline = Hex(0xc9a227),
                                                          .radius = 0.06,
                                                          .gloss = false})});
  struct RowSpec {
    const char* name;
    const char* caption;
    // True gives the row two step buttons around a value, false a single switch that carries the
    // value as its label.
    bool volume;
  };
  // The order must match the row numbers of SettingsCtrl, since the index here also picks Row(r)
  // and the array slots. A missing entry would still compile and leave null text pointers.
  const std::array<RowSpec, SettingsCtrl::ROWS> rows{{
      {"music", "Music volume|Volume da música|Volumen de la música", true},
      {"effects", "Effects volume|Volume dos efeitos|Volumen de los efectos", true},
      {"mute", "Mute all sound|Silenciar tudo|Silenciar todo", false},
      {"quickSpin", "Quick spin|Giro rápido|Giro rápido", false},
      {"fullscreen", "Full screen|Tela cheia|Pantalla completa", false},
      {"reduceMotion",
       "Reduce motion (slow blinking, no flashes)|Reduzir movimento (piscar "
       "lento, sem clarões)|Reducir movimiento (parpadeo lento, sin destellos)",
       false},
  }};
  for (int r = 0; r < SettingsCtrl::ROWS; ++r) {
    const RowSpec& entry = rows[size_t(r)];
    const auto row = SettingsCtrl::Row(r);
    const float y = kFirstRow + kRowStep * float(r);
    Node& n = plate.AddChild(entry.name);
    // Added before the caption and the buttons so that it lies behind them.
    Node& mark = kit::Picture(
        n, {.name = "mark", .at = {0, y}, .size = {1160, 86}, .color = {1, 1, 1, 0.08f}});
    mark.Hide();
    ctrl.marks[size_t(r)] = &mark;
    Node& caption = kit::Label(n, {.name = "caption",
                                   .at = {-250, y},
                                   .text = entry.caption,
                                   .size = 38,
                                   .color = Color::White(),
                                   .align = TextAlign::Left,
                                   .wrap = 620});
    // Wrapping breaks a long caption into lines; the maximum width also shrinks a line that still
    // would not fit.
    caption.GetText()->maxWidth = 620;
    if (entry.volume) {
      kit::PlateButton(n, {.name = "less",
                           .at = {250, y},
                           .plate = Small({84, 76}),
                           .label = {.text = "-", .size = 46, .bold = true},
                           .onPress = [&ctrl, row] { ctrl.Change(row, -1); }});
      ctrl.values[size_t(r)] =
          kit::Label(
              n, {.name = "value", .at = {400, y}, .size = 42, .color = kMenuGold, .bold = true})
              .GetText();
      kit::PlateButton(n, {.name = "more",
                           .at = {550, y},
                           .plate = Small({84, 76}),
                           .label = {.text = "+", .size = 46, .bold = true},
                           .onPress = [&ctrl, row] { ctrl.Change(row, 1); }});
    } else {
      // A switch has no direction, so each press sends the same step of 1 as the plus button.
      Node& button = kit::PlateButton(n, {.name = "switch",
                                          .at = {400, y},
                                          .plate = {.size = {300, 76},
                                                    .light = Hex(0x5fd35a),
                                                    .dark = Hex(0x1d6a2a),
                                                    .outline = Hex(0xd8ffd0)},
                                          .label = {.size = 40, .bold = true},
                                          .onPress = [&ctrl, row] { ctrl.Change(row, 1); }});
      // Leaves 15 pixels free on either side of the 300 wide plate.
      button.Label()->maxWidth = 270;
      ctrl.values[size_t(r)] = button.Label();
      // Filled for switch rows only; the volume rows, 0 and 1, get no entry here.
      ctrl.switches[size_t(r)] = &button;
    }
  }
  kit::Label(root, {.name = "hint",
                    .at = {960, 880},
                    .text = "Keys: Up and Down choose, Left and Right change, Esc goes back|"
                            "Teclas: cima e baixo escolhem, esquerda e direita mudam, Esc volta|"
                            "Teclas: arriba y abajo eligen, izquierda y derecha cambian, Esc "
                            "vuelve",
                    .size = 28,
                    .color = kMenuPale});
  kit::PlateButton(root, {.name = "back",
                          .at = {960, 980},
                          .plate = {.size = {360, 100},
                                    .light = Hex(0xb48cff),
                                    .dark = Hex(0x4a2a9a),
                                    .outline = Hex(0xe8dcff)},
                          .label = {.text = "BACK|VOLTAR|VOLVER", .size = 42, .bold = true},
                          .onPress = [&ctrl] { ctrl.OnBackClick(); }});
  // With six children this moves the controller from index 2 to 5, and the plate, hint and back
  // button each move up one.
  ctrlNode.SetSiblingIndex(root.ChildCount() - 1);  // the controller last, as the layout says
}

RegisterScene registerSettings("Settings", BuildSettings);

}  // namespace
}  // namespace fr
