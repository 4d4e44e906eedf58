/*
 * Runs a pick of one item out of five for bonus 2 or 3, with art, timing and offsets taken from
 * the variant. ShowIdle animates the items from spinFrame; after an accepted pick, StepChosen also
 * advances animeFrame through the chosen item's run. At a set distance from the end of that run,
 * Reveal shows all five values and the total. Clear must reset both counters and the position
 * before ShowIdle draws the first look.
 */
#include "bonus_screens/five_pick_ctrl.h"

#include <string>

#include "bonus_screens/item_buttons.h"
#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {

namespace {

// A missing image or a frame outside the list leaves the current sprite in place, so callers need
// not check the length.
void SetImage(Image* img, const SpriteList& list, int frame) {
  if (img && frame >= 0 && size_t(frame) < list.size()) img->sprite = list[size_t(frame)];
}

void SetShown(Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

void FivePickCtrl::GetObjects() {
  variant = LoadVariant();
  tick.length = variant.tick;
  // In bonus 2 the text node holds the end box image on child 0 and the value on child 1;
  // otherwise the value is child 0.
  const bool endBox = variant.bonus == 2;
  for (int i = 0; i < ITEMS; ++i) {
    const size_t k = size_t(i);
    Node* item = slotHolder ? slotHolder->Child(i) : nullptr;
    Node* image = item ? item->Child(0) : nullptr;
    overlayNodes[k] = item ? item->Child(1) : nullptr;
    Node* texts = item ? item->Child(2) : nullptr;
    endNodes[k] = texts && endBox ? texts->Child(0) : nullptr;
    valueNodes[k] = texts ? texts->Child(endBox ? 1 : 0) : nullptr;
    slots[k] = image ? image->GetImage() : nullptr;
    slotBobbles[k] = overlayNodes[k] ? overlayNodes[k]->GetImage() : nullptr;
    slotBonus[k] = endNodes[k] ? endNodes[k]->GetImage() : nullptr;
    slotValues[k] = valueNodes[k] ? valueNodes[k]->GetText() : nullptr;
  }
  // Item 0's heights serve all five items. ShowPrizes sets heights from these bases instead of
  // adding to the current ones, so offsets do not pile up over showings.
  if (valueNodes[0]) posYText = valueNodes[0]->position.y;
  if (endNodes[0]) posYBonus = endNodes[0]->position.y;
  txtCredit = TextOn(displayHolder, 0);
  txtPrize = TextOn(displayHolder, 1);
  txtBonus = TextOn(displayHolder, 2);
  if (!slotHolder || !displayHolder)
    GetLog().Write("Five-item pick " + GetNode().Path() + " has no " +
                   (slotHolder ? "displayHolder" : "slotHolder"));
}

void FivePickCtrl::Clear() {
  for (int i = 0; i < ITEMS; ++i) {
    SetShown(overlayNodes[size_t(i)], false);
    SetShown(endNodes[size_t(i)], false);
    if (Text* t = slotValues[size_t(i)]) t->text.clear();
  }
  prize = uint32_t(LinePrize());
  bonusX = BonusUnit();
  if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
  if (txtPrize) txtPrize->text = std::to_string(prize);
  if (txtBonus) txtBonus->text = std::to_string(bonusX) + "x";
  SetButtons(true);
  endDelay.Cancel();
  spinning = true;
  animeFrame = -1;
  spinFrame = 0;
  position = 0;
  if (variant.hideLabels && labelsHolder) labelsHolder->Hide();
  // The items' first look at once, not the last frame of an earlier showing.
  ShowIdle();
}

void FivePickCtrl::SetButtons(bool enabled) {
  SetItemButtons(buttonsCtrl, variant.names, enabled);
}

void FivePickCtrl::OnButtonClick(int id) {
  if (id >= 0 && id < ITEMS) OnClickPick(id);
}

void FivePickCtrl::OnClickPick(int pos) {
  if (pos < 0 || pos >= ITEMS || !slot || !data) return;
  const int32_t status = variant.bonus == 2 ? slot->Bonus02Pick(pos) : slot->Bonus03Pick(pos);
  if (status == 0) {
    animeFrame = 0;
    // Stored before the sound is chosen, because ChosenIsEndBox reads the position.
    position = pos;
    BonusSound(2, variant.bonus == 2 && ChosenIsEndBox() ? 1 : 0);
  }
  // Also after a refused pick: each call starts the delay again at its full length.
  SetButtons(false);
  endDelay.Start(variant.endDelay);
}

bool FivePickCtrl::ChosenIsEndBox() const {
  // Bonus 3 has no end box (the revealed values of a bonus 2 before it may still hold one).
  return variant.bonus == 2 && data && data->bonusValues[size_t(position)] < 1;
}

void FivePickCtrl::ShowIdle() {
  for (int i = 0; i < ITEMS; ++i) {
    // With a divisor the items run through the whole list, the chosen one included. With divisor
    // 2, item 1 at step 10 shows frame 3 + 5 = 8, if the list is that long.
    if (variant.cycleDivisor > 0) {
      const int n = int(variant.icons.size());
      if (n > 0)
        SetImage(slots[size_t(i)], variant.icons, (3 * i + spinFrame / variant.cycleDivisor) % n);
    } else if (animeFrame < 0 || i != position) {
      // Without a divisor an item shows icon 1 for 4 steps out of 36, and icon 0 otherwise. Item 0
      // has it at steps 0 to 3, item 2 at 12 to 15 and item 1 at 24 to 27; items 3 and 4 match 0
      // and 1.
      SetImage(slots[size_t(i)], variant.icons, (3 * i + spinFrame / 4) % 9 == 0 ? 1 : 0);
    }
  }
}

void FivePickCtrl::Step() {
  // Drawn first, so that StepChosen can replace the chosen item's idle frame when both use the
  // same image.
  ShowIdle();
  if (animeFrame >= 0) StepChosen();
  ++spinFrame;
}

void FivePickCtrl::StepChosen() {
  const bool onOverlay = !variant.overlay.empty();
  // Without overlay art the run plays on the item's own image, from the icons list.
  const SpriteList& run = onOverlay ? variant.overlay : variant.icons;
  const int len = int(run.size());
  const ChosenRun& r = ChosenIsEndBox() ? variant.endRun : variant.prizeRun;
  const size_t k = size_t(position);
  if (!onOverlay) {
    SetImage(slots[k], run, animeFrame);
  } else {
    if (animeFrame == 0) SetShown(overlayNodes[k], true);
    if (animeFrame < len)
      SetImage(slotBobbles[k], run, animeFrame);
    else if (r.hideAtEnd)
      SetShown(overlayNodes[k], false);
  }
  // With 37 frames and revealBeforeEnd 1, the reveal comes at frame 36, the last one. With pastEnd
  // the counter then rests at 37, so it happens once; a run that stops at its last frame needs a
  // larger revealBeforeEnd for that.
  if (animeFrame + r.revealBeforeEnd == len) Reveal();
  if (animeFrame < len - (r.pastEnd ? 0 : 1)) ++animeFrame;
}

void FivePickCtrl::Reveal() {
  if (variant.bonus == 2) {
    ShowPrizes(position);
    BonusSound(2, 2);
  } else {
    BonusSound(3, 2);
    ShowPrizes(position);
  }
}

void FivePickCtrl::ShowPrizes(int chosen) {
  if (!data || chosen < 0 || chosen >= ITEMS) return;
  for (int i = 0; i < ITEMS; ++i) {
    const size_t k = size_t(i);
    const int32_t v = data->bonusValues[k];
    const bool isChosen = i == chosen;
    Node* value = valueNodes[k];
    // Without an end image, as in bonus 3, a value below 1 is written as a number.
    if (v < 1 && endNodes[k]) {
      Node& end = *endNodes[k];
      end.Show();
      // Takes the value text's x, so the image stands where the number would have been.
      end.position = {value ? value->position.x : end.position.x,
                      posYBonus + (isChosen ? variant.chosenEndDy : variant.otherEndDy)};
    } else {
      if (slotValues[k]) slotValues[k]->text = std::to_string(v);
      if (value)
        value->position.y = posYText + (isChosen ? variant.chosenTextDy : variant.otherTextDy);
    }
  }
  const int32_t v = data->bonusValues[size_t(chosen)];
  // On the end box the prize text keeps the line prize that Clear wrote.
  if (v < 1) {
    if (txtBonus) txtBonus->text = END_BOX_TEXT;
    return;
  }
  if (txtBonus) txtBonus->text = std::to_string(bonusX) + "x" + std::to_string(v);
  // With a value of 5, bonusX 20 and a line prize of 40, the texts read "20x5" and 5 * 20 + 40 =
  // 140. The product is taken in 64 bits.
  if (txtPrize) txtPrize->text = std::to_string(uint64_t(v) * bonusX + prize);
}

}  // namespace fr
