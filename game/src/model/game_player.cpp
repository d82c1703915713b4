// The few player facts the toolkit and the overlay frames read. The player model, which lands
// later, owns the record these read; until then it is whatever setPlayer was handed.
#include <chrono>
#include <string>

#include "model/game.hpp"
#include "core/i18n.hpp"
#include "platform/log.hpp"

namespace vostrel {
namespace {

// The pointer aims into record, so it holds only while record lives unchanged. Null stands for a
// non-object as well as for a missing key.
const platform::Json* field(const platform::Json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

// A table entry of the game data, or null when the table or the entry is not there.
platform::Json specEntry(SpecMaster* spec, std::string_view table, const platform::Json& key) {
  if (!spec) return nullptr;
  try {
    return spec->get(table, key);
  } catch (const std::exception& e) {
    // A throw from the lookup ends here as a logged null, so callers need to test only the type of
    // what they get.
    platform::print("WARN", "Game", "no game data", std::string(table), e.what());
    return nullptr;
  }
}

}  // namespace

// Cash sits at credits.cash in the player record; a missing step or a value that is not a number
// counts as 0.
double Game::getCash() const {
  const platform::Json* credits = field(player_, "credits");
  const platform::Json* cash = credits ? field(*credits, "cash") : nullptr;
  return cash && cash->is_number() ? cash->get<double>() : 0;
}

platform::Json Game::getAgency() const {
  const platform::Json* agency = field(player_, "agency");
  return agency && agency->is_object() ? *agency : platform::Json::object();
}

// An empty result means the cost is not known, which a caller can tell from a cost of 0.
std::optional<double> Game::getAgencyRankCost(int rank) const {
  const platform::Json cost = specEntry(services_.spec, "agencyRank", rank);
  if (!cost.is_number()) return std::nullopt;
  return cost.get<double>();
}

std::pair<std::int64_t, std::string> Game::getPlayerId() const {
  if (!services_.client) return {0, ""};
  const pelkora::ClientOptions& account = services_.client->options();
  return {account.id, account.uuid};
}

std::int64_t Game::getTime() const {
  if (services_.client) return services_.client->clock().getTime();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Game::getProfileUrl(std::optional<std::int64_t> charId) const {
  // An id passed in wins, even 0; otherwise the player's own is used, which is 0 while there is no
  // client.
  const std::int64_t id = charId.value_or(getPlayerId().first);
  if (!services_.client) return "/profile.html?id=" + std::to_string(id);
  return services_.client->getServer() + "/profile.html?id=" + std::to_string(id);
}

bool Game::doOnceTutorial(const std::string& name) {
  // insert reports false for a name already in the set, so a repeat is not logged again.
  if (!tutorials_.insert(name).second) return false;
  services_.analytics.logDesign("tutorial:" + name);
  return true;
}

CharacterRecord Game::makeCharacter(int charId) const {
  platform::Json base = specEntry(services_.spec, "characters", charId);
  // An id without an object entry borrows the height of entry 0 but keeps its own id and name. Id
  // 0 itself is not looked up twice.
  if (!base.is_object() && charId != 0) base = specEntry(services_.spec, "characters", 0);
  CharacterRecord record;
  record.charId = charId;
  record.name = L("Name:" + std::to_string(charId));
  if (const platform::Json* height = field(base, "height"); height && height->is_number()) {
    record.height = height->get<double>();
  }
  return record;
}

}  // namespace vostrel
