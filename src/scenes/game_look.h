#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/behaviour.h"
#include "platform/app/geometry.h"

namespace fr {

class GameCtrl;
class Node;
struct Text;

// The motion of a game screen that no controller asks for: it watches what the controller shows
// and moves the look around it. A reel that stops settles with a little bounce; the jackpot
// banner arrives growing instead of popping up, with twinkles about it; a line win arrives on a
// plaque over the reels for a moment (a big win on a larger one, in a shower of coins); the
// ring of the pause before an advertisement beats with each number. It
// changes only positions, scales and colours of nodes the scene gave it, never a text or a flag
// a controller reads, and asks for no frames while nothing moves.
class GameLook final : public Behaviour {
 public:
  // ---- Set by the scene data
  GameCtrl* ctrl = nullptr;
  std::array<Node*, 5> columns{};  // the reel columns, shown when their reel stops
  Node* banner = nullptr;          // the controller's jackpot banner
  std::vector<Node*> covers;       // shown, they take the plaque's place (bonus announcement)
  std::vector<Node*> twinkles;     // about the banner, children of it
  Node* plaque = nullptr;          // the win plaque: its picture, then title and amount
  Text* plaqueTitle = nullptr;
  Text* plaqueAmount = nullptr;
  Node* coins = nullptr;            // hidden coin pictures, thrown on a big win
  Node* countRing = nullptr;        // the ring of the pause before an advertisement
  const Text* countText = nullptr;  // and its number, which the controller writes
  float bigWin = 15;                // times the total bet
  // The middle of each row of the reels, top to bottom: the plaque stands over the row with the
  // fewest winning cells, so what won stays in sight.
  std::array<float, 3> rowY{};

  // The titles of the plaque (three languages).
  static constexpr const char* kWinTitle = "YOU WIN|VOCÊ GANHOU|GANASTE";
  static constexpr const char* kBigWinTitle = "BIG WIN|GRANDE PRÊMIO|GRAN PREMIO";
  // How long a plaque stays, normal and big, after it arrived.
  static constexpr double kPlaqueHold = 1.3;
  static constexpr double kBigPlaqueHold = 2.6;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override { return kForever; }

  // Whether the plaque shows a big win now (for tests and pictures).
  bool ShowingBigWin() const { return big_; }

 private:
  Routine Settle(Node* column, float restY);
  Routine Arrive();
  Routine Twinkle();
  Routine ShowPlaque(std::string amount, bool big);
  // The row the plaque covers least of the win in.
  int QuietestRow() const;
  Routine CoinShower();
  Routine Beat();
  void HidePlaque();

  // A coin of a shower: where it starts, how it flies and turns.
  struct CoinFlight {
    float x0, y0, vx, vy, spin, phase;
  };
  std::vector<CoinFlight> flights_;
  bool started_ = false;
  std::array<bool, 5> shown_{};
  std::array<float, 5> restY_{};
  std::array<RoutineId, 5> settling_{};
  bool bannerShown_ = false;
  std::string prize_;
  RoutineId plaqueRoutine_ = 0;
  RoutineId coinRoutine_ = 0;
  RoutineId bannerRoutine_ = 0;
  RoutineId twinkleRoutine_ = 0;
  RoutineId beatRoutine_ = 0;
  std::string count_;
  bool big_ = false;
  uint32_t seed_ = 0x9e3779b9u;  // the coins' own draws: the game's random source is the engine's
};

}  // namespace fr
