#include "reply_text.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

constexpr std::string_view kResult = "result";
constexpr std::string_view kPlayer = "player";

// One member as the encoder writes it inside an object: the key encoded as a text, a colon,
// the value's text.
void member(std::string& out, std::string_view key, std::string_view valueText) {
  out += platform::encodeJson(Json(std::string(key)));
  out += ':';
  out += valueText;
}

// The encoder writes an object's members in the order of its keys, joined by commas and
// without blanks, so the record goes in before the first key that sorts after its own.
std::string resultText(const Json& result, std::string_view playerText) {
  std::string out = "{";
  bool placed = false;
  for (const auto& [key, value] : result.items()) {
    if (!placed && std::string_view(key) > kPlayer) {
      member(out, kPlayer, playerText);
      out += ',';
      placed = true;
    }
    member(out, key, platform::encodeJson(value));
    out += ',';
  }
  if (!placed) {
    member(out, kPlayer, playerText);
  } else {
    out.pop_back();
  }
  out += '}';
  return out;
}

}  // namespace

std::string replyTextWithPlayer(const Json& reply, std::string_view playerText) {
  std::string out = "{";
  for (const auto& [key, value] : reply.items()) {
    if (out.size() > 1) out += ',';
    member(out, key, key == kResult ? resultText(value, playerText) : platform::encodeJson(value));
  }
  out += '}';
  return out;
}

}  // namespace vostrel::server
