/*
 * Edits the app's settings through a list of rows, one of which is selected for the keys. Queued
 * keys are worked off in Update and end in Select, Change or OnBackClick. Change edits a copy of
 * the current settings and hands it to Apply only when something differs; Apply passes it to
 * Settings and redraws. Refresh reads the values back from Settings, so the screen itself keeps
 * only the selected row.
 */
#include "screens/settings_ctrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/app/widgets.h"
#include "shell/game_audio.h"
#include "shell/settings.h"
#include "shell/text_lang.h"

namespace fr {

namespace {

std::string Percent(double level) {
  // Rounds instead of cutting off, because a level such as 0.29 times 100 comes out just under 29
  // in binary.
  return std::to_string(int(std::lround(level * 100))) + "%";
}

std::string SwitchText(bool on) {
  return TextLang::TranslateText(on ? "ON|LIGADO|SÍ" : "OFF|DESLIGADO|NO");
}

}  // namespace

void SettingsCtrl::Start() {
  if (audioCtrl) audioCtrl->PlayMusic(audioCtrl->sndMusic);
  Refresh();
}

void SettingsCtrl::OnKey(const KeyEvent& key) {
  // The arrows repeat while held; the rest acts once a press.
  const bool arrow =
      key.key == Key::Left || key.key == Key::Right || key.key == Key::Up || key.key == Key::Down;
  if (!key.repeat || arrow) keys_.push_back(key);
}

double SettingsCtrl::NextUpdateIn() const {
  return keys_.empty() ? kForever : 0;
}

void SettingsCtrl::Update(float dt) {
  (void)dt;
  // Keys run in the order they came, each working on the row and values left by the one before.
  const std::vector<KeyEvent> keys = std::move(keys_);
  keys_.clear();
  for (const KeyEvent& key : keys) {
    if (key.alt || key.ctrl) continue;  // Alt+Enter is the window's
    switch (key.key) {
      case Key::Up:
        // Adding ROWS - 1 steps back without going negative: with 6 rows, row 0 goes to 5 % 6 = 5
        // and row 3 to 8 % 6 = 2.
        Select(Row((selected_ + ROWS - 1) % ROWS));
        break;
      case Key::Down:
        Select(Row((selected_ + 1) % ROWS));
        break;
      case Key::Left:
        Change(selected_, -1);
        break;
      case Key::Right:
        Change(selected_, 1);
        break;
      case Key::Space:
      case Key::Enter:
        // The volumes have no on and off to switch, so these keys skip them.
        if (selected_ != MUSIC && selected_ != EFFECTS) Change(selected_, 1);
        break;
      case Key::Escape:
        OnBackClick();
        break;
      default:
        break;
    }
  }
}

void SettingsCtrl::Select(Row row) {
  selected_ = row;
  Refresh();
}

void SettingsCtrl::Change(Row row, int step) {
  Settings s = Settings::Current();
  // A level of 0.74 is first rounded to step 7, so one step up gives 0.8; at 1.0 the clamp holds
  // it at step 10.
  const auto volume = [step](double level) {
    // Whole steps, so that ten presses go from nothing to full and back (and 0.7 is written
    // as 0.7, not as ten additions of 0.1 would leave it).
    const double steps = std::clamp(std::round(level * kVolumeSteps) + step, 0.0, kVolumeSteps);
    return steps / kVolumeSteps;
  };
  switch (row) {
    case MUSIC:
      s.musicVolume = volume(s.musicVolume);
      break;
    case EFFECTS:
      s.effectsVolume = volume(s.effectsVolume);
      break;
    case MUTE:
      s.mute = !s.mute;
      break;
    case QUICK_SPIN:
      s.quickSpin = !s.quickSpin;
      break;
    case FULLSCREEN:
      // Toggles what Settings::Fullscreen() reports, not the copied field; the comparison below
      // and Refresh use the same source.
      s.fullscreen = !Settings::Fullscreen();
      break;
    case REDUCE_MOTION:
      s.reduceMotion = !s.reduceMotion;
      break;
    // The number of rows, not a row: leaves before it could become the selection.
    case ROWS:
      return;
  }
  // A change made with a row's own button also moves the key selection there.
  selected_ = row;
  const Settings& was = Settings::Current();
  // Exact comparison is enough for the volumes, as a level at its end comes back as the same 0 or
  // 1.
  if (s.musicVolume == was.musicVolume && s.effectsVolume == was.effectsVolume &&
      s.mute == was.mute && s.quickSpin == was.quickSpin &&
      s.fullscreen == Settings::Fullscreen() && s.reduceMotion == was.reduceMotion) {
    Refresh();  // a volume already at its end: nothing to change or write
    return;
  }
  Apply(s);
  // The effects level is heard on the click itself.
  if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndBet);
}

void SettingsCtrl::Apply(const Settings& settings) {
  Settings::Change(settings, GetLog());
  Refresh();
}

void SettingsCtrl::Refresh() {
  const Settings& s = Settings::Current();
  // Both arrays are indexed by Row, so their entries must keep the order of that enum.
  const std::array<std::string, ROWS> shown = {
      Percent(s.musicVolume),  Percent(s.effectsVolume),           SwitchText(s.mute),
      SwitchText(s.quickSpin), SwitchText(Settings::Fullscreen()), SwitchText(s.reduceMotion)};
  const std::array<bool, ROWS> on = {
      true, true, s.mute, s.quickSpin, Settings::Fullscreen(), s.reduceMotion};
  for (size_t r = 0; r < ROWS; ++r) {
    if (values[r]) values[r]->text = shown[r];
    if (switches[r])
      if (Image* plate = switches[r]->GetImage())
        plate->color = on[r] ? Color::White() : Color{0.45f, 0.45f, 0.5f, 1};
    if (marks[r]) marks[r]->SetActive(r == size_t(selected_));
  }
}

void SettingsCtrl::OnBackClick() {
  if (audioCtrl) audioCtrl->PlayClip(audioCtrl->sndBack);
  if (App* app = GetApp()) app->LoadScene("MainMenu");
}

}  // namespace fr
