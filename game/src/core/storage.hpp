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
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "core/settings.hpp"

namespace vostrel {

namespace setting {
inline constexpr std::string_view kStorageIntegrityKey = "storage.integrityKey";  // secret
inline constexpr std::string_view kStorageCipherKey = "storage.cipherKey";        // secret
}  // namespace setting

// Every failure of the storage; what() is the message its callers log or show.
struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct StorageKeys {
  Secret integrityKey;  // GUID form: 8-4-4-4-12 hexadecimal digits
  Secret cipherKey;     // 27 printable ASCII characters
};

// The two keys from the deployment settings.
StorageKeys storageKeysFrom(const Settings& settings);

struct StorageOptions {
  bool tmp = false;     // the caches folder instead of the documents folder
  bool backup = false;  // include the file in the device's cloud backup (none on the desktop)
};

// A key becomes part of a file name: no path separator, no "..", no control character, not
// empty.
bool isSafeStorageKey(std::string_view key);

class Storage {
 public:
  inline static const std::string kDefaultPrefix = "default";

  // Raises StorageError when a key does not have its documented shape.
  Storage(platform::Folders folders, StorageKeys keys);

  // Derives the integrity secret from the application id; the prefix becomes "default".
  bool init(std::string_view appId);
  // The prefix becomes the digest of the per-install storage key.
  bool setKey(std::string_view key);

  // The stored value; nothing when the key has no file or its JSON does not decode. Raises
  // "data has been tampered with" when the tag does not match, and leaves the file alone.
  std::optional<platform::Json> load(std::string_view key, StorageOptions options = {}) const;
  // Replaces the key's file. Raises on failure; the previous value then stays.
  bool save(std::string_view key, const platform::Json& value, StorageOptions options = {});
  // Raises "storage, cannot remove file" also when there is no file.
  bool clear(std::string_view key, StorageOptions options = {});
  // Back to the prefix "default", whose "storage" file (the per-install key) is removed.
  bool destroyAllStorage();

  const std::string& prefix() const { return prefix_; }
  // "prefix-key.dat"
  std::string fileName(std::string_view key) const;

 private:
  std::string checkedName(std::string_view operation, std::string_view key) const;
  static platform::Folder folderOf(StorageOptions options);

  platform::Folders folders_;
  std::string integrityKey_;
  std::string aesKey_;  // 32 bytes
  std::string secret_;  // empty before init
  std::string prefix_;  // empty before init
};

}  // namespace vostrel
