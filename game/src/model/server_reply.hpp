#pragma once
// What a screen reads of a game-server reply: an error text, or a result. A server that refuses
// an action answers with no error and no result (or a plain false), and that is a no as well.
#include <string>

#include "platform/json.hpp"

namespace vostrel {

inline bool isAccepted(const std::string& err, const platform::Json& result) {
  return err.empty() && !result.is_null() && result != false;
}

}  // namespace vostrel
