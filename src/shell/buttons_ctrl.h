#pragma once

#include <array>
#include <functional>

#include "platform/app/behaviour.h"

namespace fr {

class Node;

// Where the panel's presses go: the button id, 0 to 4 for the action buttons, 9999 for exit.
using ButtonCallBack = std::function<void(int id)>;

// The row of buttons at the bottom of a game screen: an exit button and five action buttons.
// Every press goes to one callback, owned by the screen controller or, while a bonus runs, by
// the bonus screen. The panel's node has the exit button as child 0 and action button k as child
// k + 1, each with its label text on its own child 0.
//
// Keyboard: Space or Enter press button 4, 1 to 4 press buttons 0 to 3, Escape the exit button,
// each exactly as a click on it would (nothing when it is disabled, hidden or covered).
class ButtonsCtrl : public Behaviour {
 public:
  static constexpr int BUTTON_COUNT = 5;
  static constexpr int EXIT_ID = 9999;
  static constexpr const char* EXIT_SCENE = "MainMenu";

  Node* btMenu = nullptr;  // set by the scene data; the panel does not use it
  std::array<Node*, BUTTON_COUNT> btList{};
  std::array<Node*, BUTTON_COUNT> btLabels{};
  Node* btExit = nullptr;
  Node* lbExit = nullptr;
  ButtonCallBack onButtonClick;

  // Finds the buttons and labels under the panel's node.
  void Init();
  // Binds each action button to OnButtonClick with its id and the exit button to
  // OnMainMenuClick, as a scene's data does.
  void BindPresses();

  void SetCallBack(ButtonCallBack callback) { onButtonClick = std::move(callback); }
  ButtonCallBack GetCallback() const { return onButtonClick; }

  void OnButtonClick(int id);
  void OnMainMenuClick();

  void SetButtonState(int id, const std::string& label, bool on);
  void SetButtonState(int id, bool on);
  void SetExitState(bool on);
  void SetTextScale(int id, float scaleX, float scaleY);

  void OnKey(const KeyEvent& key) override;

 private:
  // Presses the button node the way a click would; false when it cannot be pressed.
  bool PressLikeClick(Node* button);
  Node* Action(int id) const;
};

}  // namespace fr
