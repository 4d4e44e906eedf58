#pragma once

#include <array>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "shell/resources_ctrl.h"

namespace fr {

class Node;
struct Image;
struct Text;

// The horse race of bonus 8 on machine "G04", run once per pass of the bonus. Before each race
// the screen lists the five place prizes of the pass; the player bets on a horse with one of the
// five panel buttons; the engine draws the place that horse takes (and pays its prize), and the
// race is run so that the horse finishes exactly there: each horse runs by the speed row of its
// finishing place. Places 1 to 3 set up a new race, 4 and 5 end the bonus. No end delay: the
// screen closes when the last race has run its distance.
//
// Widgets: horse i is the image on child i of horseHolder (0 to 4), moved in horseHolder's
// space, where `selection` lies too; txtPrize is the text on child 0 of holder, and entry i of
// txtPrizeList, txtNameList and txtHorseLabel the text on child i of holder's child 1, 2 and 3.
// `flash` shows while the race stops for the photo of the winner; `instructions` before the
// first race.
class BonusG04B08 : public BonusCtrl {
 public:
  static constexpr int HORSES = 5;
  static constexpr int SEGMENTS = 5;
  // Race position units per second.
  static constexpr float SPEED = 105;
  // Distance at which the race is over: the bonus goes on, or the pick ended it.
  static constexpr float DISTANCE_ON = 1850;
  static constexpr float DISTANCE_LAST = 2000;
  static constexpr float FLASH_TIME = 0.2f;
  // A horse's place in horseHolder: x = covered distance + START_X; past FINISH_X it has
  // finished.
  static constexpr float START_X = -770;
  static constexpr float FINISH_X = 554;
  static constexpr int RUN_FRAMES = 11;
  // Where the marker sits above the player's horse.
  static constexpr float SELECTION_DX = 3;
  static constexpr float SELECTION_DY = -50;
  static constexpr Vec2 SELECTION_AWAY{2000, 1000};
  static constexpr Color NAME_COLOR{1, 0.92156863f, 0.015686275f, 1};
  static constexpr Color WIN_COLOR{0, 1, 0, 1};
  static constexpr Color LOSE_COLOR{1, 0, 0, 1};
  // Speed by finishing place (row) and race segment (column); later segments use the last.
  static constexpr std::array<std::array<float, SEGMENTS>, HORSES> bonus1HorseSpeed{{
      {1.0f, 1.0f, 1.1f, 1.1f, 1.15f},
      {1.1f, 1.0f, 1.0f, 1.07f, 0.92f},
      {1.1f, 1.1f, 1.0f, 0.9f, 0.8f},
      {1.0f, 1.0f, 1.0f, 0.9f, 0.81f},
      {1.02f, 1.0f, 0.88f, 0.81f, 0.8f},
  }};
  static constexpr std::array<const char*, HORSES> horse_names{"XOTE", "DARA", "LORDE",
                                                               "ETERNAL LOVE", "GAROFA"};

  Node* flash = nullptr;         // set by the scene data
  Node* selection = nullptr;     // set by the scene data
  Node* horseHolder = nullptr;   // set by the scene data
  Node* holder = nullptr;        // set by the scene data
  Node* instructions = nullptr;  // set by the scene data

  std::array<Image*, HORSES> horses{};
  float position = -1;  // race position; -1 while no race runs
  bool bonusEnd = false;
  float flash_timer = -1;  // time left of the photo pause
  float race_distance = DISTANCE_LAST;
  int horsePass = 250;                                 // length of a race segment
  std::array<int, HORSES> horseFinish{0, 1, 2, 3, 4};  // finishing place per horse, 0 first
  int selHorse = 0;
  std::array<bool, HORSES> already_finished{};
  Text* txtPrize = nullptr;
  std::array<Text*, HORSES> txtPrizeList{};
  std::array<Text*, HORSES> txtNameList{};
  std::array<Text*, HORSES> txtHorseLabel{};

  // The bet on horse pos (0 to 4): the engine draws its place, and the race starts.
  void OnClickPick(int pos) override;
  void StartRace(int horse);
  void ReposHourses();
  void DrawHorses(float pos);
  // The distance a horse finishing in `place` has covered at race position pos.
  float Covered(int place, float pos) const;
  void Update(float dt) override;
  // Every frame while a race runs; none while the screen waits for the bet.
  double NextUpdateIn() const override { return Racing() ? 0 : kForever; }

  bool Racing() const { return position >= 0; }

 protected:
  void Clear() override;
  void OnButtonClick(int id) override;
  void GetObjects() override;

 private:
  void check_finish_place(int i);
  void onSelHorseEnd();
  void AtEnd();

  const Resources04Bonus01* look = nullptr;
  std::array<Node*, HORSES> horseNodes{};
};

}  // namespace fr
