#pragma once
// Joining the game's lists, as the mission catalogue is built from its seven lists.
#include <initializer_list>

#include "platform/json.hpp"

namespace vostrel::util {

// A new list with the elements of every list in turn. An argument is absent when it is a null
// pointer or null JSON: the first two may be absent and are passed over, while an absent one
// from the third on ends the join there. An object adds nothing (an empty Lua table reads as
// {}), and neither does any other value that is no list.
platform::Json concatArray(std::initializer_list<const platform::Json*> lists);

}  // namespace vostrel::util
