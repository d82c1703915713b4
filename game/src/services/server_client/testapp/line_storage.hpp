#pragma once
// The test application's own storage: one file per key, one record per line, each line the
// HMAC-MD5 of the record's JSON text under the storage secret (32 lower-case hex digits), then
// the text. A line whose tag does not match its text means the file was edited by hand.
//
// The secret is the HMAC-MD5 of the word given to init, the file prefix that of the word given
// to setKey ("default" before it and after destroyAllStorage); both keyed with the integrity
// key, the same as the game's save files. Files are "<prefix>-<key>.dat" in the documents
// folder, or the caches folder for `tmp` calls.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/files.hpp"
#include "platform/json.hpp"

namespace vostrel::pelkora {

struct LineStorageError {
  std::string message;
  friend bool operator==(const LineStorageError&, const LineStorageError&) = default;
};

struct LineRecords {
  platform::Json first;  // null when there is none
  std::vector<platform::Json> all;
};

class LineStorage {
 public:
  static constexpr const char* kDefaultPrefix = "default";
  static constexpr const char* kTampered = "data has been tampered with";

  LineStorage(platform::Folders folders, std::string integrityKey)
      : folders_(std::move(folders)), integrityKey_(std::move(integrityKey)) {}

  void init(std::string_view word);
  void setKey(std::string_view word);
  const std::string& prefix() const { return prefix_; }

  // Nothing and an empty list when the file is missing.
  std::variant<LineRecords, LineStorageError> load(std::string_view key, bool tmp = false) const;
  // Replaces the file with the one line.
  std::variant<bool, LineStorageError> save(std::string_view key, const platform::Json& data,
                                            bool tmp = false) const;
  std::variant<bool, LineStorageError> add(std::string_view key, const platform::Json& data,
                                           bool tmp = false) const;
  std::variant<bool, LineStorageError> clear(std::string_view key, bool tmp = false) const;
  std::variant<bool, LineStorageError> destroyAllStorage();

  // The file name of a key, or nothing for a key that is not a plain name.
  std::optional<std::string> fileName(std::string_view key) const;

 private:
  std::variant<bool, LineStorageError> write(std::string_view op, std::string_view key,
                                             const platform::Json& data, bool tmp,
                                             bool append) const;

  platform::Folders folders_;
  std::string integrityKey_;
  std::string secret_;
  std::string prefix_ = kDefaultPrefix;
};

}  // namespace vostrel::pelkora
