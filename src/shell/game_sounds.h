#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fr {

// Every clip of the game, made in code once per process (the first Get) and shared by all sound
// players. Clips are named after the sound players' fields ("sndSpin", "sndPrizes[2]"); the ones
// only the horse-racing screen plays carry the prefix "turf." ("turf.sndBn1Race").
//
// Background music (loops of half a minute: "sndMusicMenu" and one per machine, "sndMusicG01" to
// "sndMusicG04") is made apart, each piece when it is first asked for: Find gives it too, All
// does not list it.
class GameSounds {
 public:
  static const GameSounds& Get();

  // The clip of this name, or an empty clip (and nothing else) when there is none.
  Clip Find(std::string_view name) const;
  // name[0], name[1], ... for as long as they exist.
  std::vector<Clip> List(std::string_view name) const;
  const std::vector<Clip>& All() const { return clips_; }
  // Whether the clip is made to be played as a loop (its end runs on into its start).
  bool IsLoop(std::string_view name) const;

  // The background music of that name (made on first use), or an empty clip.
  static Clip Music(std::string_view name);
  static const std::vector<std::string_view>& MusicNames();
  // The name of a machine's music by its game id: "G02" gives "sndMusicG02".
  static std::string MusicFor(std::string_view gameID);

  // Wall time the synthesis took, in seconds.
  double SynthesisSeconds() const { return seconds_; }

  // Makes the whole set (what Get does once).
  GameSounds();

 private:
  std::vector<Clip> clips_;  // sorted by name
  std::vector<std::string> loops_;
  double seconds_ = 0;
};

}  // namespace fr
