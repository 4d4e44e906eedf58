#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/log.h"

namespace fr::app {

// The debug log of a command that runs the game: fivereels.log in the data folder (size-capped,
// one older file kept) and, with --verbose, stderr as well. Without a data folder (a picture,
// which never touches the player's files) only --verbose shows the lines.
class AppLog final : public Log {
 public:
  AppLog(const std::optional<std::filesystem::path>& dataDir, bool verbose);

  void Write(std::string_view line) override { tee_.Write(line); }
  bool Enabled() const override { return tee_.Enabled(); }
  bool Verbose() const { return verbose_; }
  // The log file, or null without a data folder.
  const FileLog* File() const { return file_.get(); }

 private:
  bool verbose_;
  std::unique_ptr<FileLog> file_;
  NullLog none_;
  StderrLog stderr_;
  TeeLog tee_;
};

}  // namespace fr::app
