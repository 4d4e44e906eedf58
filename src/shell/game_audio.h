#pragma once

#include <memory>
#include <vector>

#include "platform/app/behaviour.h"
#include "platform/audio/audio_backend.h"

namespace fr {

class GameSounds;

// What the two sound players share: a one-shot source, a loop source, the clips every screen
// has, and the four play operations. The clips come from the scene data (LoadClips of the
// concrete player fills them from the synthesised set); an empty clip makes its event silent.
// Sources left empty by the scene data are taken from AudioBackend::Current() on first use.
class GameAudio : public Behaviour {
 public:
  std::unique_ptr<OneShotSource> audioSource;
  std::unique_ptr<LoopSource> audioSourceLoop;

  Clip sndMenuButton;
  Clip sndPay;
  Clip sndSpin;
  Clip sndLine;
  Clip sndBet;
  Clip sndBetMax;
  Clip sndHelp;
  Clip sndBnJackpotWin;
  Clip sndNoCredit;
  std::vector<Clip> sndPrizes;

  // Plays the clip once on the one-shot source; an empty clip is ignored.
  void PlayClip(const Clip& clip, float volume = 1);
  // Makes the clip the loop source's clip and starts it at the volume, replacing any other
  // loop; an empty clip changes nothing.
  void PlayLoop(const Clip& clip, float volume = 1);
  void StopLoop();
  // PlayClip with the clip, or with sndMenuButton when the clip is empty.
  void PlayButton(const Clip& clip = {}, float volume = 1);

 protected:
  void LoadCommonClips(const GameSounds& sounds, bool turf);

 private:
  OneShotSource& OneShot();
  LoopSource& Loop();
};

}  // namespace fr
