#pragma once

#include <string_view>

namespace fr {

// What happened when the save was opened, so the game can tell the player once. Every save store
// (the SQLite file on the desktop, the browser's storage) reports one.
enum class OpenOutcome {
  Opened,              // the save was sound
  Created,             // there was no save: a first start
  RestoredFromBackup,  // the save was damaged or foreign: moved aside, last good copy restored
  StartedEmpty,        // the save was damaged or foreign and no good copy existed
  InMemory,            // no save could be made: this session's progress stays in memory
};

// The three-language notice for the player, or "" when there is nothing to say.
std::string_view OpenOutcomeNotice(OpenOutcome outcome);

}  // namespace fr
