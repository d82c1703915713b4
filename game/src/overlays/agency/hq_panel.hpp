#pragma once
// The H.Q. panel: where an agency's H.Q. stands, from a player record's location. A flag of
// the location's country and three lines (country, region, city; "NONE" where unknown). The
// flag, when the location names a country, offers the country's encyclopedia article or the
// place in the map application.
#include <optional>
#include <string>

#include "assets/asset_manager.hpp"
#include "model/game.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/text.hpp"
#include "platform/json.hpp"
#include "ui/ui.hpp"

namespace vostrel::overlays {

inline constexpr const char* kUnknownFlag = "_unknown";
inline constexpr const char* kUnknownPlaceAlert =
    "We could not determine where this Agent's H.Q. is located";
inline constexpr const char* kCheckQuestion = "What do you want to check?";
inline constexpr const char* kWikipediaChoice = "Wikipedia";
inline constexpr const char* kMapsChoice = "Maps";
inline constexpr const char* kCancelChoice = "Cancel";
inline constexpr const char* kNoneText = "NONE";

// The flag's picture id: the location's "code", else its "countryCode"; none without either.
std::optional<std::string> flagCodeOf(const platform::Json& location);
// A location field in upper case, "NONE" when missing or blank.
std::string panelValue(const platform::Json& location, const char* field);
// "city,region,country" of the location as written, every white-space character a "+".
std::string mapsArea(const platform::Json& location);

struct AgentInfoUses {
  assets::AssetManager& assets;
  ui::Ui& ui;
  Game& game;  // the links
};

struct AgentInfo {
  platform::Image* flag = nullptr;
  platform::Text* country = nullptr;
  platform::Text* region = nullptr;
  platform::Text* city = nullptr;
  bool flagTappable = false;
};

// Fills `group` from `player`'s location: the 48 x 48 flag centred at the group's origin, the
// lines `offset` to its right in a box `width` wide. The flag answers taps only when
// `touchable` and the location names a flag.
AgentInfo makeAgentInfo(const AgentInfoUses& uses, platform::Group& group,
                        const platform::Json& player, double width, double offset, bool touchable);

}  // namespace vostrel::overlays
