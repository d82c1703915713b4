#pragma once
// The rewards' actions of service "user": the coupon trade-in and the bonus roulette.
#include "server/actions.hpp"

namespace vostrel::server {

void addRewardActions(ActionTable& table);

}  // namespace vostrel::server
