/*
 * Fills the clip fields from the "turf." names of a GameSounds set, on top of the common clips.
 */
#include "shell/game04_audio.h"

namespace fr {

void Game04Audio::LoadClips(const GameSounds& sounds) {
  LoadCommonClips(sounds, true);
  // List collects turf.sndRolStop[0], [1] and so on until an index is missing, so the vector's
  // length follows the set.
  sndRolStop = sounds.List("turf.sndRolStop");
  sndGoBonus = sounds.Find("turf.sndGoBonus");
  sndGoBonus2 = sounds.Find("turf.sndGoBonus2");
  sndBn1Race = sounds.Find("turf.sndBn1Race");
  sndBn1Shot = sounds.Find("turf.sndBn1Shot");
  sndBn1Win = sounds.Find("turf.sndBn1Win");
  sndBn1Lose = sounds.Find("turf.sndBn1Lose");
  sndBn1Picture = sounds.Find("turf.sndBn1Picture");
  sndBn1Restart = sounds.Find("turf.sndBn1Restart");
  sndBn2Music = sounds.Find("turf.sndBn2Music");
  sndBn2Open = sounds.Find("turf.sndBn2Open");
  sndBn2WinBig = sounds.Find("turf.sndBn2WinBig");
  sndBn2WinSmall = sounds.Find("turf.sndBn2WinSmall");
}

}  // namespace fr
