#pragma once

#include "platform/record_key_value_store.h"

namespace fr {

// The browser's localStorage as records: each write is one synchronous setItem, which replaces
// the record whole or, when the storage is full or switched off, leaves it as it was.
class LocalStorage final : public RecordStorage {
 public:
  ReadResult Read(std::string_view name) override;
  bool Write(std::string_view name, std::string_view text, std::string& error) override;
  void Remove(std::string_view name) override;
};

}  // namespace fr
