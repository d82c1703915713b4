#include "data/data_file.hpp"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

namespace vostrel::data {
namespace {

using platform::Json;

// Walks the text for the parser and leaves the offset of the next unread byte in `cursor`, so
// an event knows where the parser stands: at a key, just past its closing quote.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* at, const char** cursor) : at_(at), cursor_(cursor) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    if (cursor_) *cursor_ = at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_ = nullptr;
  const char** cursor_ = nullptr;
};

// Only keys matter: one set of the keys seen per open object, none for an open list.
class RepeatFinder final : public Json::json_sax_t {
 public:
  explicit RepeatFinder(const char* const& cursor) : cursor_(cursor) {}

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override {
    open_.emplace_back(std::set<std::string>{});
    return true;
  }
  bool key(string_t& name) override {
    if (open_.back()->insert(name).second) return true;
    repeated_ = Repeat{name, cursor_};
    return false;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    open_.emplace_back(std::nullopt);
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const Json::exception&) override {
    return false;
  }

  struct Repeat {
    std::string key;
    const char* afterKey;  // just past the closing quote
  };
  const std::optional<Repeat>& repeated() const { return repeated_; }

 private:
  bool close() {
    open_.pop_back();
    return true;
  }

  const char* const& cursor_;
  std::vector<std::optional<std::set<std::string>>> open_;
  std::optional<Repeat> repeated_;
};

// The opening quote of the key whose closing quote ends just before `afterKey`: the nearest
// quote before it that no odd run of backslashes escapes.
std::size_t keyStart(std::string_view text, std::size_t afterKey) {
  std::size_t at = afterKey >= 2 ? afterKey - 2 : 0;
  while (at > 0) {
    if (text[at] == '"') {
      std::size_t slashes = 0;
      while (slashes < at && text[at - 1 - slashes] == '\\') ++slashes;
      if (slashes % 2 == 0) return at;
    }
    --at;
  }
  return 0;
}

DataFileError errorAt(std::string_view text, std::size_t offset, std::string message) {
  const std::string_view before = text.substr(0, offset);
  const auto line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return DataFileError{std::move(message), line, column};
}

}  // namespace

std::string DataFileError::what() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

std::variant<Json, DataFileError> readDataFile(std::string_view text) {
  auto decoded = platform::decodeJson(text);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded))
    return DataFileError{error->message, error->line, error->column};

  const char* cursor = text.data();
  RepeatFinder finder(cursor);
  Json::sax_parse(CountingIterator(text.data(), &cursor),
                  CountingIterator(text.data() + text.size(), nullptr), &finder);
  if (const auto& repeat = finder.repeated()) {
    const auto afterKey = static_cast<std::size_t>(repeat->afterKey - text.data());
    return errorAt(text, keyStart(text, afterKey),
                   "repeated key \"" + repeat->key + "\"");
  }
  return std::move(std::get<Json>(decoded));
}

}  // namespace vostrel::data
