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
//
// Beside them, the screen's background music plays on a third source of its own, so it never
// takes the place of the spin, payment or bonus loops. It waits, held where it is, while a bonus
// music plays (on the loop source until that loop is replaced or stopped; as a one-shot, such as
// the horse race's tune, for the clip's length) and then goes on.
//
// The player's sound levels (the settings screen) scale every source: the music by the music
// level, the one-shots and the other loops by the effects level, all of them by 0 while muted.
// A change reaches the loops and the music of every live player at once.
class GameAudio : public Behaviour {
 public:
  // How loud the background music plays: well under the game's own sounds.
  static constexpr float kMusicVolume = 0.3f;

  struct Levels {
    float music = 1;
    float effects = 1;
    bool mute = false;
  };
  static void SetLevels(const Levels& levels);
  static const Levels& CurrentLevels();

  GameAudio();
  ~GameAudio() override;

  std::unique_ptr<OneShotSource> audioSource;
  std::unique_ptr<LoopSource> audioSourceLoop;
  std::unique_ptr<LoopSource> audioSourceMusic;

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
  // A soft click for going back a step (Escape, a screen's exit to the menu).
  Clip sndBack;
  // The screen's background music; the scene data sets it (GameSounds::Music).
  Clip sndMusic;

  // Plays the clip once on the one-shot source; an empty clip is ignored.
  void PlayClip(const Clip& clip, float volume = 1);  // (a bonus music holds the music)
  // Makes the clip the loop source's clip and starts it at the volume, replacing any other
  // loop; an empty clip changes nothing.
  void PlayLoop(const Clip& clip, float volume = 1);
  void StopLoop();
  // PlayClip with the clip, or with sndMenuButton when the clip is empty.
  void PlayButton(const Clip& clip = {}, float volume = 1);

  // Starts the clip as the background music, looping, at the volume. When that clip is already
  // the music it goes on undisturbed (a screen shown again does not restart it); an empty clip
  // changes nothing.
  void PlayMusic(const Clip& clip, float volume = kMusicVolume);
  void StopMusic();

 protected:
  void LoadCommonClips(const GameSounds& sounds, bool turf);
  // Whether the clip is one of this player's bonus musics, which the background music gives way
  // to.
  virtual bool IsBonusMusic(const Clip& clip) const {
    (void)clip;
    return false;
  }

 private:
  OneShotSource& OneShot();
  LoopSource& Loop();
  LoopSource& Music();
  // Holds the music while a bonus music plays, lets it go on when none does.
  void UpdateMusicHold();
  Routine ReleaseAfter(double seconds);

  // The levels applied to the loop and the music that play now.
  void ApplyLevels();
  static float EffectsGain();
  static float MusicGain();

  bool heldByLoop_ = false;
  RoutineId heldByClip_ = 0;
  float loopVolume_ = 1;   // as asked, before the levels
  float musicVolume_ = 1;  // as asked, before the levels
};

}  // namespace fr
