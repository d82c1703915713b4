#pragma once
// Encrypted save storage: one file per key in the documents folder (the caches folder with
// `tmp`), named "prefix-key.dat". A file is AES-256-ECB over the plain record: a 32-digit
// HMAC-MD5 tag of the JSON text, then the JSON text itself.
//
// The prefix is "default" until setKey, then the HMAC-MD5 of the per-install key, so the
// files of one install are invisible to another. Both HMACs are keyed with the integrity key;
// the integrity key and the cipher key are settings, never literals.
//
// The cipher key is 27 printable characters; the AES key is its bytes followed by five zero
// bytes (32 bytes in all). Builds that must read the same files use the same two settings.
//
// Saves go through a synced temporary file renamed over the old one, so a failed save leaves
// the previous value loadable. Keys that could name a file outside the folder are refused.
//
// Nothing here throws or logs: a load says what it found, a change says whether it happened,
// and the callers decide what the player sees.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "core/settings.hpp"

namespace vostrel {

namespace setting {
inline constexpr std::string_view kStorageIntegrityKey = "storage.integrityKey";  // secret
inline constexpr std::string_view kStorageCipherKey = "storage.cipherKey";        // secret
}  // namespace setting

struct StorageKeys {
  Secret integrityKey;  // GUID form: 8-4-4-4-12 hexadecimal digits
  Secret cipherKey;     // 27 printable ASCII characters
};

// The two keys from the deployment settings.
StorageKeys storageKeysFrom(const Settings& settings);

// Why the keys cannot key a storage; the message names the setting, never its value.
struct StorageKeyError {
  std::string message;
};

struct StorageOptions {
  bool tmp = false;     // the caches folder instead of the documents folder
  bool backup = false;  // include the file in the device's cloud backup (none on the desktop)
};

enum class StorageStatus {
  Loaded,      // the value is the one saved
  Absent,      // no value: the key has no file, or its sound record's text does not decode
  Tampered,    // the file deciphers, but its tag does not match its JSON text
  Unreadable,  // the file cannot be read or deciphered, or the key is unsafe
};

// What a load found. A file that is Tampered or Unreadable stays in place and reads the same
// until a save overwrites it or a clear removes it.
struct StorageRead {
  StorageStatus status = StorageStatus::Absent;
  platform::Json value;  // null unless Loaded
  std::string error;     // why, when there is no value: "data has been tampered with", ...

  bool loaded() const { return status == StorageStatus::Loaded; }
};

// The outcome of a save or a removal: ok, or the message of what went wrong.
class [[nodiscard]] StorageResult {
 public:
  StorageResult() = default;  // success
  static StorageResult failure(std::string message) { return StorageResult(std::move(message)); }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // Empty on success.
  const std::string& error() const;

 private:
  explicit StorageResult(std::string message) : error_(std::move(message)) {}
  std::optional<std::string> error_;
};

// A key becomes part of a file name: no path separator, no "..", no control character, not
// empty.
bool isSafeStorageKey(std::string_view key);

class Storage {
 public:
  inline static const std::string kDefaultPrefix = "default";

  // The storage over `folders`, or why a key does not have its documented shape.
  static std::variant<Storage, StorageKeyError> open(platform::Folders folders, StorageKeys keys);

  // Derives the integrity secret from the application id; the prefix becomes "default".
  void init(std::string_view appId);
  // The prefix becomes the digest of the per-install storage key.
  void setKey(std::string_view key);

  [[nodiscard]] StorageRead load(std::string_view key, StorageOptions options = {}) const;
  // Replaces the key's file. On failure the previous value stays. Messages:
  // "storage, can't serialize to json, " and the reason (platform::unencodableReason: a value
  // that would not load back as it is, such as invalid UTF-8 or nesting past the limit);
  // "storage, cannot write to file"; "storage, save key is unsafe".
  StorageResult save(std::string_view key, const platform::Json& value,
                     StorageOptions options = {});
  // Fails with "storage, cannot remove file" also when there is no file.
  StorageResult clear(std::string_view key, StorageOptions options = {});
  // Back to the prefix "default", whose "storage" file (the per-install key) is removed;
  // fails as clear does.
  StorageResult destroyAllStorage();

  const std::string& prefix() const { return prefix_; }
  // "prefix-key.dat"
  std::string fileName(std::string_view key) const;

 private:
  Storage(platform::Folders folders, std::string integrityKey, std::string aesKey);
  static platform::Folder folderOf(StorageOptions options);

  platform::Folders folders_;
  std::string integrityKey_;
  std::string aesKey_;  // 32 bytes
  std::string secret_;  // empty before init
  std::string prefix_;  // empty before init
};

}  // namespace vostrel
