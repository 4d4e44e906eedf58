#pragma once

#include <vector>

#include "shell/game_audio.h"
#include "shell/game_sounds.h"

namespace fr {

// The sound player of the horse-racing machine's screen.
//
// sndPrizes has 21 entries: five of icon k is entry k, four of icon k is 7 + k, three of icon k
// is 14 + k; 19 also serves a win without a line, 20 the bonus race won.
class Game04Audio : public GameAudio {
 public:
  std::vector<Clip> sndRolStop;  // entry 0 at reel stops
  Clip sndGoBonus;
  Clip sndGoBonus2;
  Clip sndBn1Race;
  Clip sndBn1Shot;
  Clip sndBn1Win;
  Clip sndBn1Lose;
  Clip sndBn1Picture;
  Clip sndBn1Restart;
  Clip sndBn2Music;
  Clip sndBn2Open;
  Clip sndBn2WinBig;
  Clip sndBn2WinSmall;

  // Fills every clip from the synthesised set, as the scene's data does.
  void LoadClips(const GameSounds& sounds = GameSounds::Get());

 protected:
  // The bonus-3 loop, and the race's tune, which the screen plays once.
  bool IsBonusMusic(const Clip& clip) const override {
    return clip && (clip == sndBn2Music || clip == sndBn1Race);
  }
};

}  // namespace fr
