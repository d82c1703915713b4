/*
 * Draws a flag and three place lines from a player's location record and turns taps on the flag
 * into a choice of links. The location is copied out of the player record once and the tap handler
 * keeps its own copy, so the record may change or go after the panel is built. Missing or wrongly
 * typed fields are read as empty text, which ends as "NONE" in a line, an empty part in the map
 * query, or no flag code.
 */
#include "overlays/agency/hq_panel.hpp"

#include <cctype>

#include "core/colors.hpp"
#include "core/fonts.hpp"
#include "core/i18n.hpp"

namespace vostrel::overlays {
namespace {

using platform::Json;

constexpr double kFlagSide = 48;
constexpr double kLineSize = 12;
constexpr double kLineGap = 15;
// Choices are counted from 1 in the order of the list given to select: Wikipedia, Maps, Cancel.
// Cancel needs no constant because it matches neither.
constexpr int kMapsOption = 2;
constexpr int kWikipediaOption = 1;

std::string textField(const Json& location, const char* field) {
  if (!location.is_object()) return {};
  const auto it = location.find(field);
  return it != location.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Bytes outside ASCII are left alone, so UTF-8 names stay whole.
std::string upper(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The two bytes of "é" are both 0x80 or above and stay as they are: "Orléans" becomes
    // "ORLéANS".
    if (byte < 0x80) c = static_cast<char>(std::toupper(byte));
  }
  return text;
}

platform::Text& line(platform::Group& group, const std::string& words, double x, double y,
                     double width) {
  auto& text = group.add<platform::Text>(platform::TextOptions{
      .text = words, .font = std::string(fonts().text), .fontSize = kLineSize, .width = width});
  text.anchorX = 0;
  text.x = x;
  text.y = y;
  text.setFillColor(hexColor(colors::white));
  return text;
}

void askWhatToCheck(const AgentInfoUses& uses, const Json& location) {
  // The answer comes later, so the callback takes the game's address and a copy of the location
  // and does not hold on to the `uses` reference.
  uses.ui.select(Json(L(kCheckQuestion)), {L(kWikipediaChoice), L(kMapsChoice), L(kCancelChoice)},
                 [game = &uses.game, location](int choice) {
                   if (choice == kWikipediaOption) {
                     const std::string country = textField(location, "country");
                     game->openWiki(country, country);
                   } else if (choice == kMapsOption) {
                     game->openMapApp(mapsArea(location));
                   }
                 });
}

}  // namespace

std::optional<std::string> flagCodeOf(const Json& location) {
  // The first non-empty text wins, so a blank or non-text "code" falls through to "countryCode".
  for (const char* field : {"code", "countryCode"}) {
    std::string code = textField(location, field);
    if (!code.empty()) return code;
  }
  return std::nullopt;
}

std::string panelValue(const Json& location, const char* field) {
  const std::string value = textField(location, field);
  return value.empty() ? std::string(kNoneText) : upper(value);
}

std::string mapsArea(const Json& location) {
  // Empty fields keep their commas: city "New York" and country "USA" without a region give
  // "New+York,,USA".
  std::string area = textField(location, "city") + "," + textField(location, "region") + "," +
                     textField(location, "country");
  for (char& c : area) {
    if (std::isspace(static_cast<unsigned char>(c))) c = '+';
  }
  return area;
}

AgentInfo makeAgentInfo(const AgentInfoUses& uses, platform::Group& group, const Json& player,
                        double width, double offset, bool touchable) {
  const auto found = player.is_object() ? player.find("location") : player.end();
  const Json location = found != player.end() && found->is_object() ? *found : Json::object();
  const std::optional<std::string> code = flagCodeOf(location);

  AgentInfo info;
  // Without a code the loader draws the class's fallback picture.
  info.flag = &uses.assets.newImageRect(group, assets::AssetClass::Flags, code.value_or(""),
                                        kFlagSide, kFlagSide);
  info.country =
      &line(group, L("Country: ") + panelValue(location, "country"), offset, -kLineGap, width);
  info.region = &line(group, L("Region: ") + panelValue(location, "region"), offset, 0, width);
  info.city = &line(group, L("City: ") + panelValue(location, "city"), offset, kLineGap, width);
  // Without a code the flag stays a plain picture, whatever `touchable` says.
  if (!touchable || !code) return info;

  info.flagTappable = true;
  // A Ref and not a plain pointer, since the text may be gone by the time a focus event comes;
  // get() is then null.
  platform::Ref<platform::Text> countryLine(*info.country);
  const bool unknown = textField(location, "code") == kUnknownFlag;
  uses.ui.touchable(
      *info.flag,
      {.onClick = [uses, location, unknown](const platform::TouchEvent&) -> ui::TouchAnswer {
         if (unknown) {
           uses.ui.alert(Json(L(kUnknownPlaceAlert)));
         } else {
           askWhatToCheck(uses, location);
         }
         return true;
       },
       .onFocus = [countryLine](const platform::TouchEvent&, bool pressed) -> ui::TouchAnswer {
         if (platform::Text* shown = countryLine.get())
           shown->setFillColor(hexColor(pressed ? colors::yellow : colors::white));
         return std::nullopt;
       }});
  return info;
}

}  // namespace vostrel::overlays
