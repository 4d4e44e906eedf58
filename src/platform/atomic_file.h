#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fr {

// Writes bytes to path through a temporary file beside it that is synced and then renamed into
// place: path then holds either what it held before or all of the new bytes, never a part. A
// write that fails (a full disk) is reported, not left as a truncated file. A path that exists
// and is not a regular file (a device such as /dev/full, a folder) is refused: a rename would
// replace it. false with one line in error when nothing was written.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                         std::string& error);

}  // namespace fr
