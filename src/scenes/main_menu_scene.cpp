// The scene "MainMenu": the main screen (balance, the four machines, more credits, more games)
// and the more-credit screen (the free grant and the rewarded video), both driven by MenuCtrl.
//
// Layout, children of the scene root: 0 background, 1 the main screen, 2 the more-credit screen,
// 3 the controller with its sound player. The bottom 100 pixels stay free for the banner.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/scene_registry.h"
#include "screens/menu_ctrl.h"
#include "shell/art_draw.h"
#include "shell/art_provider.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {
namespace {

using art::Hex;
using art::Rgb;

// A picture drawn once per process with the art's cairo vocabulary.
Sprite Drawn(const std::string& name, int w, int h, const ArtDrawFn& draw) {
  static std::map<std::string, Sprite> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  auto data = std::make_shared<SpriteData>();
  data->name = name;
  data->image = ProceduralArt::Render(ArtItem{w, h, draw});
  return cache[name] = data;
}

Sprite Plate(const std::string& name, int w, int h, Rgb light, Rgb dark, Rgb outline,
             double radius = 0.22, bool gloss = true) {
  return Drawn(name, w, h, [=](cairo_t* cr, double cw, double ch) {
    const double r = std::min(cw, ch) * radius;
    art::Shape(cr, [&] { art::RoundRect(cr, 4, 4, cw - 8, ch - 8, r); },
               {.light = light, .dark = dark, .outline = outline, .line = 5, .gloss = gloss});
  });
}

Sprite Background() {
  return Drawn("menuBackground", 1920, 1080, [](cairo_t* cr, double w, double h) {
    art::VGrad(cr, 0, h, Hex(0x2b1260), Hex(0x0d0624));
    cairo_paint(cr);
    art::RGrad(cr, w / 2, h * 0.42, w * 0.55, Hex(0x5a2aa0), Hex(0x0d0624));
    cairo_paint_with_alpha(cr, 0.55);
    // A scatter of twinkles that looks the same every run.
    uint32_t seed = 12345;
    for (int i = 0; i < 70; ++i) {
      seed = seed * 1103515245u + 12345u;
      const double x = double((seed >> 8) % 1920);
      seed = seed * 1103515245u + 12345u;
      const double y = double((seed >> 8) % 980);
      seed = seed * 1103515245u + 12345u;
      const double r = 3 + double((seed >> 8) % 9);
      art::Sparkle(cr, x, y, r, Hex(0xffe9a8), 0.25 + double((seed >> 4) % 50) / 100);
    }
  });
}

// A machine's card: a plate in its theme with one of its own symbols.
struct Machine {
  const char* name;  // three languages
  const char* key;
  Rgb light, dark;
};
constexpr std::array<Machine, 4> kMachines{{
    {"CLASSIC|CLÁSSICO|CLÁSICO", "1", Hex(0xf6c64a), Hex(0xa2461a)},
    {"AMAZON|AMAZÔNIA|AMAZONIA", "2", Hex(0x5fd35a), Hex(0x145c2a)},
    {"HALLOWEEN|HALLOWEEN|HALLOWEEN", "3", Hex(0xff9a3c), Hex(0x4a1670)},
    {"TURF|TURFE|HIPÓDROMO", "4", Hex(0x6fb7ff), Hex(0x173a7a)},
}};

Sprite MachineSymbol(int game) {
  switch (game) {
    case 0:
      return Resources::Load("g1ic06");
    case 1: {
      const auto icons = Resources::LoadAll("g2Icons");
      return icons.empty() ? Sprite{} : icons.back();
    }
    case 2:
      return Resources::Load("icon10");
    default: {
      const auto icons = Resources::LoadAll("g4icons");
      return icons.empty() ? Sprite{} : icons.front();
    }
  }
}

Node& Label(Node& parent, const std::string& name, Vec2 at, const std::string& text, float size,
            Color color = Color::White(), bool bold = false, bool translate = false) {
  Node& n = parent.AddChild(name);
  n.position = at;
  // Typed texts are translated as the scene is built, so no frame shows all three versions.
  Text& t = n.AddText(translate ? TextLang::TranslateText(text) : text, size);
  t.color = color;
  t.bold = bold;
  return n;
}

// A pressable plate with its label as child 0 (three-language label text, translated on start).
Node& PlateButton(Node& parent, const std::string& name, Vec2 at, const Sprite& plate,
                  const std::string& label, float size, std::function<void()> onPress,
                  Color labelColor = Color::Hex(0x2a1200)) {
  Node& b = parent.AddChild(name);
  b.position = at;
  b.AddImage(plate);
  b.AddButton(std::move(onPress));
  Label(b, "label", {}, label, size, labelColor, true, true);
  return b;
}

void BuildMainScreen(Node& screen, MenuCtrl& menu) {
  Node& title = Label(screen, "title", {960, 130}, "FIVE REELS", 150, Color::Hex(0xffd34d), true);
  title.GetText()->bold = true;

  Node& credit = screen.AddChild("credit");
  credit.position = {960, 300};
  credit.AddImage(
      Plate("menuCreditBox", 620, 120, Hex(0x24124a), Hex(0x120828), Hex(0xc9a227), 0.3, false));
  Label(credit, "caption", {-170, 0}, "CREDITS|CRÉDITOS|CRÉDITOS", 36, Color::Hex(0xc9b8ff), true,
        true);
  Node& amount = Label(credit, "amount", {110, 0}, "", 64, Color::Hex(0xffe070), true);
  menu.txtCreditMM = amount.GetText();

  Node& notice = Label(screen, "storeNotice", {960, 388}, "", 28, Color::Hex(0xffb070), true);
  notice.GetText()->wrapWidth = 1600;
  menu.txtStoreNotice = notice.GetText();

  Node& games = screen.AddChild("games");
  games.position = {960, 580};
  for (int i = 0; i < int(kMachines.size()); ++i) {
    const Machine& m = kMachines[size_t(i)];
    Node& card = games.AddChild(std::string("game") + std::to_string(i));
    card.position = {float(i) * 420.0f - 630.0f, 0};
    card.AddImage(Plate(std::string("menuCard") + std::to_string(i), 380, 330, m.light, m.dark,
                        Hex(0xfff2c0), 0.12));
    card.AddButton([&menu, i] { menu.OnGameClick(i); });
    Label(card, "label", {0, 110}, m.name, 44, Color::White(), true, true);
    Node& symbol = card.AddChild("symbol");
    symbol.position = {0, -35};
    Image& img = symbol.AddImage(MachineSymbol(i));
    img.size = {190, 190};
    Label(card, "key", {-150, -126}, m.key, 30, Color{1, 1, 1, 0.7f}, true);
  }

  const Sprite gold = Plate("menuGold", 480, 120, Hex(0xffd45a), Hex(0xb0601a), Hex(0xfff0b0));
  const Sprite violet = Plate("menuViolet", 480, 120, Hex(0xb48cff), Hex(0x4a2a9a), Hex(0xe8dcff));
  PlateButton(screen, "moreCredit", {690, 850}, gold, "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 44,
              [&menu] { menu.OnMoreCreditClick(); });
  PlateButton(
      screen, "moreGames", {1230, 850}, violet, "MORE GAMES|MAIS JOGOS|MÁS JUEGOS", 44,
      [&menu] { menu.OnMoreGamesClick(); }, Color::White());

  Node& exit = PlateButton(
      screen, "exit", {1820, 70},
      Plate("menuExit", 160, 84, Hex(0xe05050), Hex(0x801818), Hex(0xffb0b0)), "EXIT|SAIR|SALIR",
      34, [&menu] { menu.OnExitClick(); }, Color::White());
  (void)exit;

  Label(screen, "hint", {960, 945},
        "Keys: 1 to 4 open a machine, Esc quits|Teclas: 1 a 4 abrem uma máquina, Esc sai"
        "|Teclas: 1 a 4 abren una máquina, Esc sale",
        28, Color::Hex(0x9a90c0), false, true);
}

// One offer of the more-credit screen: heading, explanation, state text, and its button.
struct OfferWidgets {
  Text* message;
  Text* state;
  Text* label;
  Button* button;
};

OfferWidgets BuildOffer(Node& screen, const std::string& name, float x, const std::string& heading,
                        const std::string& message, bool translateMessage,
                        std::function<void()> onPress) {
  Node& panel = screen.AddChild(name);
  panel.position = {x, 560};
  panel.AddImage(
      Plate("menuOffer", 720, 560, Hex(0x2a1658), Hex(0x140a30), Hex(0xc9a227), 0.08, false));
  Label(panel, "heading", {0, -225}, heading, 52, Color::Hex(0xffd34d), true, true);
  Node& msg = Label(panel, "message", {0, -110}, message, 32, Color::Hex(0xd8d0f0), false,
                    translateMessage);
  msg.GetText()->wrapWidth = 640;
  Node& state = Label(panel, "state", {0, 30}, "", 40, Color::White(), true);
  state.GetText()->wrapWidth = 660;
  // A closed offer's plate takes the platform's disabled look by itself.
  Node& button =
      PlateButton(panel, "button", {0, 180},
                  Plate("menuTake", 380, 110, Hex(0x5fd35a), Hex(0x1d6a2a), Hex(0xd8ffd0)), "", 46,
                  std::move(onPress), Color::White());
  return {msg.GetText(), state.GetText(), button.Child(0)->GetText(), button.GetButton()};
}

void BuildMoreCreditScreen(Node& screen, MenuCtrl& menu) {
  Label(screen, "title", {960, 88}, "MORE CREDITS|MAIS CRÉDITOS|MÁS CRÉDITOS", 90,
        Color::Hex(0xffd34d), true, true);
  Node& credit = screen.AddChild("credit");
  credit.position = {960, 210};
  credit.AddImage(
      Plate("menuCreditBox", 620, 120, Hex(0x24124a), Hex(0x120828), Hex(0xc9a227), 0.3, false));
  Label(credit, "caption", {-170, 0}, "CREDITS|CRÉDITOS|CRÉDITOS", 36, Color::Hex(0xc9b8ff), true,
        true);
  menu.txtCreditMC =
      Label(credit, "amount", {110, 0}, "", 64, Color::Hex(0xffe070), true).GetText();

  const OfferWidgets free = BuildOffer(screen, "free", 560, "FREE|GRÁTIS|GRATIS", "", false,
                                       [&menu] { menu.OnFreeCreditClick(); });
  menu.lblFreeMessage = free.message;
  menu.txtFreeCredit = free.state;
  menu.lblFreeCredit = free.label;
  menu.btFreeCredit = free.button;

  const OfferWidgets video = BuildOffer(
      screen, "video", 1360, "VIDEO|VÍDEO|VÍDEO",
      "Watch the whole video to get the credits.|Assista ao vídeo inteiro para ganhar os "
      "créditos.|Mira el video entero para ganar los créditos.",
      true, [&menu] { menu.OnWatchVideoClick(); });
  menu.txtVideoCredit = video.state;
  menu.lblVideoCredit = video.label;
  menu.btVideoCredit = video.button;

  PlateButton(
      screen, "back", {960, 900},
      Plate("menuBack", 360, 100, Hex(0xb48cff), Hex(0x4a2a9a), Hex(0xe8dcff)),
      "BACK|VOLTAR|VOLVER", 42, [&menu] { menu.OnMainMenuClick(true); }, Color::White());
  menu.lblDebug = Label(screen, "debug", {1700, 900}, "", 24, Color::Hex(0x9a90c0)).GetText();
}

void BuildMainMenu(Node& root) {
  root.GetApp()->clearColor = Color::Hex(0x0d0624);

  Node& back = root.AddChild("background");
  back.position = {960, 540};
  back.AddImage(Background());

  Node& main = root.AddChild("main");
  Node& more = root.AddChild("moreCredit");
  more.Hide();

  Node& ctrl = root.AddChild("ctrl");
  Game01Audio& audio = ctrl.AddBehaviour<Game01Audio>();
  audio.LoadClips();
  MenuCtrl& menu = ctrl.AddBehaviour<MenuCtrl>();
  menu.scrMainMenu = &main;
  menu.scrMoreCredit = &more;
  menu.audioCtrl = &audio;
  menu.dontDestroyTemplate = DontDestroy::Template();

  BuildMainScreen(main, menu);
  BuildMoreCreditScreen(more, menu);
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
