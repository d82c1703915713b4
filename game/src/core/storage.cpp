#include "core/storage.hpp"

#include <cmath>

#include "platform/crypto.hpp"

namespace vostrel {
namespace {

using platform::Json;

constexpr std::size_t kTagSize = 32;
constexpr std::size_t kCipherKeySize = 27;
constexpr std::size_t kAesKeySize = 32;

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !isHex(text[i])) return false;
  }
  return true;
}

bool isPrintable(std::string_view text) {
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

// The encoder writes NaN and infinities as null and has no form for binary or discarded
// values; saving those would silently change the value, so they are refused.
std::optional<std::string> unencodable(const Json& value) {
  if (value.is_discarded()) return "value is discarded";
  if (value.is_binary()) return "binary values have no JSON form";
  if (value.is_number_float() && !std::isfinite(value.get<double>()))
    return "number is not finite";
  if (value.is_structured()) {
    for (const Json& element : value) {
      if (auto reason = unencodable(element)) return reason;
    }
  }
  return std::nullopt;
}

}  // namespace

StorageKeys storageKeysFrom(const Settings& settings) {
  return {settings.secret(setting::kStorageIntegrityKey),
          settings.secret(setting::kStorageCipherKey)};
}

bool isSafeStorageKey(std::string_view key) {
  if (key.empty() || key.find("..") != std::string_view::npos) return false;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

Storage::Storage(platform::Folders folders, StorageKeys keys)
    : folders_(std::move(folders)), integrityKey_(keys.integrityKey.reveal()) {
  // The messages name the settings, never their values.
  if (!isGuid(integrityKey_))
    throw StorageError("storage, " + std::string(setting::kStorageIntegrityKey) +
                       " is not in GUID form");
  const std::string& cipherKey = keys.cipherKey.reveal();
  if (cipherKey.size() != kCipherKeySize || !isPrintable(cipherKey))
    throw StorageError("storage, " + std::string(setting::kStorageCipherKey) +
                       " is not 27 printable characters");
  aesKey_ = cipherKey;
  aesKey_.resize(kAesKeySize, '\0');
}

bool Storage::init(std::string_view appId) {
  secret_ = platform::hmacMd5Hex(integrityKey_, appId);
  prefix_ = kDefaultPrefix;
  return true;
}

bool Storage::setKey(std::string_view key) {
  prefix_ = platform::hmacMd5Hex(integrityKey_, key);
  return true;
}

std::string Storage::fileName(std::string_view key) const {
  return prefix_ + "-" + std::string(key) + ".dat";
}

std::string Storage::checkedName(std::string_view operation, std::string_view key) const {
  if (!isSafeStorageKey(key))
    throw StorageError("storage, " + std::string(operation) + " key is unsafe");
  return fileName(key);
}

platform::Folder Storage::folderOf(StorageOptions options) {
  return options.tmp ? platform::Folder::Caches : platform::Folder::Documents;
}

std::optional<Json> Storage::load(std::string_view key, StorageOptions options) const {
  const std::string name = checkedName("load", key);
  const std::optional<std::string> cipher = folders_.read(name, folderOf(options));
  if (!cipher) return std::nullopt;
  const std::optional<std::string> plain = platform::aes256EcbDecrypt(aesKey_, *cipher);
  if (!plain) throw StorageError("storage, cannot decipher file");
  if (plain->size() < kTagSize) throw StorageError("data has been tampered with");
  const std::string_view record(*plain);
  const std::string_view tag = record.substr(0, kTagSize);
  const std::string_view text = record.substr(kTagSize);
  if (!equalInConstantTime(tag, platform::hmacMd5Hex(secret_, text)))
    throw StorageError("data has been tampered with");
  auto decoded = platform::decodeJson(text);
  if (Json* value = std::get_if<Json>(&decoded)) return std::move(*value);
  return std::nullopt;
}

bool Storage::save(std::string_view key, const Json& value, StorageOptions options) {
  const std::string name = checkedName("save", key);
  if (auto reason = unencodable(value))
    throw StorageError("storage, can't serialize to json, " + *reason);
  const std::string text = platform::encodeJson(value);
  const std::string plain = platform::hmacMd5Hex(secret_, text) + text;
  const std::optional<std::string> cipher = platform::aes256EcbEncrypt(aesKey_, plain);
  if (!cipher) throw StorageError("storage, cannot write to file");
  if (!folders_.writeAtomic(name, folderOf(options), *cipher))
    throw StorageError("storage, cannot write to file");
  // The desktop has no cloud backup, so options.backup marks nothing here.
  return true;
}

bool Storage::clear(std::string_view key, StorageOptions options) {
  const std::string name = checkedName("clear", key);
  const platform::Folder folder = folderOf(options);
  if (!folders_.exists(name, folder) || !folders_.remove(name, folder))
    throw StorageError("storage, cannot remove file");
  return true;
}

bool Storage::destroyAllStorage() {
  prefix_ = kDefaultPrefix;
  return clear("storage");
}

}  // namespace vostrel
