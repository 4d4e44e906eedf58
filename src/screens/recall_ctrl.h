#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/app/behaviour.h"
#include "platform/app/sprite.h"

namespace fr {

class GameCtrl;
class Node;
struct HandRecord;
struct Image;
struct Text;

// The hand history of a game screen: an overlay that shows one of the machine's last hands at a
// time, newest first, as the player saw it: the reels with the winning lines drawn over them and
// their cells lit, the bet, the balance before and after, each won line with its prize, the
// jackpot, the sena draw and the bonus with every pick. It opens from its control or the R key
// while the screen waits for a bet; Left and Right (or its arrows) go to newer and older hands,
// Escape or CLOSE shuts it.
class RecallCtrl : public Behaviour {
 public:
  static constexpr int WIN_ROWS = 6;  // won lines listed; more are summed up in the last row

  struct WinRow {
    Node* row = nullptr;
    Image* icon = nullptr;
    Text* text = nullptr;
  };

  // ---- Scene references
  GameCtrl* game = nullptr;
  Node* overlay = nullptr;
  std::array<std::array<Image*, 3>, 5> cells{};  // [reel][row]: the symbol
  std::array<std::array<Node*, 3>, 5> glows{};   // lit behind a winning cell
  std::vector<Node*> lines;                      // drawn line i, by the machine's line index
  std::vector<Sprite> icons;                     // each icon's picture
  Node* grid = nullptr;                          // the reels and lines, hidden with no hand
  Text* txtHand = nullptr;                       // which hand, of how many
  Text* txtBet = nullptr;
  Text* txtCredit = nullptr;
  std::array<WinRow, WIN_ROWS> winRows{};
  Text* txtSpecial = nullptr;  // jackpot and sena
  Text* txtBonus = nullptr;    // the bonus and its picks
  Text* txtEmpty = nullptr;    // said when no hand was kept yet
  Node* btNewer = nullptr;
  Node* btOlder = nullptr;
  std::vector<Node*> otherOverlays;  // R does nothing over them

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  void OnKey(const KeyEvent& key) override;

  // The control on the game screen: opens the overlay on the newest hand.
  void Open();
  void Close();
  void Newer();
  void Older();
  // Shows the hand at `index` of the kept ones, 0 the newest.
  void ShowHand(int index);

  bool IsOpen() const;
  int Shown() const { return index_; }
  int Count() const { return int(kept_.size()); }

  // The texts of one record, as the overlay shows them (three-language texts translated).
  static std::string BetText(const HandRecord& r);
  static std::string CreditText(const HandRecord& r);
  static std::string WinText(const HandRecord& r, int win);
  static std::string SpecialText(const HandRecord& r);
  static std::string BonusText(const HandRecord& r);

 private:
  void HandleKey(const KeyEvent& key);

  std::vector<const HandRecord*> kept_;
  int index_ = -1;
  std::vector<KeyEvent> keys_;
};

}  // namespace fr
