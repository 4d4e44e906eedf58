#pragma once

#include <vector>

#include "platform/app/sprite.h"

namespace fr {

// The sprites and modes a game screen hands to its reel view, which passes them on to every
// cell. A list left empty counts as absent.
struct SlotCtrlConfig {
  std::vector<Sprite> icons;                 // symbol of each icon id (IconCtrlAmaz, IconCtrlHallo)
  std::vector<std::vector<Sprite>> icons2D;  // per icon id: still at 0, 8-frame loop 1-8 (Turfe)
  std::vector<int> icons2DSize;              // per-icon frame counts; nothing reads it
  std::vector<Sprite> spins;                 // spinning strip frames; at least one
  std::vector<Sprite> spinsSlow;   // near a reel's stop and under fast stop; at least as many
  std::vector<Sprite> backsBlink;  // highlight backs: 0 for odd frames, 1 for even ones
  std::vector<float> iconScale;    // cell scales: 0 for odd frames, 1 for even (IconCtrlHallo)
  int lineAnimeMode = 0;  // 0: winning lines blink with their markers; 1: with line-number colours
  // The shortest time the winning lines and cells hold one look of their animation, whatever the
  // controller asks (a player who wants calm motion); 0: as asked.
  float minBlinkTime = 0;
};

}  // namespace fr
