#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fr {

class Log;
class RecordStorage;

// A folder of the page's in-memory file system whose files outlive the page: a file the program
// writes there is kept in the browser's storage (one record per file, "<prefix><name>") and put
// back into the folder when the next page starts. For the small files of the game's data folder
// (settings.json); a file larger than 64 KiB is not kept.
class WebDataFolder {
 public:
  WebDataFolder(std::filesystem::path folder, RecordStorage& storage, std::string prefix, Log& log);

  // Makes the folder and puts back the kept files of these names; true when any was.
  bool Restore(const std::vector<std::string>& names);
  // Takes the files as they are now for what is kept: only later changes are stored.
  void Baseline();
  // Stores every file that changed since it was last kept or taken as the baseline.
  void Keep();

  const std::filesystem::path& Path() const { return folder_; }

 private:
  std::map<std::string, std::string> Files() const;

  std::filesystem::path folder_;
  RecordStorage& storage_;
  std::string prefix_;
  Log& log_;
  std::map<std::string, std::string> kept_;  // name -> text as stored (or as found)
};

}  // namespace fr
