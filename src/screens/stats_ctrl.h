#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/app/behaviour.h"

namespace fr {

class GameCtrl;
class Node;
struct MachineTotals;
struct Text;

// The statistics of a game screen's machine since the save began: an overlay with the hands
// played, the credits bet and won, the return so far, the biggest win and the bonuses, jackpots
// and sena pots won. It opens from its control or the S key while the screen waits for a bet;
// Escape, S or CLOSE shuts it.
class StatsCtrl : public Behaviour {
 public:
  enum Row { HANDS, BET, WON, RETURN, BIGGEST, BONUSES, JACKPOTS, SENAS, ROWS };

  GameCtrl* game = nullptr;
  Node* overlay = nullptr;
  std::array<Text*, ROWS> values{};  // the value of each row
  Node* senaRow = nullptr;           // shown on a machine with a sena
  std::vector<Node*> otherOverlays;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  void OnKey(const KeyEvent& key) override;

  void Open();
  void Close();
  bool IsOpen() const;
  // Fills the values from the machine's totals.
  void Refresh();

  // Won over bet as a percentage with two decimals and the screen's decimal character; "-"
  // before any bet.
  static std::string ReturnText(const MachineTotals& t, const std::string& comma);

 private:
  std::vector<KeyEvent> keys_;
};

}  // namespace fr
