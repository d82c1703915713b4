#pragma once
// URL escaping, query strings and parsing. Pure functions on text; nothing here touches the
// network. Parsing follows the generic syntax scheme:[//authority]path[?query][#fragment], so
// it reads web addresses, the app's own link scheme and "about:blank" alike.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

enum class UrlEscape {
  // Keeps the unreserved characters (A-Z a-z 0-9 - . _ ~); "%2F" style upper-case digits.
  Unreserved,
  // Keeps only A-Z a-z 0-9 and _; "%2f" style lower-case digits. Some servers compare escaped
  // text byte for byte and expect exactly this form.
  Word,
};

// Every byte outside the kept set becomes "%" and two hexadecimal digits; UTF-8 is escaped
// byte by byte.
std::string urlEscape(std::string_view text, UrlEscape style = UrlEscape::Unreserved);

// Undoes "%XX" (either case). nullopt for a "%" not followed by two hexadecimal digits.
// plusIsSpace reads "+" as a blank, as form-encoded queries write it.
std::optional<std::string> urlUnescape(std::string_view text, bool plusIsSpace = false);

// "k=v&k=v" with keys and values escaped, in the order given; no leading "?".
std::string buildQuery(const QueryPairs& pairs, UrlEscape style = UrlEscape::Unreserved);

// Adds the pairs to an address: after "?" or, when it already has a query, after "&"; a
// fragment stays at the end. No pairs: the address unchanged.
std::string withQuery(std::string_view url, const QueryPairs& pairs,
                      UrlEscape style = UrlEscape::Unreserved);

struct UrlError {
  std::string message;  // e.g. "bad port"
};

// Splits "a=1&b=&c" into unescaped pairs ("c" gets an empty value; empty pieces are skipped).
std::variant<QueryPairs, UrlError> parseQuery(std::string_view query);

struct Url {
  std::string scheme;    // lower-cased, without ":"
  std::string userInfo;  // before "@" in the authority; may hold a password, so never log it
  std::string host;      // lower-cased; an IPv6 literal without its brackets
  std::optional<int> port;
  std::string path;           // as written (still escaped); "/" separated
  std::string query;          // as written, without "?"
  std::string fragment;       // as written, without "#"
  QueryPairs queryPairs;      // the query split and unescaped
  bool hasAuthority = false;  // "scheme://..." as opposed to "about:blank"

  // The explicit port, else 80 for http and 443 for https; nullopt for other schemes.
  std::optional<int> effectivePort() const;
};

// Refuses: empty text, blanks or control characters, a missing or malformed scheme, http(s)
// without a host, a port that is not a number from 0 to 65535, an unclosed "[", and a query
// with a bad escape.
std::variant<Url, UrlError> parseUrl(std::string_view text);

}  // namespace platform
