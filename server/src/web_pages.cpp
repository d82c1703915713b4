// "/rd": each known target redirects to a tiny page of its own under "/pages/", which names the
// target and the section it was opened for; "topBanner" is a picture, served when one is
// configured. Only known targets are answered, so nothing a client sends is put into a header.
#include <array>
#include <variant>

#include "game_server_state.hpp"
#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {

constexpr std::string_view kRedirectPath = "/rd";
constexpr std::string_view kPagesPrefix = "/pages/";
constexpr std::string_view kPageSuffix = ".html";
constexpr std::string_view kTopBanner = "topBanner";
// The names both routes accept, compared exactly, case included. A name added here gets a redirect
// and a page at once, and it goes into the Location header unescaped, so it must be plain URL
// text.
constexpr std::array<std::string_view, 12> kTargets{
    "bannerJump", "dorvex", "support",     "merchandise", "news",     "top",
    "topBanner",  "help",   "manual",      "suggestions", "turfwars", "acknowledgements"};
constexpr int kRedirect = 302;
constexpr int kNotFound = 404;
constexpr int kBadRequest = 400;

bool knownTarget(std::string_view target) {
  return std::ranges::find(kTargets, target) != kTargets.end();
}

// Looks at each input character once, so the ampersand of an entity just written is not escaped
// again. Quotes are covered too, which makes the result fit for attribute values as well as text.
std::string htmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

HttpOut notFound() { return HttpOut{.status = kNotFound, .body = "not found", .contentType = "text/plain"}; }

}  // namespace

HttpOut GameServer::State::webPage(const HttpIn& in) {
  auto parsed = protocol::parseQuery(in.query);
  // The variant holds a string instead of fields when the query could not be parsed.
  if (std::holds_alternative<std::string>(parsed)) {
    return HttpOut{.status = kBadRequest, .body = "bad query", .contentType = "text/plain"};
  }
  const auto& fields = std::get<protocol::QueryFields>(parsed);
  const auto section = fields.find("section");

  if (in.path == kRedirectPath) {
    const auto target = fields.find("target");
    if (target == fields.end() || !knownTarget(target->second)) return notFound();
    // Must come before the redirect: topBanner is a known target but has no page, so a redirect
    // would end in a 404.
    if (target->second == kTopBanner) {
      if (!data.topBanner) return notFound();
      return HttpOut{.body = *data.topBanner, .contentType = "image/png"};
    }
    // Target news with section 3 gives /pages/news.html?section=3. The section is the client's own
    // text, hence the escape.
    std::string location = std::string(kPagesPrefix) + target->second + std::string(kPageSuffix);
    if (section != fields.end()) location += "?section=" + protocol::escape(section->second);
    return HttpOut{.status = kRedirect, .body = {}, .contentType = "text/plain",
                   .location = std::move(location)};
  }

  // The prefix is cut off by length without being compared, so a path other than /rd must already
  // start with /pages/ when it gets here; substr throws on one shorter than seven bytes.
  std::string_view name = std::string_view(in.path).substr(kPagesPrefix.size());
  if (!name.ends_with(kPageSuffix)) return notFound();
  name.remove_suffix(kPageSuffix.size());
  if (!knownTarget(name) || name == kTopBanner) return notFound();
  const std::string title = htmlEscaped(name);
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>V-Ostrel: " +
                     title + "</title></head>\n<body><h1>" + title + "</h1>\n";
  if (section != fields.end()) page += "<p>Section: " + htmlEscaped(section->second) + "</p>\n";
  page += "<p>This is the local game server's page.</p></body></html>\n";
  return HttpOut{.body = std::move(page), .contentType = "text/html; charset=utf-8"};
}

}  // namespace vostrel::server
