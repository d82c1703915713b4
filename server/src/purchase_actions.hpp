#pragma once
// The "shop" actions of real money and of the follow and share rewards: a store purchase
// redeemed by its receipt (the developer's fake purchase without one), the one-time rewards
// for following the game and for sharing it.
#include "server/actions.hpp"

namespace vostrel::server {

void addPurchaseActions(ActionTable& table);

}  // namespace vostrel::server
