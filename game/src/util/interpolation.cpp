#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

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

// Widths beyond this are cut, so a text cannot ask for gigabytes of blanks; so are the
// precisions of numbers, which pad with zeros. A text's precision only shortens it.
constexpr std::size_t kMaxWidth = 256;
// A width or precision stops counting here: no text is that long.
constexpr std::size_t kMaxCount = 1'000'000'000;

// printf's flags, width and precision, as a placeholder's format gives them.
struct Flags {
  bool left = false;   // "-": align left
  bool sign = false;   // "+": always show the sign
  bool zeros = false;  // "0": pad numbers with zeros
  std::size_t width = 0;
  std::optional<std::size_t> precision;
};

std::size_t readCount(std::string_view part, std::size_t& i) {
  std::size_t n = 0;
  while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) {
    n = std::min(n * 10 + std::size_t(part[i] - '0'), kMaxCount);
    ++i;
  }
  return n;
}

// Nothing when the format does not follow printf's order (flags, width, "." precision).
std::optional<Flags> readFlags(std::string_view part) {
  Flags flags;
  std::size_t i = 0;
  for (; i < part.size(); ++i) {
    if (part[i] == '-') {
      flags.left = true;
    } else if (part[i] == '+') {
      flags.sign = true;
    } else if (part[i] == '0') {
      flags.zeros = true;
    } else {
      break;
    }
  }
  flags.width = std::min(readCount(part, i), kMaxWidth);
  if (i < part.size() && part[i] == '.') {
    ++i;
    flags.precision = readCount(part, i);
  }
  if (i != part.size()) return std::nullopt;
  return flags;
}

// The text as printf's "%s" writes it, every byte kept: blanks pad it, "0" and "+" do not.
std::string padded(std::string_view text, const Flags& flags) {
  if (flags.precision) text = text.substr(0, *flags.precision);
  if (text.size() >= flags.width) return std::string(text);
  const std::string blanks(flags.width - text.size(), ' ');
  return flags.left ? std::string(text) + blanks : blanks + std::string(text);
}

std::string numberFormat(const Flags& flags, std::string_view length, char conversion) {
  std::string out = "%";
  if (flags.left) out += '-';
  if (flags.sign) out += '+';
  if (flags.zeros) out += '0';
  if (flags.width > 0) out += std::to_string(flags.width);
  if (flags.precision) out += "." + std::to_string(std::min(*flags.precision, kMaxWidth));
  out.append(length);
  out += conversion;
  return out;
}

template <class Number>
std::string printed(const std::string& format, Number value) {
  const int n = std::snprintf(nullptr, 0, format.c_str(), value);
  if (n <= 0) return {};
  std::string out(std::size_t(n), '\0');
  std::snprintf(out.data(), out.size() + 1, format.c_str(), value);
  return out;
}

std::optional<double> numericValue(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return toNumber(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<std::string> plainText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) return util::numberText(value.get<double>());
  return std::nullopt;
}

std::optional<std::string> convert(const Placeholder& p, const Json& value) {
  const auto flags = readFlags(p.flags);
  if (!flags) return std::nullopt;
  switch (p.conversion) {
    case 's': {
      const auto text = plainText(value);
      if (!text) return std::nullopt;
      return padded(*text, *flags);
    }
    case 'q': {
      const auto text = plainText(value);
      if (!text) return std::nullopt;
      return escape(*text);
    }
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
      if (p.conversion == 'c') {
        // printf ignores a character's precision.
        Flags character = *flags;
        character.precision.reset();
        return padded(std::string(1, static_cast<char>(whole & 0xff)), character);
      }
      if (p.conversion == 'd' || p.conversion == 'i') {
        return printed(numberFormat(*flags, "ll", 'd'), whole);
      }
      return printed(numberFormat(*flags, "ll", p.conversion), static_cast<unsigned long long>(whole));
    }
    default: {  // e E f g G
      const auto v = numericValue(value);
      if (!v) return std::nullopt;
      return printed(numberFormat(*flags, "", p.conversion), *v);
    }
  }
}

// The marker of a missing key stands as a text value: "s" formats it and "q" quotes it. A
// numeric letter, or a format printf cannot read, shows it as it is rather than fail.
std::string missingKey(const Placeholder& p) {
  const std::string marker = "(missing key:" + std::string(p.name) + ")";
  if (p.conversion != 's' && p.conversion != 'q') return marker;
  return convert(p, Json(marker)).value_or(marker);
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
      out += missingKey(*placeholder);
      out.append(placeholder->trailing);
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
