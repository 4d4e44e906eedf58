// The scene "MainMenu": the main screen (balance, the four machines, more credits, more games)
// and the more-credit screen (the free grant and the rewarded video), both driven by MenuCtrl.
//
// Layout, children of the scene root: 0 background (covering the whole window, with the
// twinkling stars over it), 1 the main screen, 2 the more-credit screen, 3 the controller with its
// sound player, 4 the question asked before the game ends. The bottom 100 pixels stay free for the
// banner.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "machines/machine_catalog.h"
#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "scenes/menu_palette.h"
#include "screens/menu_ctrl.h"
#include "shell/art_draw.h"
#include "shell/art_logo.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/game_sounds.h"
#include "shell/kit.h"
#include "shell/motion.h"
#include "shell/resources_ctrl.h"
#include "shell/settings.h"

namespace fr {
namespace {

using art::Hex;

constexpr Color kInk = Color::Hex(0x2a1200);  // labels on the gold plates

constexpr kit::PlateStyle kGoldPlate{
    .size = {480, 120}, .light = Hex(0xffd45a), .dark = Hex(0xb0601a), .outline = Hex(0xfff0b0)};
constexpr kit::PlateStyle kVioletPlate{
    .size = {480, 120}, .light = Hex(0xb48cff), .dark = Hex(0x4a2a9a), .outline = Hex(0xe8dcff)};

// Where texts stand on the bare background, on either screen (the logo, the more-credit title,
// the key hint, the debug line): no sparkle of the background or twinkling star may sit there.
constexpr std::array<Rect, 4> kTextAreas{{
    {360, 10, 1200, 215},  // the logo; the more-credit title inside it
    {600, 922, 720, 58},   // the key hint
    {1480, 868, 440, 64},  // the debug line
    {230, 362, 1460, 60},  // the notice bar
}};

bool OnAText(Vec2 at, float radius) {
  for (const Rect& r : kTextAreas)
    if (at.x + radius > r.x && at.x - radius < r.x + r.w && at.y + radius > r.y &&
        at.y - radius < r.y + r.h)
      return true;
  return false;
}

// The background covers the whole window: in a window of another shape than the design it is
// drawn larger around the centre, so a sparkle lands further out than where it was drawn. One is
// kept only where it stays off the texts at every such scale (up to a window three times as tall
// as it is wide).
bool ClearOfTextsWhenCovering(Vec2 at, float radius) {
  constexpr Vec2 kCentre{960, 540};
  for (float s = 1; s <= 3.3f; s += 0.05f)
    if (OnAText({kCentre.x + (at.x - kCentre.x) * s, kCentre.y + (at.y - kCentre.y) * s},
                radius * s))
      return false;
  return true;
}

Sprite Background() {
  return kit::Drawn("menuBackground", 1920, 1080, [](cairo_t* cr, double w, double h) {
    art::VGrad(cr, 0, h, Hex(0x2b1260), Hex(0x0d0624));
    cairo_paint(cr);
    art::RGrad(cr, w / 2, h * 0.42, w * 0.55, Hex(0x5a2aa0), Hex(0x0d0624));
    cairo_paint_with_alpha(cr, 0.55);
    // A scatter of twinkles that looks the same every run.
    uint32_t seed = 12345;
    for (int i = 0; i < 90; ++i) {
      seed = seed * 1103515245u + 12345u;
      const double x = double((seed >> 8) % 1920);
      seed = seed * 1103515245u + 12345u;
      const double y = double((seed >> 8) % 1080);
      seed = seed * 1103515245u + 12345u;
      const double r = 3 + double((seed >> 8) % 9);
      if (!ClearOfTextsWhenCovering({float(x), float(y)}, float(r))) continue;
      art::Sparkle(cr, x, y, r, Hex(0xffe9a8), 0.25 + double((seed >> 4) % 50) / 100);
    }
  });
}

// The stars that twinkle, in the sky left free on both screens.
std::vector<Twinkles::Star> TwinkleStars() {
  const std::vector<Twinkles::Star> all = {
      {{140, 150}, 64},  {{1620, 215}, 54}, {{300, 240}, 46},  {{70, 520}, 50}, {{1850, 640}, 58},
      {{1860, 300}, 44}, {{260, 955}, 46},  {{1560, 950}, 50}, {{62, 820}, 40}, {{1880, 880}, 40},
  };
  std::vector<Twinkles::Star> clear;
  std::copy_if(all.begin(), all.end(), std::back_inserter(clear),
               [](const Twinkles::Star& s) { return !OnAText(s.at, s.size / 2); });
  return clear;
}

Sprite TwinkleSprite() {
  return kit::Drawn("menuTwinkle", 64, 64, [](cairo_t* cr, double w, double h) {
    art::Sparkle(cr, w / 2, h / 2, w * 0.48, Hex(0xfff4d0), 1.0);
    art::Sparkle(cr, w / 2, h / 2, w * 0.22, Hex(0xffffff), 1.0);
  });
}

Sprite CoinSprite() {
  return kit::Drawn("menuCoin", 48, 48, [](cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 2;
    art::RGrad(cr, w * 0.4, h * 0.35, r * 1.2, Hex(0xfff0a0), Hex(0xc07a10));
    art::Circle(cr, w / 2, h / 2, r);
    cairo_fill_preserve(cr);
    art::Color(cr, Hex(0x7a4400));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::Color(cr, Hex(0xffe070));
    art::Star(cr, w / 2, h / 2, r * 0.55, r * 0.24, 5, -art::kPi / 2);
    cairo_fill(cr);
  });
}

// The title as a drawn logo, with the sheen that sweeps over it now and then.
void BuildLogo(Node& screen, bool still) {
  Node& logo = kit::Picture(
      screen, {.name = "title",
               .at = {960, 118},
               .sprite = kit::Drawn("menuLogo", int(art::kLogoWidth), int(art::kLogoHeight),
                                    [](cairo_t* cr, double w, double h) { art::Logo(cr, w, h); }),
               .size = {float(art::kLogoWidth), float(art::kLogoHeight)}});
  if (still) return;
  constexpr int kFrames = 12;
  Node& sheen = logo.AddChild("sheen");
  sheen.AddImage().size = {float(art::kLogoWidth), float(art::kLogoHeight)};
  // Half the logo's size: a soft band loses nothing, and the frames take a quarter of the memory.
  auto frame = [](int i) {
    return kit::Drawn(
        "menuLogoSheen " + std::to_string(i), int(art::kLogoWidth / 2), int(art::kLogoHeight / 2),
        [i](cairo_t* cr, double w, double h) { art::LogoSheen(cr, w, h, (i + 0.5) / kFrames); });
  };
  sheen.AddBehaviour<Sheen>(frame, kFrames, 0.8, 10.0, 2.5);
}

// The balance, on both screens.
kit::Display CreditBox(Node& screen, Vec2 at) {
  return kit::DisplayBox(screen, {.name = "credit",
                                  .at = at,
                                  .plate = {.size = {620, 120},
                                            .light = Hex(0x24124a),
                                            .dark = Hex(0x120828),
                                            .outline = Hex(0xc9a227),
                                            .radius = 0.3,
                                            .gloss = false},
                                  .caption = {.at = {-170, 0},
                                              .text = "CREDITS|CRÉDITOS|CRÉDITOS",
                                              .size = 36,
                                              .color = Color::Hex(0xc9b8ff),
                                              .bold = true},
                                  .value = {.name = "amount",
                                            .at = {110, 0},
                                            .size = 64,
                                            .color = Color::Hex(0xffe070),
                                            .bold = true,
                                            .maxWidth = 380}});
}

// A machine's card: a plate in its theme with one of its own symbols, its title and its key.
void BuildCard(Node& card, const MachineEntry& m, const ResourcesCtrl& art, MenuCtrl& menu) {
  card.SetName("game" + std::to_string(m.index));
  card.AddImage(kit::Plate({.size = {380, 330},
                            .light = Hex(m.theme.light),
                            .dark = Hex(m.theme.dark),
                            .outline = Hex(0xfff2c0),
                            .radius = 0.12}));
  card.AddButton([&menu, i = m.index] { menu.OnGameClick(i); });
  kit::Label(
      card,
      {.at = {0, 110}, .text = std::string(m.title), .size = 44, .bold = true, .maxWidth = 340});
  kit::Picture(card, {.name = "symbol",
                      .at = {0, -35},
                      .sprite = art.Symbol(m.index + 1, m.theme.emblem),
                      .size = {190, 190}});
  kit::Label(card, {.name = "key",
                    .at = {-150, -126},
                    .text = std::to_string(m.index + 1),
                    .size = 30,
                    .color = {1, 1, 1, 0.7f},
                    .bold = true});
}

void BuildMainScreen(Node& screen, MenuCtrl& menu, bool still) {
  BuildLogo(screen, still);
  menu.txtCreditMM = CreditBox(screen, {960, 290}).value;
  // The notice bar has a line of its own between the balance and the machines.
  Node& notice = kit::Picture(screen, {.name = "notice",
                                       .at = {960, 392},
                                       .sprite = kit::Plate({.size = {1440, 50},
                                                             .light = Hex(0x3a1a10),
                                                             .dark = Hex(0x24100a),
                                                             .outline = Hex(0xffb070),
                                                             .radius = 0.5,
                                                             .line = 2,
                                                             .gloss = false})});
  menu.noticeBar = &notice;
  menu.txtStoreNotice = kit::Label(notice, {.name = "text",
                                            .size = 26,
                                            .color = Color::Hex(0xffc890),
                                            .bold = true,
                                            .maxWidth = 1380})
                            .GetText();

  ResourcesCtrl art;  // the machines' symbols, from the cache the root fills too
  art.Load();
  kit::Grid(screen,
            {.name = "games",
             .at = {960, 598},
             .columns = MACHINE_COUNT,
             .cell = {380, 330},
             .gap = {40, 0}},
            [&](Node& card, int i) { BuildCard(card, MachineCatalog()[size_t(i)], art, menu); });

  kit::PlateButton(screen, {.name = "moreCredit",
                            .at = {690, 862},
                            .plate = kGoldPlate,
                            .label = {.text = "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS",
                                      .size = 44,
                                      .color = kInk,
                                      .bold = true},
                            .onPress = [&menu] { menu.OnMoreCreditClick(); }});
  kit::PlateButton(screen,
                   {.name = "moreGames",
                    .at = {1230, 862},
                    .plate = kVioletPlate,
                    .label = {.text = "MORE GAMES|MAIS JOGOS|MÁS JUEGOS", .size = 44, .bold = true},
                    .onPress = [&menu] { menu.OnMoreGamesClick(); }});
  kit::PlateButton(screen, {.name = "exit",
                            .at = {1820, 70},
                            .plate = {.size = {160, 84},
                                      .light = Hex(0xe05050),
                                      .dark = Hex(0x801818),
                                      .outline = Hex(0xffb0b0)},
                            .label = {.text = "EXIT|SAIR|SALIR", .size = 34, .bold = true},
                            .onPress = [&menu] { menu.OnExitClick(); }});

  kit::PlateButton(screen, {.name = "settings",
                            .at = {150, 70},
                            .plate = {.size = {240, 84},
                                      .light = Hex(0xb48cff),
                                      .dark = Hex(0x4a2a9a),
                                      .outline = Hex(0xe8dcff)},
                            .label = {.text = "SETTINGS|AJUSTES|AJUSTES", .size = 34, .bold = true},
                            .onPress = [&menu] { menu.OnSettingsClick(); }});

  kit::Label(screen, {.name = "hint",
                      .at = {960, 951},
                      .text = "Keys: 1 to 4 open a machine, S the settings, Esc quits|Teclas: 1 a "
                              "4 abrem uma máquina, S os ajustes, Esc sai|Teclas: 1 a 4 abren una "
                              "máquina, S los ajustes, Esc sale",
                      .size = 28,
                      .color = kMenuPale});
}

// One offer of the more-credit screen: heading, explanation, state text, and its button.
struct OfferWidgets {
  Text* message;
  Text* state;
  Text* label;
  Button* button;
};

OfferWidgets BuildOffer(Node& screen, const std::string& name, float x, const std::string& heading,
                        const std::string& message, std::function<void()> onPress) {
  Node& panel = kit::Picture(screen, {.name = name,
                                      .at = {x, 560},
                                      .sprite = kit::Plate({.size = {720, 560},
                                                            .light = Hex(0x2a1658),
                                                            .dark = Hex(0x140a30),
                                                            .outline = Hex(0xc9a227),
                                                            .radius = 0.08,
                                                            .gloss = false})});
  kit::Label(panel, {.name = "heading",
                     .at = {0, -225},
                     .text = heading,
                     .size = 52,
                     .color = kMenuGold,
                     .bold = true});
  Node& msg = kit::Label(panel, {.name = "message",
                                 .at = {0, -110},
                                 .text = message,
                                 .size = 32,
                                 .color = Color::Hex(0xd8d0f0),
                                 .wrap = 640});
  Node& state =
      kit::Label(panel, {.name = "state", .at = {0, 30}, .size = 40, .bold = true, .wrap = 660});
  // A closed offer's plate takes the platform's disabled look by itself.
  Node& button = kit::PlateButton(panel, {.name = "button",
                                          .at = {0, 180},
                                          .plate = {.size = {380, 110},
                                                    .light = Hex(0x5fd35a),
                                                    .dark = Hex(0x1d6a2a),
                                                    .outline = Hex(0xd8ffd0)},
                                          .label = {.size = 46, .bold = true},
                                          .onPress = std::move(onPress)});
  return {msg.GetText(), state.GetText(), button.Label(), button.GetButton()};
}

void BuildMoreCreditScreen(Node& screen, MenuCtrl& menu) {
  kit::Label(screen, {.name = "title",
                      .at = {960, 88},
                      .text = "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS",
                      .size = 90,
                      .color = kMenuGold,
                      .bold = true});
  const kit::Display credit = CreditBox(screen, {960, 210});
  menu.txtCreditMC = credit.value;
  // A grant counts up on the balance, with coins thrown out of it.
  Node& amount = *credit.box->FindChild("amount");
  menu.countCreditMC = &amount.AddBehaviour<CountUp>();
  Node& coins = credit.box->AddChild("coins");
  coins.position = amount.position;
  menu.burstCreditMC = &coins.AddBehaviour<Burst>(CoinSprite(), 12, 40.0f);

  // The free offer's explanation is the controller's to write.
  const OfferWidgets free = BuildOffer(screen, "free", 560, "FREE|GRÁTIS|GRATIS", "",
                                       [&menu] { menu.OnFreeCreditClick(); });
  menu.lblFreeMessage = free.message;
  menu.txtFreeCredit = free.state;
  menu.lblFreeCredit = free.label;
  menu.btFreeCredit = free.button;

  const OfferWidgets video = BuildOffer(
      screen, "video", 1360, "VIDEO|VÍDEO|VÍDEO",
      "Watch the whole video to get the credits.|Assista ao vídeo inteiro para ganhar os "
      "créditos.|Mira el video entero para ganar los créditos.",
      [&menu] { menu.OnWatchVideoClick(); });
  menu.txtVideoCredit = video.state;
  menu.lblVideoCredit = video.label;
  menu.btVideoCredit = video.button;

  kit::PlateButton(screen, {.name = "back",
                            .at = {960, 900},
                            .plate = {.size = {360, 100},
                                      .light = Hex(0xb48cff),
                                      .dark = Hex(0x4a2a9a),
                                      .outline = Hex(0xe8dcff)},
                            .label = {.text = "BACK|VOLTAR|VOLVER", .size = 42, .bold = true},
                            .onPress = [&menu] { menu.OnMainMenuClick(true); }});
  menu.lblDebug =
      kit::Label(screen, {.name = "debug", .at = {1700, 900}, .size = 24, .color = kMenuPale})
          .GetText();
}

// "Quit the game?" over everything, with Yes and No; the rest of the menu takes no presses
// meanwhile.
Node& BuildQuitQuestion(Node& root, MenuCtrl& menu) {
  Node& dialog = root.AddChild("quit");
  Node& veil = kit::Picture(dialog, {.name = "veil",
                                     .at = {960, 540},
                                     .size = {1920, 1080},
                                     .color = {0.02f, 0.0f, 0.06f, 0.72f}});
  veil.GetImage()->blocksInput = true;
  veil.GetImage()->coverWindow = true;
  Node& panel = kit::Picture(dialog, {.name = "panel",
                                      .at = {960, 500},
                                      .sprite = kit::Plate({.size = {780, 380},
                                                            .light = Hex(0x3a1e78),
                                                            .dark = Hex(0x160a34),
                                                            .outline = Hex(0xc9a227),
                                                            .radius = 0.12,
                                                            .gloss = false})});
  kit::Label(panel, {.name = "question",
                     .at = {0, -70},
                     .text = "Quit the game?|Sair do jogo?|¿Salir del juego?",
                     .size = 64,
                     .color = kMenuGold,
                     .bold = true,
                     .maxWidth = 700});
  kit::PlateButton(panel, {.name = "yes",
                           .at = {-170, 90},
                           .plate = {.size = {280, 104},
                                     .light = Hex(0xe05050),
                                     .dark = Hex(0x801818),
                                     .outline = Hex(0xffb0b0)},
                           .label = {.text = "Yes|Sim|Sí", .size = 46, .bold = true},
                           .onPress = [&menu] { menu.OnQuitClick(); }});
  kit::PlateButton(panel, {.name = "no",
                           .at = {170, 90},
                           .plate = {.size = {280, 104},
                                     .light = Hex(0xb48cff),
                                     .dark = Hex(0x4a2a9a),
                                     .outline = Hex(0xe8dcff)},
                           .label = {.text = "No|Não|No", .size = 46, .bold = true},
                           .onPress = [&menu] { menu.OnStayClick(); }});
  dialog.Hide();
  return dialog;
}

void BuildMainMenu(Node& root) {
  root.GetApp()->clearColor = Color::Hex(0x0d0624);
  const bool still = Settings::Current().reduceMotion;

  Node& background = kit::Picture(root, {.name = "background", .sprite = Background()});
  background.GetImage()->coverWindow = true;
  background.AddChild("twinkles").AddBehaviour<Twinkles>(TwinkleSprite(), TwinkleStars(), still);
  Node& main = root.AddChild("main");
  Node& more = root.AddChild("moreCredit");
  more.Hide();

  Node& ctrl = root.AddChild("ctrl");
  Game01Audio& audio = ctrl.AddBehaviour<Game01Audio>();
  audio.LoadClips();
  audio.sndMusic = GameSounds::Music("sndMusicMenu");
  MenuCtrl& menu = ctrl.AddBehaviour<MenuCtrl>();
  menu.scrMainMenu = &main;
  menu.scrMoreCredit = &more;
  menu.audioCtrl = &audio;
  menu.dontDestroyTemplate = DontDestroy::Template();

  BuildMainScreen(main, menu, still);
  BuildMoreCreditScreen(more, menu);
  menu.dlgQuit = &BuildQuitQuestion(root, menu);
}

// The menu opened on its more-credit screen: for pictures of it (fivereels screenshot --scene
// MainMenuMoreCredit) and for trying the offers without clicking through.
class OpenMoreCredit : public Behaviour {
 public:
  explicit OpenMoreCredit(MenuCtrl& menu) : menu_(menu) {}
  void Start() override { menu_.OnMoreCreditClick(); }

 private:
  MenuCtrl& menu_;
};

void BuildMainMenuMoreCredit(Node& root) {
  BuildMainMenu(root);
  MenuCtrl* menu = root.GetBehaviourInChildren<MenuCtrl>();
  root.AddChild("openMoreCredit").AddBehaviour<OpenMoreCredit>(*menu);
}

RegisterScene registerMainMenu("MainMenu", BuildMainMenu);
RegisterScene registerMoreCredit("MainMenuMoreCredit", BuildMainMenuMoreCredit);

}  // namespace
}  // namespace fr
