#pragma once

// A store whose commits can be made to fail, as a full disk would make them: from the N-th commit
// on (or only the N-th), a commit leaves `disk` as it was. `disk` is what a restart would read.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/key_value_store.h"

namespace fr::test {

class FailingStore final : public KeyValueStore {
 public:
  bool Has(std::string_view key) override { return memory.find(key) != memory.end(); }
  int32_t Get(std::string_view key, int32_t fallback) override {
    const auto it = memory.find(key);
    return it == memory.end() ? fallback : it->second;
  }
  void Set(std::string_view key, int32_t value) override {
    memory.insert_or_assign(std::string(key), value);
    if (!InBatch()) Retry();
  }

  // Commit n (1 = the next one) and, with persistent, every one after it fail; 0 fails none.
  void FailAt(int64_t n, bool persistent = true) {
    commits = 0;
    failAt = n;
    this->persistent = persistent;
  }

  std::map<std::string, int32_t, std::less<>> memory;
  std::map<std::string, int32_t, std::less<>> disk;
  int64_t commits = 0;
  int64_t failed = 0;

 protected:
  bool CommitTransaction() override {
    ++commits;
    if (failAt != 0 && (commits == failAt || (persistent && commits > failAt))) {
      ++failed;
      return false;
    }
    disk = memory;
    return true;
  }

 private:
  int64_t failAt = 0;
  bool persistent = true;
};

}  // namespace fr::test
