/*
 * Plays one-shots, one loop and background music on three sources made on demand, scaling each by
 * shared levels. LevelsInUse and Live are process-wide: players add themselves on construction, so
 * SetLevels can reach their running sources. PlayClip, PlayLoop and StopLoop update two holds,
 * heldByClip_ and heldByLoop_, and UpdateMusicHold pauses or resumes the music from them.
 */
#include "shell/game_audio.h"

#include <algorithm>
#include <vector>

#include "shell/game_sounds.h"

namespace fr {

namespace {
GameAudio::Levels& LevelsInUse() {
  static GameAudio::Levels levels;
  return levels;
}
// A function-local static is built on first use, so a player constructed during static
// initialisation still finds the list.
std::vector<GameAudio*>& Live() {
  static std::vector<GameAudio*> players;
  return players;
}
}  // namespace

GameAudio::GameAudio() {
  Live().push_back(this);
}

GameAudio::~GameAudio() {
  std::erase(Live(), this);
}

void GameAudio::SetLevels(const Levels& levels) {
  LevelsInUse() = {std::clamp(levels.music, 0.0f, 1.0f), std::clamp(levels.effects, 0.0f, 1.0f),
                   levels.mute};
  // One-shots already sounding keep the gain they started with; ApplyLevels adjusts the loop and
  // the music.
  for (GameAudio* player : Live()) player->ApplyLevels();
}

const GameAudio::Levels& GameAudio::CurrentLevels() {
  return LevelsInUse();
}

float GameAudio::EffectsGain() {
  return LevelsInUse().mute ? 0.0f : LevelsInUse().effects;
}

float GameAudio::MusicGain() {
  return LevelsInUse().mute ? 0.0f : LevelsInUse().music;
}

void GameAudio::ApplyLevels() {
  if (audioSourceLoop && audioSourceLoop->Playing())
    audioSourceLoop->SetVolume(loopVolume_ * EffectsGain());
  if (audioSourceMusic && audioSourceMusic->Playing())
    audioSourceMusic->SetVolume(musicVolume_ * MusicGain());
}

OneShotSource& GameAudio::OneShot() {
  if (!audioSource) audioSource = AudioBackend::Current().NewOneShotSource();
  return *audioSource;
}

LoopSource& GameAudio::Loop() {
  if (!audioSourceLoop) audioSourceLoop = AudioBackend::Current().NewLoopSource();
  return *audioSourceLoop;
}

LoopSource& GameAudio::Music() {
  if (!audioSourceMusic) audioSourceMusic = AudioBackend::Current().NewLoopSource();
  return *audioSourceMusic;
}

void GameAudio::PlayClip(const Clip& clip, float volume) {
  if (!clip) return;
  OneShot().PlayOneShot(clip, volume * EffectsGain());
  if (IsBonusMusic(clip)) {
    // A newer bonus clip replaces the running timer; otherwise the older one would release the
    // music while the newer clip still plays.
    if (heldByClip_) StopRoutine(heldByClip_);
    heldByClip_ = StartRoutine("musicHold", ReleaseAfter(clip->Seconds()));
    UpdateMusicHold();
  }
}

Routine GameAudio::ReleaseAfter(double seconds) {
  co_await Wait(seconds);
  // Cleared before the update, which would otherwise still see a hold and keep the music paused.
  heldByClip_ = 0;
  UpdateMusicHold();
}

void GameAudio::PlayLoop(const Clip& clip, float volume) {
  if (!clip) return;
  // Kept unscaled so that later level changes start from the request: 0.8 asked at effects 0.5
  // plays at 0.4, and raising effects to 1 then gives 0.8.
  loopVolume_ = volume;
  Loop().PlayLoop(clip, volume * EffectsGain());
  heldByLoop_ = IsBonusMusic(clip);
  UpdateMusicHold();
}

void GameAudio::StopLoop() {
  Loop().Stop();
  heldByLoop_ = false;
  UpdateMusicHold();
}

void GameAudio::PlayMusic(const Clip& clip, float volume) {
  if (!clip) return;
  LoopSource& music = Music();
  if (music.Playing() && music.CurrentClip() == clip) return;
  musicVolume_ = volume;
  music.PlayLoop(clip, volume * MusicGain());
  UpdateMusicHold();  // a bonus music still playing keeps the new music waiting too
}

void GameAudio::StopMusic() {
  if (audioSourceMusic) audioSourceMusic->Stop();
}

void GameAudio::UpdateMusicHold() {
  if (!audioSourceMusic) return;
  // Either hold is enough, so a loop that stops does not release music still held by a one-shot.
  if (heldByLoop_ || heldByClip_)
    audioSourceMusic->Pause();
  else
    audioSourceMusic->Resume();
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
  sndBack = sounds.Find("sndBack");
}

}  // namespace fr
