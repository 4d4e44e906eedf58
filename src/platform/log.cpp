/*
 * Sends log lines to stderr or a size-limited file, and searches captured ones. FileLog keeps its
 * own byte count beside the open handle, so Write can decide on a rotation without asking the file
 * system; a null file_ means lines are dropped.
 */
#include "platform/log.h"

#include <algorithm>
#include <ctime>
#include <system_error>

namespace fr {

void StderrLog::Write(std::string_view line) {
  // The length is passed along because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool CapturingLog::Contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

FileLog::FileLog(std::filesystem::path file, std::uintmax_t maxBytes)
    : path_(std::move(file)), maxBytes_(std::max<std::uintmax_t>(maxBytes, 256)) {
  Open();
}

FileLog::~FileLog() {
  if (file_) std::fclose(file_);
}

std::filesystem::path FileLog::OlderPath() const {
  std::filesystem::path older = path_;
  older += ".1";
  return older;
}

void FileLog::Open() {
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) return;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path_, ec);
  // Appending continues an earlier run's file, so its bytes count towards the limit.
  size_ = ec ? 0 : size;
}

void FileLog::Rotate() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, OlderPath(), ec);
  if (ec) std::filesystem::remove(path_, ec);  // a log that cannot move aside starts over
  Open();
}

void FileLog::Write(std::string_view line) {
  if (!file_) return;
  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
  const std::string_view prefix(stamp);
  // One runaway line must not fill the file on its own.
  if (line.size() > maxBytes_ / 4) line = line.substr(0, size_t(maxBytes_ / 4));
  const std::uintmax_t bytes = prefix.size() + line.size() + 1;
  // With maxBytes_ at 256, the longest line takes 20 + 64 + 1 = 85 bytes: a file of 171 still
  // accepts it, one of 172 rotates first. An empty file is never rotated.
  if (size_ > 0 && size_ + bytes > maxBytes_) {
    Rotate();
    if (!file_) return;
  }
  std::fwrite(prefix.data(), 1, prefix.size(), file_);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);
  size_ += bytes;
}

}  // namespace fr
