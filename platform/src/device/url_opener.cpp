/*
 * Opens web addresses in the system's browser through SDL, or only records them when the mode says
 * so. Each address must first pass isWebUrl, in both modes, so a recording shows just what would
 * have been handed on. Log lines carry a shortened form: the scheme of a refused address, or the
 * address without query and fragment.
 */
#include "platform/device/url_opener.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/log.hpp"

namespace platform::device {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: std::tolower is undefined for negative values, which a plain char
           // above 0x7f can have.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// What a refused address is logged as: its scheme, never the rest.
std::string schemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  // A colon far into the text is unlikely to end a scheme, and logging what precedes it could
  // reveal the rest.
  if (colon == std::string_view::npos || colon > 32) return "(no scheme)";
  return std::string(url.substr(0, colon));
}

}  // namespace

const char* openUrlStatusName(OpenUrlStatus status) {
  switch (status) {
    case OpenUrlStatus::Opened: return "opened";
    case OpenUrlStatus::Recorded: return "recorded";
    case OpenUrlStatus::Refused: return "refused";
    case OpenUrlStatus::NotAvailable: return "not available";
    case OpenUrlStatus::Failed: return "failed";
  }
  return "failed";
}

bool isWebUrl(std::string_view url) {
  std::size_t rest = 0;
  if (startsWithNoCase(url, "http://")) rest = 7;
  else if (startsWithNoCase(url, "https://")) rest = 8;
  else return false;
  // Spaces, control characters and DEL are refused anywhere in the address; bytes from 0x80 up
  // pass.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
  });
  const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
  return clean && !host.empty() && host.front() != ':' && host.front() != '@';
}

std::string redactUrl(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

OpenUrlStatus DesktopUrlOpener::openUrl(std::string_view url) {
  if (!isWebUrl(url)) {
    print("WARN", "open url refused: only http and https addresses, not", schemeOf(url));
    return OpenUrlStatus::Refused;
  }
  if (mode_ == UrlOpenMode::Record) {
    recorded_.emplace_back(url);
    print("DEBUG", "open url recorded", redactUrl(url));
    return OpenUrlStatus::Recorded;
  }
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    print("WARN", "open url failed", redactUrl(url), SDL_GetError());
    return OpenUrlStatus::Failed;
  }
  print("INFO", "open url", redactUrl(url));
  return OpenUrlStatus::Opened;
}

OpenUrlStatus DesktopUrlOpener::openAppStore(const AppStorePage& page) {
  print("INFO", "app store page not available on the desktop", page.iosAppId, page.androidAppId);
  return OpenUrlStatus::NotAvailable;
}

}  // namespace platform::device
