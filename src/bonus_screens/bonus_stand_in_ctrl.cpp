/*
 * Plays a whole bonus on a single press and shows what it paid. Clear derives the bonus number
 * from the machine state and fills the texts. OnClickPick then repeats the automatic pick until
 * the state changes, sends the choice sound and starts Reveal, which waits, writes the outcome,
 * sends the result sound and starts the closing delay. The bonus number stays as Clear set it
 * while the machine moves on, so the sounds still belong to the bonus that was played.
 */
#include "bonus_screens/bonus_stand_in_ctrl.h"

#include <string>

#include "engine/auto_pick.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

// Relies on the numbering of SlotState: values 11 to 19 are bonuses 1 to 9, so 14 gives 4. Any
// other state gives 0.
int BonusOf(SlotState s) {
  const int n = int(s) - 10;
  return n >= 1 && n <= 9 ? n : 0;
}

const char* KindName(int bonus) {
  switch (bonus) {
    case 1:
      return "TREASURE BOXES|CAIXAS DO TESOURO|CAJAS DEL TESORO";
    case 2:
    case 3:
      return "LUCKY PICK|ESCOLHA DA SORTE|ELECCIÓN DE LA SUERTE";
    case 4:
      return "PRIZE WHEEL|RODA DA SORTE|RUEDA DE PREMIOS";
    case 5:
      return "LUCKY DIE|DADO DA SORTE|DADO DE LA SUERTE";
    case 6:
      return "THREE DIGITS|TRÊS DÍGITOS|TRES DÍGITOS";
    case 7:
      return "HIDDEN NUMBER|NÚMERO ESCONDIDO|NÚMERO OCULTO";
    case 8:
      return "HORSE RACE|CORRIDA DE CAVALOS|CARRERA DE CABALLOS";
    default:
      return "BONUS|BÔNUS|BONO";
  }
}

struct SoundPair {
  int bonus = 0;  // 0: none
  int sound = 0;
};

// What the bonus's own screen sends when the player chooses, and when the outcome shows, so the
// game screen plays and stops the same sounds.
SoundPair ChoiceSound(int bonus, bool turf, bool ledOn) {
  switch (bonus) {
    case 2:
      // ledOn is true when the machine is in a bonus state after the picks.
      return {2, ledOn ? 1 : 0};
    case 3:
      // The horse pick sends 3, 0 here, while the five-item pick sends 2, 0 for its bonus 3 as
      // well.
      return turf ? SoundPair{3, 0} : SoundPair{2, 0};
    case 4:
    case 7:
      return {4, 0};
    case 5:
      return {5, 0};
    case 6:
      return {6, 0};
    case 8:
      return {8, 0};
    default:
      return {};
  }
}

// Read after the picks, so d holds the outcome. Bonus 7 has no entry and gives the silent pair,
// whose bonus is 0.
SoundPair ResultSound(int bonus, bool turf, const SlotData& d) {
  switch (bonus) {
    case 1:
      return {1, d.state == SlotState::BONUS1 ? 1 : 2};
    case 2:
      return {2, 2};
    case 3:
      return turf ? SoundPair{3, 1} : SoundPair{3, 2};
    case 4:
      return {4, 2};
    case 5:
      return {5, 2};
    case 6:
      return {6, 2};
    case 8:
      return {8, d.bonusValues[0] <= 2 ? 2 : 3};
    default:
      return {};
  }
}

}  // namespace

void BonusStandInCtrl::GetObjects() {
  txtTitle = TextOn(displayHolder, 0);
  txtMessage = TextOn(displayHolder, 1);
  txtCredit = TextOn(displayHolder, 2);
  txtPrize = TextOn(displayHolder, 3);
  txtBonus = TextOn(displayHolder, 4);
  txtHelp = TextOn(displayHolder, 5);
}

void BonusStandInCtrl::Clear() {
  bonus = BonusOf(State());
  picks = 0;
  played = false;
  if (txtTitle)
    txtTitle->text = TextLang::TranslateText("BONUS|BÔNUS|BONO") + " " + std::to_string(bonus);
  if (txtMessage) txtMessage->text = TextLang::TranslateText(KindName(bonus));
  if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
  if (txtPrize) txtPrize->text = std::to_string(LinePrize());
  // A bonus led into from another shows what that one paid.
  if (txtBonus) txtBonus->text = BonusPrize() ? std::to_string(BonusPrize()) : "";
  if (txtHelp)
    txtHelp->text = TextLang::TranslateText(
        "Press PLAY to play the bonus|Aperte JOGAR para jogar o bônus|Pulsa JUGAR para jugar el "
        "bono");
  if (buttonsCtrl) {
    // Buttons 0 to 3 have no use here and are blanked; only PLAY can be pressed.
    for (int id = 0; id < PLAY_BUTTON; ++id) buttonsCtrl->SetButtonState(id, "", false);
    buttonsCtrl->SetButtonState(PLAY_BUTTON, TextLang::TranslateText("PLAY|JOGAR|JUGAR"), true);
  }
  endDelay.Cancel();
  spinning = true;
}

void BonusStandInCtrl::OnButtonClick(int id) {
  if (id == PLAY_BUTTON) OnClickPick(id);
}

// The position is ignored, since the automatic pick chooses. The played flag makes a second press
// do nothing until Clear runs again.
void BonusStandInCtrl::OnClickPick(int) {
  if (played || !slot || !data) return;
  played = true;
  if (buttonsCtrl) buttonsCtrl->SetButtonState(PLAY_BUTTON, false);
  if (txtHelp) txtHelp->text.clear();
  // Kept because the picks change data->state; both the loop and Reveal compare against it.
  const SlotState before = data->state;
  int taken = 0;
  // The whole bonus at once: every pick while the machine stays in this bonus.
  for (int k = 0; k < PICK_LIMIT && data->state == before; ++k) {
    const std::optional<int32_t> status = AutoPick(*slot, picks);
    if (!status) break;  // a state without a pick
    if (*status == 0) ++taken;
  }
  // Reached through the limit or through a state without a pick. It is only logged: the reveal and
  // the closing still follow.
  if (data->state == before)
    GetLog().Write(std::string("Stand-in bonus screen: ") + SlotStateName(before) +
                   " still open after " + std::to_string(taken) + " picks");
  const SlotConfig* config = slot->GetConfig();
  const bool turf = config && config->gameID == "G04";
  const SoundPair choice = ChoiceSound(bonus, turf, BonusOf(data->state) != 0);
  if (choice.bonus != 0) BonusSound(choice.bonus, choice.sound);
  StartRoutine("standInReveal", Reveal(before, taken));
}

// The state before the picks and their number come in as values, so they outlast the wait; the
// current state is read only after it.
Routine BonusStandInCtrl::Reveal(SlotState before, int taken) {
  co_await Wait(REVEAL_DELAY);
  const int next = BonusOf(State());
  if (txtMessage) {
    // Checked first, because with no pick taken there is neither a win nor a next bonus to
    // announce.
    if (taken == 0)
      txtMessage->text = TextLang::TranslateText("NOTHING TO PLAY|NADA A JOGAR|NADA QUE JUGAR");
    else if (next != 0 && State() != before)
      txtMessage->text = TextLang::TranslateText("ON TO BONUS|VAMOS AO BÔNUS|VAMOS AL BONO") + " " +
                         std::to_string(next) + "!";
    else
      txtMessage->text = TextLang::TranslateText("YOU WIN|VOCÊ GANHOU|GANASTE");
  }
  if (txtBonus) txtBonus->text = std::to_string(BonusPrize());
  const SlotConfig* config = slot ? slot->GetConfig() : nullptr;
  const bool turf = config && config->gameID == "G04";
  // With no pick taken there is no outcome, so no result sound is sent.
  if (data && taken > 0) {
    const SoundPair result = ResultSound(bonus, turf, *data);
    if (result.bonus != 0) BonusSound(result.bonus, result.sound);
  }
  // Started after the reveal, so the screen closes about 0.6 + 3 = 3.6 s after the press.
  endDelay.Start(END_DELAY);
}

}  // namespace fr
