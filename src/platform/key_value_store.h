#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace fr {

// Persistent signed 32-bit integers by string key. Writes made inside a Batch reach the storage
// together or not at all, so one hand's wallet and jackpots are never saved half.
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
  void EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0) CommitTransaction();
  }
  bool InBatch() const { return batchDepth_ > 0; }

 protected:
  virtual void BeginTransaction() {}
  virtual void CommitTransaction() {}

 private:
  int batchDepth_ = 0;
};

// RAII scope of one batch.
class Batch {
 public:
  explicit Batch(KeyValueStore& store) : store_(store) { store_.BeginBatch(); }
  ~Batch() { store_.EndBatch(); }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  KeyValueStore& store_;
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
  // Number of Set calls so far, so a test can tell that nothing was written.
  int64_t Writes() const { return writes_; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
  int64_t writes_ = 0;
};

}  // namespace fr
