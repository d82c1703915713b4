/*
 * Sends the ranking calls to the server's "ranking" service through send, and answers the invasion
 * list itself. The list still waits for the allies to be fetched, but only that fetch's error
 * matters; the allies it brings are ignored.
 */
#include "model/rankings.hpp"

#include <utility>

namespace vostrel {
namespace {

using platform::Json;

constexpr const char* kInvasions = "Invasions";
constexpr const char* kInvasionHint =
    "Help allied agencies under invasion to earn cash and rare items from their area!";

}  // namespace

// The wrapper lets callers leave onComplete empty: the reply is then dropped, where calling an
// empty std::function would throw.
void Rankings::send(const std::string& action, Json payload, Reply onComplete) {
  uses_.request("ranking", action, payload,
                [onComplete = std::move(onComplete)](const std::string& err, const Json& result) {
                  if (onComplete) onComplete(err, result);
                });
}

void Rankings::addScore(double, double points, Reply onComplete) {
  send("add", Json{{"points", points}}, std::move(onComplete));
}

void Rankings::getTodaysRanking(Reply onComplete) {
  // Without a day source the request asks for day 1.
  const int today = uses_.localDayOfYear ? uses_.localDayOfYear() : 1;
  send("today", Json{{"today", today}}, std::move(onComplete));
}

void Rankings::getLastRanking(Reply onComplete) {
  send("last", Json::object(), std::move(onComplete));
}

void Rankings::collectRankingRewards(Reply onComplete) {
  send("collectRewards", Json::object(), std::move(onComplete));
}

void Rankings::getInvasionList(Reply callback) {
  const auto listed = [callback = std::move(callback)](const std::string& err,
                                                             const Json&) {
    if (!err.empty()) {
      if (callback) callback(err, Json());
      return;
    }
    // No ally is under invasion, so no mission joins the group and no danger is drawn.
    const Json group{{"name", kInvasions}, {"missions", Json::array()}, {"hint", kInvasionHint}};
    if (callback) callback("", group);
  };
  // With no fetch to wait for, the callback runs before getInvasionList returns, so callers can't
  // count on it coming later.
  if (!uses_.fetchAllies) {
    listed("", Json::array());
    return;
  }
  uses_.fetchAllies(listed);
}

}  // namespace vostrel
