#pragma once
// The request ids ($r) the client draws: the same for every attempt of one request.
#include <string>

#include "core/random.hpp"

namespace vostrel::pelkora {

// Two numbers from 100000 to 199999 joined by ".", from two fractions of the generator.
std::string newRequestId(Random& random);

}  // namespace vostrel::pelkora
