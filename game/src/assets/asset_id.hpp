#pragma once
// The id that names a picture within its asset class: a number (character, item and background
// ids) or a name ("boost-attack", "grunge"), or none at all. Ids often come from server data,
// so the loader checks them before they become a file name.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vostrel::assets {

class AssetId {
 public:
  AssetId() = default;  // no id
  template <std::integral N>
  requires(!std::same_as<N, bool> && !std::same_as<N, char>) AssetId(N number)
      : value_(static_cast<long long>(number)) {}
  AssetId(std::string name) : value_(std::move(name)) {}
  AssetId(std::string_view name) : value_(std::string(name)) {}
  AssetId(const char* name) : value_(std::string(name)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(value_); }
  bool isNumber() const { return std::holds_alternative<long long>(value_); }
  // The id as a number: itself, or a text that reads as a finite number ("12", " 7 ", "1e3").
  std::optional<double> number() const;
  // The id as a text: the name, or the number's digits; "" for no id.
  std::string text() const;

  bool operator==(const AssetId&) const = default;

 private:
  std::variant<std::monostate, long long, std::string> value_;
};

}  // namespace vostrel::assets
