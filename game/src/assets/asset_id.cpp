/*
 * Reads an id as a number or a text without changing what it holds: one made from "12" gives 12
 * from number(), yet isNumber() stays false.
 */
#include "assets/asset_id.hpp"

#include <cmath>

#include "util/xstring.hpp"

namespace vostrel::assets {

std::optional<double> AssetId::number() const {
  if (const auto* n = std::get_if<long long>(&value_)) return static_cast<double>(*n);
  if (const auto* name = std::get_if<std::string>(&value_)) {
    const auto read = xstring::toNumber(*name);
    // Infinity and NaN would make no usable file number.
    if (read && std::isfinite(*read)) return read;
  }
  return std::nullopt;
}

std::string AssetId::text() const {
  if (const auto* n = std::get_if<long long>(&value_)) return std::to_string(*n);
  if (const auto* name = std::get_if<std::string>(&value_)) return *name;
  return {};
}

}  // namespace vostrel::assets
