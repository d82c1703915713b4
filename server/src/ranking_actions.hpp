#pragma once
// The "ranking" actions. No screen of the game reads them: the server keeps the day's points
// and answers true.
#include "server/actions.hpp"

namespace vostrel::server {

void addRankingActions(ActionTable& table);

}  // namespace vostrel::server
