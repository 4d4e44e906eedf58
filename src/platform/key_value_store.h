#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

// Persistent signed 32-bit integers by string key. Writes made inside a Batch reach the storage
// together or not at all, so one hand's wallet and jackpots are never saved half.
//
// A commit that fails (a full disk, a file made read-only) keeps the values in memory; the store
// then reports CommitFailing() until a later commit, which carries them along, succeeds. What the
// game holds in memory meanwhile is not saved, so the game plays no further hand.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual bool Has(std::string_view key) = 0;
  virtual int32_t Get(std::string_view key, int32_t fallback) = 0;
  virtual void Set(std::string_view key, int32_t value) = 0;

  // Nested batches join the outermost one; the outermost End commits.
  void BeginBatch() {
    if (batchDepth_++ == 0) BeginTransaction();
  }
  // false when this End committed and the commit failed. An inner End returns true: its writes
  // go out with the outermost one.
  bool EndBatch() {
    if (batchDepth_ == 0 || --batchDepth_ != 0) return true;
    failing_ = !CommitTransaction();
    return !failing_;
  }
  bool InBatch() const { return batchDepth_ > 0; }

  // From a failed commit until one succeeds.
  bool CommitFailing() const { return failing_; }
  // Commits whatever is not saved yet; true when everything is.
  bool Retry() {
    BeginBatch();
    return EndBatch();
  }

 protected:
  virtual void BeginTransaction() {}
  // false when the batch's writes did not reach the storage.
  virtual bool CommitTransaction() { return true; }

 private:
  int batchDepth_ = 0;
  bool failing_ = false;
};

// RAII scope of one batch.
class Batch {
 public:
  explicit Batch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~Batch() {
    if (!ended_) store_.EndBatch();
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Ends the batch before the scope does; false when its commit failed.
  bool End() {
    if (ended_) return true;
    ended_ = true;
    return store_.EndBatch();
  }

 private:
  KeyValueStore& store_;
  bool ended_ = false;
};

// A store that lives in memory only: tests and the simulator.
class MemoryKeyValueStore final : public KeyValueStore {
 public:
  bool Has(std::string_view key) override { return values_.find(key) != values_.end(); }
  int32_t Get(std::string_view key, int32_t fallback) override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void Set(std::string_view key, int32_t value) override {
    values_.insert_or_assign(std::string(key), value);
    ++writes_;
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
  }
  const std::map<std::string, int32_t, std::less<>>& Values() const { return values_; }
  // Number of Set calls so far, so a test can tell that nothing was written.
  int64_t Writes() const { return writes_; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
  int64_t writes_ = 0;
};

}  // namespace fr
