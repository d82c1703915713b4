/*
 * Turns a JSON value into an enciphered, tagged file and back again. A Storage comes from open,
 * which checks the shape of both keys; init must run next, since it derives the secret_ that tags
 * records and sets the prefix_ that begins file names, and a later setKey changes the prefix
 * alone. save encodes, tags, enciphers and writes; load undoes those steps in reverse and returns
 * at the first that fails.
 */
#include "core/storage.hpp"

#include "platform/crypto.hpp"

namespace vostrel {
namespace {

using platform::Json;

// An MD5 digest is 16 bytes, so its hexadecimal form has 32 digits; load cuts the record at this
// offset, where save joined tag and text.
constexpr std::size_t kTagSize = 32;
constexpr std::size_t kCipherKeySize = 27;
constexpr std::size_t kAesKeySize = 32;

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Groups of 8-4-4-4-12 put the dashes at 8, 13, 18 and 23; 32 digits and 4 dashes make the 36
    // characters.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !isHex(text[i])) return false;
  }
  return true;
}

bool isPrintable(std::string_view text) {
  // Bytes above 0x7f fail either way: negative where char is signed, over 0x7e where it is not.
  for (const char c : text)
    if (c < 0x20 || c > 0x7e) return false;
  return true;
}

// Every byte is looked at whatever the first difference, so the time taken does not tell an
// attacker how much of a forged tag was right.
bool equalInConstantTime(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    difference = static_cast<unsigned char>(difference | (a[i] ^ b[i]));
  return difference == 0;
}

StorageRead unreadable(std::string message) {
  return {StorageStatus::Unreadable, nullptr, std::move(message)};
}

StorageRead tampered() { return {StorageStatus::Tampered, nullptr, "data has been tampered with"}; }

}  // namespace

StorageKeys storageKeysFrom(const Settings& settings) {
  return {settings.secret(setting::kStorageIntegrityKey),
          settings.secret(setting::kStorageCipherKey)};
}

bool isSafeStorageKey(std::string_view key) {
  if (key.empty() || key.find("..") != std::string_view::npos) return false;
  for (const char c : key) {
    // Unsigned, so that UTF-8 bytes from 0x80 up pass; as a signed char they would be negative and
    // count as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

const std::string& StorageResult::error() const {
  // Static, since the caller gets a reference that must outlast this call.
  static const std::string kNone;
  return error_ ? *error_ : kNone;
}

Storage::Storage(platform::Folders folders, std::string integrityKey, std::string aesKey)
    : folders_(std::move(folders)),
      integrityKey_(std::move(integrityKey)),
      aesKey_(std::move(aesKey)) {}

std::variant<Storage, StorageKeyError> Storage::open(platform::Folders folders,
                                                     StorageKeys keys) {
  // The messages name the settings, never their values.
  std::string integrityKey = keys.integrityKey.reveal();
  if (!isGuid(integrityKey))
    return StorageKeyError{"storage, " + std::string(setting::kStorageIntegrityKey) +
                           " is not in GUID form"};
  std::string aesKey = keys.cipherKey.reveal();
  if (aesKey.size() != kCipherKeySize || !isPrintable(aesKey))
    return StorageKeyError{"storage, " + std::string(setting::kStorageCipherKey) +
                           " is not 27 printable characters"};
  aesKey.resize(kAesKeySize, '\0');
  return Storage(std::move(folders), std::move(integrityKey), std::move(aesKey));
}

void Storage::init(std::string_view appId) {
  // Records are tagged under this derived secret, so a file saved under one application id reads
  // as Tampered under another.
  secret_ = platform::hmacMd5Hex(integrityKey_, appId);
  prefix_ = kDefaultPrefix;
}

void Storage::setKey(std::string_view key) {
  prefix_ = platform::hmacMd5Hex(integrityKey_, key);
}

std::string Storage::fileName(std::string_view key) const {
  return prefix_ + "-" + std::string(key) + ".dat";
}

platform::Folder Storage::folderOf(StorageOptions options) {
  return options.tmp ? platform::Folder::Caches : platform::Folder::Documents;
}

StorageRead Storage::load(std::string_view key, StorageOptions options) const {
  if (!isSafeStorageKey(key)) return unreadable("storage, load key is unsafe");
  const std::string name = fileName(key);
  const platform::Folder folder = folderOf(options);
  // This Absent result has no error text, which tells a key without a file from a record that does
  // not decode.
  if (!folders_.exists(name, folder)) return {};
  const std::optional<std::string> cipher = folders_.read(name, folder);
  if (!cipher) return unreadable("storage, cannot read file");
  const std::optional<std::string> plain = platform::aes256EcbDecrypt(aesKey_, *cipher);
  if (!plain) return unreadable("storage, cannot decipher file");
  // substr throws when its start lies past the end, so a shorter record must stop here; one of
  // exactly 32 bytes goes on with an empty text.
  if (plain->size() < kTagSize) return tampered();
  const std::string_view record(*plain);
  const std::string_view tag = record.substr(0, kTagSize);
  const std::string_view text = record.substr(kTagSize);
  if (!equalInConstantTime(tag, platform::hmacMd5Hex(secret_, text))) return tampered();
  auto decoded = platform::decodeJson(text);
  // A sound record whose text does not decode holds no value: it reads as nothing, so that
  // the game data falls back to its shipped table. The reason stays for the caller's log.
  if (auto* error = std::get_if<platform::JsonError>(&decoded))
    return {StorageStatus::Absent, nullptr, "storage, stored JSON does not decode, " + error->message};
  return {StorageStatus::Loaded, std::move(std::get<Json>(decoded)), {}};
}

StorageResult Storage::save(std::string_view key, const Json& value, StorageOptions options) {
  if (!isSafeStorageKey(key)) return StorageResult::failure("storage, save key is unsafe");
  // Nothing the encoder would change or a load would refuse is written: the value saved
  // before stays.
  if (auto reason = platform::unencodableReason(value))
    return StorageResult::failure("storage, can't serialize to json, " + *reason);
  const std::string text = platform::encodeJson(value);
  // The tag covers the exact bytes stored, and load checks it against them before decoding, so
  // JSON is never re-encoded for the comparison. A text of 10 bytes makes a record of 42.
  const std::string plain = platform::hmacMd5Hex(secret_, text) + text;
  const std::optional<std::string> cipher = platform::aes256EcbEncrypt(aesKey_, plain);
  // A failed encipherment short-circuits before writeAtomic, so the old file is not touched.
  if (!cipher || !folders_.writeAtomic(fileName(key), folderOf(options), *cipher))
    return StorageResult::failure("storage, cannot write to file");
  // The desktop has no cloud backup, so options.backup marks nothing here.
  return {};
}

StorageResult Storage::clear(std::string_view key, StorageOptions options) {
  if (!isSafeStorageKey(key)) return StorageResult::failure("storage, clear key is unsafe");
  const std::string name = fileName(key);
  const platform::Folder folder = folderOf(options);
  if (!folders_.exists(name, folder) || !folders_.remove(name, folder))
    return StorageResult::failure("storage, cannot remove file");
  return {};
}

StorageResult Storage::destroyAllStorage() {
  // The prefix is reset first because clear builds the file name from it, here
  // "default-storage.dat"; it stays "default" even when the removal fails.
  prefix_ = kDefaultPrefix;
  return clear("storage");
}

}  // namespace vostrel
