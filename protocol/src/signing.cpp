#include "protocol/signing.hpp"

#include <cmath>
#include <initializer_list>

#include "platform/crypto.hpp"

namespace protocol {

namespace {

constexpr long kRequestIdBase = 100000;
constexpr double kRequestIdSpan = 100000;
constexpr std::size_t kRequestIdPartDigits = 6;

std::string sha1Of(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (std::string_view part : parts) joined += part;
  return platform::sha1Hex(joined);
}

std::string requestIdPart(double fraction) {
  return std::to_string(kRequestIdBase + static_cast<long>(std::floor(kRequestIdSpan * fraction)));
}

bool isRequestIdPart(std::string_view part) {
  if (part.size() != kRequestIdPartDigits || part.front() != '1') return false;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

AccountHashes accountHashes(std::string_view key, std::string_view uuid,
                            std::string_view timeText) {
  AccountHashes out;
  out.inner = sha1Of({key, uuid, key, timeText, key});
  out.hash = sha1Of({timeText, out.inner, key, uuid});
  return out;
}

std::string requestSignature(const SignedFields& f) {
  return sha1Of({f.token, f.requestId, f.timeText, f.uuid, "/api/", f.version, "/", f.service, "/",
                 f.action});
}

std::string challengeAnswer(std::string_view nonce, std::string_view cnonce,
                            std::string_view timeText, std::string_view key) {
  return sha1Of({nonce, cnonce, timeText, key});
}

bool sameDigest(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    differ = static_cast<unsigned char>(differ | (a[i] ^ b[i]));
  }
  return differ == 0;
}

std::string requestIdOf(double first, double second) {
  const std::string head = requestIdPart(first);
  return head + "." + requestIdPart(second);
}

bool isRequestId(std::string_view text) {
  const std::size_t dot = text.find('.');
  return dot == kRequestIdPartDigits && isRequestIdPart(text.substr(0, dot)) &&
         isRequestIdPart(text.substr(dot + 1));
}

}  // namespace protocol
