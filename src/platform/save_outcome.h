#pragma once

#include <string_view>

namespace fr {

// What happened when the save was opened, so the game can tell the player once. Every save store
// (the SQLite file on the desktop, the browser's storage) reports one.
enum class OpenOutcome {
  Opened,              // the save was sound
  Created,             // there was no save and no copy of one: a first start
  RestoredFromBackup,  // the save was damaged or missing: the last good copy was restored
  StartedEmpty,        // the save was damaged or missing and no good copy existed
  InMemory,            // no save is used at all: this session's progress stays in memory
  Unavailable,         // the save cannot be read or written right now; nothing was changed
};

// The three-language notice for the player, or "" when there is nothing to say.
std::string_view OpenOutcomeNotice(OpenOutcome outcome);
// The three-language notice while saves fail (KeyValueStore::CommitFailing).
std::string_view SaveFailingNotice();

}  // namespace fr
