// The scenes of the machine screens: "GameClassic", "GameEX", "GameSinuca", "GameTurfe" and
// "GameSinucaEX" (the second machine's screen on the third machine), each with its simulator
// twin ("GameEXSim", game_simulator_panel.cpp). One builder lays out the widget tree each
// controller reads, by its layout record (game_layouts.cpp).
//
// Children of the scene root, in drawing order: background, labels, meters, boxes, ledge, reels
// (window, slot with the five columns, spins, glass, lines, markers, and the classic screen's bet
// chips), display (the texts the controller writes, by the index its GetObjects reads), sena,
// hint, saveNotice, jackpotWin, winPlaque, coins, goBonus, bonusHolder, panel, helpPages,
// interstitial, ctrl, look (the motion around what the controller shows, GameLook).

#include <algorithm>
#include <memory>
#include <string>

#include "engine/slot_machine.h"
#include "machines/machine_catalog.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "reels/icon_ctrl_amaz.h"
#include "reels/icon_ctrl_hallo.h"
#include "reels/icon_ctrl_turfe.h"
#include "reels/slot_ctrl.h"
#include "scenes/bonus_layouts.h"
#include "scenes/game_extras_layout.h"
#include "scenes/game_look.h"
#include "scenes/game_scene.h"
#include "screens/game01_ctrl.h"
#include "screens/game02_ctrl.h"
#include "screens/game02_ctrl_n.h"
#include "screens/game03_ctrl.h"
#include "screens/game04_ctrl.h"
#include "shell/art_cabinet.h"
#include "shell/buttons_ctrl.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/game04_audio.h"
#include "shell/game_sounds.h"
#include "shell/kit.h"
#include "shell/resources.h"

namespace fr {

Node& Fit(Node& label, float width) {
  if (Text* t = label.GetText()) t->maxWidth = width;
  return label;
}

namespace {

using cabinet::kCell;
using cabinet::ThemeSprite;

Color Tint(art::Rgb c, float alpha = 1) {
  return {float(c.r), float(c.g), float(c.b), alpha};
}

Sprite Art(std::string_view name) {
  return Resources::Load(name);
}

const GameScreenProfile& ProfileOf(GameScreenKind kind) {
  switch (kind) {
    case GameScreenKind::GAME01:
      return Game01Profile();
    case GameScreenKind::GAME02:
      return Game02Profile();
    case GameScreenKind::GAME02_N:
      return Game02nProfile();
    case GameScreenKind::GAME03:
      return Game03Profile();
    case GameScreenKind::GAME04:
      break;
  }
  return Game04Profile();
}

GameCtrl& AddController(Node& node, GameScreenKind kind) {
  switch (kind) {
    case GameScreenKind::GAME01:
      return node.AddBehaviour<Game01Ctrl>();
    case GameScreenKind::GAME02:
      return node.AddBehaviour<Game02Ctrl>();
    case GameScreenKind::GAME02_N:
      return node.AddBehaviour<Game02Ctrl_n>();
    case GameScreenKind::GAME03:
      return node.AddBehaviour<Game03Ctrl>();
    case GameScreenKind::GAME04:
      break;
  }
  return node.AddBehaviour<Game04Ctrl>();
}

// ---- boxes and meters

// Half the width of a line marker's tab (cab.marker).
constexpr float kMarkerHalfWidth = cabinet::kMarkerWidth / 2.0f;
// The width the paid tray's coins take at its left end.
constexpr float kTrayCoins = 80;

struct Box {
  const char* caption;  // none: the value names itself
  Vec2 at;
  bool large;
};

// A box's plate and caption; returns the point where its value goes. A box without a caption is
// the paid display whose text names itself: a payout tray, the text beside its coins.
Vec2 AddBox(Node& boxes, const GameLayout& l, const Box& b) {
  const float h = b.large ? 150 : 124;
  const char* plate = b.large ? "boxLarge" : b.caption ? "box" : "boxPaid";
  kit::Picture(boxes, {.name = "box",
                       .at = b.at,
                       .sprite = Art(ThemeSprite(l.theme, plate)),
                       .size = {l.boxWidth, h}});
  if (!b.caption) return {b.at.x + kTrayCoins / 2, b.at.y};
  kit::Label(boxes, {.name = "caption",
                     .at = {b.at.x, b.at.y - h / 2 + 26},
                     .text = b.caption,
                     .size = 26,
                     .color = l.caption,
                     .bold = true});
  return {b.at.x, b.at.y + (b.large ? 16.0f : 14.0f)};
}

Node& Value(Node& parent, const GameLayout& l, const char* name, Vec2 at, float size) {
  return kit::Label(
      parent, {.name = name, .at = at, .text = "", .size = size, .color = l.value, .bold = true});
}

// ---- the reels

void AddCells(Node& column, GameScreenKind kind, bool pulse) {
  for (int row = 0; row < 3; ++row) {
    Node& cell = column.AddChild("cell" + std::to_string(row));
    cell.position = {0, kCell * float(row - 1)};
    if (kind == GameScreenKind::GAME04) {
      cell.AddImage();
      cell.AddBehaviour<IconCtrlTurfe>();
      continue;
    }
    // The back lights up while the cell wins; the symbol is its child so both scale together.
    Image& back = cell.AddImage();
    back.size = {kCell, kCell};
    back.color = {1, 1, 1, 0};
    cell.AddChild("icon").AddImage();
    if (pulse)
      cell.AddBehaviour<IconCtrlAmaz>();
    else
      cell.AddBehaviour<IconCtrlHallo>();
  }
}

// A line's marker on each side: tabs pointing into the reels (down into them and up from below
// for a vertical line), the number as child 0 of the first, as the reel view reads it.
void AddMarker(Node& parent, const LineLook& look, float font, float scale, Color tint) {
  const std::string number = std::to_string(look.line + 1);
  const Sprite tab = Art(look.vertical ? "cab.markerDown" : "cab.marker");
  // The number sits on the tab's body, off its point.
  const Vec2 body = look.vertical ? Vec2{0, -5} : Vec2{-4, 0};
  Node& marker = parent.AddChild("marker" + number);
  // A larger tab stands further out, its point where the tab's own would be.
  const float out = look.vertical ? 0 : (scale - 1) * kMarkerHalfWidth;
  marker.position = {look.marker.x - out, look.marker.y};
  marker.scale = {scale, scale};
  marker.AddImage(tab).color = tint;
  kit::Label(marker, {.name = "number",
                      .at = body,
                      .text = number,
                      .size = font,
                      .color = Color::Black(),
                      .bold = true});
  Node& other = marker.AddChild("other");
  other.position = {(look.markerOther.x + out - marker.position.x) / scale,
                    (look.markerOther.y - look.marker.y) / scale};
  other.scale = look.vertical ? Vec2{1, -1} : Vec2{-1, 1};
  other.AddImage(tab).color = tint;
  kit::Label(other, {.name = "number",
                     .at = body,
                     .text = number,
                     .size = font,
                     .color = Color::Black(),
                     .bold = true});
}

struct Reels {
  SlotCtrl* slot = nullptr;
  Node* chips = nullptr;
};

Reels BuildReels(Node& root, const GameLayout& l, const SlotConfig* config) {
  Node& reels = root.AddChild("reels");
  reels.position = {cabinet::kReelLeft, cabinet::kReelTop};
  kit::Picture(reels, {.name = "window",
                       .at = {cabinet::kReelWidth / 2, cabinet::kReelHeight / 2},
                       .sprite = Art(ThemeSprite(l.theme, "reels"))});

  Node& slotNode = reels.AddChild("slot");
  // A stopping reel settles past its place and back: the window cuts what dips out of it.
  slotNode.clip = Rect{0, 0, cabinet::kReelWidth, cabinet::kReelHeight};
  SlotCtrl& slot = slotNode.AddBehaviour<SlotCtrl>();
  for (int reel = 0; reel < 5; ++reel) {
    Node& column = slotNode.AddChild("reel" + std::to_string(reel));
    column.position = {kCell / 2 + kCell * float(reel), cabinet::kReelHeight / 2};
    AddCells(column, l.kind, l.cellsPulse);
  }
  Node& spins = reels.AddChild("spins");
  for (int reel = 0; reel < 5; ++reel) {
    Node& strip = spins.AddChild("spin" + std::to_string(reel));
    strip.position = {kCell / 2 + kCell * float(reel), cabinet::kReelHeight / 2};
    strip.AddImage();
  }

  // The glass over the reels, spinning or not: the rules between the rows and the shade where the
  // reels curve away at the top and bottom.
  Node& glass = reels.AddChild("glass");
  for (int row = 1; row < 3; ++row)
    kit::Picture(glass, {.name = "rowRule",
                         .at = {cabinet::kReelWidth / 2, kCell * float(row)},
                         .sprite = Art(ThemeSprite(l.theme, "rowRule"))});
  const Sprite shade = Art(ThemeSprite(l.theme, "glassShade"));
  const float shadeH = shade ? float(shade->image.height) : 0;
  kit::Picture(glass,
               {.name = "shadeTop", .at = {cabinet::kReelWidth / 2, shadeH / 2}, .sprite = shade});
  kit::Picture(glass, {.name = "shadeBottom",
                       .at = {cabinet::kReelWidth / 2, cabinet::kReelHeight - shadeH / 2},
                       .sprite = shade})
      .scale = {1, -1};

  Node& lines = reels.AddChild("lines");
  Node& markers = reels.AddChild("markers");
  const std::vector<LineLook> looks =
      config ? LayoutLines(*config, l.lineSpread) : std::vector<LineLook>{};
  for (const LineLook& look : looks) {
    const Color tint = Tint(cabinet::LineColour(look.line));
    AddLineSprites(lines.AddChild("line" + std::to_string(look.line + 1)), look, tint);
    AddMarker(markers, look, l.markerFont, l.markerScale, tint);
  }

  Reels out{&slot, nullptr};
  if (l.kind == GameScreenKind::GAME01) {
    // Each line's bet beside its two markers; a press raises that line's bet alone.
    Node& chips = reels.AddChild("betIconHold");
    for (size_t k = 0; k < 5 && k < looks.size(); ++k) {
      Node& holder = chips.AddChild("line" + std::to_string(k + 1));
      for (int side = 0; side < 2; ++side) {
        const Vec2 m = side == 0 ? looks[k].marker : looks[k].markerOther;
        Node& chip = holder.AddChild(side == 0 ? "left" : "right");
        const float out = (l.markerScale - 1) * kMarkerHalfWidth + l.chipOut;
        chip.position = {m.x + (side == 0 ? -out : out), m.y};
        chip.AddImage(Art("cab.senaNumber")).size = {l.chipSize, l.chipSize};
        chip.GetImage()->color = Tint(cabinet::LineColour(int(k)));
        Text& t = chip.AddText("", l.chipFont);
        t.color = Color::Black();
        t.bold = true;
        chip.AddButton();
      }
    }
    out.chips = &chips;
  }
  slot.spinsObj = &spins;
  slot.betIconsObj = &markers;
  slot.linesObj = &lines;
  return out;
}

// ---- the panel

// The house panel in the machine's colours.
kit::PanelSpec ThemedPanel(const GameLayout& l) {
  kit::PanelSpec panel = kit::GamePanel();
  for (size_t id = 0; id < panel.actions.size(); ++id) {
    kit::PlateStyle& plate = panel.actions[id].plate;
    const bool play = id == panel.actions.size() - 1;
    plate.light = art::Hex(play ? l.playLight : l.buttonLight);
    plate.dark = art::Hex(play ? l.playDark : l.buttonDark);
    plate.outline = art::Hex(play ? l.playOutline : l.buttonOutline);
  }
  return panel;
}

// ---- overlays

// The jackpot and sena banner: amount (child 0) and title (child 1) as the controller reads
// them, then the twinkles the look sets about it.
Node& BuildBanner(Node& root, const GameLayout& l, std::vector<Node*>& twinkles) {
  Node& banner = root.AddChild("jackpotWin");
  banner.position = l.bannerAt;
  banner.AddImage(Art(ThemeSprite(l.theme, "banner")));
  Fit(kit::Label(banner, {.name = "amount",
                          .at = {0, l.bannerAmountY},
                          .text = "",
                          .size = l.bannerAmountSize,
                          .color = Color::Hex(0xffe066),
                          .bold = true}),
      700);
  kit::Label(banner, {.name = "title",
                      .at = {0, l.bannerTitleY},
                      .text = "JACKPOT|ACUMULADO|ACUMULADO",
                      .size = 58,
                      .color = l.caption,
                      .bold = true});
  for (const Vec2 at : {Vec2{-440, -110}, Vec2{450, -96}, Vec2{-420, 112}, Vec2{430, 108},
                        Vec2{-60, -150}, Vec2{80, 150}}) {
    Node& twinkle =
        kit::Picture(banner, {.name = "twinkle", .at = at, .sprite = Art("cab.twinkle")});
    twinkles.push_back(&twinkle);
  }
  return banner;
}

// The plaque a line win arrives on (title, amount) and the coins of a big win, hidden until the
// look shows them.
struct WinShow {
  Node* plaque = nullptr;
  Text* title = nullptr;
  Text* amount = nullptr;
  Node* coins = nullptr;
};

WinShow BuildWinShow(Node& root, const GameLayout& l) {
  WinShow w;
  Node& plaque = root.AddChild("winPlaque");
  plaque.position = l.plaqueAt;
  plaque.AddImage(Art(ThemeSprite(l.theme, "plaque")));
  w.title = kit::Label(plaque, {.name = "title",
                                .at = {0, -40},
                                .text = "",
                                .size = 34,
                                .color = l.caption,
                                .bold = true})
                .GetText();
  w.amount = Fit(kit::Label(plaque, {.name = "amount",
                                     .at = {0, 16},
                                     .text = "",
                                     .size = 76,
                                     .color = Color::Hex(0xffe066),
                                     .bold = true}),
                 520)
                 .GetText();
  plaque.Hide();
  w.plaque = &plaque;
  Node& coins = root.AddChild("coins");
  constexpr int kCoins = 22;
  for (int i = 0; i < kCoins; ++i)
    kit::Picture(coins, {.name = "coin", .sprite = Art("cab.coin")}).Hide();
  w.coins = &coins;
  return w;
}

// The pause before an advertisement: child 3 is the countdown the controller writes. A card in
// the machine's frame over the dimmed screen holds the caption and the ring the number counts in.
Node& BuildInterstitial(Node& root, const GameLayout& l) {
  constexpr float kRingY = 60;
  Node& pause = root.AddChild("interstitial");
  pause.position = {960, 540};
  Node& dim = pause.AddChild("dim");
  Image& shade = dim.AddImage();
  shade.size = {kDesignWidth, kDesignHeight};
  shade.color = {0, 0, 0, 0.8f};
  shade.blocksInput = true;
  kit::Picture(dim,
               {.name = "card", .at = {0, -10}, .sprite = Art(ThemeSprite(l.theme, "pauseCard"))});
  kit::Picture(pause, {.name = "ring", .at = {0, kRingY}, .sprite = Art("cab.countdown")});
  Node& caption = kit::Label(pause, {.name = "caption",
                                     .at = {0, -265},
                                     .text = "ADVERTISEMENT|PUBLICIDADE|PUBLICIDAD",
                                     .size = 52,
                                     .color = l.titleColor,
                                     .bold = true});
  kit::Label(caption, {.name = "starts",
                       .at = {0, 60},
                       .text = "The advert starts in|O anúncio começa em|El anuncio empieza en",
                       .size = 30,
                       .color = l.caption});
  kit::Label(pause, {.name = "count",
                     .at = {0, kRingY},
                     .text = "",
                     .size = 190,
                     .color = Color::White(),
                     .bold = true});
  return pause;
}

void BuildGame(Node& root, const GameLayout& l) {
  App* app = root.GetApp();
  app->clearColor = l.clear;
  // The root comes first here: the lines and the help pages are drawn from the machine's own
  // configuration. The controller asks for the same root when it starts.
  DontDestroy* appRoot = DontDestroy::Get(DontDestroy::Template());
  SlotMachine* machine = appRoot ? appRoot->Machine(l.gameID) : nullptr;
  const SlotConfig* config = machine ? machine->GetConfig() : nullptr;
  const MachineEntry* entry = FindMachine(l.gameID);

  Node& background = root.AddChild("background");
  for (const cabinet::BackdropPiece& piece : cabinet::BackdropPieces()) {
    const Rect r = piece.area;
    kit::Picture(background, {.name = std::string(piece.part),
                              .at = {r.x + r.w / 2, r.y + r.h / 2},
                              .sprite = Art(ThemeSprite(l.theme, piece.part))});
  }
  Node& labels = root.AddChild("labels");

  // Jackpot meters: plates and captions; their values are display texts.
  Node& meters = root.AddChild("meters");
  const bool wide = l.meters.size() == 1;
  for (size_t j = 0; j < l.meters.size(); ++j) {
    kit::Picture(meters, {.name = "meter",
                          .at = l.meters[j],
                          .sprite = Art(ThemeSprite(l.theme, wide ? "meterWide" : "meter"))});
    const std::string n = wide ? "" : " " + std::to_string(j + 1);
    kit::Label(meters, {.name = "caption",
                        .at = {l.meters[j].x, l.meters[j].y - 36},
                        .text = "JACKPOT" + n + "|ACUMULADO" + n + "|ACUMULADO" + n,
                        .size = 24,
                        .color = l.caption,
                        .bold = true});
  }

  Node& boxes = root.AddChild("boxes");
  const Vec2 creditAt = AddBox(boxes, l, {"CREDITS|CRÉDITOS|CRÉDITOS", l.credit, true});
  const Vec2 prizeAt = AddBox(boxes, l, {"WIN|PRÊMIO|PREMIO", l.prize, true});
  const Vec2 betTotalAt =
      AddBox(boxes, l, {"TOTAL BET|APOSTA TOTAL|APUESTA TOTAL", l.betTotal, false});
  const Vec2 betAt = AddBox(boxes, l, {"BET|APOSTA|APUESTA", l.bet, false});
  // Where the paid text carries its own "PAID: ", the box has no caption.
  const bool paidNamed = ProfileOf(l.kind).paidPrefix;
  const Vec2 paidAt = AddBox(boxes, l, {paidNamed ? nullptr : "PAID|PAGO|PAGADO", l.paid, false});
  const Vec2 linesAt = AddBox(boxes, l, {"LINES|LINHAS|LINEAS", l.lines, false});
  const float fit = l.boxWidth - 36;
  Text* txtLines = Fit(Value(boxes, l, "lines", linesAt, 52), fit).GetText();

  Node& ledge = root.AddChild("ledge");
  ledge.position = {960, l.ledgeY};
  ledge.AddImage(Art(ThemeSprite(l.theme, "ledge")));
  const bool hasSena = config && config->senaBet != 0;
  const bool showTitle =
      l.ledge == LedgeContent::TITLE || (l.ledge == LedgeContent::SENA && !hasSena);
  if (showTitle) {
    kit::Label(
        ledge,
        {.name = "title",
         .text = std::string(entry && l.kind != GameScreenKind::GAME02_N ? entry->title : l.title),
         .size = 64,
         .color = l.titleColor,
         .bold = true});
  }

  const Reels reels = BuildReels(root, l, config);

  // The texts the controller writes, at the child numbers it reads them by.
  Node& display = root.AddChild("display");
  Fit(Value(display, l, "credit", creditAt, 60), fit);
  Fit(Value(display, l, "prize", prizeAt, 60), fit);
  Fit(Value(display, l, "betTotal", betTotalAt, 52), fit);
  Fit(Value(display, l, "bet", betAt, 52), fit);
  Fit(Value(display, l, "paid", paidAt, 46), paidNamed ? fit - kTrayCoins : fit);
  for (size_t j = 0; j < l.meters.size(); ++j) {
    const std::string name = "jackpot" + std::to_string(j + 1);
    const Vec2 m = l.meters[j];
    Fit(Value(display, l, name.c_str(), {m.x, m.y + 14}, 58), wide ? 660 : 400);
  }
  Node* senaHolder = nullptr;
  if (l.kind == GameScreenKind::GAME02 || l.kind == GameScreenKind::GAME02_N) {
    const Vec2 ledge{960, l.ledgeY};
    Node& pot =
        Fit(Value(display, l, "sena", {ledge.x + l.senaPot.x, ledge.y + l.senaPot.y}, 42), 220);
    // The pot in a lit display of its own, as the jackpots are: on the ledge, under its text.
    if (hasSena)
      kit::Picture(
          *root.FindChild("ledge"),
          {.name = "senaPot", .at = l.senaPot, .sprite = Art(ThemeSprite(l.theme, "senaPot"))});
    Value(display, l, "message", {960, l.ledgeY + 70}, 20);  // emptied on start, never written
    Node& sena = root.AddChild("sena");
    sena.position = ledge;
    kit::Label(sena, {.name = "caption",
                      .at = l.senaCaption,
                      .text = "SENA|SENA|SENA",
                      .size = 25,
                      .color = l.caption,
                      .bold = true});
    const float lastNumber = l.senaFirst + 5 * l.senaPitch;
    kit::Picture(sena, {.name = "trough",
                        .at = {(l.senaFirst + lastNumber) / 2, 0},
                        .sprite = Art(ThemeSprite(l.theme, "senaTrough"))});
    kit::Picture(
        sena,
        {.name = "ballRing", .at = l.senaBall, .sprite = Art(ThemeSprite(l.theme, "ballRing"))});
    Node& holder = sena.AddChild("senaHolder");
    kit::Picture(holder,
                 {.name = "ball", .at = l.senaBall, .size = {l.senaBallSize, l.senaBallSize}});
    Node& row = holder.AddChild("numbers");
    for (int i = 0; i < 6; ++i) {
      Node& number = kit::Picture(row, {.name = "number" + std::to_string(i),
                                        .at = {l.senaFirst + l.senaPitch * float(i), 0},
                                        .sprite = Art("cab.senaNumber")});
      kit::Label(number,
                 {.name = "text", .text = "", .size = 30, .color = Color::Black(), .bold = true});
    }
    senaHolder = &holder;
    if (!hasSena) {
      // A machine without a sena shows its title on the ledge instead.
      pot.Hide();
      sena.Hide();
    }
  } else if (l.kind == GameScreenKind::GAME04) {
    Fit(Value(display, l, "message", {960, l.ledgeY + 2}, 54), 940);
  }

  Node* hint = nullptr;
  if (l.kind == GameScreenKind::GAME01) {
    Node& h = root.AddChild("msgHowBet");
    h.position = {960, l.ledgeY};
    // Its own ledge covers the title while the hint fades.
    h.AddImage(Art(ThemeSprite(l.theme, "ledge")));
    kit::Picture(h, {.name = "arrow", .at = {-440, 0}, .sprite = Art("cab.hintArrow")});
    Node& bubble =
        kit::Picture(h, {.name = "bubble", .at = {0, 0}, .sprite = Art("cab.hintBubble")});
    kit::Label(bubble,
               {.name = "text",
                .text = "Touch a line's chip to bet on that line alone|Toque a ficha de uma "
                        "linha para apostar só nela|Toca la ficha de una línea para apostar "
                        "solo en ella",
                .size = 32,
                .color = Color::Black(),
                .bold = true});
    bubble.Child(0)->GetText()->maxWidth = 720;
    hint = &h;
  }

  // Between the ledge and the panel: said only while progress cannot be saved.
  Node& saveNotice = kit::Label(root, {.name = "saveNotice",
                                       .at = {960, l.ledgeY + 80},
                                       .text = "",
                                       .size = 30,
                                       .color = Color::Hex(0xffb070),
                                       .bold = true});
  Fit(saveNotice, 1800);

  std::vector<Node*> twinkles;
  Node& banner = BuildBanner(root, l, twinkles);
  const WinShow win = BuildWinShow(root, l);
  Node* goBonus = nullptr;
  if (l.kind == GameScreenKind::GAME04) {
    Node& g = root.AddChild("goBonus");
    g.position = banner.position;
    g.AddImage(Art("cab.goBonus"));
    Fit(kit::Label(g, {.name = "text",
                       .text = "BONUS!|BÔNUS!|¡BONO!",
                       .size = 130,
                       .color = Color::Hex(0xffe066),
                       .bold = true}),
        540);
    goBonus = &g;
  }

  // The bonus screens at the holder children the controller's list reads, an empty node where
  // nothing is read.
  Node& bonusHolder = root.AddChild("bonusHolder");
  const GameScreenProfile& profile = ProfileOf(l.kind);
  int children = 0;
  for (const BonusScreenSlot& slot : profile.bonusScreens)
    children = std::max(children, slot.child + 1);
  for (int child = 0; child < children; ++child) {
    const BonusScreenSlot* used = nullptr;
    for (const BonusScreenSlot& slot : profile.bonusScreens)
      if (slot.child == child) used = &slot;
    if (!used || !BuildBonusScreen(bonusHolder, l.game, used->entry + 1))
      bonusHolder.AddChild("unused");
  }
  ButtonsCtrl& buttons = kit::ButtonPanel(root, ThemedPanel(l));

  Node& helpPages = root.AddChild("helpPages");
  if (config && appRoot && appRoot->resources)
    BuildHelpPages(helpPages, l, *config, *appRoot->resources);

  Node& interstitial = BuildInterstitial(root, l);

  Node& ctrlNode = root.AddChild("ctrl");
  GameAudio* audio = nullptr;
  if (l.kind == GameScreenKind::GAME04) {
    Game04Audio& a = ctrlNode.AddBehaviour<Game04Audio>();
    a.LoadClips();
    audio = &a;
  } else {
    Game01Audio& a = ctrlNode.AddBehaviour<Game01Audio>();
    a.LoadClips();
    audio = &a;
  }
  // The cabinet's own tune: the machine whose look the screen wears.
  audio->sndMusic = GameSounds::Music(GameSounds::MusicFor(l.theme));
  GameCtrl& ctrl = AddController(ctrlNode, l.kind);
  ctrl.display = &display;
  ctrl.helpPagesObj = &helpPages;
  ctrl.jackpotWinObj = &banner;
  ctrl.bonusHolder = &bonusHolder;
  ctrl.slotCtrl = reels.slot;
  ctrl.audioCtrl = audio;
  ctrl.buttonsCtrl = &buttons;
  ctrl.interstitialObj = &interstitial;
  ctrl.dontDestroyTemplate = DontDestroy::Template();
  // The backdrop has no words painted in: the same picture serves every language.
  ctrl.backImage = background.Child(0)->GetImage();
  ctrl.noLabels = ctrl.backImage->sprite;
  ctrl.labels = &labels;
  ctrl.txtLines = txtLines;
  ctrl.txtSaveNotice = saveNotice.GetText();
  if (auto* g01 = dynamic_cast<Game01Ctrl*>(&ctrl)) {
    g01->betIconHold = reels.chips;
    g01->msgHowBet = hint;
    if (reels.chips)
      for (int k = 0; k < reels.chips->ChildCount(); ++k)
        for (int side = 0; side < 2; ++side)
          if (Node* chip = reels.chips->Child({k, side}))
            chip->GetButton()->onPress = [g01, k] { g01->OnBetUpClick(k); };
  }
  if (auto* g02 = dynamic_cast<Game02Ctrl*>(&ctrl)) g02->senaHolder = senaHolder;
  if (auto* g04 = dynamic_cast<Game04Ctrl*>(&ctrl)) g04->goBonus = goBonus;

  GameLook& look = root.AddChild("look").AddBehaviour<GameLook>();
  look.ctrl = &ctrl;
  if (Node* slotNode = reels.slot ? &reels.slot->GetNode() : nullptr)
    for (int reel = 0; reel < 5; ++reel) look.columns[size_t(reel)] = slotNode->TryChild(reel);
  look.banner = &banner;
  look.twinkles = std::move(twinkles);
  look.plaque = win.plaque;
  look.plaqueTitle = win.title;
  look.plaqueAmount = win.amount;
  look.coins = win.coins;
  look.bigWin = l.bigWin;
  // What takes the plaque's place: the bonus announcement and the bonus screens.
  if (goBonus) look.covers.push_back(goBonus);
  for (const auto& screen : bonusHolder.Children()) look.covers.push_back(screen.get());
  for (int row = 0; row < 3; ++row)
    look.rowY[size_t(row)] = cabinet::kReelTop + kCell * (float(row) + 0.5f);
  look.countRing = interstitial.FindChild("ring");
  if (Node* count = interstitial.FindChild("count")) look.countText = count->GetText();

  BuildGameExtras(root, l, ctrl, config, appRoot ? appRoot->resources.get() : nullptr);
}

void Register(const GameLayout& l) {
  SceneRegistry::Add(std::string(l.scene), [&l](Node& root) { BuildGame(root, l); });
  SceneRegistry::Add(std::string(l.scene) + std::string(kSimulatorSceneSuffix), [&l](Node& root) {
    BuildGame(root, l);
    BuildSimulatorPanel(root, l);
  });
}

struct RegisterAll {
  RegisterAll() {
    for (const GameLayout& l : GameLayouts()) Register(l);
  }
} registerAll;

}  // namespace
}  // namespace fr
