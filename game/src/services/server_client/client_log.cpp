#include "services/server_client/client_log.hpp"

#include <vector>

#include "platform/json.hpp"
#include "platform/log.hpp"

namespace vostrel::pelkora {

namespace {

// Without recursion: the body is the server's, and only the decoder's limit bounds its depth.
void maskSecrets(platform::Json& root) {
  std::vector<platform::Json*> pending{&root};
  while (!pending.empty()) {
    platform::Json& value = *pending.back();
    pending.pop_back();
    if (value.is_object()) {
      for (auto& [key, field] : value.items()) {
        if (key == "token" || key == "uuid") {
          field = kMask;
        } else {
          pending.push_back(&field);
        }
      }
    } else if (value.is_array()) {
      for (auto& item : value) pending.push_back(&item);
    }
  }
}

}  // namespace

std::string maskedBody(std::string_view body) {
  auto decoded = platform::decodeJson(body);
  if (const auto* error = std::get_if<platform::JsonError>(&decoded)) {
    // A body past the limit may well be JSON holding a secret, so none of it is shown.
    if (error->overLimit) return "(body not shown: " + error->message + ")";
    return std::string(body);
  }
  platform::Json& json = std::get<platform::Json>(decoded);
  maskSecrets(json);
  return platform::encodeJson(json);
}

std::string maskedUrl(std::string_view url) {
  static constexpr std::string_view kSignature = "%24k=";
  std::string out(url);
  for (std::size_t at = out.find(kSignature); at != std::string::npos;
       at = out.find(kSignature, at + 1)) {
    // Only a whole field name: right after "?" or "&".
    if (at == 0 || (out[at - 1] != '?' && out[at - 1] != '&')) continue;
    const std::size_t start = at + kSignature.size();
    const std::size_t end = out.find('&', start);
    out.replace(start, (end == std::string::npos ? out.size() : end) - start, kMask);
  }
  return out;
}

void writeDebug(const DebugLog& log, const std::vector<std::string>& parts) {
  if (!log.on) return;
  if (log.sink) {
    log.sink(parts);
    return;
  }
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i == 0 ? "" : "\t") + parts[i];
  platform::log("pelkora", line);
}

}  // namespace vostrel::pelkora
