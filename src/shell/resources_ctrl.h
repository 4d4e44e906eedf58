#pragma once

// The sprites of the four games, loaded once by the app root and held for the life of the
// process. Every list is filled from the resource names below; the names are the contract
// between the screens and the art (see Resources).
//
// A game's Load fills its reel sprites only. Its bonus records (bonus01, ...) stay null until
// their LoadBonusNN, or LoadBonuses for all of them, is called: a game screen calls its game's
// LoadBonuses when it is created, so the start-up pays only for the reels and each bonus set is
// drawn when a screen that can show it first opens.

#include <array>
#include <memory>
#include <vector>

#include "platform/app/sprite.h"

namespace fr {

// A run of frames or symbols, indexed by the screens. Lists of a fixed length are sized when
// their record is made; a missing sprite stays an empty entry.
using SpriteList = std::vector<Sprite>;

// Frame n of a looping list (n wraps around its length); null for an empty list or a negative n.
inline const Sprite* FrameOf(const SpriteList& list, int n) {
  if (list.empty() || n < 0) return nullptr;
  return &list[size_t(n) % list.size()];
}

// Bonus pictures of game 2 (and the records game 3 shares with it).
struct Resources02Bonus01 {
  SpriteList icons;  // "_MOR": closed box 0-3, open box with a prize 4-7, end box 8
  void Load();
};

struct Resources02Bonus02 {
  SpriteList icons1;  // "_AN1": item at rest, its blink, then the chosen item's animation
  SpriteList icons2;  // "_AN2"
  void Load();
};

struct Resources02Bonus03 {
  SpriteList icons = SpriteList(15);   // AB01 to AB15
  SpriteList bobble = SpriteList(37);  // ANB01 to ANB37
  void Load();
};
using Resources03Bonus03 = Resources02Bonus03;

struct Resources02Bonus04 {
  Sprite none;  // never loaded
  void Load() {}
};
using Resources03Bonus04 = Resources02Bonus04;

struct Resources02Bonus05 {
  SpriteList dices;  // "dices2": a rolling die, faces 1-6 on frames 35, 8, 17, 53, 26, 71
  void Load();
};
using Resources03Bonus05 = Resources02Bonus05;

struct Resources02Bonus06 {
  // numbers[digit][frame]: the first 6 sprites of "_BALL0" to "_BALL9".
  std::array<std::array<Sprite, 6>, 10> numbers{};
  SpriteList spin;      // "_BALL_M"
  SpriteList dude;      // "_PLAYER"
  SpriteList club;      // "_TACO"
  SpriteList triangle;  // "_BALLS"
  SpriteList table;     // "_MESA"
  void Load();
};
using Resources03Bonus06 = Resources02Bonus06;

struct Resources02Bonus07 {
  SpriteList numbers;  // "_N_B5": digits 0 to 9
  SpriteList tiger;    // "_B5": the walking figure, frame 1 at rest
  void Load();
};

struct Resources03Bonus01 {
  SpriteList icons = SpriteList(12);  // M01 to M12
  SpriteList win = SpriteList(13);    // M13 to M25
  SpriteList lose = SpriteList(12);   // MI01 to MI12
  void Load();
};

struct Resources03Bonus02 {
  SpriteList icons = SpriteList(16);  // CAL01 to CAL16
  SpriteList bobble = SpriteList(9);  // AN01 to AN09
  void Load();
};

struct Resources04Bonus01 {
  std::array<SpriteList, 5> horses;  // "cavalo1" to "cavalo5"
  void Load();
};

struct Resources04Bonus02 {
  std::array<SpriteList, 5> horses;  // "b2Wait_1" to "b2Wait_5"
  std::array<SpriteList, 5> blow;    // "b2Open_1" to "b2Open_5"
  void Load();
};

// What every game record shares: the loaded flag and a Load that runs once.
class ResourceGame {
 public:
  virtual ~ResourceGame() = default;
  bool loaded = false;
  // Loads the game's sprites unless that was done already.
  void Load();

 protected:
  virtual void LoadSprites() = 0;
};

class ResourceGame1 : public ResourceGame {
 public:
  SpriteList icons = SpriteList(6);       // g1ic01 to g1ic06
  SpriteList backsBlink = SpriteList(2);  // backgrey, backyellow
  SpriteList spins = SpriteList(6);       // sa01 to sa06
  SpriteList spins2 = SpriteList(6);      // sb01 to sb06
  // Game 1 has no bonus pictures.
  void LoadBonus01() {}
  void LoadBonus02() {}
  void LoadBonus03() {}
  void LoadBonus04() {}
  void LoadBonus05() {}
  void LoadBonus06() {}
  void LoadBonuses() {}

 protected:
  void LoadSprites() override;
};

class ResourceGame2 : public ResourceGame {
 public:
  SpriteList icons;       // "g2Icons", reversed: icons[j] is entry count - 1 - j
  SpriteList backsBlink;  // not loaded: game 2's cells show no blink back
  SpriteList spins;       // "g2Spin"
  SpriteList senaBall;    // "bolas": 0 while spinning, 1-90 the balls, 91 not taking part
  std::unique_ptr<Resources02Bonus01> bonus01;
  std::unique_ptr<Resources02Bonus02> bonus02;
  std::unique_ptr<Resources02Bonus03> bonus03;
  std::unique_ptr<Resources02Bonus04> bonus04;
  std::unique_ptr<Resources02Bonus05> bonus05;
  std::unique_ptr<Resources02Bonus06> bonus06;
  std::unique_ptr<Resources02Bonus07> bonus07;
  // Each creates and loads its record the first time; later calls do nothing.
  void LoadBonus01();
  void LoadBonus02();
  void LoadBonus03();
  void LoadBonus04();
  void LoadBonus05();
  void LoadBonus06();
  void LoadBonus07();
  // All of the above.
  void LoadBonuses();

 protected:
  void LoadSprites() override;
};

class ResourceGame3 : public ResourceGame {
 public:
  SpriteList icons = SpriteList(10);      // icon01 to icon10
  SpriteList backsBlink = SpriteList(2);  // backgrey, backyellow
  SpriteList spins = SpriteList(10);      // TI0 to TI9
  std::unique_ptr<Resources03Bonus01> bonus01;
  std::unique_ptr<Resources03Bonus02> bonus02;
  std::unique_ptr<Resources03Bonus03> bonus03;
  std::unique_ptr<Resources03Bonus04> bonus04;
  std::unique_ptr<Resources03Bonus05> bonus05;
  std::unique_ptr<Resources03Bonus06> bonus06;
  void LoadBonus01();
  void LoadBonus02();
  void LoadBonus03();
  void LoadBonus04();
  void LoadBonus05();
  void LoadBonus06();
  void LoadBonuses();

 protected:
  void LoadSprites() override;
};

class ResourceGame4 : public ResourceGame {
 public:
  // icons[r][k]: frame k of symbol r (entry 10r + k of "g4icons").
  std::array<SpriteList, 7> icons;
  SpriteList spins = SpriteList(5);  // jtu_01 to jtu_05
  std::unique_ptr<Resources04Bonus01> bonus01;
  std::unique_ptr<Resources04Bonus02> bonus02;
  void LoadBonus01();
  void LoadBonus02();
  void LoadBonuses();

 protected:
  void LoadSprites() override;
};

class ResourcesCtrl {
 public:
  std::unique_ptr<ResourceGame1> game01;
  std::unique_ptr<ResourceGame2> game02;
  std::unique_ptr<ResourceGame3> game03;
  std::unique_ptr<ResourceGame4> game04;

  // Creates the four game records in order and loads each; returns 0.
  int Load();

  // The picture of reel symbol `icon` in game `game`'s own sprites (game 1 to 4; game 4: the
  // symbol's first frame), for screens that show a symbol outside the reels. Empty when the
  // game is not loaded or has no such symbol.
  Sprite Symbol(int game, int icon) const;
};

}  // namespace fr
