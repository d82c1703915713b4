#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "util/util_format.hpp"
#include "util/xstring.hpp"

namespace vostrel::xstring {
namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isFlagChar(char c) {
  return c == '-' || c == '+' || c == '%' || c == '.' || (c >= '0' && c <= '9');
}
bool isConversion(char c) { return std::string_view("cdeEfgGiouxXsq").find(c) != std::string_view::npos; }

struct Placeholder {
  std::string_view name;
  std::string flags;  // printf flags, width and precision
  char conversion = 's';
  std::string_view trailing;  // letters after the converting one, shown as they are
  std::size_t length = 0;     // bytes from "%(" to the end of the format
};

// Reads a placeholder starting at text[i] == '%' && text[i+1] == '('.
std::optional<Placeholder> readPlaceholder(std::string_view text, std::size_t i) {
  std::size_t j = i + 2;
  const std::size_t nameStart = j;
  while (j < text.size() && isNameChar(text[j])) ++j;
  if (j == nameStart || j >= text.size() || text[j] != ')') return std::nullopt;
  Placeholder p;
  p.name = text.substr(nameStart, j - nameStart);
  ++j;
  const std::size_t flagsStart = j;
  while (j < text.size() && isFlagChar(text[j])) ++j;
  for (char c : text.substr(flagsStart, j - flagsStart)) {
    if (c != '%') p.flags += c;  // a percent sign inside the flags would start a new format
  }
  const std::size_t lettersStart = j;
  while (j < text.size() && isConversion(text[j])) ++j;
  if (j > lettersStart) {
    p.conversion = text[lettersStart];
    p.trailing = text.substr(lettersStart + 1, j - lettersStart - 1);
  } else if (!p.flags.empty()) {
    return Placeholder{p.name, {}, '\0', {}, j - i};  // flags without a letter cannot convert
  }
  p.length = j - i;
  return p;
}

// Widths and precisions beyond this are cut, so a text cannot ask for gigabytes of blanks.
constexpr int kMaxWidth = 256;

std::string clampFlags(const std::string& flags) {
  std::string out;
  std::string digits;
  auto flushDigits = [&] {
    if (digits.empty()) return;
    const long n = std::min(std::stol(digits.substr(0, 9)), long{kMaxWidth});
    out += std::to_string(n);
    digits.clear();
  };
  for (char c : flags) {
    // A leading zero is a flag, not part of the width.
    if (std::isdigit(static_cast<unsigned char>(c)) && !(c == '0' && digits.empty())) {
      digits += c;
    } else {
      flushDigits();
      out += c;
    }
  }
  flushDigits();
  return out;
}

template <class... Args>
std::string format(const std::string& spec, Args... args) {
  std::array<char, 2 * kMaxWidth + 64> buffer{};
  const int n = std::snprintf(buffer.data(), buffer.size(), spec.c_str(), args...);
  if (n < 0) return {};
  return std::string(buffer.data(), std::min<std::size_t>(std::size_t(n), buffer.size() - 1));
}

std::optional<double> numericValue(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return toNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> convert(const Placeholder& p, const Json& value) {
  const std::string spec = "%" + clampFlags(p.flags);
  switch (p.conversion) {
    case 's': {
      std::string text;
      if (value.is_string()) {
        text = value.get<std::string>();
      } else if (value.is_number()) {
        text = util::numberText(value.get<double>());
      } else {
        return std::nullopt;
      }
      return p.flags.empty() ? text : format(spec + "s", text.c_str());
    }
    case 'q':
      if (!value.is_string() && !value.is_number()) return std::nullopt;
      return escape(value.is_string() ? value.get<std::string>() : util::numberText(value.get<double>()));
    case 'd':
    case 'i':
    case 'c':
    case 'o':
    case 'u':
    case 'x':
    case 'X': {
      const auto v = numericValue(value);
      if (!v || !std::isfinite(*v)) return std::nullopt;
      // Cut toward zero, as the game's texts expect of 2.7 and -2.7.
      const double cut = std::trunc(std::clamp(*v, -9.2e18, 9.2e18));
      const auto whole = static_cast<long long>(cut);
      if (p.conversion == 'c') return std::string(1, static_cast<char>(whole & 0xff));
      if (p.conversion == 'd' || p.conversion == 'i') return format(spec + "lld", whole);
      return format(spec + "ll" + p.conversion, static_cast<unsigned long long>(whole));
    }
    default: {  // e E f g G
      const auto v = numericValue(value);
      if (!v) return std::nullopt;
      return format(spec + p.conversion, *v);
    }
  }
}

const Json* lookup(const Json& values, std::string_view name) {
  auto usable = [](const Json* v) { return v && !v->is_null() && !(v->is_boolean() && !v->get<bool>()); };
  if (values.is_object()) {
    if (auto it = values.find(std::string(name)); it != values.end() && usable(&*it)) return &*it;
  }
  // A numeric name finds the entry under that number: an array counts from 1.
  const auto n = toNumber(name);
  if (!n || *n != std::trunc(*n) || *n < 1 || *n > 1e9) return nullptr;
  const auto index = static_cast<std::size_t>(*n);
  if (values.is_array() && index <= values.size() && usable(&values[index - 1])) {
    return &values[index - 1];
  }
  return nullptr;
}

}  // namespace

std::string interpolate(std::string_view text, const Json* values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t start = text.find("%(", i);
    if (start == std::string_view::npos) break;
    auto placeholder = readPlaceholder(text, start);
    if (!placeholder) {
      out.append(text.substr(i, start + 2 - i));
      i = start + 2;
      continue;
    }
    out.append(text.substr(i, start - i));
    i = start + placeholder->length;
    if (!values) {
      out += "(missing format-data table";
      continue;
    }
    const Json* value = lookup(*values, placeholder->name);
    if (!value) {
      out.append("(missing key:").append(placeholder->name).append(")");
      continue;
    }
    auto shown = placeholder->conversion ? convert(*placeholder, *value) : std::nullopt;
    if (!shown) {
      out.append("(bad value:").append(placeholder->name).append(")");
      continue;
    }
    out += *shown;
    out.append(placeholder->trailing);
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace vostrel::xstring
