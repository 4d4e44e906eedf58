// The game screens' extras: the AUTO control above PLAY with its options and press catcher, and
// the HISTORY and STATISTICS controls at the bottom left with their overlays. Everything here
// lies outside the panel's row, so the panel's buttons keep their places.
//
// Children added to the scene root: extraControls (HISTORY, STATISTICS, AUTO and its status) just
// before bonusHolder; and last extras (the three controllers), extraOverlays (historyOverlay,
// statisticsOverlay, autoOptions) and autoCatcher.

#include "scenes/game_extras_layout.h"

#include <string>
#include <vector>

#include "engine/slot_config.h"
#include "platform/app/node.h"
#include "scenes/game_scene.h"
#include "screens/auto_play.h"
#include "screens/game_ctrl.h"
#include "screens/recall_ctrl.h"
#include "screens/stats_ctrl.h"
#include "shell/art_cabinet.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

using art::Hex;

// One height for HISTORY, STATISTICS and AUTO, in design coordinates with y growing downwards: the
// auto status at 806 stands above the AUTO control at 880.
constexpr float kControlsY = 880;
constexpr Color kPale = Color::Hex(0xd8d0f0);

// The overlays' plates in the machine's colours.
kit::PlateStyle PanelPlate(const GameLayout& l, Vec2 size) {
  return {.size = size,
          .light = Hex(l.buttonDark),
          .dark = Hex(0x08060e),
          .outline = Hex(l.buttonOutline),
          .radius = 0.05,
          .gloss = false};
}

// Radius and gloss are not set here, so these plates keep the defaults of PlateStyle, unlike the
// overlay plates above.
kit::PlateStyle ButtonPlate(const GameLayout& l, Vec2 size) {
  return {.size = size,
          .light = Hex(l.buttonLight),
          .dark = Hex(l.buttonDark),
          .outline = Hex(l.buttonOutline)};
}

// The play button's colours; among the extras only START of the auto options uses them, which sets
// it apart from CLOSE beside it.
kit::PlateStyle GoPlate(const GameLayout& l, Vec2 size) {
  return {.size = size,
          .light = Hex(l.playLight),
          .dark = Hex(l.playDark),
          .outline = Hex(l.playOutline)};
}

// A plate button whose label shrinks to fit it.
Node& FittedButton(Node& parent, const std::string& name, Vec2 at, const kit::PlateStyle& plate,
                   const std::string& text, float size, std::function<void()> onPress) {
  Node& b = kit::PlateButton(parent, {.name = name,
                                      .at = at,
                                      .plate = plate,
                                      .label = {.text = text, .size = size, .bold = true},
                                      .onPress = std::move(onPress)});
  // Label() may give null, hence the test. The label gets the plate's width less 28: a plate 206
  // wide leaves 178 for the text, one 72 wide leaves 44.
  if (Text* t = b.Label()) t->maxWidth = plate.size.x - 28;
  return b;
}

// A text left-aligned in a box of `width` whose left edge is at `left`.
Node& LeftText(Node& parent, const std::string& name, float left, float y, float width,
               const std::string& text, float size, Color color, bool bold = false) {
  // A label is placed by its centre, so the left edge is moved right by half the width. A box of
  // 700 with its left edge at -500 has its centre at -150 and ends at 200.
  Node& n = kit::Label(parent, {.name = name,
                                .at = {left + width / 2, y},
                                .text = text,
                                .size = size,
                                .color = color,
                                .bold = bold,
                                .align = TextAlign::Left,
                                .wrap = width});
  return n;
}

// A full-screen overlay: a shade that keeps presses from the screen beneath and a plate.
Node& Overlay(Node& root, const std::string& name, const GameLayout& l, Vec2 size) {
  Node& o = root.AddChild(name);
  // The overlay's origin is the middle of the screen, so whatever the builders add to it is placed
  // relative to the plate's centre. The shade and then the plate come first, and the content added
  // later lies over both.
  o.position = {960, 540};
  Image& shade = o.AddChild("shade").AddImage();
  shade.size = {kDesignWidth, kDesignHeight};
  shade.color = {0, 0, 0, 0.72f};
  shade.blocksInput = true;
  kit::Picture(o, {.name = "plate", .sprite = kit::Plate(PanelPlate(l, size))});
  return o;
}

// The height y counts from the overlay's centre and is negative towards the top: -420 on the
// history plate, which is 980 high, lies 70 below its upper edge.
Node& Title(Node& overlay, const GameLayout& l, float y, const std::string& text) {
  return Fit(kit::Label(overlay, {.name = "title",
                                  .at = {0, y},
                                  .text = text,
                                  .size = 58,
                                  .color = l.caption,
                                  .bold = true}),
             1400);
}

// ---- auto play

void BuildAutoPlay(Node& controls, Node& overlays, const GameLayout& l, AutoPlay& autoPlay) {
  // The handlers in this function capture autoPlay by reference, so the controller must live as
  // long as the buttons. It does so as a behaviour on the "extras" node under the same root.
  Node& control = FittedButton(controls, "autoPlay", {1660, kControlsY}, ButtonPlate(l, {240, 88}),
                               "AUTO", 30, [&autoPlay] { autoPlay.OnAutoClick(); });
  autoPlay.txtControl = control.Label();
  // The status is made without text and handed to the controller to fill. At 806 it is clear of
  // the AUTO plate, whose upper edge is at 880 - 44 = 836.
  autoPlay.txtStatus = Fit(kit::Label(controls, {.name = "autoStatus",
                                                 .at = {1660, 806},
                                                 .size = 26,
                                                 .color = l.caption,
                                                 .bold = true}),
                           440)
                           .GetText();

  Node& o = Overlay(overlays, "autoOptions", l, {1120, 820});
  // BuildGameExtras reads this pointer for the other controllers' otherOverlays, so it must be set
  // before this function returns.
  autoPlay.panel = &o;
  Title(o, l, -340, "AUTO PLAY|JOGO AUTOMÁTICO|JUEGO AUTOMÁTICO");
  kit::Label(o, {.name = "handsCaption",
                 .at = {0, -250},
                 .text = "HANDS|JOGADAS|JUGADAS",
                 .size = 32,
                 .color = l.value,
                 .bold = true});
  // The position in HAND_CHOICES is also the position in handChoices and the number passed to
  // ChooseHands, so the three must keep one order. The buttons are 160 wide and 180 apart, which
  // leaves 20 between them.
  for (size_t i = 0; i < AutoPlayOptions::HAND_CHOICES.size(); ++i) {
    const int hands = AutoPlayOptions::HAND_CHOICES[i];
    // A choice of zero or less is labelled ∞ instead of a number. The index is captured by value
    // because the loop variable is gone by the time the button is pressed.
    autoPlay.handChoices[i] =
        &FittedButton(o, "hands" + std::to_string(i), {-360 + 180 * float(i), -180},
                      ButtonPlate(l, {160, 80}), hands > 0 ? std::to_string(hands) : "∞", 36,
                      [&autoPlay, i] { autoPlay.ChooseHands(int(i)); });
  }
  // One row of the stop rules: the name of its node, its caption in three languages, and whether
  // it sets an amount with - and + or is a plain switch.
  struct Rule {
    const char* name;
    const char* text;
    bool amount;
  };
  // The order matters: the loop below picks the handlers and the controller's fields by position,
  // 0 for the bonus, 1 for the jackpot, 2 for the win and 3 for the balance. A row moved or
  // inserted needs those tests changed with it.
  const Rule rules[] = {
      {"bonus", "Stop after any bonus|Parar depois de qualquer bônus|Parar tras cualquier bono",
       false},
      {"jackpot",
       "Stop on a jackpot or the sena pot|Parar num acumulado ou na sena|"
       "Parar en un acumulado o la sena",
       false},
      {"winAbove",
       "Stop on a single win above|Parar num prêmio acima de|"
       "Parar en un premio mayor que",
       true},
      {"balanceBelow",
       "Stop when credits fall below|Parar com crédito abaixo de|"
       "Parar con crédito menor que",
       true},
  };
  for (size_t r = 0; r < std::size(rules); ++r) {
    // The row node stays at the overlay's origin, so each child carries this y itself. The rows
    // fall at -80, 10, 100 and 190, above the hint at 272.
    const float y = -80 + 90 * float(r);
    Node& row = o.AddChild(rules[r].name);
    // The caption ends at 200 at the latest, just short of the "less" button, whose left edge is
    // at 250 - 36 = 214.
    Fit(LeftText(row, "caption", -500, y, 700, rules[r].text, 32, Color::White()), 700);
    Text* value = nullptr;
    if (!rules[r].amount) {
      // The first branch names std::function because two lambdas have different types and the
      // conditional needs a common one; the second is converted to it.
      std::function<void()> toggle =
          r == 0 ? std::function<void()>([&autoPlay] { autoPlay.ToggleBonus(); })
                 : [&autoPlay] { autoPlay.ToggleJackpot(); };
      // The switch starts with an empty label. The controller gets both the button and, through
      // value below, its text.
      Node& button = FittedButton(row, "toggle", {380, y}, ButtonPlate(l, {240, 72}), "", 32,
                                  std::move(toggle));
      (r == 0 ? autoPlay.bonusSwitch : autoPlay.jackpotSwitch) = &button;
      value = button.Label();
    } else {
      // Only rows 2 and 3 have an amount, so false here means the balance rule. The flag is
      // captured by value, and the buttons pass just a direction, -1 or 1; the size of a step is
      // not decided here.
      const bool win = r == 2;
      FittedButton(row, "less", {250, y}, ButtonPlate(l, {72, 72}), "-", 40, [&autoPlay, win] {
        win ? autoPlay.StepWinAbove(-1) : autoPlay.StepBalanceBelow(-1);
      });
      FittedButton(row, "more", {510, y}, ButtonPlate(l, {72, 72}), "+", 40, [&autoPlay, win] {
        win ? autoPlay.StepWinAbove(1) : autoPlay.StepBalanceBelow(1);
      });
      // The value stands between the two buttons: "less" ends at 286 and "more" begins at 474, so
      // a text of up to 170 fits in the 188 between them.
      value =
          Fit(kit::Label(
                  row,
                  {.name = "value", .at = {380, y}, .size = 34, .color = l.value, .bold = true}),
              170)
              .GetText();
    }
    (r == 0   ? autoPlay.txtBonus
     : r == 1 ? autoPlay.txtJackpot
     : r == 2 ? autoPlay.txtWinAbove
              : autoPlay.txtBalanceBelow) = value;
  }
  // The limit of 1040 keeps 40 free at either side of the plate, which is 1120 wide.
  Fit(kit::Label(o, {.name = "hint",
                     .at = {0, 272},
                     .text = "Any press or key stops auto play. A opens this panel.|Qualquer toque "
                             "ou tecla para o jogo automático. A abre este painel.|Cualquier toque "
                             "o tecla detiene el juego automático. A abre este panel.",
                     .size = 28,
                     .color = kPale}),
      1040);
  FittedButton(o, "start", {-190, 350}, GoPlate(l, {320, 96}), "START|INICIAR|INICIAR", 40,
               [&autoPlay] { autoPlay.Begin(); });
  FittedButton(o, "close", {190, 350}, ButtonPlate(l, {320, 96}), "CLOSE|FECHAR|CERRAR", 40,
               [&autoPlay] { autoPlay.ClosePanel(); });
}

// ---- the hand history

std::vector<Sprite> IconsOf(const GameLayout& l, const ResourcesCtrl* res) {
  // Without resources, or without the set of this machine, the list stays empty. The result is a
  // list of its own, in the order of the machine's symbols.
  std::vector<Sprite> icons;
  if (!res) return icons;
  switch (l.game) {
    case 1:
      if (res->game01) icons = res->game01->icons;
      break;
    case 2:
      if (res->game02) icons = res->game02->icons;
      break;
    case 3:
      if (res->game03) icons = res->game03->icons;
      break;
    default:
      // Here a symbol is a list of frames, and its first frame stands for it. A symbol without
      // frames still adds an empty sprite, since skipping it would shift the numbers of the
      // symbols after it.
      if (res->game04)
        for (const SpriteList& frames : res->game04->icons)
          icons.push_back(frames.empty() ? Sprite{} : frames.front());
      break;
  }
  return icons;
}

void BuildHistory(Node& controls, Node& overlays, const GameLayout& l, const SlotConfig* config,
                  const ResourcesCtrl* res, RecallCtrl& recall) {
  using cabinet::kCell;
  FittedButton(controls, "history", {128, kControlsY}, ButtonPlate(l, {206, 88}),
               "HISTORY|HISTÓRICO|HISTORIAL", 28, [&recall] { recall.Open(); });

  Node& o = Overlay(overlays, "historyOverlay", l, {1660, 980});
  // Like the panel of auto play, this must be set before BuildGameExtras fills the otherOverlays
  // lists.
  recall.overlay = &o;
  Title(o, l, -420, "HAND HISTORY|HISTÓRICO DE JOGADAS|HISTORIAL DE JUGADAS");
  recall.txtHand =
      kit::Label(o, {.name = "hand", .at = {0, -352}, .size = 34, .color = l.value, .bold = true})
          .GetText();

  // The reels of the hand, as on the screen but smaller, with its winning lines over them.
  Node& grid = o.AddChild("grid");
  grid.position = {-420, -40};
  // The scale is on the parent, so frame, cells and lines below keep the full-size measures of the
  // reels and shrink together.
  grid.scale = {0.64f, 0.64f};
  recall.grid = &grid;
  // The frame is 48 larger than the reels, a rim of 24 on each side before scaling. The window is
  // added after it and covers its middle.
  kit::Picture(grid,
               {.name = "frame",
                .sprite = kit::Plate({.size = {cabinet::kReelWidth + 48, cabinet::kReelHeight + 48},
                                      .light = Hex(0xf0d070),
                                      .dark = Hex(0x8a5a10),
                                      .outline = Hex(0xfff0c0),
                                      .radius = 0.04,
                                      .line = 6,
                                      .gloss = false})});
  kit::Picture(
      grid, {.name = "window", .sprite = Resources::Load(cabinet::ThemeSprite(l.theme, "reels"))});
  // The order of these children is the order of the layers: glows behind the symbols, symbols
  // above them, and the lines, added further down, over both.
  Node& glows = grid.AddChild("glows");
  Node& cells = grid.AddChild("cells");
  for (int reel = 0; reel < 5; ++reel)
    for (int row = 0; row < 3; ++row) {
      // Positions count from the middle cell: reel 2, row 1 is at the origin, while reel 0, row 0
      // is two cells to the left and one up.
      const Vec2 at{kCell * float(reel - 2), kCell * float(row - 1)};
      Node& glow = kit::Picture(glows, {.name = "glow" + std::to_string(reel) + std::to_string(row),
                                        .at = at,
                                        .sprite = kit::Plate({.size = {kCell - 10, kCell - 10},
                                                              .light = Hex(0xfff0a0),
                                                              .dark = Hex(0xe0a020),
                                                              .outline = Hex(0xfff8e0),
                                                              .radius = 0.12,
                                                              .gloss = false}),
                                        .color = {1, 1, 1, 0.45f}});
      glow.Hide();
      recall.glows[size_t(reel)][size_t(row)] = &glow;
      // The cell is made without a sprite; the controller keeps its image and so can put in the
      // symbol of the hand on show.
      Node& cell = kit::Picture(
          cells, {.name = "cell" + std::to_string(reel) + std::to_string(row), .at = at});
      recall.cells[size_t(reel)][size_t(row)] = cell.GetImage();
    }
  Node& lines = grid.AddChild("lines");
  // Without a configuration no lines are made and recall.lines is left as it was; the rest of the
  // overlay is still built.
  if (config) {
    // There is one slot per line of the machine, null at first, so a line that LayoutLines does
    // not return keeps a null pointer.
    recall.lines.assign(size_t(config->GetLineMax()), nullptr);
    for (const LineLook& look : LayoutLines(*config, l.lineSpread)) {
      Node& line = lines.AddChild("line" + std::to_string(look.line + 1));
      const art::Rgb c = cabinet::LineColour(look.line);
      for (const LinePiece& piece : look.pieces) {
        Node& n = line.AddChild("piece");
        // Pieces are measured from the upper left corner of the reels but the grid from its
        // centre, hence half the size is taken off: a piece at half the reel width lands at x = 0.
        n.position = {piece.at.x - cabinet::kReelWidth / 2, piece.at.y - cabinet::kReelHeight / 2};
        if (piece.mirrorY) n.scale = {1, -1};
        n.AddImage(Resources::Load(piece.sprite)).color = {float(c.r), float(c.g), float(c.b), 1};
      }
      line.Hide();
      // A line number outside the table is drawn hidden but not entered, which keeps the write
      // within the vector.
      if (look.line >= 0 && size_t(look.line) < recall.lines.size())
        recall.lines[size_t(look.line)] = &line;
    }
  }
  recall.icons = IconsOf(l, res);
  recall.txtEmpty =
      kit::Label(o, {.name = "empty", .at = {0, -40}, .size = 44, .color = kPale, .bold = true})
          .GetText();

  // What the hand bet, paid and won, beside the reels.
  constexpr float left = -70;
  // From -70 the column reaches 760, which leaves 70 to the right edge of the plate at 830.
  constexpr float width = 830;
  recall.txtBet =
      Fit(LeftText(o, "bet", left, -280, width, "", 32, Color::White(), true), width).GetText();
  recall.txtCredit =
      Fit(LeftText(o, "credit", left, -228, width, "", 32, l.value, true), width).GetText();
  // Here the row node itself is moved, so its icon and text use local coordinates and the
  // controller can show or hide a row as one. Rows are 54 apart for icons 48 high.
  for (int k = 0; k < RecallCtrl::WIN_ROWS; ++k) {
    Node& row = o.AddChild("win" + std::to_string(k));
    row.position = {left, -160 + 54 * float(k)};
    Node& icon = kit::Picture(row, {.name = "icon", .at = {24, 0}, .size = {48, 48}});
    // The icon ends at 24 + 24 = 48, so the text begins at 60 and gets the column's width less
    // those 60.
    Node& text = Fit(LeftText(row, "text", 60, 0, width - 60, "", 30, Color::White()), width - 60);
    recall.winRows[size_t(k)] = {&row, icon.GetImage(), text.GetText()};
    row.Hide();
  }
  // These two are not passed through Fit as the lines above are; they only wrap at the column's
  // width, with 118 between their positions.
  recall.txtSpecial = LeftText(o, "special", left, 182, width, "", 30, l.caption, true).GetText();
  recall.txtBonus = LeftText(o, "bonus", left, 300, width, "", 28, Color::White()).GetText();

  recall.btNewer =
      &FittedButton(o, "newer", {-560, 425}, ButtonPlate(l, {320, 84}),
                    "< NEWER|< MAIS NOVA|< MÁS NUEVA", 34, [&recall] { recall.Newer(); });
  recall.btOlder =
      &FittedButton(o, "older", {-200, 425}, ButtonPlate(l, {320, 84}),
                    "OLDER >|MAIS ANTIGA >|MÁS ANTIGUA >", 34, [&recall] { recall.Older(); });
  FittedButton(o, "close", {560, 425}, ButtonPlate(l, {320, 84}), "CLOSE|FECHAR|CERRAR", 36,
               [&recall] { recall.Close(); });
  // The hint fills the gap between the buttons: it spans 0 to 380, while OLDER ends at -40 and
  // CLOSE begins at 400.
  Fit(kit::Label(o, {.name = "keys",
                     .at = {190, 425},
                     .text = "Keys: Left, Right, Esc|Teclas: esquerda, direita, Esc|"
                             "Teclas: izquierda, derecha, Esc",
                     .size = 24,
                     .color = kPale}),
      380);
}

// ---- the statistics

void BuildStatistics(Node& controls, Node& overlays, const GameLayout& l, StatsCtrl& stats) {
  // HISTORY spans 25 to 231 and this control 239 to 445, so 8 lie between them; a wider plate
  // needs its neighbour moved too.
  FittedButton(controls, "statistics", {342, kControlsY}, ButtonPlate(l, {206, 88}),
               "STATISTICS|ESTATÍSTICAS|ESTADÍSTICAS", 28, [&stats] { stats.Open(); });

  Node& o = Overlay(overlays, "statisticsOverlay", l, {1040, 860});
  stats.overlay = &o;
  Title(o, l, -360, "STATISTICS|ESTATÍSTICAS|ESTADÍSTICAS");
  // Each part is translated before they are joined; joined raw, the title would run into the first
  // language of the phrase alone. The caption is thus fixed in the language in use when the screen
  // is built.
  const std::string since = TextLang::TranslateText(l.title) + " - " +
                            TextLang::TranslateText(
                                "since the save began|desde o início do jogo salvo|"
                                "desde el inicio de la partida guardada");
  Fit(kit::Label(o, {.name = "since", .at = {0, -292}, .text = since, .size = 30, .color = kPale}),
      900);
  // The order must match the row numbers of StatsCtrl, as caption r stands beside stats.values[r].
  // If ROWS grows without a new caption, the last entries are null, which cannot be made into a
  // std::string.
  const char* captions[StatsCtrl::ROWS] = {
      "Hands played|Jogadas|Jugadas",
      "Credits bet|Créditos apostados|Créditos apostados",
      "Credits won|Créditos ganhos|Créditos ganados",
      "Return so far|Retorno até agora|Retorno hasta ahora",
      "Biggest win|Maior prêmio|Mayor premio",
      "Bonuses won|Bônus ganhos|Bonos ganados",
      "Jackpots won|Acumulados ganhos|Acumulados ganados",
      "Sena pots won|Senas ganhas|Senas ganadas",
  };
  for (int r = 0; r < StatsCtrl::ROWS; ++r) {
    const float y = -200 + 64 * float(r);
    Node& row = o.AddChild("row" + std::to_string(r));
    if (r % 2 == 0) {
      Image& stripe = row.AddChild("stripe").AddImage();
      stripe.size = {900, 58};
      stripe.color = {1, 1, 1, 0.06f};
      // The stripe is child 0 only because it was added first, so this must run before the caption
      // is added. AddImage returned the image, and the position belongs to the node.
      row.Child(0)->position = {0, y};
    }
    Fit(LeftText(row, "caption", -430, y, 560, captions[r], 34, Color::White()), 560);
    // The right-aligned box of 360 around 250 ends at 430, the mirror of the captions' left edge
    // at -430 and 20 inside the stripe.
    Node& value = kit::Label(row, {.name = "value",
                                   .at = {250, y},
                                   .size = 36,
                                   .color = l.value,
                                   .bold = true,
                                   .align = TextAlign::Right,
                                   .wrap = 360});
    stats.values[size_t(r)] = value.GetText();
    // The whole row is kept besides its value, so the controller can reach the caption too.
    if (r == StatsCtrl::SENAS) stats.senaRow = &row;
  }
  FittedButton(o, "close", {0, 360}, ButtonPlate(l, {320, 92}), "CLOSE|FECHAR|CERRAR", 38,
               [&stats] { stats.Close(); });
}

}  // namespace

// Call this once bonusHolder is under the root, as the place of the controls is taken from it. The
// config and resources may be null: the history then has no lines or no symbol icons. The ctrl is
// kept by address and must outlive the three controllers.
void BuildGameExtras(Node& root, const GameLayout& l, GameCtrl& ctrl, const SlotConfig* config,
                     const ResourcesCtrl* resources) {
  Node& ctrlNode = root.AddChild("extras");
  AutoPlay& autoPlay = ctrlNode.AddBehaviour<AutoPlay>();
  RecallCtrl& recall = ctrlNode.AddBehaviour<RecallCtrl>();
  StatsCtrl& stats = ctrlNode.AddBehaviour<StatsCtrl>();
  autoPlay.game = recall.game = stats.game = &ctrl;

  // The controls lie under the bonus screens, the help pages and the pause (built from
  // bonusHolder on), the overlays over everything.
  Node& controls = root.AddChild("extraControls");
  // Taking the holder's own index puts the controls directly before it. Without a holder they stay
  // where they were added, after the children the root already had.
  if (Node* bonuses = root.FindChild("bonusHolder"))
    controls.SetSiblingIndex(bonuses->IndexInParent());
  Node& overlays = root.AddChild("extraOverlays");
  // Each builder sets its controller's overlay pointer, so the three calls must come before the
  // otherOverlays lists below; earlier, the lists would not hold the new overlays.
  BuildHistory(controls, overlays, l, config, resources, recall);
  BuildStatistics(controls, overlays, l, stats);
  BuildAutoPlay(controls, overlays, l, autoPlay);
  autoPlay.controls = &controls;
  // Each controller is given the two overlays that are not its own, so an overlay added later has
  // to be entered in the other controllers' lists.
  autoPlay.otherOverlays = {recall.overlay, stats.overlay};
  recall.otherOverlays = {autoPlay.panel, stats.overlay};
  stats.otherOverlays = {autoPlay.panel, recall.overlay};

  // While auto play runs, a press anywhere reaches this and stops it.
  Node& catcher = root.AddChild("autoCatcher");
  catcher.position = {960, 540};
  Image& area = catcher.AddImage();
  area.size = {kDesignWidth, kDesignHeight};
  // The image is fully transparent and serves only as the area that takes the press, with
  // blocksInput on.
  area.color = {0, 0, 0, 0};
  area.blocksInput = true;
  catcher.AddButton([&autoPlay] { autoPlay.Stop(AutoStop::PRESS); });
  // The catcher is the last child of the root, so while it is active it lies over the overlays as
  // well as the panel.
  autoPlay.catcher = &catcher;
}

}  // namespace fr
