#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace fr {

// Every clip of the game, made in code and shared by all sound players. The set (its names, which
// are loops) is made once per process by the first Get; each clip composes its samples when it is
// first played or read, so a screen pays only for the sounds it makes heard, and a recording
// session (which only writes down names) for none. Clips are named after the sound players' fields
// ("sndSpin", "sndPrizes[2]"); the ones only the horse-racing screen plays carry the prefix "turf."
// ("turf.sndBn1Race").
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

  // Wall time spent so far composing this set's clips, in seconds.
  double SynthesisSeconds() const;

  // Makes the whole set (what Get does once); its clips are composed when first read.
  GameSounds();

 private:
  std::vector<Clip> clips_;  // sorted by name
  std::vector<std::string> loops_;
  std::shared_ptr<std::atomic<int64_t>> spent_;  // nanoseconds spent composing
};

}  // namespace fr
