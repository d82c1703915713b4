#pragma once
// "location" "geocode", "location" "get" and "weather" "get": the address of a point from the
// data folder's place list, the places around a point, and the forecast for it. Places and
// forecasts are drawn from the server's seed and the point's 0.01-degree cell (and the UTC
// day), so they repeat for the same seed; the data folder's list and fixed forecast win.
// A point off the Earth (beyond +-90 / +-180) or not numbers is refused.
#include <cstdint>
#include <optional>

#include "platform/json.hpp"
#include "server/actions.hpp"

namespace vostrel::server {

inline constexpr double kCellDegrees = 0.01;
// A listed place further than this from the point is not its address.
inline constexpr double kAddressReachKm = 50;
inline constexpr const char* kUnknownText = "Unknown";
inline constexpr const char* kUnknownCountryCode = "ZZ";

std::optional<platform::Json> locationGeocode(ActionContext& context);
std::optional<platform::Json> locationGet(ActionContext& context);
std::optional<platform::Json> weatherGet(ActionContext& context);

// The forecast for a cell from its UTC day on: eight 3-hourly entries and seven days.
platform::Json seededForecast(std::uint64_t seed, std::int64_t cellLat, std::int64_t cellLng,
                              std::int64_t dayStartMs);

void addPlaceActions(ActionTable& table);

}  // namespace vostrel::server
