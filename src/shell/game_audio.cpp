#include "shell/game_audio.h"

#include "shell/game_sounds.h"

namespace fr {

OneShotSource& GameAudio::OneShot() {
  if (!audioSource) audioSource = AudioBackend::Current().NewOneShotSource();
  return *audioSource;
}

LoopSource& GameAudio::Loop() {
  if (!audioSourceLoop) audioSourceLoop = AudioBackend::Current().NewLoopSource();
  return *audioSourceLoop;
}

void GameAudio::PlayClip(const Clip& clip, float volume) {
  if (clip) OneShot().PlayOneShot(clip, volume);
}

void GameAudio::PlayLoop(const Clip& clip, float volume) {
  if (clip) Loop().PlayLoop(clip, volume);
}

void GameAudio::StopLoop() {
  Loop().Stop();
}

void GameAudio::PlayButton(const Clip& clip, float volume) {
  PlayClip(clip ? clip : sndMenuButton, volume);
}

void GameAudio::LoadCommonClips(const GameSounds& sounds, bool turf) {
  sndMenuButton = sounds.Find("sndMenuButton");
  sndPay = sounds.Find("sndPay");
  sndSpin = sounds.Find("sndSpin");
  sndLine = sounds.Find("sndLine");
  sndBet = sounds.Find("sndBet");
  sndBetMax = sounds.Find("sndBetMax");
  sndHelp = sounds.Find("sndHelp");
  sndBnJackpotWin = sounds.Find("sndBnJackpotWin");
  sndNoCredit = sounds.Find("sndNoCredit");
  sndPrizes = sounds.List(turf ? "turf.sndPrizes" : "sndPrizes");
}

}  // namespace fr
