/*
 * Turns a JSON value into indented text, trying the one-line form first and breaking it up only
 * when that is too wide. layoutJson starts lay at column zero; lay asks inline_ for the one-line
 * form and, when it does not fit, either fills lines with plain items or gives each member a line
 * and calls itself for it. They append to one string, so each step must leave it where the next
 * goes on.
 */
#include "json_layout.hpp"

namespace mdtables {
namespace {

using platform::Json;

constexpr std::size_t kWidth = 100;
constexpr std::size_t kIndent = 2;

// One line: {"a": 1, "b": [1, 2]}.
std::string inline_(const Json& value) {
  if (value.is_object()) {
    if (value.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ", ";
      first = false;
      out += Json(key).dump() + ": " + inline_(member);
    }
    return out + "}";
  }
  if (value.is_array()) {
    if (value.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + inline_(value[i]);
    return out + "]";
  }
  // Invalid UTF-8 in a string value becomes the replacement character here; the strict handler
  // would throw.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool allPlain(const Json& list) {
  for (const Json& v : list)
    if (v.is_structured()) return false;
  return true;
}

void lay(const Json& value, std::size_t indent, std::size_t used, std::string& out) {
  const std::string one = inline_(value);
  // At indent 2, after the five characters of `"a": `, a value of up to 93 characters stays on the
  // line. Plain values and empty containers cannot be broken up, so they go out at any width.
  if (!value.is_structured() || value.empty() || indent + used + one.size() <= kWidth) {
    out += one;
    return;
  }
  const std::string inner(indent + kIndent, ' ');
  if (value.is_array() && allPlain(value)) {
    out += "[\n" + inner;
    std::size_t column = inner.size();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string item = inline_(value[i]) + (i + 1 < value.size() ? "," : "");
      // The break needs an item already on the line, so an item wider than a whole line still goes
      // out, on a line of its own. The 1 is the space before the item.
      if (column > inner.size() && column + 1 + item.size() > kWidth) {
        out += "\n" + inner;
        column = inner.size();
      } else if (column > inner.size()) {
        out += ' ';
        ++column;
      }
      out += item;
      column += item.size();
    }
    out += "\n" + std::string(indent, ' ') + "]";
    return;
  }
  out += value.is_array() ? "[\n" : "{\n";
  std::size_t i = 0;
  const auto member = [&](const std::string& prefix, const Json& v) {
    out += inner + prefix;
    lay(v, indent + kIndent, prefix.size(), out);
    out += ++i < value.size() ? ",\n" : "\n";
  };
  if (value.is_array())
    for (const Json& v : value) member("", v);
  else
    for (const auto& [key, v] : value.items()) member(Json(key).dump() + ": ", v);
  out += std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

}  // namespace

std::string layoutJson(const Json& value) {
  std::string out;
  lay(value, 0, 0, out);
  return out + "\n";
}

}  // namespace mdtables
