// The web-page links: unsigned addresses with the identity fields, outside the one-exchange
// rule.
#include "services/server_client/client.hpp"
#include "protocol/wire.hpp"

namespace vostrel::pelkora {

using platform::Json;

std::string Client::getRdServer() const { return getServer() + "/rd"; }

std::string Client::makeURL(std::string_view url, const Json& params) const {
  Json identity = identityFields();
  identity["$n"] = clock_.getTime();
  // The caller's pairs follow the identity's; a name in both goes twice, the identity stays.
  return std::string(url) + "?" + protocol::encodeQuery(identity) + protocol::encodeQuery(params);
}

void Client::openURL(std::string_view url, const Json& params) {
  if (context_.urls) context_.urls->openUrl(makeURL(url, params));
}

void Client::getURL(std::string_view url, const Json& params, UrlCallback onComplete) {
  platform::HttpRequest request;
  request.url = makeURL(url, params);
  request.timeoutMs = kGetUrlTimeoutMs;
  context_.http.send(
      std::move(request), [watch = lifetime_.watch(),
                           onComplete = std::move(onComplete)](const platform::HttpReply& reply) {
        if (!watch.alive() || !onComplete) return;
        if (reply.isError) {
          onComplete(reply.error == platform::HttpError::Timeout ? client_error::kNetworkTimeout
                                                                 : client_error::kNetworkError,
                     reply);
        } else {
          onComplete("", reply);
        }
      });
}

}  // namespace vostrel::pelkora
