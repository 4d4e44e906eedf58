#pragma once

#include <array>
#include <vector>

#include "platform/app/behaviour.h"

namespace fr {

class GameAudio;
class Node;
struct Settings;
struct Text;

// The settings screen, opened from the main menu: the music and effects volumes, mute, quick
// spin, full screen and reduced motion. Every change takes effect at once (the volumes on every
// sound player, the full screen on the window) and is written to settings.json.
//
// Mouse: the rows' own buttons. Keys: Up and Down choose a row, Left and Right lower and raise
// a volume or switch a choice, Space or Enter switch it, Escape goes back to the menu.
class SettingsCtrl : public Behaviour {
 public:
  enum Row { MUSIC, EFFECTS, MUTE, QUICK_SPIN, FULLSCREEN, REDUCE_MOTION, ROWS };
  static constexpr double kVolumeSteps = 10;  // from silent to full

  std::array<Text*, ROWS> values{};    // what each row is set to
  std::array<Node*, ROWS> switches{};  // the on/off plate of each choice (none on the volumes)
  std::array<Node*, ROWS> marks{};     // lit behind the row the keys work on
  GameAudio* audioCtrl = nullptr;

  void Start() override;
  void Update(float dt) override;
  double NextUpdateIn() const override;
  void OnKey(const KeyEvent& key) override;

  // A volume up or down a step, or a choice switched (step ignored).
  void Change(Row row, int step);
  void Select(Row row);
  void OnBackClick();

  Row Selected() const { return selected_; }

 private:
  void Apply(const Settings& settings);
  void Refresh();

  Row selected_ = MUSIC;
  std::vector<KeyEvent> keys_;
};

}  // namespace fr
