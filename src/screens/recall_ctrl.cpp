/*
 * Turns the hand records of a machine's history into the texts and pictures of an overlay. Open
 * takes the history's list of records into kept_, and ShowHand rewrites the whole overlay from one
 * of them, so Newer and Older only pick another index and call it again. Close empties the list,
 * and index_ is -1 while no hand is shown. Key presses are queued by OnKey and acted on in Update,
 * through the same public methods that the overlay's controls use.
 */
#include "screens/recall_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/hand_history.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "screens/game_ctrl.h"
#include "screens/game_extras.h"
#include "screens/screen_text.h"
#include "shell/game_audio.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

std::string N(int64_t v) {
  return std::to_string(v);
}

// How a pick of a bonus reads: what was chosen, and what it showed.
std::string PickText(const RecallPick& p, int pass) {
  // Positions are kept from 0 and shown from 1.
  const std::string at = N(p.position + 1);
  // In bonuses 1 and 2 a negative value stands for a word, not a number: position 2 of bonus 1
  // reads "box 3: 50" with value 50, but "box 3: end" with value -1. Only bonus 8 uses pass.
  switch (p.bonus) {
    case 1:
      return Tr("box|caixa|caja") + " " + at + ": " +
             (p.value < 0 ? Tr("end|fim|fin") : N(p.value));
    case 2:
      return Tr("item|item|ítem") + " " + at + ": " +
             (p.value < 0 ? Tr("bonus 3|bônus 3|bono 3") : "x" + N(p.value));
    case 3:
      return Tr("item|item|ítem") + " " + at + ": x" + N(p.value);
    case 4:
      return Tr("wheel|roda|rueda") + " " + N(p.value);
    case 5:
      return Tr("die|dado|dado") + " " + N(p.value);
    case 6:
    case 7:
      return Tr("number|número|número") + " " + N(p.value);
    case 8:
      return Tr("race|corrida|carrera") + " " + N(pass) + ": " + Tr("place|lugar|lugar") + " " +
             at + ", " + N(p.value);
    default:
      return N(p.value);
  }
}

}  // namespace

// Equal bets read as "BET 5 x 20 LINES = 100"; per-line bets are listed one by one, as in "BET 1 2
// 3 per line = 6". The total is the recorded price, not a sum made here.
std::string RecallCtrl::BetText(const HandRecord& r) {
  std::string text = Tr("BET|APOSTA|APUESTA") + " ";
  if (r.perLineBets) {
    for (int l = 0; l < r.lines; ++l) text += (l ? " " : "") + N(r.lineBet[size_t(l)]);
    text += " " + Tr("per line|por linha|por línea");
  } else {
    text += N(r.bet) + " x " + N(r.lines) + " " + Tr("LINES|LINHAS|LÍNEAS");
  }
  return text + " = " + N(r.price);
}

std::string RecallCtrl::CreditText(const HandRecord& r) {
  return Tr("CREDITS|CRÉDITOS|CRÉDITOS") + " " + N(r.creditBefore) + "  >  " + N(r.creditAfter) +
         "   " + Tr("WIN|PRÊMIO|PREMIO") + " " + N(r.Paid());
}

std::string RecallCtrl::WinText(const HandRecord& r, int win) {
  const RecallLine& l = r.wins[size_t(win)];
  const std::string n = N(l.count);
  std::string how;
  switch (l.type) {
    case 1:
      // The count is put into all three versions before Tr picks one, because Tr takes the whole
      // three-part text.
      how = Tr(n + " alike from the right|" + n + " iguais da direita|" + n +
               " iguales desde la derecha");
      break;
    case 3:
      how =
          Tr(n + " alike in the centre|" + n + " iguais no centro|" + n + " iguales en el centro");
      break;
    case 4:
      how = Tr(n + " anywhere on the line|" + n + " em qualquer posição|" + n +
               " en cualquier lugar");
      break;
    case 5:
      how = Tr(n + " down the reel|" + n + " na vertical|" + n + " en vertical");
      break;
    default:
      how = Tr(n + " alike|" + n + " iguais|" + n + " iguales");
      break;
  }
  // A line that pays nothing of its own started the hand's bonus.
  const std::string pays =
      l.prize == 0 && r.bonusId != 0 ? Tr("BONUS|BÔNUS|BONO") + " " + N(r.bonusId) : N(l.prize);
  return Tr("LINE|LINHA|LÍNEA") + " " + N(l.line + 1) + ": " + how + " = " + pays;
}

std::string RecallCtrl::SpecialText(const HandRecord& r) {
  std::string text;
  // Puts a line break between parts but not before the first, so a hand with neither jackpot nor
  // sena gives an empty text.
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "\n") + part; };
  if (r.jackpotId != 0) {
    const std::string jackpot = Tr("JACKPOT|ACUMULADO|ACUMULADO") + " " + N(r.jackpotId);
    add(r.jackpotPrize != 0 ? jackpot + ": " + N(r.jackpotPrize)
                            : jackpot + ": " +
                                  Tr("not open at this bet|fechado nesta aposta|"
                                     "cerrado con esta apuesta"));
  }
  if (r.senaBall != 0) {
    std::string sena = Tr("SENA: ball|SENA: bola|SENA: bola") + " " + N(r.senaBall);
    // senaHit is an index from 0 and negative when no number was hit, so 0 is a real hit and is
    // shown as number 1.
    if (r.senaHit >= 0) sena += ", " + Tr("number|número|número") + " " + N(r.senaHit + 1);
    if (r.senaPrize != 0) sena += ", " + Tr("pot|prêmio|premio") + " " + N(r.senaPrize);
    add(sena);
  }
  return text;
}

std::string RecallCtrl::BonusText(const HandRecord& r) {
  if (r.bonusId == 0) return "";
  std::string text = Tr("BONUS|BÔNUS|BONO") + " " + N(r.bonusId);
  if (r.bonusMultiplier > 1) text += " (x" + N(r.bonusMultiplier) + ")";
  text += ": " + N(r.bonusPrize);
  // The history opens only between hands: a bonus still open here was lost with a damaged save.
  if (r.bonusOpen) text += " - " + Tr("unfinished|não terminado|sin terminar");
  int pass = 0;
  std::string picks;
  // pass goes up before the text is made, so the first race pick reads as race 1. Picks of other
  // bonuses leave it alone.
  for (const RecallPick& p : r.Picks()) {
    if (p.bonus == 8) ++pass;
    picks += (picks.empty() ? "" : "  ·  ") + PickText(p, pass);
  }
  return picks.empty() ? text : text + "\n" + picks;
}

void RecallCtrl::Start() {
  if (overlay) overlay->Hide();
}

void RecallCtrl::OnKey(const KeyEvent& key) {
  // Looked at in Update, after every behaviour has seen the frame's keys (see AutoPlay).
  if (!key.repeat) keys_.push_back(key);
}

double RecallCtrl::NextUpdateIn() const {
  return keys_.empty() ? kForever : 0;
}

void RecallCtrl::Update(float dt) {
  (void)dt;
  // The queue is taken over before any key is handled, so a key that arrives meanwhile waits for
  // the next update and the loop never walks a growing vector.
  const std::vector<KeyEvent> keys = std::move(keys_);
  keys_.clear();
  for (const KeyEvent& key : keys) HandleKey(key);
}

void RecallCtrl::HandleKey(const KeyEvent& key) {
  // Such keys are dropped, not held back until the ad is gone.
  if (extras::AdShowing() || key.alt || key.ctrl) return;
  // While closed, only R is acted on; Escape and the arrows mean nothing here.
  if (!IsOpen()) {
    if (key.key == extras::LetterKey('R')) Open();
    return;
  }
  if (key.key == extras::LetterKey('R')) {
    Close();
    return;
  }
  switch (key.key) {
    case Key::Escape:
      Close();
      break;
    case Key::Left:
      Newer();
      break;
    case Key::Right:
      Older();
      break;
    default:
      break;
  }
}

bool RecallCtrl::IsOpen() const {
  return overlay && overlay->ActiveSelf();
}

void RecallCtrl::Open() {
  if (IsOpen() || !overlay || !game || !extras::WaitsForBet(*game) ||
      extras::AnyShown(otherOverlays))
    return;
  // These pointers are borrowed from the history and are good only while it leaves the records in
  // place. They are fetched anew at each opening and dropped in Close.
  kept_ = game->slot->History().Newest();
  overlay->Show();
  if (game->audioCtrl) game->audioCtrl->PlayButton({}, 0.5f);
  ShowHand(0);
}

void RecallCtrl::Close() {
  if (!IsOpen()) return;
  overlay->Hide();
  kept_.clear();
  // With index_ at -1 and no kept hands, Newer and Older do nothing until the next opening.
  index_ = -1;
  if (game && game->audioCtrl) game->audioCtrl->PlayClip(game->audioCtrl->sndBack);
}

void RecallCtrl::Newer() {
  if (index_ > 0) ShowHand(index_ - 1);
}

void RecallCtrl::Older() {
  if (index_ + 1 < Count()) ShowHand(index_ + 1);
}

void RecallCtrl::ShowHand(int index) {
  // An index out of range is not an error: it gives the "no hand" view and sets index_ to -1. Open
  // relies on this when it asks for hand 0 of an empty history.
  const bool any = index >= 0 && index < Count();
  index_ = any ? index : -1;
  if (grid) grid->SetActive(any);
  if (txtEmpty)
    Put(txtEmpty, any ? ""
                      : Tr("No hand played yet.|Nenhuma jogada ainda.|"
                           "Ninguna jugada todavía."));
  if (btNewer) btNewer->SetActive(any && index > 0);
  if (btOlder) btOlder->SetActive(any && index + 1 < Count());
  if (!any) {
    // Clears what an earlier hand left behind, since the widgets are reused for every hand.
    for (Text* t : {txtHand, txtBet, txtCredit, txtSpecial, txtBonus}) Put(t, "");
    for (WinRow& w : winRows)
      if (w.row) w.row->Hide();
    return;
  }
  const HandRecord& r = *kept_[size_t(index)];
  Put(txtHand, Tr("HAND|JOGADA|JUGADA") + " " + N(r.number) + "   (" + N(index + 1) + " / " +
                   N(Count()) + ")");
  Put(txtBet, BetText(r));
  Put(txtCredit, CreditText(r));

  // Joins the cell masks of all wins, so a cell shared by two lines is simply lit. Bit row * 5 +
  // reel stands for a cell: row 1 of reel 2 is bit 7.
  int lit = 0;
  for (const RecallLine& l : r.Wins()) lit |= l.mask;
  for (int reel = 0; reel < 5; ++reel)
    for (int row = 0; row < 3; ++row) {
      // An icon number without a picture gives an empty sprite instead of reading past the end of
      // icons.
      const uint8_t icon = r.slot[size_t(reel)][size_t(row)];
      if (Image* cell = cells[size_t(reel)][size_t(row)])
        cell->sprite = icon < icons.size() ? icons[icon] : Sprite{};
      if (Node* glow = glows[size_t(reel)][size_t(row)])
        glow->SetActive((lit >> (row * 5 + reel)) & 1);
    }
  for (size_t i = 0; i < lines.size(); ++i) {
    bool won = false;
    for (const RecallLine& l : r.Wins()) won |= l.line == i;
    if (lines[i]) lines[i]->SetActive(won);
  }

  for (int k = 0; k < WIN_ROWS; ++k) {
    WinRow& w = winRows[size_t(k)];
    if (!w.row) continue;
    // The last row sums up the rest only when the wins don't fit. With 6 rows and 8 wins, rows 0
    // to 4 list one win each and row 5 reads "+ 3 more lines" (8 - 5); exactly 6 wins are all
    // listed.
    const bool more = k == WIN_ROWS - 1 && r.winCount > WIN_ROWS;
    // At least one row stays visible, to carry the "No line won" text.
    w.row->SetActive(k < std::max<int>(r.winCount, 1));
    if (r.winCount == 0) {
      Put(w.text, Tr("No line won.|Nenhuma linha premiada.|Ninguna línea premiada."));
      if (w.icon) w.icon->color = {1, 1, 1, 0};
      continue;
    }
    if (k >= r.winCount) continue;
    if (more) {
      Put(w.text, "+ " + N(r.winCount - k) + " " + Tr("more lines|linhas a mais|líneas más"));
      if (w.icon) w.icon->color = {1, 1, 1, 0};
      continue;
    }
    const RecallLine& l = r.wins[size_t(k)];
    if (w.icon) {
      w.icon->sprite = l.icon < icons.size() ? icons[l.icon] : Sprite{};
      // Undoes the zero alpha that an earlier hand may have left on this row's icon.
      w.icon->color = Color::White();
    }
    Put(w.text, WinText(r, k));
  }
  Put(txtSpecial, SpecialText(r));
  Put(txtBonus, BonusText(r));
}

}  // namespace fr
