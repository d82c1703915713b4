/*
 * Draws the two fractions in separate statements, since argument evaluation order is unspecified,
 * and hands them to protocol::requestIdOf.
 */
#include "services/server_client/request_id.hpp"

#include "protocol/signing.hpp"

namespace vostrel::pelkora {

std::string newRequestId(Random& random) {
  const double first = random.uniform();
  return protocol::requestIdOf(first, random.uniform());
}

}  // namespace vostrel::pelkora
