/*
 * Keeps named 32-bit integers in a map and saves them as one checksummed text record. Open checks
 * that record, falls back to the copies when it is missing or damaged, and returns a store that
 * answers Has and Get from the map alone. Set marks the map dirty, and WriteNow clears the mark
 * only once the whole map is stored. RefreshBackup copies nothing while the map is dirty.
 */
#include "platform/record_key_value_store.h"

#include <array>
#include <charconv>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace fr {

namespace {

constexpr std::string_view kHeader = "fivereels save 1\n";
constexpr std::string_view kSumPrefix = "sum ";

uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  // Without the cast, bytes above 127 would be sign-extended where char is signed, changing the
  // sum.
  for (char c : text) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

std::string Hex64(uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[size_t(i)] = kDigits[v & 0xf];
  return out;
}

// Keys are printable ASCII without spaces: they come from the game's code, never from a player.
bool UsableKey(std::string_view key) {
  if (key.empty() || key.size() > 200) return false;
  for (char c : key)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// A store of parsed values, for the validator.
MemoryKeyValueStore AsStore(const std::map<std::string, int32_t, std::less<>>& values) {
  MemoryKeyValueStore store;
  for (const auto& [k, v] : values) store.Set(k, v);
  return store;
}

}  // namespace

RecordStorage::ReadResult MemoryRecordStorage::Read(std::string_view name) {
  if (failReads) return {false, std::nullopt, "reads fail"};
  auto it = records_.find(name);
  if (it == records_.end()) return {};
  return {true, it->second, ""};
}

bool MemoryRecordStorage::Write(std::string_view name, std::string_view text, std::string& error) {
  if (failWrites) {
    error = "writes fail";
    return false;
  }
  records_.insert_or_assign(std::string(name), std::string(text));
  ++writes;
  return true;
}

std::string RecordKeyValueStore::Format(const std::map<std::string, int32_t, std::less<>>& values) {
  std::string text(kHeader);
  for (const auto& [k, v] : values) {
    text += k;
    text += ' ';
    text += std::to_string(v);
    text += '\n';
  }
  const uint64_t sum = Fnv1a(text);
  text += kSumPrefix;
  text += Hex64(sum);
  text += '\n';
  return text;
}

std::optional<std::map<std::string, int32_t, std::less<>>> RecordKeyValueStore::Parse(
    std::string_view text, std::string& why) {
  if (text.substr(0, kHeader.size()) != kHeader) {
    why = "not a save of this game";
    return std::nullopt;
  }
  // Searched from the end because a key may itself be named sum: after a line "sum 5" the checksum
  // line still matches last.
  const size_t sumAt = text.rfind(kSumPrefix);
  // The checksum must start a line and end the text, so a cut record or one with bytes after it
  // fails. With no values, the newline before it is the header's own.
  if (sumAt == std::string_view::npos || sumAt < kHeader.size() || text[sumAt - 1] != '\n' ||
      text.substr(sumAt) != std::string(kSumPrefix) + Hex64(Fnv1a(text.substr(0, sumAt))) + "\n") {
    why = "checksum does not match";
    return std::nullopt;
  }
  std::map<std::string, int32_t, std::less<>> values;
  std::string_view body = text.substr(kHeader.size(), sumAt - kHeader.size());
  while (!body.empty()) {
    // The body ends in a newline, as checked above, so end is always found and end + 1 stays in
    // range.
    const size_t end = body.find('\n');
    const std::string_view line = body.substr(0, end);
    body.remove_prefix(end + 1);
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view number =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    int32_t value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports 2147483648 as out of range and stops early in "12x", leaving res.ptr
    // short of the end. A line without a space has an empty number. One bad or repeated key
    // rejects the whole save.
    if (!UsableKey(key) || number.empty() || res.ec != std::errc() ||
        res.ptr != number.data() + number.size() || values.count(key)) {
      why = "line \"" + std::string(line.substr(0, 80)) + "\" is not a value";
      return std::nullopt;
    }
    values.emplace(std::string(key), value);
  }
  return values;
}

RecordKeyValueStore::RecordKeyValueStore(RecordStorage& storage, std::string name, Log& log)
    : storage_(storage), name_(std::move(name)), log_(log) {}

RecordKeyValueStore::~RecordKeyValueStore() {
  RefreshBackup();
}

OpenedRecordStore RecordKeyValueStore::Open(RecordStorage& storage, std::string name, Log& log,
                                            const Clock& clock, const RecordStoreOptions& options) {
  const std::string bak = name + ".bak";
  const std::string bakOld = name + ".bak.old";
  // A record's values, when it is a sound save of this game; why it is not, otherwise.
  auto sound = [&](const std::optional<std::string>& text,
                   std::string& why) -> std::optional<std::map<std::string, int32_t, std::less<>>> {
    // why stays empty here, so the loop over the copies logs nothing for one that does not exist.
    if (!text) return std::nullopt;
    auto values = Parse(*text, why);
    if (values && options.validate) {
      MemoryKeyValueStore check = AsStore(*values);
      why = options.validate(check);
      if (!why.empty()) return std::nullopt;
    }
    return values;
  };

  const RecordStorage::ReadResult main = storage.Read(name);
  // Taking an unreadable record for a missing one could put an empty save over a good one.
  if (!main.ok) {
    return {nullptr, OpenOutcome::Unavailable,
            "the saved game cannot be read here (" + main.error + "); nothing was changed"};
  }
  std::unique_ptr<RecordKeyValueStore> store(new RecordKeyValueStore(storage, name, log));
  std::string why;
  if (auto values = sound(main.text, why)) {
    store->values_ = std::move(*values);
    store->loadedSound_ = true;
    // Without a copy, RefreshBackup makes one even if no value changes.
    store->backupMissing_ = !storage.Read(bak).text.has_value();
    return {std::move(store), OpenOutcome::Opened, ""};
  }

  OpenOutcome outcome = OpenOutcome::Created;
  if (main.text) {
    // Damaged: kept under a name of its own, never removed.
    const std::string stamp = UtcStamp(clock);
    std::string aside = name + ".damaged-" + stamp;
    for (int n = 2; storage.Read(aside).text && n < 1000; ++n)
      aside = name + ".damaged-" + stamp + "-" + std::to_string(n);
    std::string error;
    // Must succeed before the new save is written under name, or the damaged text would be lost.
    if (!storage.Write(aside, *main.text, error)) {
      log.Write("Save: the damaged save could not be kept aside as " + aside + ": " + error);
      return {nullptr, OpenOutcome::Unavailable,
              "the saved game is damaged (" + why + ") and cannot be kept aside here (" + error +
                  "); nothing was changed"};
    }
    log.Write("Save: " + name + " is damaged (" + why + "); kept as " + aside);
    outcome = OpenOutcome::StartedEmpty;
  }
  // Newest first. A missing main record comes here too, so a lost save with a good copy is
  // restored.
  for (const std::string* copy : {&bak, &bakOld}) {
    std::string copyWhy;
    if (auto values = sound(storage.Read(*copy).text, copyWhy)) {
      store->values_ = std::move(*values);
      store->loadedSound_ = true;
      outcome = OpenOutcome::RestoredFromBackup;
      log.Write("Save: restored from " + *copy);
      break;
    }
    if (!copyWhy.empty()) log.Write("Save: the copy " + *copy + " is not usable: " + copyWhy);
  }
  // A first start writes nothing yet. Otherwise dirty_ is set by hand, since CommitTransaction
  // skips a clean map.
  if (outcome != OpenOutcome::Created) {
    // The restored (or empty) save replaces the damaged one at once.
    store->dirty_ = true;
    store->Retry();
  }
  // Set even when a copy was just read, so a restored save refreshes the copies without a change.
  // After an empty start loadedSound_ is false and RefreshBackup leaves the old copies alone.
  store->backupMissing_ = true;
  return {std::move(store), outcome, ""};
}

bool RecordKeyValueStore::Has(std::string_view key) {
  return values_.find(key) != values_.end();
}

int32_t RecordKeyValueStore::Get(std::string_view key, int32_t fallback) {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void RecordKeyValueStore::Set(std::string_view key, int32_t value) {
  // Parse rejects a whole record for one bad key, so none may enter the map.
  if (!UsableKey(key)) {
    log_.Write("Save: refused a key that cannot be stored: \"" + std::string(key.substr(0, 80)) +
               "\"");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
  changed_ = true;
  // Outside a batch each write is its own transaction.
  if (!InBatch()) Retry();
}

bool RecordKeyValueStore::CommitTransaction() {
  return !dirty_ || WriteNow();
}

bool RecordKeyValueStore::WriteNow() {
  std::string error;
  // On failure dirty_ stays set, and the next write that succeeds carries every value, since the
  // whole map is formatted each time.
  if (!storage_.Write(name_, Format(values_), error)) {
    if (!writeFailing_) log_.Write("Save: " + name_ + " could not be written: " + error);
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) log_.Write("Save: " + name_ + " is written again");
  writeFailing_ = false;
  dirty_ = false;
  return true;
}

void RecordKeyValueStore::RefreshBackup() {
  // A dirty map is ahead of its record and is not copied. A session begun without a sound save
  // makes no copy; the next one loads its record and, finding no .bak, makes it.
  if (!loadedSound_ || dirty_ || (!changed_ && !backupMissing_)) return;
  const std::string bak = name_ + ".bak";
  const std::string text = Format(values_);
  std::string error;
  // Moved before .bak is overwritten, and only if it differs: otherwise both copies would become
  // equal and the earlier state would be lost.
  if (const auto old = storage_.Read(bak); old.text && *old.text != text)
    storage_.Write(name_ + ".bak.old", *old.text, error);
  if (!storage_.Write(bak, text, error)) {
    log_.Write("Save: the copy " + bak + " could not be written: " + error);
    return;
  }
  changed_ = false;
  backupMissing_ = false;
}

}  // namespace fr
