// The help pages of a game screen, made from the machine's own configuration so that they say
// what the engine pays: the prize table per symbol, the lines, the jackpots and the sena, the
// bonuses, and the keys.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/slot_config.h"
#include "platform/app/node.h"
#include "scenes/game_scene.h"
#include "shell/art_cabinet.h"
#include "shell/kit.h"
#include "shell/resources.h"
#include "shell/resources_ctrl.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

// Over everything above the panel, the meters included, so nothing of the screen shows at its
// edges cut off.
constexpr Vec2 kPageCentre{960, 465};
// The notes, the jackpot blocks and the key list hang from this height by offsets, so they move
// with it; the grids of cards and diagrams have their own y and do not.
constexpr float kTitleY = -385;  // relative to the page
constexpr float kFooterY = 400;

// For texts put together from several pieces, which must be in one language before they are
// joined. A text used whole goes to its label with the three languages still in it.
std::string Tr(std::string_view three) {
  return TextLang::TranslateText(three);
}

// One cell of the prize table, unpacked. An id of 1 to 100 is a bonus, one above 100 is jackpot id
// - 100, and 0 is a plain prize.
struct Entry {
  uint32_t value;
  int multiply;
  int id;
};

// The low 16 bits are the prize, the next 8 the multiplier and the top 8 the id. 0x02020000 gives
// value 0, multiply 2, id 2, shown as "BONUS 2 x2"; 0x660007D0 gives value 2000 and id 102, which
// is "2000 + JACKPOT 2" on a machine with several jackpots.
Entry Decode(uint32_t e) {
  return {e & 0xffffu, int((e >> 16) & 0xffu), int(e >> 24)};
}

// "1500", "BONUS 4", "BONUS 2 x2", "2000 + JACKPOT 2" (the jackpot's number only where the
// machine has more than one).
std::string EntryText(uint32_t raw, int jackpots) {
  const Entry e = Decode(raw);
  std::string text = e.value ? std::to_string(e.value) : "";
  if (e.id >= 1 && e.id <= 100) {
    // The plus sign only joins the bonus to a prize before it; a cell with just a bonus starts
    // with its name.
    if (!text.empty()) text += " + ";
    text += Tr("BONUS|BÔNUS|BONO") + " " + std::to_string(e.id);
    // A multiplier of 0 or 1 changes nothing for the player and is left out.
    if (e.multiply > 1) text += " x" + std::to_string(e.multiply);
  } else if (e.id > 100) {
    text += " + " + Tr("JACKPOT|ACUMULADO|ACUMULADO");
    if (jackpots > 1) text += " " + std::to_string(e.id - 100);
  }
  return text;
}

// The columns of a prize row the page lists, in the order shown.
struct Column {
  // The position of the column within a row of the prize table; it is used directly as an index
  // and must lie inside the row.
  int index;
  const char* label;  // three languages
};
// CombinationsOf goes through the same list, so a column left out here is missing from the jackpot
// and bonus pages as well as from the prizes. Labels without bars, such as "5 ×", serve the three
// languages alike.
constexpr Column kColumns[] = {
    {4, "5 ×"},
    {3, "4 ×"},
    {2, "3 ×"},
    {8, "ANY 4|QUALQUER 4|CUALQUIER 4"},
    {7, "ANY 3|QUALQUER 3|CUALQUIER 3"},
    {SlotConfig::CENTER_THREE, "CENTRE 3|CENTRO 3|CENTRO 3"},
    {12, "VERTICAL|VERTICAL|VERTICAL"},
};

Node& NewPage(Node& pages, const GameLayout& l, const std::string& title) {
  // The name takes the number of pages already there, so the first is "page0" and the names follow
  // the order of building.
  Node& page = pages.AddChild("page" + std::to_string(pages.ChildCount()));
  page.position = kPageCentre;
  Image& plate = page.AddImage(Resources::Load(cabinet::ThemeSprite(l.theme, "page")));
  plate.blocksInput = true;  // nothing under an open page takes presses
  kit::Label(page, {.name = "title",
                    .at = {0, kTitleY},
                    .text = title,
                    .size = 58,
                    .color = l.titleColor,
                    .bold = true});
  return page;
}

// The number and the count go into each of the three language parts, since the label is given them
// together. The count must be final, so this runs only after the last page is built.
void Footer(Node& page, const GameLayout& l, int number, int count) {
  const std::string n = std::to_string(number) + "/" + std::to_string(count);
  kit::Label(page, {.name = "footer",
                    .at = {0, kFooterY},
                    .text = "TABLE: next page   " + n + "|TABELA: próxima página   " + n +
                            "|TABELA: página siguiente   " + n,
                    .size = 26,
                    .color = l.caption});
}

void PrizePage(Node& pages, const GameLayout& l, const SlotConfig& config,
               const ResourcesCtrl& sprites) {
  Node& page = NewPage(pages, l, "PRIZES|PRÊMIOS|PREMIOS");
  kit::Label(page, {.name = "note",
                    .at = {0, kTitleY + 52},
                    .text = "Each line pays its prize times the bet on that line|Cada linha paga o "
                            "prêmio vezes a aposta nela|Cada línea paga su premio por la apuesta "
                            "en ella",
                    .size = 26,
                    .color = l.caption});
  const auto& table = config.GetPrizeTable();
  // Without a prize table there are no icons; the rows below then come to 0 and the page shows
  // just its title and note.
  const int icons = table ? int(table->size()) : 0;
  // Up to 8 symbols fit in two rows: 6 give 3 columns, 8 give 4. From 9 on there are 5 columns,
  // which take 5 × 340 + 4 × 20 = 1780 of the width.
  const int columns = icons <= 6 ? 3 : icons <= 8 ? 4 : 5;
  // Rounds up, so a partly filled row counts: 11 symbols in 5 columns need (11 + 4) / 5 = 3 rows.
  const int rows = (icons + columns - 1) / columns;
  const kit::GridSpec grid{.name = "symbols",
                           .at = {0, 30},
                           .columns = columns,
                           .rows = rows,
                           .cell = {340, 300},
                           .gap = {20, 18}};
  kit::Grid(page, grid, [&](Node& cell, int icon) {
    // The grid may have more cells than there are symbols: 7 symbols in 4 columns make 8 cells,
    // and the last one stays empty. The test also keeps the table from being read past its end.
    if (icon >= icons) return;
    cell.AddImage(Resources::Load(cabinet::ThemeSprite(l.theme, "card")));
    kit::Picture(cell, {.name = "symbol",
                        .at = {0, -82},
                        .sprite = sprites.Symbol(l.game, icon),
                        .size = {120, 120}});
    const auto& row = (*table)[size_t(icon)];
    // The text gathers one line per column that pays, in the order of kColumns, so the card lists
    // five of a kind before four and three.
    std::string text;
    for (const Column& c : kColumns) {
      const uint32_t raw = row[size_t(c.index)];
      // A cell of 0 has neither prize nor bonus nor jackpot, so it gets no line.
      if (raw == 0) continue;
      if (!text.empty()) text += "\n";
      text += Tr(c.label) + "  " + EntryText(raw, config.jackpotCount);
    }
    // A symbol that pays in none of the listed columns shows a dash, not an empty card.
    if (text.empty()) text = Tr("—|—|—");
    Node& pays = kit::Label(
        cell,
        {.name = "pays", .at = {0, 66}, .text = text, .size = 24, .color = l.value, .bold = true});
    // The cell is 340 wide, so 12 stay free on either side of the text.
    pays.GetText()->maxWidth = 316;
  });
}

void LinesPage(Node& pages, const GameLayout& l, const SlotConfig& config) {
  Node& page = NewPage(pages, l, "LINES|LINHAS|LÍNEAS");
  // The same call with the same spread gives the history overlay its lines, so both show the same
  // shapes.
  const std::vector<LineLook> looks = LayoutLines(config, l.lineSpread);
  const int count = int(looks.size());
  const int columns = 5;
  // Rounds up to whole rows of five: 9 lines make 2 rows, 20 make 4.
  const int rows = (count + columns - 1) / columns;
  // As large as the page allows: one row of big diagrams for a few lines, more rows of smaller
  // ones for many.
  const float scale = rows <= 1 ? 0.3f : rows <= 2 ? 0.28f : 0.2f;
  // The cell height goes with the scale chosen above: 240 for one or two rows, 130 for more. Two
  // rows take 2 × 240 + 24 = 504 in height, four take 4 × 130 + 3 × 8 = 544.
  const kit::GridSpec grid{.name = "lines",
                           .at = {0, 20},
                           .columns = columns,
                           .rows = rows,
                           .cell = {350, rows <= 2 ? 240.0f : 130.0f},
                           .gap = {14, rows == 2 ? 24.0f : 8.0f}};
  kit::Grid(page, grid, [&](Node& cell, int i) {
    if (i >= count) return;
    const LineLook& look = looks[size_t(i)];
    // Colour and number come from the line itself and not from the cell's position, so they stay
    // right whatever order the list has.
    const art::Rgb c = cabinet::LineColour(look.line);
    const Color tint{float(c.r), float(c.g), float(c.b), 1};
    kit::Label(cell, {.name = "number",
                      .at = {-150, 0},
                      .text = std::to_string(look.line + 1),
                      .size = 34,
                      .color = tint,
                      .bold = true});
    // The reel window in small, with the line drawn over it as on the reels.
    Node& diagram = cell.AddChild("diagram");
    // The pieces of a line are measured from the upper left corner of the reels, so the diagram's
    // origin is put at that corner. Going back by half the scaled size centres the window at x =
    // 30, which leaves room for the number at the left.
    diagram.position = {30 - cabinet::kReelWidth * scale / 2, -cabinet::kReelHeight * scale / 2};
    diagram.scale = {scale, scale};
    // A picture is placed by its centre, so half the reel size brings the window's corner to the
    // diagram's origin.
    kit::Picture(diagram, {.name = "window",
                           .at = {cabinet::kReelWidth / 2, cabinet::kReelHeight / 2},
                           .sprite = Resources::Load(cabinet::ThemeSprite(l.theme, "reels"))});
    AddLineSprites(diagram.AddChild("line"), look, tint);
  });
}

// The cells that win jackpot n (or start bonus n): "5 x" with the symbol, by the table.
struct Combination {
  // The row of the prize table, which is also the number used to fetch the symbol's sprite.
  int icon;
  const char* how;  // three languages
};

// The id is the one stored in the table: n for bonus n, 100 + n for jackpot n. The result runs by
// symbol and then in the order of kColumns; it is empty when there is no table or nothing matches.
// The labels point into kColumns, so they stay valid after the call.
std::vector<Combination> CombinationsOf(const SlotConfig& config, int id) {
  std::vector<Combination> out;
  const auto& table = config.GetPrizeTable();
  if (!table) return out;
  for (size_t icon = 0; icon < table->size(); ++icon)
    for (const Column& c : kColumns)
      if (Decode((*table)[icon][size_t(c.index)]).id == id) out.push_back({int(icon), c.label});
  return out;
}

void CombinationRow(Node& parent, const GameLayout& l, const ResourcesCtrl& sprites,
                    const std::vector<Combination>& combos, float y) {
  const float width = 270;
  // Centres the row on the parent: three combinations start at -270 and stand at -270, 0 and 270.
  // An empty list draws nothing, because the loop does not run.
  float x = -width * float(combos.size() - 1) / 2;
  for (const Combination& combo : combos) {
    // The symbol goes right of the slot's middle and its label left of it, so a slot reads "5 ×"
    // and then the picture.
    kit::Picture(parent, {.name = "symbol",
                          .at = {x + 60, y},
                          .sprite = sprites.Symbol(l.game, combo.icon),
                          .size = {76, 76}});
    kit::Label(parent, {.name = "how",
                        .at = {x - 50, y},
                        .text = combo.how,
                        .size = 24,
                        .color = l.value,
                        .bold = true});
    x += width;
  }
}

void JackpotPage(Node& pages, const GameLayout& l, const SlotConfig& config,
                 const ResourcesCtrl& sprites) {
  // A sena bet of 0 means the machine has no sena; the title and the lower section then leave it
  // out.
  const bool sena = config.senaBet != 0;
  Node& page = NewPage(pages, l,
                       sena ? "JACKPOTS AND SENA|ACUMULADOS E SENA|ACUMULADOS Y SENA"
                            : "JACKPOT|ACUMULADO|ACUMULADO");
  // Numbers are made into text once and set into each of the three language parts, which stay
  // together until the label takes them.
  const std::string bet = std::to_string(config.jackpotBet);
  const std::string lines = std::to_string(config.jackpotLines);
  kit::Label(page, {.name = "open",
                    .at = {0, kTitleY + 70},
                    .text = "Open with a bet of " + bet + " or more on " + lines +
                            " lines or more: then paid in full, besides the line prize|Aberto com "
                            "aposta de " +
                            bet + " ou mais em " + lines +
                            " linhas ou mais: então pago inteiro, além do prêmio da linha|Abierto "
                            "con apuesta de " +
                            bet + " o más en " + lines +
                            " líneas o más: entonces se paga entero, además del premio de la línea",
                    .size = 28,
                    .color = l.value,
                    .wrap = 1600});
  // The blocks run down from here: with two jackpots the headings are at -215 and -50, and the
  // sena heading follows at 125.
  float y = kTitleY + 170;
  for (int n = 1; n <= config.jackpotCount; ++n) {
    // The number is shown only where there are several jackpots, as in the prize cards.
    const std::string number = config.jackpotCount > 1 ? " " + std::to_string(n) : "";
    kit::Label(page, {.name = "jackpot",
                      .at = {0, y},
                      .text = "JACKPOT" + number + "|ACUMULADO" + number + "|ACUMULADO" + number,
                      .size = 40,
                      .color = l.titleColor,
                      .bold = true});
    // Jackpot n is stored in the table as id 100 + n. Its symbols stand 70 below the heading,
    // within the 165 that each block takes.
    CombinationRow(page, l, sprites, CombinationsOf(config, 100 + n), y + 70);
    y += 165;
  }
  if (sena) {
    const std::string senaBet = std::to_string(config.senaBet);
    // Taking part in the sena needs the machine's full number of lines, so this is the line
    // maximum and not jackpotLines.
    const std::string all = std::to_string(config.GetLineMax());
    kit::Label(page, {.name = "sena",
                      .at = {0, y + 10},
                      .text = "SENA|SENA|SENA",
                      .size = 40,
                      .color = l.titleColor,
                      .bold = true});
    kit::Label(page,
               {.name = "senaRules",
                .at = {0, y + 80},
                .text = "Every hand draws a ball from 1 to 90. A ball that matches one of the six "
                        "numbers marks it; when all six are marked, the pot is paid. You take "
                        "part with a bet of " +
                        senaBet + " or more on all " + all +
                        " lines.|Cada jogada sorteia uma bola de 1 a 90. A bola que coincide "
                        "com um dos seis números o marca; com os seis marcados, o prêmio é "
                        "pago. Participa com aposta de " +
                        senaBet + " ou mais nas " + all +
                        " linhas.|Cada jugada sortea una bola de 1 a 90. La bola que coincide "
                        "con uno de los seis números lo marca; con los seis marcados, se paga "
                        "el premio. Participa con apuesta de " +
                        senaBet + " o más en las " + all + " líneas.",
                .size = 28,
                .color = l.value,
                .wrap = 1500});
  }
}

// What a bonus card says the player does, found by id; the order of the entries does not matter.
struct BonusName {
  int id;
  const char* name;  // three languages
};
constexpr BonusName kBonusNames[] = {
    {1,
     "BOX PICK: open boxes until the end box|ESCOLHA DE CAIXAS: abra caixas até a caixa do fim|"
     "ELIGE CAJAS: abre cajas hasta la caja del fin"},
    {2,
     "PICK ONE OF FIVE: a prize or the way to the next bonus|ESCOLHA UM DE CINCO: um prêmio ou "
     "o caminho para o próximo bônus|ELIGE UNO DE CINCO: un premio o el camino al próximo bono"},
    {3,
     "PICK ONE OF FIVE: the prize under it|ESCOLHA UM DE CINCO: o prêmio embaixo dele|ELIGE "
     "UNO DE CINCO: el premio debajo"},
    {4, "WHEEL: stop it on a prize|RODA: pare-a num prêmio|RUEDA: detenla en un premio"},
    {5, "DICE: choose a die and roll|DADOS: escolha um dado e jogue|DADOS: elige un dado y tira"},
    {6, "THREE DIGITS: spin a number|TRÊS DÍGITOS: gire um número|TRES DÍGITOS: gira un número"},
    {7,
     "NUMBER REVEAL: reveal the prize|REVELE O NÚMERO: descubra o prêmio|REVELA EL NÚMERO: "
     "descubre el premio"},
    {8,
     "HORSE RACE: pick a horse and race|CORRIDA: escolha um cavalo e corra|CARRERA: elige un "
     "caballo y corre"},
};

// The bonuses the prize table starts, and the ones that follow them (the end box of bonus 2
// leads into bonus 3).
std::set<int> BonusesOf(const SlotConfig& config, std::span<const int> extra) {
  // A set keeps the ids in rising order and drops duplicates, so a bonus that is both in the table
  // and in extra gets one card.
  std::set<int> ids(extra.begin(), extra.end());
  // Whole rows are searched here, not just the columns of kColumns, and ids above 100 are passed
  // over because they are jackpots.
  if (const auto& table = config.GetPrizeTable())
    for (const auto& row : *table)
      for (uint32_t raw : row)
        if (const int id = Decode(raw).id; id >= 1 && id <= 100) ids.insert(id);
  // This comes after the table and the extra ids are in, so bonus 2 brings in bonus 3 whichever of
  // them it came from.
  if (ids.count(2)) ids.insert(3);
  return ids;
}

void BonusPage(Node& pages, const GameLayout& l, const SlotConfig& config,
               const ResourcesCtrl& sprites, const std::set<int>& ids) {
  Node& page = NewPage(pages, l, "BONUSES|BÔNUS|BONOS");
  // Two columns of cards: the bonus, what the player does in it, and what starts it.
  const std::vector<int> list(ids.begin(), ids.end());
  // Rounds up for an odd number: 5 bonuses make 3 rows, and the test in the cell function leaves
  // the sixth cell empty.
  const int rows = int(list.size() + 1) / 2;
  // The rows share a height of 660, but a card is never higher than 230: two rows get 230 each,
  // three get 220, four get 165. The inner maximum of 1 keeps an empty list from dividing by zero.
  const kit::GridSpec grid{.name = "bonuses",
                           .at = {0, 30},
                           .columns = 2,
                           .rows = rows,
                           .cell = {880, std::min(230.0f, 660.0f / float(std::max(rows, 1)))},
                           .gap = {30, 12}};
  kit::Grid(page, grid, [&](Node& cell, int i) {
    if (i >= int(list.size())) return;
    const int id = list[size_t(i)];
    // The plain name is the fallback for an id that kBonusNames does not have; a match in the loop
    // replaces it.
    std::string name = "BONUS " + std::to_string(id) + "|BÔNUS " + std::to_string(id) + "|BONO " +
                       std::to_string(id);
    for (const BonusName& b : kBonusNames)
      if (b.id == id) name = b.name;
    // The card picture is stretched to the cell because the height changes with the number of
    // rows; the positions inside are reckoned from the cell's edges for the same reason.
    cell.AddImage(Resources::Load(cabinet::ThemeSprite(l.theme, "card"))).size = grid.cell;
    kit::Label(cell, {.name = "bonus",
                      .at = {0, -grid.cell.y / 2 + 30},
                      .text = Tr("BONUS|BÔNUS|BONO") + " " + std::to_string(id),
                      .size = 34,
                      .color = l.titleColor,
                      .bold = true});
    Node& what = kit::Label(cell, {.name = "what",
                                   .at = {0, -grid.cell.y / 2 + 70},
                                   .text = name,
                                   .size = 25,
                                   .color = l.value,
                                   .bold = true});
    what.GetText()->maxWidth = grid.cell.x - 40;
    std::vector<Combination> combos = CombinationsOf(config, id);
    // Three combinations of 270 take 810 of the card's 880; a fourth would run over its edges, so
    // the rest are not listed.
    if (combos.size() > 3) combos.resize(3);
    const float y = grid.cell.y / 2 - 48;
    if (!combos.empty()) {
      CombinationRow(cell, l, sprites, combos, y);
    } else {
      // No listed column starts this bonus, so a sentence says how it comes: bonus 3 follows bonus
      // 2, and the other text states the rule for which BuildHelpPages adds bonus 5.
      const char* how =
          id == 3 ? "Follows the end box of BONUS 2|Segue a caixa do fim do BÔNUS 2|Sigue a la "
                    "caja del fin del BONO 2"
                  : "A line win of 25 or more may start it|Um prêmio de linha de 25 ou mais pode "
                    "iniciá-lo|Un premio de línea de 25 o más puede iniciarlo";
      kit::Label(cell, {.name = "how", .at = {0, y}, .text = how, .size = 26, .color = l.caption});
    }
  });
}

void KeysPage(Node& pages, const GameLayout& l) {
  Node& page = NewPage(pages, l, "KEYS|TECLAS|TECLAS");
  // This is plain text and is not read from the key handling, so a key that changes there must be
  // changed here by hand. Keys named alike in the three languages are written once.
  const struct {
    const char* key;
    const char* what;
  } keys[] = {
      {"Space / Enter|Espaço / Enter|Espacio / Enter",
       "PLAY, STOP, TAKE (the big button)|JOGAR, PARAR, PAGAR (o botão grande)|JUGAR, PARAR, "
       "PAGAR (el botón grande)"},
      {"1", "TABLE: these pages|TABELA: estas páginas|TABELA: estas páginas"},
      {"2", "BET MAX|APOSTA MÁXIMA|APUESTA MÁXIMA"},
      {"3", "BET|APOSTA|APUESTA"},
      {"4", "LINES|LINHAS|LÍNEAS"},
      {"Esc", "MENU|MENU|MENÚ"},
      {"Alt+Enter / F11", "Full screen|Tela cheia|Pantalla completa"},
      {"A", "AUTO: auto play|AUTO: jogo automático|AUTO: juego automático"},
      {"R",
       "HISTORY: the last hands|HISTÓRICO: as últimas jogadas|HISTORIAL: las últimas "
       "jugadas"},
      {"S", "STATISTICS|ESTATÍSTICAS|ESTADÍSTICAS"},
  };
  // Keys flush right against the middle, what they do flush left from it.
  constexpr float kColumn = 760;
  // The free space on each side of the middle: the keys end at -24 and the descriptions begin at
  // 24, each in a box of 760.
  constexpr float kGap = 24;
  // The first row is at -265 and the rows are 64 apart, so the tenth is at 311, above the footer
  // at 400; two more rows would reach it.
  float y = kTitleY + 120;
  for (const auto& k : keys) {
    kit::Label(page, {.name = "key",
                      .at = {-kGap - kColumn / 2, y},
                      .text = k.key,
                      .size = 38,
                      .color = l.titleColor,
                      .bold = true,
                      .align = TextAlign::Right,
                      .wrap = kColumn});
    kit::Label(page, {.name = "what",
                      .at = {kGap + kColumn / 2, y},
                      .text = k.what,
                      .size = 36,
                      .color = l.value,
                      .align = TextAlign::Left,
                      .wrap = kColumn});
    y += 64;
  }
}

}  // namespace

// Pages are built in the order they are turned. The pages node should be empty at the call,
// because both the page names and the footers count its children.
void BuildHelpPages(Node& pages, const GameLayout& l, const SlotConfig& config,
                    const ResourcesCtrl& sprites) {
  // The second machine's rule of its own: a win of 25 or more may start bonus 5.
  static constexpr int kRuleBonus[] = {5};
  const bool ruleBonus = l.gameID == "G02";
  // Extra ids are added whether or not the table has them, so the second machine shows bonus 5
  // even if no combination starts it.
  const std::set<int> bonuses =
      BonusesOf(config, ruleBonus ? std::span<const int>(kRuleBonus) : std::span<const int>());

  PrizePage(pages, l, config, sprites);
  LinesPage(pages, l, config);
  JackpotPage(pages, l, config, sprites);
  // A machine without bonuses gets no such page, so the number of pages is four or five.
  if (!bonuses.empty()) BonusPage(pages, l, config, sprites, bonuses);
  KeysPage(pages, l);
  // The footers come in a second pass because "1/5" needs the total, which is known only now. Page
  // p is child p, counted from 0, hence p + 1.
  const int count = pages.ChildCount();
  for (int p = 0; p < count; ++p) Footer(*pages.Child(p), l, p + 1, count);
}

}  // namespace fr
