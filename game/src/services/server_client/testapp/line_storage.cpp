/*
 * Stores JSON records as tagged lines and checks the tags when reading them back. Every file
 * access first turns the key into a file name through fileName, which refuses keys that are not
 * plain. Both save and add go through write, which builds the whole new content and replaces the
 * file in one call. The secret set by init tags the lines, while the prefix only picks the file,
 * so init has to come before records are written or read.
 */
#include "services/server_client/testapp/line_storage.hpp"

#include <cctype>

#include "platform/crypto.hpp"

namespace vostrel::pelkora {

namespace {

constexpr std::size_t kTagDigits = 32;
constexpr std::size_t kKeyMax = 128;

platform::Folder folderOf(bool tmp) {
  return tmp ? platform::Folder::Caches : platform::Folder::Documents;
}

// A key becomes part of a file name: plain names only, never a path.
bool plainKey(std::string_view key) {
  // A leading dot is refused, which rules out "." and ".." as well as hidden names.
  if (key.empty() || key.size() > kKeyMax || key.front() == '.') return false;
  for (const char c : key) {
    // The cast is needed because isalnum is undefined for negative char values, which bytes above
    // 127 can be.
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

LineStorageError invalidKey(std::string_view op, std::string_view key) {
  return {"storage, " + std::string(op) + " key is invalid " + std::string(key)};
}

}  // namespace

void LineStorage::init(std::string_view word) {
  secret_ = platform::hmacMd5Hex(integrityKey_, word);
  // Puts back the default prefix, so setKey has to be called after init to have an effect. A
  // different word also changes the secret, and lines tagged under the earlier one then fail in
  // load.
  prefix_ = kDefaultPrefix;
}

void LineStorage::setKey(std::string_view word) { prefix_ = platform::hmacMd5Hex(integrityKey_, word); }

std::optional<std::string> LineStorage::fileName(std::string_view key) const {
  if (!plainKey(key)) return std::nullopt;
  return prefix_ + "-" + std::string(key) + ".dat";
}

std::variant<LineRecords, LineStorageError> LineStorage::load(std::string_view key,
                                                              bool tmp) const {
  const std::optional<std::string> name = fileName(key);
  if (!name) return invalidKey("load", key);
  LineRecords records;
  const std::optional<std::string> text = folders_.read(*name, folderOf(tmp));
  if (!text) return records;
  std::size_t at = 0;
  while (at < text->size()) {
    std::size_t end = text->find('\n', at);
    // A last line without a newline is still read. After it, at lies one past the size and the
    // loop ends.
    if (end == std::string::npos) end = text->size();
    const std::string_view line(text->data() + at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    // Must come before the cut below, since substr throws when its start lies past the end of the
    // line.
    if (line.size() < kTagDigits) return LineStorageError{kTampered};
    const std::string_view tag = line.substr(0, kTagDigits);
    const std::string_view json = line.substr(kTagDigits);
    // The tag is checked before the text is decoded. One bad line fails the whole load, and the
    // records read before it are not handed out.
    if (platform::hmacMd5Hex(secret_, json) != tag) return LineStorageError{kTampered};
    auto decoded = platform::decodeJson(json);
    auto* record = std::get_if<platform::Json>(&decoded);
    if (!record) return LineStorageError{kTampered};
    records.all.push_back(std::move(*record));
  }
  // A stored null also gives a null first, so an empty all is the sure sign that there are no
  // records.
  if (!records.all.empty()) records.first = records.all.front();
  return records;
}

std::variant<bool, LineStorageError> LineStorage::write(std::string_view op, std::string_view key,
                                                        const platform::Json& data, bool tmp,
                                                        bool append) const {
  const std::optional<std::string> name = fileName(key);
  if (!name) return invalidKey(op, key);
  // Checked before any file access, so data that cannot be encoded leaves the existing file as it
  // was.
  if (const auto why = platform::unencodableReason(data)) {
    return LineStorageError{"storage, can't serialize to json, " + *why};
  }
  const std::string json = platform::encodeJson(data);
  std::string bytes;
  // Adding rewrites the whole file: the old bytes, then the new line. When nothing can be read,
  // the new line starts the content.
  if (append) bytes = folders_.read(*name, folderOf(tmp)).value_or("");
  // The tag covers the JSON text without the newline, just as load cuts it. The text itself must
  // hold no raw newline, or load would split the record.
  bytes += platform::hmacMd5Hex(secret_, json) + json + "\n";
  if (!folders_.writeAtomic(*name, folderOf(tmp), bytes)) {
    return LineStorageError{"storage, cannot write to file"};
  }
  return true;
}

std::variant<bool, LineStorageError> LineStorage::save(std::string_view key,
                                                       const platform::Json& data, bool tmp) const {
  return write("save", key, data, tmp, false);
}

std::variant<bool, LineStorageError> LineStorage::add(std::string_view key,
                                                      const platform::Json& data, bool tmp) const {
  return write("add", key, data, tmp, true);
}

std::variant<bool, LineStorageError> LineStorage::clear(std::string_view key, bool tmp) const {
  const std::optional<std::string> name = fileName(key);
  if (!name) return invalidKey("clear", key);
  // Clearing a file that does not exist is an error too, not a silent success.
  if (!folders_.exists(*name, folderOf(tmp)) || !folders_.remove(*name, folderOf(tmp))) {
    return LineStorageError{"storage, cannot remove file"};
  }
  return true;
}

std::variant<bool, LineStorageError> LineStorage::destroyAllStorage() {
  prefix_ = kDefaultPrefix;
  return clear("storage");
}

}  // namespace vostrel::pelkora
