/*
 * Collects a panel's buttons and labels by child position, routes their presses to one callback
 * and sets how they look and whether they can be pressed. Init must run before BindPresses,
 * because the binding walks the pointers that Init stores. Mouse and keyboard meet in the button's
 * onPress: OnKey picks a button and PressLikeClick runs the same handler a click would, which
 * leads to OnButtonClick or OnMainMenuClick and from there to onButtonClick. Missing buttons or
 * labels are held as null and skipped.
 */
#include "shell/buttons_ctrl.h"

#include <algorithm>
#include <string>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/log.h"

namespace fr {

namespace {

constexpr Color kOn{1, 1, 1, 1};
constexpr Color kOff{1, 1, 1, 0.4f};

void SetPressable(Node* button, Node* label, bool on) {
  if (button && button->GetButton()) button->GetButton()->interactable = on;
  if (label && label->GetText()) label->GetText()->color = on ? kOn : kOff;
}

}  // namespace

void ButtonsCtrl::Init() {
  Node& panel = GetNode();
  btList.fill(nullptr);
  btLabels.fill(nullptr);
  // Child 0 is the exit button, so the action buttons are children 1 to last. Six children give
  // last = 5 and fill slots 0 to 4; an empty panel gives -1 and the loop does not run.
  const int last = std::min(panel.ChildCount() - 1, BUTTON_COUNT);
  if (panel.ChildCount() - 1 > BUTTON_COUNT)
    GetLog().Write("Button panel " + panel.Path() + " has more than " +
                   std::to_string(BUTTON_COUNT) + " action buttons; the rest are not used");
  for (int c = 1; c <= last; ++c) {
    btList[size_t(c - 1)] = panel.Child(c);
    btLabels[size_t(c - 1)] = panel.Child({c, 0});
  }
  btExit = panel.Child(0);
  lbExit = btExit ? btExit->Child(0) : nullptr;
}

void ButtonsCtrl::BindPresses() {
  for (int id = 0; id < BUTTON_COUNT; ++id)
    if (Node* b = btList[size_t(id)]; b && b->GetButton())
      b->GetButton()->onPress = [this, id] { OnButtonClick(id); };
  if (btExit && btExit->GetButton()) btExit->GetButton()->onPress = [this] { OnMainMenuClick(); };
}

void ButtonsCtrl::OnButtonClick(int id) {
  // Copied: the owner may hand the panel over (replace the callback) while it runs.
  if (ButtonCallBack callback = onButtonClick) callback(id);
}

void ButtonsCtrl::OnMainMenuClick() {
  // The owner is told first, with EXIT_ID, and only then is the scene load requested.
  if (ButtonCallBack callback = onButtonClick) callback(EXIT_ID);
  if (App* app = GetApp())
    app->LoadScene(EXIT_SCENE);
  else
    GetLog().Write("Button panel is not in an app: cannot load " + std::string(EXIT_SCENE));
}

Node* ButtonsCtrl::Action(int id) const {
  if (id < 0 || id >= BUTTON_COUNT) return nullptr;
  return btList[size_t(id)];
}

void ButtonsCtrl::SetButtonState(int id, const std::string& label, bool on) {
  if (id >= 0 && id < BUTTON_COUNT)
    if (Node* l = btLabels[size_t(id)]; l && l->GetText()) l->GetText()->text = label;
  SetButtonState(id, on);
}

void ButtonsCtrl::SetButtonState(int id, bool on) {
  if (Node* b = Action(id)) SetPressable(b, btLabels[size_t(id)], on);
}

void ButtonsCtrl::SetExitState(bool on) {
  SetPressable(btExit, lbExit, on);
}

void ButtonsCtrl::SetTextScale(int id, float scaleX, float scaleY) {
  if (id < 0 || id >= BUTTON_COUNT) return;
  if (Node* l = btLabels[size_t(id)]) l->scale = {scaleX, scaleY};
}

bool ButtonsCtrl::PressLikeClick(Node* button) {
  if (!button || !button->ActiveInHierarchy() || button->DestroyPending()) return false;
  const Button* b = button->GetButton();
  // An empty onPress is refused here because calling an empty std::function throws.
  if (!b || !b->interactable || !b->onPress) return false;
  // A button with an area is pressed only where a click would reach it (not under an overlay).
  const Image* img = button->GetImage();
  const bool hasArea =
      img ? (img->DrawSize().x > 0 && img->DrawSize().y > 0) : (b->size.x > 0 && b->size.y > 0);
  if (App* app = GetApp(); app && hasArea && app->ButtonAt(button->World().position) != button)
    return false;
  const auto press = b->onPress;  // the press may replace the callback or destroy the button
  press();
  return true;
}

void ButtonsCtrl::OnKey(const KeyEvent& key) {
  if (key.repeat || key.alt || key.ctrl) return;  // Alt+Enter is the window's, not PLAY
  switch (key.key) {
    case Key::Space:
    case Key::Enter:
      PressLikeClick(Action(4));
      break;
    case Key::Digit1:
    case Key::Digit2:
    case Key::Digit3:
    case Key::Digit4:
      // Relies on the digit keys having consecutive enum values: Digit3 minus Digit1 is 2, the
      // third action button.
      PressLikeClick(Action(int(key.key) - int(Key::Digit1)));
      break;
    case Key::Escape:
      PressLikeClick(btExit);
      break;
    default:
      break;
  }
}

}  // namespace fr
