/*
 * Plays a race whose result is settled before it starts: a press goes through OnClickPick() to the
 * engine, and StartRace() deals out finishing places that fit the drawn one. Update() then
 * advances a single number, position, and DrawHorses() derives each horse's x from it and the
 * horse's place, reporting those past the finish line. Once the distance is run, AtEnd() either
 * sets up the next race through Clear() or hides the screen. A negative position means that no
 * race runs, which idles Update() and lets picks through.
 */
#include "bonus_screens/bonus_g04b08.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/slot_machine.h"
#include "platform/app/node.h"
#include "platform/log.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

bool InBonus(SlotState s) {
  return s != SlotState::BET && s != SlotState::DOUBLE;
}

}  // namespace

void BonusG04B08::GetObjects() {
  if (resources && resources->game04) {
    resources->game04->LoadBonus01();  // once; later calls find the record
    look = resources->game04->bonus01.get();
  } else {
    GetLog().Write("Horse race: no game-4 sprites");
  }
  for (int i = 0; i < HORSES; ++i) {
    horseNodes[size_t(i)] = horseHolder ? horseHolder->Child(i) : nullptr;
    horses[size_t(i)] = horseNodes[size_t(i)] ? horseNodes[size_t(i)]->GetImage() : nullptr;
  }
  txtPrize = TextOn(holder, 0);
  for (int list = 1; list <= 3; ++list) {
    Node* texts = holder ? holder->Child(list) : nullptr;
    std::array<Text*, HORSES>& into = list == 1   ? txtPrizeList
                                      : list == 2 ? txtNameList
                                                  : txtHorseLabel;
    for (int i = 0; i < HORSES; ++i) into[size_t(i)] = TextOn(texts, i);
  }
  if (!flash || !selection || !horseHolder || !holder || !instructions)
    GetLog().Write("Horse race " + GetNode().Path() + " misses a scene reference");
}

void BonusG04B08::Clear() {
  ReposHourses();
  bonusEnd = false;
  for (int i = 0; i < HORSES; ++i) {
    if (Text* t = txtPrizeList[size_t(i)])
      t->text = data ? std::to_string(data->bonusValuesRand[size_t(i)]) : "";
    if (Text* t = txtNameList[size_t(i)]) {
      t->text.clear();
      t->color = NAME_COLOR;
    }
    if (Text* t = txtHorseLabel[size_t(i)])
      t->text = TextLang::TranslateText("HORSE |CAVALO |CABALLO ") + std::to_string(i + 1);
    already_finished[size_t(i)] = false;
  }
  if (buttonsCtrl)
    for (int id = 0; id < HORSES; ++id) {
      const std::string n = std::to_string(id + 1);
      buttonsCtrl->SetButtonState(
          id, TextLang::TranslateText("HORSE\n" + n + "|CAVALO\n" + n + "|CABALLO\n" + n), true);
    }
  if (flash) flash->Hide();
  // A total above 0 means an earlier pass has paid, so this is a later race: the total shows and
  // the instructions stay hidden.
  const uint32_t won = BonusPrize();
  if (won != 0) {
    if (txtPrize) txtPrize->text = std::to_string(won);
    BonusSound(8, 4);
  } else if (txtPrize) {
    txtPrize->text.clear();
  }
  // Has to come after ReposHourses(), whose DrawHorses() puts the marker back above selHorse, the
  // horse of the last race.
  if (selection) selection->position = SELECTION_AWAY;
  if (instructions) instructions->SetActive(won == 0);
}

void BonusG04B08::OnButtonClick(int id) {
  GetLog().Write("id " + std::to_string(id));
  if (id >= 0 && id < HORSES) OnClickPick(id);
}

void BonusG04B08::OnClickPick(int pos) {
  // One bet per race: a pick while the horses run would pay a pass nobody sees.
  if (pos < 0 || pos >= HORSES || Racing() || !slot) return;
  if (buttonsCtrl)
    for (int id = 0; id < HORSES; ++id) buttonsCtrl->SetButtonState(id, false);
  GetLog().Write("Click");
  const int32_t status = slot->Bonus08Pick();
  if (status == 0) {
    StartRace(pos);
    return;
  }
  // Refused: with no race to run the screen would wait forever with its buttons off.
  GetLog().Write("Horse race: pick refused (" + std::to_string(status) + ") in " +
                 SlotStateName(State()));
  if (InBonus(State())) {
    if (buttonsCtrl)
      for (int id = 0; id < HORSES; ++id) buttonsCtrl->SetButtonState(id, true);
  } else {
    HideScreen();
  }
}

void BonusG04B08::StartRace(int horse) {
  selHorse = horse;
  // Starting from 0 to 4 in order and only swapping keeps each place with exactly one horse.
  for (int i = 0; i < HORSES; ++i) horseFinish[size_t(i)] = i;
  for (int twice = 0; twice < 2; ++twice)
    for (int j = 0; j < HORSES; ++j)
      std::swap(horseFinish[size_t(j)], horseFinish[size_t(slot->Rand(HORSES))]);
  // The player's horse takes the drawn place; the others keep theirs shuffled.
  const int p = data->bonusValues[0];
  // With places {2, 0, 4, 1, 3}, horse 1 and p = 4, horses 1 and 2 swap, giving {2, 4, 0, 1, 3}.
  for (int i = 0; i < HORSES; ++i)
    if (horseFinish[size_t(i)] == p) {
      std::swap(horseFinish[size_t(i)], horseFinish[size_t(horse)]);
      break;
    }
  if (instructions) instructions->Hide();
  BonusSound(8, 0);
  position = 0;
  // Read after the pick, so the state already tells whether another race follows.
  race_distance = InBonus(State()) ? DISTANCE_ON : DISTANCE_LAST;
}

void BonusG04B08::ReposHourses() {
  position = -1;
  DrawHorses(position);
}

// Adds up speed times length over the whole segments behind pos, then the part of the current one:
// place 0 at pos 600 has covered 250 + 250 + 1.1 x 100 = 610. A negative pos counts as 0, the
// starting line.
float BonusG04B08::Covered(int place, float pos) const {
  const float p = std::max(pos, 0.0f);
  const float length = float(horsePass);
  const int whole = int(p / length);
  const std::array<float, SEGMENTS>& speed = bonus1HorseSpeed[size_t(std::clamp(place, 0, 4))];
  float c = 0;
  for (int j = 0; j < whole; ++j) c += speed[size_t(std::min(j, SEGMENTS - 1))] * length;
  // The part of the current segment counts to the fraction, so the horses glide at any frame
  // rate instead of stepping by whole units.
  return c + speed[size_t(std::min(whole, SEGMENTS - 1))] * (p - float(whole) * length);
}

void BonusG04B08::DrawHorses(float pos) {
  const float p = std::max(pos, 0.0f);
  for (int i = 0; i < HORSES; ++i) {
    const float c = Covered(horseFinish[size_t(i)], pos);
    const float x = c + START_X;
    // Tested before the node check, so a horse without a node still finishes and gets its name
    // listed. The test holds in later frames too; already_finished makes it count once.
    if (x > FINISH_X) check_finish_place(i);
    Node* n = horseNodes[size_t(i)];
    if (!n) continue;
    n->position.x = x;
    if (horses[size_t(i)] && look) {
      const SpriteList& run = look->horses[size_t(i)];
      // The 3 * i keeps the horses out of step, and the frame moves on every 4 position units:
      // horse 2 at p = 50 shows (6 + 12) % 11 = 7.
      const int frame = pos < 0 ? 0 : (3 * i + int(p * 0.25f)) % RUN_FRAMES;
      if (!run.empty()) horses[size_t(i)]->sprite = run[size_t(frame) % run.size()];
    }
    if (i == selHorse && selection)
      selection->position = {c + SELECTION_DX + START_X, n->position.y + SELECTION_DY};
  }
}

void BonusG04B08::check_finish_place(int i) {
  if (already_finished[size_t(i)]) return;
  const int place = horseFinish[size_t(i)];
  if (place == 0) {
    flash_timer = FLASH_TIME;
    BonusSound(8, 1);
    if (flash) flash->Show();
  }
  // The row is the finishing place, not the horse.
  if (Text* t = txtNameList[size_t(place)]) t->text = horse_names[size_t(i)];
  already_finished[size_t(i)] = true;
  if (i == selHorse) onSelHorseEnd();
}

void BonusG04B08::onSelHorseEnd() {
  const int p = std::clamp(int(data->bonusValues[0]), 0, HORSES - 1);
  const int32_t w = data->bonusValues[1];
  const bool placed = p <= 2;
  if (Text* t = txtNameList[size_t(p)]) t->color = placed ? WIN_COLOR : LOSE_COLOR;
  BonusSound(8, placed ? 2 : 3);
  // The total already includes this pass's prize w: a total of 150 with w = 50 reads "100+50",
  // while a first prize of 50 reads just "50".
  const uint32_t total = BonusPrize();
  if (txtPrize)
    txtPrize->text = uint32_t(w) == total
                         ? std::to_string(w)
                         : std::to_string(total - uint32_t(w)) + "+" + std::to_string(w);
}

void BonusG04B08::AtEnd() {
  if (InBonus(State())) {
    Clear();  // the next race, with the next pass's prizes and the total so far
    return;
  }
  position = -1;  // the race is over; the horses stay where they are until the next showing
  HideScreen();
}

void BonusG04B08::Update(float dt) {
  if (position < 0) return;
  // position stands still during the photo pause, which freezes all the horses at once.
  if (flash_timer > 0) {
    flash_timer -= dt;
    if (flash_timer <= 0 && flash) flash->Hide();
  } else {
    position += dt * SPEED;
  }
  DrawHorses(position);
  // Place 0 crosses the line at about position 1238 and place 4 at about 1496, so at either race
  // distance all five have finished.
  if (position > race_distance) AtEnd();
}

}  // namespace fr
