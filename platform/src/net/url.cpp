/*
 * Escapes and unescapes URL text, builds and reads query strings, and splits an address into
 * parts. parseUrl cuts off the scheme, then the fragment, query and authority, and what is left is
 * the path; parseQuery then decodes the query through urlUnescape. Bad input comes back as a
 * value, a UrlError or an empty optional, and no state is kept between calls.
 */
#include "platform/net/url.hpp"

#include <cstddef>

namespace platform {

namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An underscore stays as it is in every style, while the hyphen, dot and tilde stay only in
// Unreserved.
bool kept(char c, UrlEscape style) {
  if (isAlpha(c) || isDigit(c) || c == '_') return true;
  return style == UrlEscape::Unreserved && (c == '-' || c == '.' || c == '~');
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
  std::string out{text};
  for (char& c : out) c = lower(c);
  return out;
}

std::optional<int> parsePort(std::string_view digits) {
  // Five digits reach 99999 at most, so the sum can't overflow before the range check. "00080"
  // gives 80, but "000080" is refused for its length.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : digits) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 65535) return std::nullopt;
  return value;
}

// Splits "[userinfo@]host[:port]" into the Url.
std::optional<UrlError> parseAuthority(std::string_view authority, Url& url) {
  // The last @ ends the user info, so "a@b@host" gives "a@b" and the host "host".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    url.userInfo = std::string{authority.substr(0, at)};
    authority.remove_prefix(at + 1);
  }
  std::string_view portText;
  bool hasPort = false;
  // Brackets let a host contain colons: "[::1]:8080" gives the host "::1", without its brackets,
  // and port 8080.
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return UrlError{"unclosed [ in host"};
    url.host = lowered(authority.substr(1, close - 1));
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return UrlError{"bad text after ]"};
      hasPort = true;
      portText = rest.substr(1);
    }
  } else {
    // Without brackets the first colon ends the host, so "a:b:c" fails with the port text "b:c".
    // With no colon, substr takes the whole text.
    const std::size_t colon = authority.find(':');
    url.host = lowered(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      hasPort = true;
      portText = authority.substr(colon + 1);
    }
  }
  // "host:" with nothing after the colon means the scheme's default port.
  if (hasPort && !portText.empty()) {
    url.port = parsePort(portText);
    if (!url.port) return UrlError{"bad port"};
  }
  return std::nullopt;
}

}  // namespace

std::string urlEscape(std::string_view text, UrlEscape style) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  const char* digits = style == UrlEscape::Word ? kLower : kUpper;
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (kept(c, style)) {
      out += c;
      continue;
    }
    // A plain char may be negative, and shifting it would index outside the digits. The byte 0xE9
    // becomes %E9, or %e9 in Word style.
    const auto byte = static_cast<unsigned char>(c);
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
  }
  return out;
}

std::optional<std::string> urlUnescape(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Both digits must be present, so "%4" at the end fails, while "%41" gives 4 * 16 + 1 = 65,
      // the letter A.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Skips the two digits. Decoded text is not read again, so "%2541" ends as "%41".
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string buildQuery(const QueryPairs& pairs, UrlEscape style) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    // Each pair writes at least its equals sign, so out is empty only before the first one.
    if (!out.empty()) out += '&';
    out += urlEscape(key, style);
    out += '=';
    out += urlEscape(value, style);
  }
  return out;
}

std::string withQuery(std::string_view url, const QueryPairs& pairs, UrlEscape style) {
  if (pairs.empty()) return std::string{url};
  // The pairs must go before the fragment: adding y=2 to "/a?x=1#top" gives "/a?x=1&y=2#top". No
  // separator is added after a bare question mark or a trailing ampersand.
  const std::size_t hash = url.find('#');
  const std::string_view base = url.substr(0, hash);
  std::string out{base};
  const std::size_t question = base.find('?');
  if (question == std::string_view::npos) {
    out += '?';
  } else if (question + 1 < base.size() && base.back() != '&') {
    out += '&';
  }
  out += buildQuery(pairs, style);
  if (hash != std::string_view::npos) out += url.substr(hash);
  return out;
}

std::variant<QueryPairs, UrlError> parseQuery(std::string_view query) {
  QueryPairs pairs;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    // Empty pieces are skipped, so "a=1&&b=2" gives two pairs.
    if (piece.empty()) continue;
    // Only the first equals sign splits: "a=b=c" gives "a" and "b=c", and "flag" gives an empty
    // value. Splitting comes before unescaping, so %26 and %3D stay part of the text.
    const std::size_t eq = piece.find('=');
    auto key = urlUnescape(piece.substr(0, eq), true);
    auto value =
        urlUnescape(eq == std::string_view::npos ? std::string_view{} : piece.substr(eq + 1), true);
    if (!key || !value) return UrlError{"bad escape in query"};
    pairs.emplace_back(std::move(*key), std::move(*value));
  }
  return pairs;
}

std::optional<int> Url::effectivePort() const {
  if (port) return port;
  // Compares in lower case, which is how parseUrl stores the scheme.
  if (scheme == "http") return 80;
  if (scheme == "https") return 443;
  return std::nullopt;
}

std::variant<Url, UrlError> parseUrl(std::string_view text) {
  if (text.empty()) return UrlError{"empty address"};
  for (char c : text) {
    // Without the cast, bytes from 0x80 up could be negative and be refused as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return UrlError{"blank or control character"};
  }

  Url url;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return UrlError{"missing scheme"};
  const std::string_view scheme = text.substr(0, colon);
  if (!isAlpha(scheme.front())) return UrlError{"bad scheme"};
  for (char c : scheme) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.')
      return UrlError{"bad scheme"};
  }
  url.scheme = lowered(scheme);
  std::string_view rest = text.substr(colon + 1);

  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment = std::string{rest.substr(hash + 1)};
    rest = rest.substr(0, hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    url.query = std::string{rest.substr(question + 1)};
    rest = rest.substr(0, question);
  }
  if (rest.substr(0, 2) == "//") {
    url.hasAuthority = true;
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (auto error = parseAuthority(rest.substr(0, slash), url)) return *error;
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  url.path = std::string{rest};

  if ((url.scheme == "http" || url.scheme == "https") && url.host.empty())
    return UrlError{"missing host"};

  // url.query keeps the raw text beside the decoded pairs. One bad escape in it fails the whole
  // address.
  auto pairs = parseQuery(url.query);
  if (auto* error = std::get_if<UrlError>(&pairs)) return *error;
  url.queryPairs = std::get<QueryPairs>(std::move(pairs));
  return url;
}

}  // namespace platform
