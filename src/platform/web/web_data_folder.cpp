/*
 * Mirrors a folder of small files into record storage and back. Restore writes stored records out
 * as files, and Keep stores the files whose text differs from kept_, the last text known for each
 * name. Baseline fills kept_ without storing anything, so files present at that point are not
 * written until they change.
 */
#include "platform/web/web_data_folder.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/log.h"
#include "platform/record_key_value_store.h"

namespace fr {

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxKept = 64 * 1024;
}  // namespace

WebDataFolder::WebDataFolder(fs::path folder, RecordStorage& storage, std::string prefix, Log& log)
    : folder_(std::move(folder)), storage_(storage), prefix_(std::move(prefix)), log_(log) {}

bool WebDataFolder::Restore(const std::vector<std::string>& names) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  bool any = false;
  for (const std::string& name : names) {
    const RecordStorage::ReadResult r = storage_.Read(prefix_ + name);
    // A missing record and a failed read both end here, without a file.
    if (!r.text) continue;
    std::string error;
    if (!WriteFileAtomically(folder_ / name,
                             {reinterpret_cast<const uint8_t*>(r.text->data()), r.text->size()},
                             error)) {
      log_.Write("Data folder: " + name + " could not be put back (" + error + ")");
      continue;
    }
    // Remembered as stored, so the next Keep does not write the same text back.
    kept_[name] = *r.text;
    any = true;
  }
  return any;
}

std::map<std::string, std::string> WebDataFolder::Files() const {
  std::map<std::string, std::string> files;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives no entries and so an empty map.
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    if (!entry.is_regular_file(ec) || entry.file_size(ec) > kMaxKept) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void WebDataFolder::Baseline() {
  for (auto& [name, text] : Files()) kept_[name] = std::move(text);
}

void WebDataFolder::Keep() {
  for (auto& [name, text] : Files()) {
    auto it = kept_.find(name);
    if (it != kept_.end() && it->second == text) continue;
    std::string error;
    if (!storage_.Write(prefix_ + name, text, error)) {
      log_.Write("Data folder: " + name + " could not be kept (" + error + ")");
      // kept_ still holds the old text, so the next Keep tries this file again.
      continue;
    }
    kept_[name] = std::move(text);
  }
}

}  // namespace fr
