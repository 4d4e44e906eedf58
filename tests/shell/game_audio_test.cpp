/*
 * Drives the two machines' sound players against a recording audio backend and compares its
 * ordered text log with the lines each sequence of calls must give. The fixture installs the
 * recorder, puts a player on a bare node and fills its fields with tiny named clips, so a log line
 * tells which field was heard. Effects, the loop and the background music have sources of their
 * own, and much of what is pinned here is how these meet: what replaces, holds or resumes what.
 * Where a hold ends by time, an App runs the frames; the last test loads the real clips and checks
 * their names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/app/app.h"
#include "platform/app/node.h"
#include "platform/audio/recording_audio.h"
#include "platform/log.h"
#include "shell/game01_audio.h"
#include "shell/game04_audio.h"

namespace fr {
namespace {

// Every call makes a new clip object, so two clips of one name still differ when compared. A test
// that needs the same clip twice has to keep the returned value.
Clip Named(std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->SetSamples({0, 900, 0, -900, 0});
  return clip;
}

// A sound player on a node, heard through a recording backend. Its clips are small stand-ins
// named like the fields, as a scene's data could supply them; LoadClipsFillsEveryField checks the
// real set.
class SoundPlayerTest : public ::testing::Test {
 protected:
  // The recorder is installed in the body, once heard and node exist and before a test can play
  // anything.
  SoundPlayerTest() { AudioBackend::Install(&heard); }
  // A destructor's body runs before the members are destroyed, so the backend no longer points at
  // heard when heard goes away.
  ~SoundPlayerTest() override { AudioBackend::Install(nullptr); }

  // Fills only the fields these tests play; the others keep what the new player gave them. Each
  // call adds a further player to the same node, so a test calls this once.
  template <class T>
  T& MakePlayer() {
    T& player = node.AddBehaviour<T>();
    player.sndMenuButton = Named("sndMenuButton");
    player.sndPay = Named("sndPay");
    player.sndSpin = Named("sndSpin");
    player.sndBet = Named("sndBet");
    player.sndNoCredit = Named("sndNoCredit");
    // 21 entries make index 20 the last one, which is the length LoadClips gives the Game04Audio
    // list. Game01Audio really loads four, so this length says nothing about that player.
    for (int i = 0; i < 21; ++i)
      player.sndPrizes.push_back(Named("sndPrizes[" + std::to_string(i) + "]"));
    // The players differ in type here: sndRolStop is one clip in Game01Audio and a list in the
    // other, and the bonus fields differ too. With a plain if both branches would have to compile
    // for each player, and neither player has all the fields.
    if constexpr (std::is_same_v<T, Game01Audio>) {
      player.sndRolStop = Named("sndRolStop");
      player.sndBn1Music = Named("sndBn1Music");
      player.sndBn5Music = Named("sndBn5Music");
    } else {
      player.sndRolStop = {Named("turf.sndRolStop[0]")};
      player.sndBn2Music = Named("turf.sndBn2Music");
    }
    return player;
  }

  // Declared before node and so destroyed after it: a source that a player on the node still holds
  // is gone before the recorder.
  RecordingAudio heard;
  Node node{"audio"};
};

// A volume left out is 1. The one-shot at 0.35 between the loop's start and its stop leaves the
// loop alone, as the log shows no line for it in between.
TEST_F(SoundPlayerTest, OneShotsLoopsAndButtonsAreHeardAtTheirVolumes) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  audio.PlayLoop(audio.sndSpin);
  audio.PlayClip(audio.sndRolStop, 0.35f);
  audio.StopLoop();
  audio.PlayClip(audio.sndRolStop);
  audio.PlayClip(audio.sndPrizes[2]);
  audio.PlayButton();
  // An empty clip stands for sndMenuButton, while the volume given beside it still counts. The
  // next call names a clip and gets that one instead.
  audio.PlayButton({}, 0.5f);
  audio.PlayButton(audio.sndBet);
  audio.PlayLoop(audio.sndBn5Music, 0.15f);
  EXPECT_EQ(heard.Joined(),
            "loop sndSpin vol 1\n"
            "play sndRolStop vol 0.35\n"
            "stop loop\n"
            "play sndRolStop vol 1\n"
            "play sndPrizes[2] vol 1\n"
            "play sndMenuButton vol 1\n"
            "play sndMenuButton vol 0.5\n"
            "play sndBet vol 1\n"
            "loop sndBn5Music vol 0.15");
}

// Both loops share one source, so starting the second takes the place of the first without a stop
// of its own: two loop lines are followed by a single stop.
TEST_F(SoundPlayerTest, PaymentReplacesTheSpinLoopAndStopEndsWhicheverPlays) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  audio.PlayLoop(audio.sndSpin, 1);
  audio.PlayLoop(audio.sndPay, 0.6f);
  // The test sets no source, so the player must have got one for itself by now. The assert ends
  // the test here if not, before the pointer is used.
  ASSERT_NE(audio.audioSourceLoop, nullptr);
  EXPECT_EQ(audio.audioSourceLoop->CurrentClip(), audio.sndPay);
  EXPECT_TRUE(audio.audioSourceLoop->Playing());
  audio.StopLoop();
  EXPECT_FALSE(audio.audioSourceLoop->Playing());
  EXPECT_EQ(heard.Joined(), "loop sndSpin vol 1\nloop sndPay vol 0.6\nstop loop");
}

// A null clip is a quiet no-op and not a request for silence: it adds no line, and on the loop it
// neither stops nor replaces what plays.
TEST_F(SoundPlayerTest, AClipLeftEmptySilencesOnlyItsEvent) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  audio.sndNoCredit = nullptr;
  audio.sndBn1Music = nullptr;
  audio.PlayLoop(audio.sndSpin);
  audio.PlayClip(audio.sndNoCredit);
  audio.PlayLoop(audio.sndBn1Music, 0.1f);  // changes nothing: the spin loop goes on
  EXPECT_EQ(audio.audioSourceLoop->CurrentClip(), audio.sndSpin);
  audio.PlayClip(audio.sndBet);
  // Without its default clip a plain button press has nothing to fall back on and stays silent.
  audio.sndMenuButton = nullptr;
  audio.PlayButton();
  EXPECT_EQ(heard.Joined(), "loop sndSpin vol 1\nplay sndBet vol 1");
}

TEST_F(SoundPlayerTest, SourcesSetByTheSceneDataAreUsed) {
  // This recorder is never installed. Sounds that land in it can only have come through the two
  // sources handed to the player, and the empty log of heard at the end shows that nothing went to
  // the installed backend.
  RecordingAudio own;
  Game04Audio& audio = MakePlayer<Game04Audio>();
  audio.audioSource = own.NewOneShotSource();
  audio.audioSourceLoop = own.NewLoopSource();
  audio.PlayClip(audio.sndRolStop.at(0), 0.35f);
  audio.PlayLoop(audio.sndBn2Music, 0.1f);
  audio.PlayClip(audio.sndPrizes.at(20));
  EXPECT_EQ(own.Joined(),
            "play turf.sndRolStop[0] vol 0.35\nloop turf.sndBn2Music vol 0.1\n"
            "play sndPrizes[20] vol 1");
  EXPECT_TRUE(heard.Lines().empty());
}

TEST_F(SoundPlayerTest, WithNoClipsNothingIsHeardAndNothingBreaks) {
  // Added directly and not through MakePlayer, so the clips stay null and the prize list empty: a
  // player has no sounds until its fields are set or LoadClips is called.
  Game04Audio& audio = node.AddBehaviour<Game04Audio>();
  audio.PlayClip(audio.sndBn1Race);
  audio.PlayLoop(audio.sndSpin);
  audio.PlayButton();
  EXPECT_TRUE(audio.sndPrizes.empty());
  EXPECT_TRUE(heard.Lines().empty());
}

TEST_F(SoundPlayerTest, MusicPlaysOnItsOwnSourceAndIsNotRestarted) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  // Kept in a variable because the second PlayMusic must get the very same clip object to count as
  // the music already playing.
  const Clip menu = Named("sndMusicMenu");
  audio.PlayMusic(menu);
  audio.PlayLoop(audio.sndSpin);
  audio.PlayLoop(audio.sndPay, 0.6f);
  audio.StopLoop();
  audio.PlayMusic(menu);  // shown again: goes on where it is
  audio.PlayMusic(nullptr);
  ASSERT_NE(audio.audioSourceMusic, nullptr);
  EXPECT_TRUE(audio.audioSourceMusic->Playing());
  EXPECT_EQ(audio.audioSourceMusic->CurrentClip(), menu);
  // A different clip does replace the music, and its own volume replaces the default of 0.3.
  audio.PlayMusic(Named("sndMusicG02"), 0.25f);
  audio.StopMusic();
  EXPECT_FALSE(audio.audioSourceMusic->Playing());
  // Both kinds of stop read "stop loop" in the log, as the music is a looping source too. The
  // first is the payment loop ending, the last is StopMusic.
  EXPECT_EQ(heard.Joined(),
            "loop sndMusicMenu vol 0.3\n"
            "loop sndSpin vol 1\n"
            "loop sndPay vol 0.6\n"
            "stop loop\n"
            "loop sndMusicG02 vol 0.25\n"
            "stop loop");
}

// A bonus music on the loop pauses the background music; the spin and payment loops do not. The
// hold ends when the bonus music stops or another loop replaces it. In the log the new sound comes
// first and the pause after it, so the music started under sndBn1Music shows a loop line and then
// at once its pause.
TEST_F(SoundPlayerTest, BonusMusicOnTheLoopHoldsTheBackgroundMusic) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  audio.PlayLoop(audio.sndBn1Music, 0.1f);
  audio.PlayMusic(Named("sndMusicG02"));  // a music started under a bonus music waits too
  audio.StopLoop();
  audio.PlayLoop(audio.sndSpin);  // the spin plays over the music
  audio.PlayLoop(audio.sndBn5Music, 0.15f);
  audio.PlayLoop(audio.sndPay, 0.6f);  // the bonus is paid: the music goes on
  EXPECT_EQ(heard.Joined(),
            "loop sndBn1Music vol 0.1\n"
            "loop sndMusicG02 vol 0.3\n"
            "pause sndMusicG02\n"
            "stop loop\n"
            "resume sndMusicG02\n"
            "loop sndSpin vol 1\n"
            "loop sndBn5Music vol 0.15\n"
            "pause sndMusicG02\n"
            "loop sndPay vol 0.6\n"
            "resume sndMusicG02");
}

// This hold comes from a one-shot, which nobody stops, so it must run out by itself. That takes
// frames, hence an App with the player in its scene in place of the fixture's bare node.
TEST(SoundPlayerMusic, TheRaceTunePlayedOnceHoldsTheMusicForItsLength) {
  RecordingAudio heard;
  AudioBackend::Install(&heard);
  CapturingLog log;
  App app(log);
  Game04Audio& audio = app.SceneRoot().AddChild("audio").AddBehaviour<Game04Audio>();
  auto race = std::make_shared<AudioClip>();
  race->name = "turf.sndBn1Race";
  race->SetSamples(AudioClip::Pcm(AudioClip::kDefaultRate, 100));  // one second
  audio.sndBn1Race = race;
  app.RunFrame(1.0f / 60);
  audio.PlayMusic(Named("sndMusicG04"));
  audio.PlayClip(audio.sndBn1Race);
  // The two checks lie on either side of the clip's one second: at 0.9 s the music is still held,
  // at 0.9 + 0.2 = 1.1 s it has gone on. The margin of 0.1 s is several frames wide, so the exact
  // frame does not matter.
  app.RunFor(0.9);
  EXPECT_TRUE(audio.audioSourceMusic->Paused());
  app.RunFor(0.2);
  EXPECT_FALSE(audio.audioSourceMusic->Paused());
  EXPECT_EQ(heard.Joined(),
            "loop sndMusicG04 vol 0.3\n"
            "play turf.sndBn1Race vol 1\n"
            "pause sndMusicG04\n"
            "resume sndMusicG04");
  AudioBackend::Install(nullptr);
}

// Each field gets the clip made for it; the lists have the sizes the screens index.
// The player's levels: the music by its own, everything else by the effects level, all silent
// while muted; a change reaches the loop and the music that play now, without restarting them.
TEST_F(SoundPlayerTest, TheSoundLevelsScaleEverySourceAndReachWhatPlaysAtOnce) {
  Game01Audio& audio = MakePlayer<Game01Audio>();
  audio.PlayLoop(audio.sndSpin, 0.6f);
  audio.PlayMusic(Named("music"));
  // Drops the two start lines, so the log holds just what the level changes cause.
  heard.Clear();
  // The levels belong to the class, not to one player. Each source gets its asked volume times its
  // level: the loop 0.6 x 0.25 = 0.15, the music 0.3 x 0.5 = 0.15.
  GameAudio::SetLevels({.music = 0.5f, .effects = 0.25f});
  EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"volume sndSpin 0.15", "volume music 0.15"}));
  audio.PlayClip(audio.sndPay);
  audio.PlayLoop(audio.sndPay, 0.6f);
  // Muting sends volume 0 to what plays and keeps it playing. A sound started while muted is still
  // played, at volume 0, and not skipped.
  GameAudio::SetLevels({.music = 0.5f, .effects = 0.25f, .mute = true});
  audio.PlayButton();
  EXPECT_EQ(heard.Lines(), (std::vector<std::string>{"volume sndSpin 0.15", "volume music 0.15",
                                                     "play sndPay vol 0.25", "loop sndPay vol 0.15",
                                                     "volume sndPay 0", "volume music 0",
                                                     "play sndMenuButton vol 0"}));
  // Default levels bring the music back to 0.3, so the asked volume is kept apart from the scaled
  // one. As the levels are shared, this also keeps them from leaking into the next test.
  GameAudio::SetLevels({});
  EXPECT_EQ(heard.Lines().back(), "volume music 0.3") << "the music as it was asked for";
}

TEST_F(SoundPlayerTest, LoadClipsFillsEveryField) {
  Game01Audio& a = node.AddBehaviour<Game01Audio>();
  a.LoadClips();
  // Pairs each field's address with the name its clip must carry, so a field that was forgotten or
  // given its neighbour's clip is reported by name.
  const std::vector<std::pair<const Clip*, std::string>> game01 = {
      {&a.sndMenuButton, "sndMenuButton"},
      {&a.sndPay, "sndPay"},
      {&a.sndSpin, "sndSpin"},
      {&a.sndRolStop, "sndRolStop"},
      {&a.sndLine, "sndLine"},
      {&a.sndBet, "sndBet"},
      {&a.sndBetMax, "sndBetMax"},
      {&a.sndHelp, "sndHelp"},
      {&a.sndBn1Move, "sndBn1Move"},
      {&a.sndBn1Win, "sndBn1Win"},
      {&a.sndBn1Lose, "sndBn1Lose"},
      {&a.sndBn1Music, "sndBn1Music"},
      {&a.sndBn2Music, "sndBn2Music"},
      {&a.sndBn2Win, "sndBn2Win"},
      {&a.sndBn2Bonus, "sndBn2Bonus"},
      {&a.sndBn3Music, "sndBn3Music"},
      {&a.sndBn3Win, "sndBn3Win"},
      {&a.sndBn4Music, "sndBn4Music"},
      {&a.sndBn5Music, "sndBn5Music"},
      {&a.sndBn6Music, "sndBn6Music"},
      {&a.sndBn6Hit1, "sndBn6Hit1"},
      {&a.sndBn6Hit2, "sndBn6Hit2"},
      {&a.sndBnJackpotWin, "sndBnJackpotWin"},
      {&a.sndNoCredit, "sndNoCredit"},
      {&a.sndSenaChange, "sndSenaChange"},
      {&a.sndSenaWin, "sndSenaWin"},
      {&a.sndBack, "sndBack"}};
  for (const auto& [clip, name] : game01) {
    // Must be an assert: the next line reads through the clip. It also ends the whole test, so
    // later entries go unchecked after a missing clip.
    ASSERT_NE(*clip, nullptr) << name;
    EXPECT_EQ((*clip)->name, name);
  }
  ASSERT_EQ(a.sndPrizes.size(), 4u);
  for (size_t i = 0; i < a.sndPrizes.size(); ++i)
    EXPECT_EQ(a.sndPrizes[i]->name, "sndPrizes[" + std::to_string(i) + "]");

  Node other("turf");
  Game04Audio& t = other.AddBehaviour<Game04Audio>();
  t.LoadClips();
  // Names with the "turf." prefix are this machine's own sounds; those without it are the same
  // names the first player uses. Thus sndBn1Win must be "turf.sndBn1Win" here, not the clip of the
  // other machine.
  const std::vector<std::pair<const Clip*, std::string>> game04 = {
      {&t.sndMenuButton, "sndMenuButton"},
      {&t.sndPay, "sndPay"},
      {&t.sndSpin, "sndSpin"},
      {&t.sndLine, "sndLine"},
      {&t.sndBet, "sndBet"},
      {&t.sndBetMax, "sndBetMax"},
      {&t.sndHelp, "sndHelp"},
      {&t.sndGoBonus, "turf.sndGoBonus"},
      {&t.sndGoBonus2, "turf.sndGoBonus2"},
      {&t.sndBn1Race, "turf.sndBn1Race"},
      {&t.sndBn1Shot, "turf.sndBn1Shot"},
      {&t.sndBn1Win, "turf.sndBn1Win"},
      {&t.sndBn1Lose, "turf.sndBn1Lose"},
      {&t.sndBn1Picture, "turf.sndBn1Picture"},
      {&t.sndBn1Restart, "turf.sndBn1Restart"},
      {&t.sndBn2Music, "turf.sndBn2Music"},
      {&t.sndBn2Open, "turf.sndBn2Open"},
      {&t.sndBn2WinBig, "turf.sndBn2WinBig"},
      {&t.sndBn2WinSmall, "turf.sndBn2WinSmall"},
      {&t.sndBnJackpotWin, "sndBnJackpotWin"},
      {&t.sndNoCredit, "sndNoCredit"}};
  for (const auto& [clip, name] : game04) {
    ASSERT_NE(*clip, nullptr) << name;
    EXPECT_EQ((*clip)->name, name);
  }
  // Only a first entry is required, so the list may be longer; the assert makes index 0 valid for
  // the next line.
  ASSERT_GE(t.sndRolStop.size(), 1u);
  EXPECT_EQ(t.sndRolStop[0]->name, "turf.sndRolStop[0]");
  ASSERT_EQ(t.sndPrizes.size(), 21u);
  for (size_t i = 0; i < t.sndPrizes.size(); ++i)
    EXPECT_EQ(t.sndPrizes[i]->name, "turf.sndPrizes[" + std::to_string(i) + "]");
}

}  // namespace
}  // namespace fr
