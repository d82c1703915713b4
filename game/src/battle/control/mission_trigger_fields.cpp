#include "battle/control/mission_trigger_fields.hpp"

#include <charconv>

#include "util/xstring.hpp"

namespace vostrel::battle {

std::optional<int> readTriggerId(const platform::Json& value) {
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_number_float()) {
    const double v = value.get<double>();
    if (v == static_cast<double>(static_cast<int>(v))) return static_cast<int>(v);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  int id = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return id;
}

std::optional<int> intField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  return static_cast<int>(it->get<double>());
}

std::optional<double> numberField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

std::string textField(const platform::Json& record, const char* key) {
  const auto it = record.find(key);
  if (it == record.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::optional<Status> statusOfName(const std::string& name) {
  return statusByName(xstring::capitalize(name));
}

}  // namespace vostrel::battle
