/*
 * Fills the clip fields by name from a GameSounds set and tells the base player which of them are
 * bonus music, so that PlayClip and PlayLoop can hold the background music.
 */
#include "shell/game01_audio.h"

namespace fr {

void Game01Audio::LoadClips(const GameSounds& sounds) {
  LoadCommonClips(sounds, false);
  sndRolStop = sounds.Find("sndRolStop");
  sndBn1Move = sounds.Find("sndBn1Move");
  sndBn1Win = sounds.Find("sndBn1Win");
  sndBn1Lose = sounds.Find("sndBn1Lose");
  sndBn1Music = sounds.Find("sndBn1Music");
  sndBn2Music = sounds.Find("sndBn2Music");
  sndBn2Win = sounds.Find("sndBn2Win");
  sndBn2Bonus = sounds.Find("sndBn2Bonus");
  sndBn3Music = sounds.Find("sndBn3Music");
  sndBn3Win = sounds.Find("sndBn3Win");
  sndBn4Music = sounds.Find("sndBn4Music");
  sndBn5Music = sounds.Find("sndBn5Music");
  sndBn6Music = sounds.Find("sndBn6Music");
  sndBn6Hit1 = sounds.Find("sndBn6Hit1");
  sndBn6Hit2 = sounds.Find("sndBn6Hit2");
  sndSenaChange = sounds.Find("sndSenaChange");
  sndSenaWin = sounds.Find("sndSenaWin");
}

bool Game01Audio::IsBonusMusic(const Clip& clip) const {
  // Without this test an empty clip would equal any music field not yet filled and count as bonus
  // music.
  if (!clip) return false;
  for (const Clip* music :
       {&sndBn1Music, &sndBn2Music, &sndBn3Music, &sndBn4Music, &sndBn5Music, &sndBn6Music})
    if (*music == clip) return true;
  return false;
}

}  // namespace fr
