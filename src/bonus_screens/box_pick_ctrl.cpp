/*
 * Runs the twelve-box pick: a cursor walks over the closed boxes and each accepted pick opens one.
 * The state shared by the methods is slotFrame, where 0 means closed and a larger number counts
 * the steps since opening. OnClickPick sets it to 1, the cursor moves skip boxes that have it set,
 * and Step uses it to choose the frame and the moment the value is written. Once the machine
 * leaves BONUS1, the closing delay starts and the controls go off.
 */
#include "bonus_screens/box_pick_ctrl.h"

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

constexpr int kPrevious = 2;
constexpr int kNext = 3;
constexpr int kOpen = 4;

}  // namespace

BoxPickCtrl::BoxPickCtrl() {
  tick.length = TICK;
}

void BoxPickCtrl::GetObjects() {
  look = LoadLook();
  for (int i = 0; i < BOXES; ++i) {
    Node* box = slotHolder ? slotHolder->Child(i) : nullptr;
    Node* value = box ? box->Child(0) : nullptr;
    slots[size_t(i)] = box ? box->GetImage() : nullptr;
    slotValues[size_t(i)] = value ? value->GetText() : nullptr;
  }
  selectionNode = slotHolder ? slotHolder->Child(CURSOR_CHILD) : nullptr;
  selection = selectionNode ? selectionNode->GetImage() : nullptr;
  txtCredit = TextOn(displayHolder, 0);
  txtPrize = TextOn(displayHolder, 1);
  txtBonus = TextOn(displayHolder, 2);
  if (!slotHolder || !displayHolder)
    GetLog().Write("Box pick " + GetNode().Path() + " has no " +
                   (slotHolder ? "displayHolder" : "slotHolder"));
}

void BoxPickCtrl::Clear() {
  for (int i = 0; i < BOXES; ++i) {
    if (const Sprite* f = FrameOf(look.closed, 0)) SetBoxImage(i, *f);
    if (Text* t = slotValues[size_t(i)]) t->text.clear();
  }
  if (txtCredit) txtCredit->text = std::to_string(CreditNoPrize());
  if (txtPrize) txtPrize->text = std::to_string(LinePrize());
  if (txtBonus) txtBonus->text.clear();

  if (buttonsCtrl) {
    buttonsCtrl->SetButtonState(0, "", false);
    buttonsCtrl->SetButtonState(1, "", false);
    buttonsCtrl->SetButtonState(kPrevious, TextLang::TranslateText("PREVIOUS|ANTERIOR|ANTERIOR"),
                                true);
    buttonsCtrl->SetButtonState(kNext, TextLang::TranslateText("NEXT|PRÓXIMO|PRÓXIMO"), true);
    buttonsCtrl->SetButtonState(kOpen, TextLang::TranslateText("OPEN|ABRIR|ABRIR"), true);
  }

  // Zero closes every box for IsClosed; without this, boxes opened in an earlier showing would
  // keep animating and be skipped by the cursor.
  slotFrame.fill(0);
  endDelay.Cancel();
  spinning = true;
  spinFrame = 0;
  position = 0;

  if (selectionNode) selectionNode->Show();
  UpdateSelection(0);
  // PREVIOUS is the longest label: narrowed a little so it fits its button.
  if (buttonsCtrl) buttonsCtrl->SetTextScale(kPrevious, 0.9f, 1);
}

void BoxPickCtrl::OnButtonClick(int id) {
  switch (id) {
    case kOpen:
      OnClickPick(position);
      break;
    case kNext:
      MoveCursorNext();
      BonusSound(1, 0);
      break;
    case kPrevious:
      MoveCursorPrevious();
      BonusSound(1, 0);
      break;
    default:
      break;
  }
}

void BoxPickCtrl::OnClickPick(int pos) {
  // Must come before the range check, which would reject 100.
  if (pos == UNDER_CURSOR) pos = position;
  // Anyone holding the screen may call this; only the twelve boxes are places to open.
  if (pos < 0 || pos >= BOXES || !data || !slot) return;
  const int32_t shown = data->bonusValues[size_t(pos)];
  GetLog().Write("pos " + std::to_string(pos) + " va " + std::to_string(shown) + " st " +
                 SlotStateName(data->state));
  // A value other than 0 marks a box that is already revealed, so the click is dropped before it
  // reaches the machine.
  if (shown != 0) return;

  if (slot->Bonus01Pick(pos) == 0) {
    // Set before MoveCursorNext, whose search must see this box as open. The search starts from
    // the box just opened, even if the cursor stood elsewhere.
    slotFrame[size_t(pos)] = 1;
    position = pos;
    // The value is read again here, because the accepted pick has just filled it in: 1 or more is
    // a prize, less is the end box.
    BonusSound(1, data->bonusValues[size_t(pos)] >= 1 ? 1 : 2);
    MoveCursorNext();
  }
  if (data->state != SlotState::BONUS1) {
    endDelay.Start(END_DELAY);
    if (buttonsCtrl)
      for (int id : {kPrevious, kNext, kOpen}) buttonsCtrl->SetButtonState(id, false);
    if (selectionNode) selectionNode->Hide();
  }
}

// Tries the other eleven boxes in order, wrapping at the end: from box 11 the first one tried is
// 12 % 12 = 0.
void BoxPickCtrl::MoveCursorNext() {
  for (int k = 1; k < BOXES; ++k) {
    const int i = (position + k) % BOXES;
    if (IsClosed(i)) {
      position = i;
      break;
    }
  }
  UpdateSelection(position);
}

void BoxPickCtrl::MoveCursorPrevious() {
  for (int k = 1; k < BOXES; ++k) {
    // Adding BOXES keeps the remainder from going negative: from box 0 the first one tried is (0 -
    // 1 + 12) % 12 = 11.
    const int i = (position - k + BOXES) % BOXES;
    if (IsClosed(i)) {
      position = i;
      break;
    }
  }
  UpdateSelection(position);
}

void BoxPickCtrl::UpdateSelection(int pos) {
  // The cursor and the boxes are children of the same holder, so the position can be copied as it
  // is.
  if (Node* box = BoxNode(pos); box && selectionNode) selectionNode->position = box->position;
}

// Closed boxes share spinFrame and so move in step, while each opened box runs on its own counter,
// which starts at 1.
void BoxPickCtrl::Step() {
  for (int i = 0; i < BOXES; ++i) {
    if (IsClosed(i)) {
      if (const Sprite* f = FrameOf(look.closed, spinFrame)) SetBoxImage(i, *f);
      continue;
    }
    const int32_t value = data ? data->bonusValues[size_t(i)] : 0;
    const bool prize = value >= 1;
    const SpriteList& list = prize ? look.prize : look.end;
    int& counter = slotFrame[size_t(i)];
    if (look.playOnce) {
      // Played once; the box then keeps the last frame it showed.
      if (counter + 1 >= int(list.size())) continue;
      SetBoxImage(i, list[size_t(counter)]);
    } else if (const Sprite* f = FrameOf(list, counter)) {
      SetBoxImage(i, *f);
    }
    // Compared for equality with a growing counter, so the value is written once.
    if (counter == (prize ? look.prizeTextStep : look.endTextStep)) WriteValue(i, value);
    ++counter;
  }
  ++spinFrame;
}

// The bonus total is refreshed here and not at the pick, so it changes together with the box's
// text.
void BoxPickCtrl::WriteValue(int i, int32_t value) {
  if (Text* t = slotValues[size_t(i)]) {
    const bool prize = value >= 1;
    t->text = prize ? std::to_string(value) : TextLang::TranslateText(END_TEXT);
    if (const float size = prize ? look.prizeFontSize : look.endFontSize; size > 0)
      t->fontSize = size;
  }
  if (txtBonus) txtBonus->text = std::to_string(BonusPrize());
}

void BoxPickCtrl::EndBonus() {
  CloseScreen({kPrevious});
}

void BoxPickCtrl::SetBoxImage(int i, const Sprite& sprite) {
  if (Image* img = slots[size_t(i)]) img->sprite = sprite;
}

Node* BoxPickCtrl::BoxNode(int i) const {
  // The range check also keeps child 12, the cursor itself, from being taken for a box.
  if (!slotHolder || i < 0 || i >= BOXES) return nullptr;
  return slotHolder->TryChild(i);
}

}  // namespace fr
