#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/url.hpp"

namespace platform {
namespace {

std::string allBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// --- escaping ---

struct EscapeCase {
  std::string text;
  UrlEscape style;
  std::string escaped;
};

TEST(UrlEscapeTest, EscapesEverythingOutsideTheKeptSet) {
  const std::vector<EscapeCase> cases = {
      {"", UrlEscape::Unreserved, ""},
      {"AZaz09-._~", UrlEscape::Unreserved, "AZaz09-._~"},
      {"a b&c=d/e?f#g", UrlEscape::Unreserved, "a%20b%26c%3Dd%2Fe%3Ff%23g"},
      {"100%+", UrlEscape::Unreserved, "100%25%2B"},
      {"\xC3\xA9", UrlEscape::Unreserved, "%C3%A9"},  // UTF-8 byte by byte
      {std::string{"\0\n", 2}, UrlEscape::Unreserved, "%00%0A"},
      // The strict form: only letters, digits and "_" stay, digits in lower case.
      {"$n", UrlEscape::Word, "%24n"},
      {"3.7-x~_", UrlEscape::Word, "3%2e7%2dx%7e_"},
      {"\xC3\xA9", UrlEscape::Word, "%c3%a9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(urlEscape(c.text, c.style), c.escaped) << c.text;
  }
}

TEST(UrlEscapeTest, UnescapeUndoesEscapeForEveryByteInBothStyles) {
  const std::string bytes = allBytes();
  for (UrlEscape style : {UrlEscape::Unreserved, UrlEscape::Word}) {
    const std::string escaped = urlEscape(bytes, style);
    for (char c : escaped) {
      const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '%' || c == '-' || c == '.' || c == '_' ||
                         c == '~';
      ASSERT_TRUE(plain) << "unsafe byte " << static_cast<int>(c) << " left in escaped text";
    }
    EXPECT_EQ(urlUnescape(escaped), bytes);
  }
}

TEST(UrlEscapeTest, UnescapeReadsBothCasesAndRefusesBrokenEscapes) {
  EXPECT_EQ(urlUnescape("%2f%2F%41"), "//A");
  EXPECT_EQ(urlUnescape("a+b"), "a+b");
  EXPECT_EQ(urlUnescape("a+b", true), "a b");
  for (const char* bad : {"%", "%4", "abc%", "%G0", "%0g", "x%%41"}) {
    EXPECT_EQ(urlUnescape(bad), std::nullopt) << bad;
  }
}

// --- queries ---

TEST(UrlQueryTest, BuildEscapesKeysAndValuesInTheGivenOrder) {
  EXPECT_EQ(buildQuery({}), "");
  EXPECT_EQ(buildQuery({{"b", "2"}, {"a", "x y"}, {"$r", ""}}), "b=2&a=x%20y&%24r=");
  EXPECT_EQ(buildQuery({{"v", "3.7"}}, UrlEscape::Word), "v=3%2e7");
}

TEST(UrlQueryTest, WithQueryJoinsWithWhatTheAddressAlreadyHas) {
  const QueryPairs pairs = {{"a", "1"}, {"b", "2"}};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://h/p", "http://h/p?a=1&b=2"},         {"http://h/p?x=0", "http://h/p?x=0&a=1&b=2"},
      {"http://h/p?", "http://h/p?a=1&b=2"},        {"http://h/p?x=0&", "http://h/p?x=0&a=1&b=2"},
      {"http://h/p#top", "http://h/p?a=1&b=2#top"},
  };
  for (const auto& [url, expected] : cases) EXPECT_EQ(withQuery(url, pairs), expected) << url;
  EXPECT_EQ(withQuery("http://h/p?x", {}), "http://h/p?x");
}

TEST(UrlQueryTest, ParseSplitsAndUnescapesPairs) {
  const auto parsed = parseQuery("a=1&&b=&c&d=x+y%21&e=f=g");
  const auto* pairs = std::get_if<QueryPairs>(&parsed);
  ASSERT_NE(pairs, nullptr);
  const QueryPairs expected = {{"a", "1"}, {"b", ""}, {"c", ""}, {"d", "x y!"}, {"e", "f=g"}};
  EXPECT_EQ(*pairs, expected);
  EXPECT_TRUE(std::holds_alternative<UrlError>(parseQuery("a=%zz")));
}

TEST(UrlQueryTest, BuiltQueriesParseBackToThePairs) {
  const QueryPairs pairs = {{"name", "Ré & co"}, {"$n", "1700000000000"}, {"a+b", "c=d"}};
  for (UrlEscape style : {UrlEscape::Unreserved, UrlEscape::Word}) {
    const auto parsed = parseQuery(buildQuery(pairs, style));
    ASSERT_TRUE(std::holds_alternative<QueryPairs>(parsed));
    EXPECT_EQ(std::get<QueryPairs>(parsed), pairs);
  }
}

// --- parsing ---

struct ParseCase {
  std::string text;
  std::string scheme;
  std::string host;
  std::optional<int> port;
  std::string path;
  std::string query;
  std::string fragment;
  std::optional<int> effectivePort;
};

TEST(UrlParseTest, SplitsAddressesIntoTheirParts) {
  const std::vector<ParseCase> cases = {
      {"http://example.com", "http", "example.com", {}, "", "", "", 80},
      {"HTTPS://Example.COM/A/b", "https", "example.com", {}, "/A/b", "", "", 443},
      {"http://127.0.0.1:8080/update/assets?v=2#x", "http", "127.0.0.1", 8080, "/update/assets",
       "v=2", "x", 8080},
      {"http://h:/p", "http", "h", {}, "/p", "", "", 80},
      {"http://[::1]:443/", "http", "::1", 443, "/", "", "", 443},
      {"https://h?q", "https", "h", {}, "", "q", "", 443},
      {"https://h#f?not-query", "https", "h", {}, "", "", "f?not-query", 443},
      {"drvo://coupon/ABC123", "drvo", "coupon", {}, "/ABC123", "", "", {}},
      {"drvoapp://open", "drvoapp", "open", {}, "", "", "", {}},
      {"about:blank", "about", "", {}, "blank", "", "", {}},
      {"mailto:someone@example.com", "mailto", "", {}, "someone@example.com", "", "", {}},
      {"file:///tmp/x", "file", "", {}, "/tmp/x", "", "", {}},
  };
  for (const auto& c : cases) {
    const auto parsed = parseUrl(c.text);
    const auto* url = std::get_if<Url>(&parsed);
    ASSERT_NE(url, nullptr) << c.text << ": " << std::get<UrlError>(parsed).message;
    EXPECT_EQ(url->scheme, c.scheme) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->path, c.path) << c.text;
    EXPECT_EQ(url->query, c.query) << c.text;
    EXPECT_EQ(url->fragment, c.fragment) << c.text;
    EXPECT_EQ(url->effectivePort(), c.effectivePort) << c.text;
  }
}

TEST(UrlParseTest, KeepsUserInfoApartFromTheHostAndUnescapesQueryPairs) {
  const auto parsed = parseUrl("https://user:secret@host.net:8443/rd?target=help&time=5&x=a%2Fb");
  const auto* url = std::get_if<Url>(&parsed);
  ASSERT_NE(url, nullptr);
  EXPECT_EQ(url->userInfo, "user:secret");
  EXPECT_EQ(url->host, "host.net");
  EXPECT_EQ(url->port, 8443);
  EXPECT_TRUE(url->hasAuthority);
  const QueryPairs expected = {{"target", "help"}, {"time", "5"}, {"x", "a/b"}};
  EXPECT_EQ(url->queryPairs, expected);
}

TEST(UrlParseTest, RefusesMalformedAddresses) {
  const std::vector<std::string> bad = {
      "",
      "example.com/path",            // no scheme
      ":foo",                        // empty scheme
      "1http://h",                   // scheme must start with a letter
      "ht tp://h",                   // blank
      "http://h/a b",                // blank in the path
      std::string{"http://h/\x01"},  // control character
      "http:///path",                // http without a host
      "https://",                    // https without a host
      "http://h:port/",              // port not a number
      "http://h:65536/",             // port out of range
      "http://h:-1/",
      "http://[::1/",  // unclosed bracket
      "http://[::1]x/",
      "http://h/?a=%zz",  // bad escape in the query
  };
  for (const auto& text : bad) {
    EXPECT_TRUE(std::holds_alternative<UrlError>(parseUrl(text))) << text;
  }
}

}  // namespace
}  // namespace platform
