#pragma once
// The one way the Game's parts reach the game server: a service, an action, a payload and a
// completion that receives the error text ("" on success) and the reply's result.
#include <functional>
#include <string>

#include "platform/json.hpp"

namespace vostrel {

using RequestCompletion = std::function<void(const std::string& err, const platform::Json& result)>;
using ServerRequest = std::function<void(const std::string& service, const std::string& action,
                                         const platform::Json& payload, RequestCompletion)>;

}  // namespace vostrel
