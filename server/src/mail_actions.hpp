#pragma once
// The mail actions of service "user": fetching the mailbox, a text to another player, marking
// a message read (booking its reward once) and reporting one.
#include "server/actions.hpp"

namespace vostrel::server {

void addMailActions(ActionTable& table);

}  // namespace vostrel::server
