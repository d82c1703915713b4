#pragma once
// The ranking requests (no screen reads them) and the invasions of allied agencies, which are
// switched off: no ally is ever invaded, so the invasion list is always empty once the allies
// have been fetched.
#include <functional>
#include <string>

#include "model/server_request.hpp"
#include "platform/json.hpp"

namespace vostrel {

struct RankingsUses {
  ServerRequest request;
  std::function<int()> localDayOfYear;  // from 1
  // The player's allies from the server (err, allies).
  std::function<void(std::function<void(const std::string& err, const platform::Json& allies)>)>
      fetchAllies;
};

class Rankings {
 public:
  using Reply = std::function<void(const std::string& err, const platform::Json& result)>;

  explicit Rankings(RankingsUses uses) : uses_(std::move(uses)) {}

  // `time` is not sent.
  void addScore(double time, double points, Reply onComplete);
  void getTodaysRanking(Reply onComplete);
  void getLastRanking(Reply onComplete);
  void collectRankingRewards(Reply onComplete);

  bool hasInvasion(int /*allyId*/) const { return false; }
  int getInvasionCount() const { return 0; }
  void handledInvasion(int /*allyId*/, const std::function<void()>& /*onComplete*/) {}
  // (err) when the allies cannot be fetched, else ("", the group {name, missions, hint}).
  void getInvasionList(Reply callback);

 private:
  void send(const std::string& action, platform::Json payload, Reply onComplete);

  RankingsUses uses_;
};

}  // namespace vostrel
