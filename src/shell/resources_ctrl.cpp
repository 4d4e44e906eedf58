/*
 * Fills the sprite records of the four games by building resource names and passing them to
 * Resources. ResourcesCtrl::Load makes the game records and runs each one's LoadSprites through
 * ResourceGame::Load; the bonus records are made later through LoadOnce. Lists filled by
 * LoadSingles keep the length they were declared with, while those assigned from LoadAll take
 * whatever length the provider gives. A missing picture is not reported here: it shows up as an
 * empty entry or a shorter list.
 */
#include "shell/resources_ctrl.h"

#include <algorithm>
#include <string>

#include "shell/resources.h"

namespace fr {

namespace {

// Pads with zeros on the left and never cuts: Number(7, 2) is "07", Number(13, 2) is "13" and
// Number(123, 2) is "123".
std::string Number(int n, int digits) {
  std::string s = std::to_string(n);
  while (int(s.size()) < digits) s.insert(0, "0");
  return s;
}

// list[i] = the single sprite prefix + (first + i), written with `digits` digits at least.
void LoadSingles(SpriteList& list, const std::string& prefix, int first, int digits) {
  // The list's size decides how many names are asked for, so a list must be sized before this
  // call; an empty one loads nothing.
  for (size_t i = 0; i < list.size(); ++i)
    list[i] = Resources::Load(prefix + Number(first + int(i), digits));
}

// Creates and loads a bonus record the first time only.
template <typename Record>
void LoadOnce(std::unique_ptr<Record>& record) {
  // The non-null pointer is itself the mark that the record was loaded, which is why repeated
  // LoadBonuses calls cost next to nothing.
  if (record) return;
  record = std::make_unique<Record>();
  record->Load();
}

}  // namespace

void Resources02Bonus01::Load() {
  icons = Resources::LoadAll("_MOR");
}

void Resources02Bonus02::Load() {
  icons1 = Resources::LoadAll("_AN1");
  icons2 = Resources::LoadAll("_AN2");
}

void Resources02Bonus03::Load() {
  LoadSingles(icons, "AB", 1, 2);
  LoadSingles(bobble, "ANB", 1, 2);
}

void Resources02Bonus05::Load() {
  dices = Resources::LoadAll("dices2");
}

void Resources02Bonus06::Load() {
  for (size_t r = 0; r < numbers.size(); ++r) {
    SpriteList list = Resources::LoadAll("_BALL" + std::to_string(r));
    // Both bounds are needed: sprites past the sixth are dropped, and a list of four leaves frames
    // 4 and 5 empty instead of reading past its end.
    for (size_t c = 0; c < numbers[r].size() && c < list.size(); ++c) numbers[r][c] = list[c];
  }
  spin = Resources::LoadAll("_BALL_M");
  dude = Resources::LoadAll("_PLAYER");
  club = Resources::LoadAll("_TACO");
  triangle = Resources::LoadAll("_BALLS");
  table = Resources::LoadAll("_MESA");
}

void Resources02Bonus07::Load() {
  numbers = Resources::LoadAll("_N_B5");
  tiger = Resources::LoadAll("_B5");
}

void Resources03Bonus01::Load() {
  LoadSingles(icons, "M", 1, 2);
  // Carries on where icons stops: 12 icons take M01 to M12, so the 13 win frames start at 13 and
  // end at M25.
  LoadSingles(win, "M", 13, 2);
  LoadSingles(lose, "MI", 1, 2);
}

void Resources03Bonus02::Load() {
  LoadSingles(icons, "CAL", 1, 2);
  LoadSingles(bobble, "AN", 1, 2);
}

void Resources04Bonus01::Load() {
  for (size_t i = 0; i < horses.size(); ++i)
    horses[i] = Resources::LoadAll("cavalo" + std::to_string(i + 1));
}

void Resources04Bonus02::Load() {
  for (size_t i = 0; i < horses.size(); ++i) {
    horses[i] = Resources::LoadAll("b2Wait_" + std::to_string(i + 1));
    blow[i] = Resources::LoadAll("b2Open_" + std::to_string(i + 1));
  }
}

void ResourceGame::Load() {
  if (loaded) return;
  LoadSprites();
  // Set last, so if LoadSprites throws, the next Load tries again.
  loaded = true;
}

void ResourceGame1::LoadSprites() {
  // The zero is part of the prefix and the number is not padded, so this naming holds up to 9
  // entries; a tenth would ask for "g1ic010".
  LoadSingles(icons, "g1ic0", 1, 1);
  backsBlink[0] = Resources::Load("backgrey");
  backsBlink[1] = Resources::Load("backyellow");
  LoadSingles(spins, "sa", 1, 2);
  LoadSingles(spins2, "sb", 1, 2);
}

void ResourceGame2::LoadSprites() {
  SpriteList listed = Resources::LoadAll("g2Icons");
  // Reversed copy: with 11 sprites listed, entry 10 becomes icons[0] and entry 0 becomes
  // icons[10].
  icons.assign(listed.rbegin(), listed.rend());
  spins = Resources::LoadAll("g2Spin");
  senaBall = Resources::LoadAll("bolas");
}

void ResourceGame2::LoadBonuses() {
  LoadBonus01();
  LoadBonus02();
  LoadBonus03();
  LoadBonus04();
  LoadBonus05();
  LoadBonus06();
  LoadBonus07();
}

void ResourceGame2::LoadBonus01() {
  LoadOnce(bonus01);
}
void ResourceGame2::LoadBonus02() {
  LoadOnce(bonus02);
}
void ResourceGame2::LoadBonus03() {
  LoadOnce(bonus03);
}
void ResourceGame2::LoadBonus04() {
  LoadOnce(bonus04);
}
void ResourceGame2::LoadBonus05() {
  LoadOnce(bonus05);
}
void ResourceGame2::LoadBonus06() {
  LoadOnce(bonus06);
}
void ResourceGame2::LoadBonus07() {
  LoadOnce(bonus07);
}

void ResourceGame3::LoadSprites() {
  LoadSingles(icons, "icon", 1, 2);
  backsBlink[0] = Resources::Load("backgrey");
  backsBlink[1] = Resources::Load("backyellow");
  LoadSingles(spins, "TI", 0, 1);
}

// Records 03, 05 and 06 are the same types as game 2's and ask for the same names, so whichever
// game loads second gets them from the cache of Resources.
void ResourceGame3::LoadBonuses() {
  LoadBonus01();
  LoadBonus02();
  LoadBonus03();
  LoadBonus04();
  LoadBonus05();
  LoadBonus06();
}

void ResourceGame3::LoadBonus01() {
  LoadOnce(bonus01);
}
void ResourceGame3::LoadBonus02() {
  LoadOnce(bonus02);
}
void ResourceGame3::LoadBonus03() {
  LoadOnce(bonus03);
}
void ResourceGame3::LoadBonus04() {
  LoadOnce(bonus04);
}
void ResourceGame3::LoadBonus05() {
  LoadOnce(bonus05);
}
void ResourceGame3::LoadBonus06() {
  LoadOnce(bonus06);
}

void ResourceGame4::LoadSprites() {
  SpriteList listed = Resources::LoadAll("g4icons");
  for (size_t r = 0; r < icons.size(); ++r) {
    // Cuts the flat list into runs of ten frames per symbol. Clamping both ends keeps the
    // iterators inside a short list: with 65 entries symbol 6 gets 60 to 64, and with 30 entries
    // symbol 4 gets begin = end = 30, an empty run.
    size_t begin = std::min(listed.size(), r * 10);
    size_t end = std::min(listed.size(), begin + 10);
    icons[r].assign(listed.begin() + long(begin), listed.begin() + long(end));
  }
  LoadSingles(spins, "jtu_0", 1, 1);
}

void ResourceGame4::LoadBonuses() {
  LoadBonus01();
  LoadBonus02();
}

void ResourceGame4::LoadBonus01() {
  LoadOnce(bonus01);
}
void ResourceGame4::LoadBonus02() {
  LoadOnce(bonus02);
}

// Each call makes new records, so a second call would drop the bonus sets loaded so far and leave
// pointers into the old records dangling.
int ResourcesCtrl::Load() {
  game01 = std::make_unique<ResourceGame1>();
  game01->Load();
  game02 = std::make_unique<ResourceGame2>();
  game02->Load();
  game03 = std::make_unique<ResourceGame3>();
  game03->Load();
  game04 = std::make_unique<ResourceGame4>();
  game04->Load();
  return 0;
}

namespace {
// Bounds-checked read; the negative test comes before the cast to size_t, which would turn -1 into
// a huge index.
Sprite At(const SpriteList& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[size_t(i)] : Sprite{};
}
}  // namespace

Sprite ResourcesCtrl::Symbol(int game, int icon) const {
  switch (game) {
    case 1:
      return game01 ? At(game01->icons, icon) : Sprite{};
    case 2:
      return game02 ? At(game02->icons, icon) : Sprite{};
    case 3:
      return game03 ? At(game03->icons, icon) : Sprite{};
    case 4:
      // The symbol index is checked against the array here and At covers a symbol without frames.
      // Symbol(4, 2) gives entry 20 of "g4icons".
      return game04 && icon >= 0 && icon < int(game04->icons.size())
                 ? At(game04->icons[size_t(icon)], 0)
                 : Sprite{};
    default:
      return {};
  }
}

}  // namespace fr
