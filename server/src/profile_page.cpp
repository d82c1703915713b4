// "/profile.html?id=N": the small public page of an agency that the game's profile addresses
// and QR codes point to. It shows what the public record shows of the agency: the boss's name,
// the agent id, where the H.Q. stands and the sections' ranks. An id that is no account's, or
// a query that names none, is not found.
#include <string>
#include <variant>

#include "game_server_state.hpp"
#include "record_parts.hpp"
#include "protocol/wire.hpp"

namespace vostrel::server {

namespace {

using platform::Json;

constexpr int kNotFound = 404;
// The order here is the order on the page. A new account's "radar" section is not among them.
constexpr std::string_view kSections[] = {"trainer", "shed", "garage", "lounge", "allies"};

// Works character by character over the input, so the & of an entity it has just written is not
// escaped again. Both quote signs are covered, which makes the result fit for quoted attributes as
// well as text.
std::string escapedHtml(std::string_view text) {
  std::string out;
  for (const char c : text) {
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

std::string textOf(const Json& record, std::string_view field) {
  if (!record.is_object()) return {};
  const auto found = record.find(field);
  return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Returns a reference into `record` or to one static empty object, so callers can chain lookups
// without null checks; `record` must outlive the result.
const Json& objectIn(const Json& record, std::string_view field) {
  static const Json kEmpty = Json::object();
  if (!record.is_object()) return kEmpty;
  const auto found = record.find(field);
  return found != record.end() && found->is_object() ? *found : kEmpty;
}

HttpOut notFound() {
  return HttpOut{.status = kNotFound, .body = "not found", .contentType = "text/plain"};
}

// Digits only, above 0.
std::optional<std::int64_t> pageId(const std::string& query) {
  auto parsed = protocol::parseQuery(query);
  const auto* fields = std::get_if<protocol::QueryFields>(&parsed);
  if (!fields) return std::nullopt;
  const auto id = fields->find("id");
  // At most 15 digits: the largest, 999,999,999,999,999, fits in 64 bits, so the sum below cannot
  // overflow. Leading zeros count towards the limit, and "007" reads as 7.
  if (id == fields->end() || id->second.empty() || id->second.size() > 15) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : id->second) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // A text of zeros passes the digit check and is refused here.
  if (value <= 0) return std::nullopt;
  return value;
}

}  // namespace

// Takes the id from the query, reads the record's text, decodes it and builds the page. A bad
// query, an unknown id and a record that does not decode to an object all give the same 404.
HttpOut GameServer::State::profilePage(const HttpIn& in) {
  const std::optional<std::int64_t> id = pageId(in.query);
  if (!id) return notFound();
  // Only the text is fetched inside the read; decoding and page building come after it.
  const std::optional<std::string> text =
      reads.read([&id](RecordReader& reader) { return reader.playerText(*id); });
  if (!text) return notFound();
  auto decoded = platform::decodeJson(*text);
  // Points into `decoded`, as do `location` and `agency` when those fields exist, so `decoded` has
  // to live until the page is built.
  const Json* player = std::get_if<Json>(&decoded);
  if (!player || !player->is_object()) return notFound();

  const Json& location = objectIn(*player, "location");
  const Json& agency = objectIn(*player, "agency");
  // Texts from the record are escaped before they join the page. A missing name leaves the heading
  // empty.
  const std::string name = escapedHtml(textOf(objectIn(*player, "account"), "name"));
  std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>V-Ostrel: Agent " +
                     std::to_string(*id) + "</title></head>\n<body><h1>" + name + "</h1>\n";
  page += "<p>Agent Id: " + std::to_string(*id) + "</p>\n";
  page += "<p>H.Q.: " + escapedHtml(textOf(location, "city")) + ", " +
          escapedHtml(textOf(location, "region")) + ", " + escapedHtml(textOf(location, "country")) +
          "</p>\n<ul>\n";
  for (const std::string_view section : kSections) {
    page += "<li>" + std::string(section) + ": " +
            std::to_string(rowNumber(agency, section, 1)) + "</li>\n";
  }
  page += "</ul></body></html>\n";
  return HttpOut{.body = std::move(page), .contentType = "text/html; charset=utf-8"};
}

}  // namespace vostrel::server
