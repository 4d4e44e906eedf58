#pragma once

#include "shell/game_audio.h"
#include "shell/game_sounds.h"

namespace fr {

// The sound player of the main menu and of the first three machines' screens.
//
// sndPrizes: 0 small win (slot prize below 75), 1 medium (below 500), 2 big, 3 bonus won.
class Game01Audio : public GameAudio {
 public:
  Clip sndRolStop;
  Clip sndBn1Move;
  Clip sndBn1Win;
  Clip sndBn1Lose;
  Clip sndBn1Music;
  Clip sndBn2Music;
  Clip sndBn2Win;
  Clip sndBn2Bonus;
  Clip sndBn3Music;
  Clip sndBn3Win;
  Clip sndBn4Music;
  Clip sndBn5Music;
  Clip sndBn6Music;
  Clip sndBn6Hit1;
  Clip sndBn6Hit2;
  Clip sndSenaChange;
  Clip sndSenaWin;

  // Fills every clip from the synthesised set, as a scene's data does.
  void LoadClips(const GameSounds& sounds = GameSounds::Get());

 protected:
  bool IsBonusMusic(const Clip& clip) const override;
};

}  // namespace fr
