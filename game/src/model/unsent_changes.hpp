#pragma once
// The maps of local changes the next login sync carries: what a sync reply confirms leaves
// them, what changed again while the sync was under way stays for the next one.
#include "platform/json.hpp"

namespace vostrel {

// Removes from `unsent` every entry whose value still equals the one in `sent`. Anything that
// is not a map on either side leaves `unsent` as it is.
void removeSent(platform::Json& unsent, const platform::Json& sent);

}  // namespace vostrel
