// Save files as anyone may leave them, and values as the game may hand them over.
//
// The first byte picks what the rest is:
//   0  the bytes of a save file, as found on the disk;
//   1  the JSON text of a save record, signed and enciphered as the storage writes it, so that
//      the decoding is reached;
//   2  a value to save: the JSON text (or null) planted beside raw bytes as a text, as a key,
//      beside a number JSON cannot carry, or inside up to 104,448 arrays, deeper than any text
//      decodes to (raw bytes, then 0x01, then the text).
// A load answers one of its outcomes; whatever loads saves again and loads back equal; a save
// either loads back equal or fails and leaves the previous value loadable.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "core/settings.hpp"
#include "core/storage.hpp"
#include "fuzz_support.hpp"
#include "platform/crypto.hpp"
#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/log.hpp"

namespace {

using platform::Json;
using vostrel::Storage;
using vostrel::StorageStatus;
using vostrel::fuzz::check;

// Keys of this target's own, in the shapes the storage demands; no build reads these files.
constexpr std::string_view kIntegrityKey = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
constexpr std::string_view kCipherKey = "fuzzing-cipher-key-27-chars";
constexpr std::string_view kAppId = "com.example.fuzz";
constexpr std::size_t kAesKeySize = 32;

enum Mode : std::uint8_t { kFileBytes, kSignedText, kValue, kModeCount };
enum Plant : std::uint8_t {
  kAlone,
  kBesideText,
  kUnderKey,
  kBesideNumber,
  kInsideArrays,
  kPlantCount
};
constexpr std::size_t kArraysStep = 6144;

const vostrel::fuzz::ScratchFolder& scratch() {
  static const vostrel::fuzz::ScratchFolder folder("storage");
  return folder;
}

Storage openStorage(const platform::Folders& folders) {
  auto opened = Storage::open(folders, {vostrel::Secret(std::string(kIntegrityKey)),
                                        vostrel::Secret(std::string(kCipherKey))});
  check(std::holds_alternative<Storage>(opened), "the target's keys open a storage");
  Storage storage = std::get<Storage>(std::move(opened));
  storage.init(kAppId);
  return storage;
}

// The file the storage would write for `text`, whatever the text is.
std::string signedFile(std::string_view text) {
  std::string aesKey(kCipherKey);
  aesKey.resize(kAesKeySize, '\0');
  const std::string secret = platform::hmacMd5Hex(kIntegrityKey, kAppId);
  const auto cipher = platform::aes256EcbEncrypt(aesKey, platform::hmacMd5Hex(secret, text) +
                                                             std::string(text));
  check(cipher.has_value(), "a record enciphers");
  return *cipher;
}

void checkOutcome(const vostrel::StorageRead& read) {
  switch (read.status) {
    case StorageStatus::Loaded:
      check(read.error.empty(), "a loaded value carries no error");
      return;
    case StorageStatus::Absent:
    case StorageStatus::Tampered:
    case StorageStatus::Unreadable:
      check(read.value.is_null(), "only a loaded value has a value");
      return;
  }
  check(false, "a load answers one of its outcomes");
}

// What was loaded is saved again and loads back the same.
void checkSavesAgain(Storage& storage, const Json& value) {
  const vostrel::StorageResult saved = storage.save("again", value);
  check(saved.ok(), "a value that loaded saves again");
  const vostrel::StorageRead back = storage.load("again");
  check(back.loaded() && back.value == value, "a value saved again loads back the same");
}

Json planted(std::uint8_t how, std::uint8_t number, const std::string& raw, const Json& value) {
  switch (how % kPlantCount) {
    case kBesideText:
      return Json::array({value, raw});
    case kUnderKey:
      return Json::object({{raw, value}});
    case kBesideNumber: {
      constexpr double kNumbers[] = {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(), 0.5};
      return Json::array({value, kNumbers[number % std::size(kNumbers)]});
    }
    case kInsideArrays: {
      // Built inside out, so that no step recurses through what is built.
      Json nested = value;
      for (std::size_t i = 0; i < number * kArraysStep; ++i) {
        Json outer = Json::array();
        outer.push_back(std::move(nested));
        nested = std::move(outer);
      }
      return nested;
    }
    default:
      return value;
  }
}

void saveValue(Storage& storage, vostrel::fuzz::Input& input, std::uint8_t options) {
  const std::string raw(input.piece('\x01'));
  const std::string text = vostrel::fuzz::unfold(input.rest());
  auto decoded = platform::decodeJson(text);
  const Json decodedValue =
      std::holds_alternative<Json>(decoded) ? std::get<Json>(decoded) : Json();
  const Json value = planted(options % kPlantCount, options / kPlantCount, raw, decodedValue);

  const Json previous = Json::object({{"kept", true}});
  check(storage.save("value", previous).ok(), "a plain value saves");
  const vostrel::StorageResult saved = storage.save("value", value);
  const vostrel::StorageRead back = storage.load("value");
  checkOutcome(back);
  check(back.loaded(), "after a save, success or not, the key loads");
  if (saved.ok()) {
    check(back.value == value, "a saved value loads back the same");
  } else {
    check(!saved.error().empty(), "a failed save says why");
    check(back.value == previous, "a failed save leaves the previous value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const std::uint8_t first = input.byte();
  const auto folders = platform::Folders::underRoot(scratch().fresh(), VOSTREL_DATA_DIR);
  Storage storage = openStorage(folders);

  switch (first % kModeCount) {
    case kFileBytes:
    case kSignedText: {
      const std::string bytes = first % kModeCount == kFileBytes
                                    ? std::string(input.rest())
                                    : signedFile(vostrel::fuzz::unfold(input.rest()));
      check(folders.write(storage.fileName("found"), platform::Folder::Documents, bytes).ok(),
            "the scratch folder takes a file");
      const vostrel::StorageRead read = storage.load("found");
      checkOutcome(read);
      if (read.loaded()) checkSavesAgain(storage, read.value);
      break;
    }
    default:
      saveValue(storage, input, static_cast<std::uint8_t>(first / kModeCount));
      break;
  }
  return 0;
}
