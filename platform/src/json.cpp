#include "platform/json.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Builds the value from the parser's events so that every failure, number overflow included,
// arrives with its position and without an exception.
class Builder final : public Json::json_sax_t {
 public:
  bool null() override { return add(nullptr); }
  bool boolean(bool value) override { return add(value); }
  bool number_integer(number_integer_t value) override { return add(value); }
  bool number_unsigned(number_unsigned_t value) override { return add(value); }
  bool number_float(number_float_t value, const string_t&) override { return add(value); }
  bool string(string_t& value) override { return add(std::move(value)); }
  bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& name) override {
    // std::map nodes stay put, so the slot survives until its value arrives.
    slot_ = &(*open_.back())[std::move(name)];
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const Json::exception& error) override {
    failure_ = Failure{position, error.what()};
    return false;
  }

  Json& result() { return root_; }
  const std::optional<std::pair<std::size_t, std::string>>& failure() const { return failure_; }

 private:
  using Failure = std::pair<std::size_t, std::string>;

  template <class V>
  Json* place(V&& value) {
    if (open_.empty()) {
      root_ = Json(std::forward<V>(value));
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.emplace_back(std::forward<V>(value));
      return &container.back();
    }
    *slot_ = Json(std::forward<V>(value));
    return slot_;
  }
  template <class V>
  bool add(V&& value) {
    place(std::forward<V>(value));
    return true;
  }
  // Only the innermost open container grows, so pointers to the outer ones stay valid.
  bool open(Json&& container) {
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Json*> open_;
  Json* slot_ = nullptr;
  std::optional<Failure> failure_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 4: syntax error ..." ->
// "syntax error ...": the id is noise and the place is reported on its own.
std::string reason(std::string_view what) {
  if (!what.empty() && what.front() == '[') {
    if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  if (what.starts_with("parse error")) {
    if (auto end = what.find(": "); end != std::string_view::npos) what.remove_prefix(end + 2);
  }
  return std::string{what};
}

}  // namespace

std::variant<Json, JsonError> decodeJson(std::string_view text) {
  Builder builder;
  if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.result());

  JsonError error{"invalid JSON", text.size(), 1, 1};
  if (const auto& failure = builder.failure()) {
    // The parser counts the offending byte itself (1-based), end of input included.
    error.position = std::min(failure->first > 0 ? failure->first - 1 : 0, text.size());
    error.message = reason(failure->second);
  }
  const std::string_view before = text.substr(0, error.position);
  error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  error.column = error.position - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return error;
}

std::string encodeJson(const Json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
