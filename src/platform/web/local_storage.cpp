/*
 * Passes records to the page's storage calls as NUL-terminated copies and turns the results back
 * into C++ values.
 */
#include "platform/web/local_storage.h"

#include <cstdlib>
#include <string>

#include "platform/web/web_js.h"

namespace fr {

namespace {

// Takes over the page's text: copies it, then frees it; null gives "".
std::string Take(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

}  // namespace

RecordStorage::ReadResult LocalStorage::Read(std::string_view name) {
  char* text = nullptr;
  const int found = fr_storage_read(std::string(name).c_str(), &text);
  // Below zero is a failed read, with the reason in text; zero means no record.
  if (found < 0) return {false, std::nullopt, Take(text)};
  if (found == 0) return {};
  return {true, Take(text), ""};
}

bool LocalStorage::Write(std::string_view name, std::string_view text, std::string& error) {
  if (fr_storage_write(std::string(name).c_str(), std::string(text).c_str())) return true;
  error = Take(fr_storage_error());
  return false;
}

void LocalStorage::Remove(std::string_view name) {
  fr_storage_remove(std::string(name).c_str());
}

}  // namespace fr
