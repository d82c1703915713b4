#pragma once
// The missions' actions of service "user": the start (its checks and entry fee, a rival's ghost
// team), the end (the battle's rewards, the heroes' experience and skill points, unlocks, a
// recruit, and the progress record), the retry price, and the ghost team.
#include "server/actions.hpp"

namespace vostrel::server {

void addMissionActions(ActionTable& table);

}  // namespace vostrel::server
