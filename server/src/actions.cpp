/*
 * Holds the server's actions in a table keyed by service and action name, and fills it with the
 * built-in ones. builtInActions starts from an empty table, adds a few functions itself, passes
 * the table to each area's own add function and returns the result. Adding, finding and removing
 * all work on the same map, so what a lookup gives depends on the last change made under that pair
 * of names.
 */
#include "server/actions.hpp"

#include "place_actions.hpp"
#include "update_name.hpp"
#include "agency_actions.hpp"
#include "item_actions.hpp"
#include "boost_actions.hpp"
#include "user_sync.hpp"
#include "earnings_actions.hpp"
#include "game_network_link.hpp"
#include "mission_actions.hpp"
#include "reward_actions.hpp"
#include "mail_actions.hpp"
#include "ally_actions.hpp"
#include "social_link_actions.hpp"
#include "purchase_actions.hpp"
#include "ranking_actions.hpp"
#include "market_actions.hpp"

namespace vostrel::server {

void ActionTable::add(std::string service, std::string action, Action run) {
  // Assigning through the index replaces an action already stored under the same pair, so the
  // later of two registrations wins without any error.
  actions_[{std::move(service), std::move(action)}] = std::move(run);
}

void ActionTable::remove(std::string_view service, std::string_view action) {
  actions_.erase({std::string(service), std::string(action)});
}

const Action* ActionTable::find(std::string_view service, std::string_view action) const {
  // The result points into the table, so it must not be used after that entry is removed. An
  // unknown pair gives null, which the caller has to test.
  const auto it = actions_.find({std::string(service), std::string(action)});
  return it == actions_.end() ? nullptr : &it->second;
}

ActionTable builtInActions() {
  ActionTable table;
  table.add("user", "sync", userSync);
  table.add("user", "updateName", userUpdateName);
  addPlaceActions(table);
  addAgencyActions(table);
  addItemActions(table);
  addBoostActions(table);
  table.add("user", "addGameNetworkAccount", userAddGameNetworkAccount);
  addMissionActions(table);
  addRewardActions(table);
  table.add("user", "collectEarnings", collectEarnings);
  table.add("user", "collectLoginBonus", collectLoginBonus);
  addMailActions(table);
  addAllyActions(table);
  addSocialLinkActions(table);
  addPurchaseActions(table);
  addRankingActions(table);
  addMarketActions(table);
  return table;
}

}  // namespace vostrel::server
