/*
 * Connects the game's achievement rows and settings to the local game network. The constructor
 * wires the backend into the network object, and start() later feeds that object the rows, the
 * login wish and the records. On the way the rows pass through a helper that fills in missing
 * identifiers.
 */
#include "app/game_network_service.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "data/spec_master.hpp"
#include "platform/log.hpp"

namespace vostrel::app {
namespace {

constexpr std::string_view kSkipAchievement = "skipAchievement";

// The desktop's network knows every achievement: a row without an id on it is known there by
// this prefix and the row's id.
constexpr std::string_view kDesktopIdentifierPrefix = "desktop.";

// Takes the rows by value and edits that copy. Input that is not an array becomes an empty array,
// and entries that are not objects stay as they are.
platform::Json withDesktopIdentifiers(platform::Json rows) {
  if (!rows.is_array()) return platform::Json::array();
  const std::string key(dorvex::kGameNetworkPlatform);
  for (platform::Json& row : rows) {
    if (!row.is_object()) continue;
    const platform::Json& id = row.value("id", platform::Json());
    std::string idText;
    if (id.is_number_integer()) {
      idText = std::to_string(id.get<std::int64_t>());
    } else if (id.is_string()) {
      idText = id.get<std::string>();
    } else {
      // No identifier can be built from a missing or fractional id, so the row is left untouched.
      continue;
    }
    platform::Json& platforms = row["platforms"];
    if (!platforms.is_object()) platforms = platform::Json::object();
    const platform::Json& own = platforms.value(key, platform::Json());
    // An identifier the row already carries wins. Without one, id 7 becomes "desktop.7".
    if (own.is_string() && !own.get_ref<const std::string&>().empty()) continue;
    platforms[key] = std::string(kDesktopIdentifierPrefix) + idText;
  }
  return rows;
}

bool refusesLogin(const Settings& settings) {
  return settings.has(kRefuseGameNetworkLoginSetting) &&
         settings.text(kRefuseGameNetworkLoginSetting) == "true";
}

}  // namespace

// Members initialise in their declared order, and gn_ takes backend_ and skip_, so both must stay
// declared before it. The alert holds the Ui by reference, so the Ui must outlive it.
GameNetworkService::GameNetworkService(const GameNetworkServiceSetup& setup)
    : skip_(setup.info.switches.on(kSkipAchievement)),
      backend_(setup.folders,
               {.deviceId = setup.deviceId,
                .refuseLogin = refusesLogin(setup.settings),
                .signer = dorvex::proofSignerOf(setup.settings, setup.now)}),
      gn_(dorvex::GameNetworkUses{
          .backend = backend_,
          .alert =
              [&ui = setup.ui](const std::string& text, std::function<void()> closed) {
                ui.alert(ui::Message(text), [closed = std::move(closed)](bool) {
                  if (closed) closed();
                });
              },
          .skipAchievement = skip_,
          .simulator = setup.info.dev()}) {}

std::function<std::string()> GameNetworkService::aliasSource() {
  // Asks for the name at each call and gives empty text while there is none. The function holds
  // this service's address and must not outlive it.
  return [this] { return gn_.getPlayerName().value_or(std::string()); };
}

bool GameNetworkService::start(Game& game, Storage& storage) {
  platform::Json rows = platform::Json::array();
  try {
    rows = game.getSpecs(kGameNetworkAchievementTable);
  } catch (const SpecError& error) {
    // Before the first download there are none: every unlock shows the game's own pop-up.
    platform::print("WARN", "GameNetwork", "no achievement rows:", error.what());
  }
  const AchievementRecords& records = game.achievements();
  return gn_.init(withDesktopIdentifiers(std::move(rows)),
                  {.storage = &storage,
                   .login = records.gameNetworkLoggedInWish(),
                   .achievementsData = records.getAchievementAll()});
}

}  // namespace vostrel::app
