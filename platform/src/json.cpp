#include "platform/json.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

namespace {

const std::string kTooDeep = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
const std::string kTooLong = "longer than " + std::to_string(kJsonMaxBytes) + " bytes";

// Builds the value from the parser's events so that every failure, number overflow included,
// arrives with its position and without an exception. The parser itself keeps its nesting on
// the heap; the builder stops it before the tree grows deeper than the limit.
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
  bool tooDeep() const { return tooDeep_; }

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
    if (open_.size() >= kJsonMaxDepth) {
      tooDeep_ = true;
      return false;
    }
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
  bool tooDeep_ = false;
};

// The offset of the bracket that opens one level more than the limit. The parser accepted
// everything before it, so counting brackets outside strings finds the one it stopped at.
std::size_t bracketTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonMaxDepth) return at;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

// Well-formed UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF. The same bytes the decoder accepts.
bool isUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;  // the range of the second byte
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (text.size() - at < length) return false;
    if (byte(at + 1) < low || byte(at + 1) > high) return false;
    for (std::size_t i = 2; i < length; ++i)
      if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return false;
    at += length;
  }
  return true;
}

std::optional<std::string> scalarProblem(const Json& value) {
  if (value.is_discarded()) return "value is discarded";
  if (value.is_binary()) return "binary values have no JSON form";
  if (value.is_number_float() && !std::isfinite(value.get<double>()))
    return "number is not finite";
  if (value.is_string() && !isUtf8(value.get_ref<const std::string&>()))
    return "text is not valid UTF-8";
  return std::nullopt;
}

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
  JsonError error{"invalid JSON", text.size(), 1, 1};
  Builder builder;
  if (text.size() > kJsonMaxBytes) {
    error = {kTooLong, kJsonMaxBytes, 1, 1, true};
  } else if (Json::sax_parse(text.begin(), text.end(), &builder)) {
    return std::move(builder.result());
  } else if (builder.tooDeep()) {
    error = {kTooDeep, bracketTooDeep(text), 1, 1, true};
  } else if (const auto& failure = builder.failure()) {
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

std::optional<std::string> unencodableReason(const Json& value) {
  struct Pending {
    const Json* value;
    std::size_t depth;  // containers open around it
  };
  std::vector<Pending> pending{{&value, 0}};
  while (!pending.empty()) {
    const auto [next, depth] = pending.back();
    pending.pop_back();
    if (auto problem = scalarProblem(*next)) return problem;
    if (!next->is_structured()) continue;
    if (depth >= kJsonMaxDepth) return kTooDeep;
    if (next->is_object()) {
      for (const auto& [key, element] : next->items()) {
        if (!isUtf8(key)) return "key is not valid UTF-8";
        pending.push_back({&element, depth + 1});
      }
    } else {
      for (const Json& element : *next) pending.push_back({&element, depth + 1});
    }
  }
  return std::nullopt;
}

std::string encodeJson(const Json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
