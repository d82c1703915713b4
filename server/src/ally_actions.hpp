#pragma once
// The allies' actions of service "user": other players' public records, the alliance request
// (a mail to the other player), its acceptance and the end of an alliance, on both sides.
#include "server/actions.hpp"

namespace vostrel::server {

void addAllyActions(ActionTable& table);

}  // namespace vostrel::server
