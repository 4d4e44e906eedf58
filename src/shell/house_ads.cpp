/*
 * Turns a running turn number into a promotion for one of the game's machines, and supplies the
 * short captions shown around an ad. Creative picks the machine, then gathers its translated
 * texts, symbols, drawn backdrop and two theme colours into one AdCreative. The machine index ties
 * these together: it selects the catalogue entry, the words in kPromotions and the way the symbols
 * are loaded. The only state this code itself keeps between calls is the map of finished
 * backdrops.
 */
#include "shell/house_ads.h"

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "machines/machine_catalog.h"
#include "platform/app/app.h"
#include "shell/art_draw.h"
#include "shell/art_provider.h"
#include "shell/resources.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

using art::Hex;
using art::Rgb;

// The words of each machine's promotion, by its index in the catalogue.
struct Promotion {
  const char* headline;  // three languages
  const char* tagline;
};
// Entries must stand in the catalogue's order, since Creative uses one index for both. A missing
// entry would still compile and leave null pointers, from which a std::string would then be built;
// an extra one does not compile. Neighbouring literals join into one text, so only the '|'
// characters separate the languages.
constexpr std::array<Promotion, MACHINE_COUNT> kPromotions{{
    {"Try the Classic machine!|Experimente a máquina Clássica!|¡Prueba la máquina Clásica!",
     "Sevens, bars and fruit, and a jackpot that keeps growing.|Setes, barras e frutas, e um "
     "jackpot que não para de crescer.|Sietes, barras y frutas, y un jackpot que no deja de "
     "crecer."},
    {"Try the Amazon machine!|Experimente a máquina Amazônia!|¡Prueba la máquina Amazonia!",
     "25 lines, two jackpots, the sena draw and six bonus games.|25 linhas, dois jackpots, o "
     "sorteio da sena e seis bônus.|25 líneas, dos jackpots, el sorteo de la sena y seis bonos."},
    {"Try the Halloween machine!|Experimente a máquina Halloween!|¡Prueba la máquina Halloween!",
     "Three jackpots and five spooky bonus games.|Três jackpots e cinco bônus de "
     "arrepiar.|Tres jackpots y cinco bonos de miedo."},
    {"Try the Turf machine!|Experimente a máquina Turfe!|¡Prueba la máquina Hipódromo!",
     "Horses, trophies and a bonus race to the finish line.|Cavalos, troféus e uma corrida "
     "bônus até a linha de chegada.|Caballos, trofeos y una carrera de bonificación hasta la "
     "meta."},
}};

Color ToColor(Rgb c) {
  return Color{float(c.r), float(c.g), float(c.b), 1};
}

// The machine's symbols, its best first, as its reels show them.
std::vector<Sprite> Symbols(int machine) {
  std::vector<Sprite> out;
  const auto add = [&out](Sprite s) {
    // A name that loads as an empty sprite is left out, so the list may come out shorter but holds
    // no empty entries.
    if (s) out.push_back(std::move(s));
  };
  switch (machine) {
    case 0:
      for (int i = 1; i <= 6; ++i) add(Resources::Load("g1ic0" + std::to_string(i)));
      break;
    case 1: {
      // Listed lowest first; the two card letters at the front are left out.
      const auto icons = Resources::LoadAll("g2Icons");
      // Counts down and stops before indices 1 and 0: twelve icons are added as 11, 10, ... 2.
      // With two or fewer the test fails at once and nothing is read.
      for (size_t i = icons.size(); i-- > 2;) add(icons[i]);
      break;
    }
    case 2:
      for (int i = 1; i <= 8; ++i)
        add(Resources::Load("icon" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
      break;
    default: {
      // Seven icons of ten frames each: the first frame of each.
      const auto icons = Resources::LoadAll("g4icons");
      // Seventy sprites give indices 0, 10, ... 60.
      for (size_t i = 0; i < icons.size(); i += 10) add(icons[i]);
      break;
    }
  }
  return out;
}

// A poster behind the full-screen ads: the machine's colours in a glow, with twinkles. Drawn
// small and shown stretched (it is all soft gradients), once per machine.
Sprite Backdrop(int machine) {
  static std::map<int, Sprite> made;
  // A finished backdrop is handed out again as the same shared sprite, so callers must not change
  // it.
  if (auto it = made.find(machine); it != made.end()) return it->second;
  const MachineTheme& theme = MachineCatalog()[size_t(machine)].theme;
  const Rgb light = Hex(theme.light), dark = Hex(theme.dark);
  auto data = std::make_shared<SpriteData>();
  data->name = "houseAdBackdrop" + std::to_string(machine);
  data->image = ProceduralArt::Render(ArtItem{
      480, 270, [light, dark, machine](cairo_t* cr, double w, double h) {
        art::VGrad(cr, 0, h, art::Dark(dark, 0.35), art::Dark(dark, 0.75));
        cairo_paint(cr);
        art::RGrad(cr, w / 2, h * 0.45, w * 0.55, art::Mix(light, dark, 0.55),
                   art::Dark(dark, 0.75));
        cairo_paint_with_alpha(cr, 0.7);
        // Rays from the middle, as behind a prize.
        cairo_save(cr);
        // Puts the origin at the glow's centre, where the wedges meet. The restore below undoes
        // this before the sparkles, which use canvas coordinates.
        cairo_translate(cr, w / 2, h * 0.45);
        for (int i = 0; i < 16; ++i) {
          cairo_move_to(cr, 0, 0);
          // Each ray fills 0.45 of its 22.5 degree sector, about 10 degrees, which leaves a gap
          // before the next. Radius w carries it past the edges: the farthest corner is about 282
          // from the centre, and w is 480.
          cairo_arc(cr, 0, 0, w, i * 2 * 3.14159265 / 16, (i + 0.45) * 2 * 3.14159265 / 16);
          cairo_close_path(cr);
        }
        art::Color(cr, light, 0.06);
        cairo_fill(cr);
        cairo_restore(cr);
        // The seed depends on the machine alone, so a backdrop has the same sparkles in every run.
        // The shift by 8 below skips the generator's low bits, which repeat after short periods;
        // 480 and 270 there must match the canvas size.
        uint32_t seed = 977u + uint32_t(machine) * 131u;
        for (int i = 0; i < 28; ++i) {
          seed = seed * 1103515245u + 12345u;
          const double x = double((seed >> 8) % 480);
          seed = seed * 1103515245u + 12345u;
          const double y = double((seed >> 8) % 270);
          art::Sparkle(cr, x, y, 1.5 + double((seed >> 4) % 4), art::Light(light, 0.5), 0.35);
        }
      }});
  return made[machine] = data;
}

// Replaces each {n}, searching on from where the digits went in; digits cannot form a new {n}, so
// the loop ends. With 5, "Close in {n}" becomes "Close in 5".
std::string Fill(std::string text, int seconds) {
  const std::string n = std::to_string(seconds);
  for (size_t at = text.find("{n}"); at != std::string::npos; at = text.find("{n}", at))
    text.replace(at, 3, n);
  return text;
}

}  // namespace

std::string HouseAds::Headline(int machine) {
  // The remainder keeps the index inside the table: with four entries, 5 gives the words of
  // machine 1.
  return kPromotions[size_t(machine) % kPromotions.size()].headline;
}

AdCreative HouseAds::Creative(AdFormat, uint64_t turn) {
  const auto machines = MachineCatalog();
  int machine = int(turn % machines.size());
  // If the chosen machine's scene is on screen, the next machine takes its place, wrapping from
  // the last to the first. The turn itself is unchanged, so on machine 1's screen turns 1 and 2
  // both promote machine 2. Without a current App the first choice stands.
  if (const App* app = App::Current(); app && app->SceneName() == machines[size_t(machine)].scene)
    machine = (machine + 1) % int(machines.size());
  const Promotion& p = kPromotions[size_t(machine)];
  const MachineTheme& theme = machines[size_t(machine)].theme;
  AdCreative c;
  c.headline = TextLang::TranslateText(p.headline);
  c.tagline = TextLang::TranslateText(p.tagline);
  c.symbols = Symbols(machine);
  c.backdrop = Backdrop(machine);
  c.background = ToColor(art::Dark(Hex(theme.dark), 0.45));
  c.accent = ToColor(art::Light(Hex(theme.light), 0.25));
  return c;
}

std::string HouseAds::Caption(AdCaption caption, int seconds) {
  switch (caption) {
    case AdCaption::AdMark:
      return TextLang::TranslateText("AD|ANÚNCIO|ANUNCIO");
    case AdCaption::Close:
      return TextLang::TranslateText("Close|Fechar|Cerrar");
    case AdCaption::CloseIn:
      // The number goes in after translation, so the placeholder has to appear in each language's
      // version.
      return Fill(TextLang::TranslateText("Close in {n}|Fechar em {n}|Cerrar en {n}"), seconds);
    case AdCaption::RewardIn:
      return Fill(TextLang::TranslateText(
                      "Your credits in {n} s, closing now gives none|Seus créditos em {n} s; "
                      "fechar agora não dá créditos|Tus créditos en {n} s; cerrar ahora no da "
                      "créditos"),
                  seconds);
    case AdCaption::RewardEarned:
      return TextLang::TranslateText(
          "Credits earned! You can close the video.|Créditos garantidos! Pode fechar o "
          "vídeo.|¡Créditos ganados! Puedes cerrar el video.");
  }
  // Reached only by a value that matches no case; the caption is then empty.
  return {};
}

}  // namespace fr
