#pragma once
// How values are written for the game server: numbers and flags as text, and the query
// encoding of requests and web-page links, with its reading on the server's side. The server
// compares these texts byte for byte (the signatures are made over them), so they follow its
// rules, not the generic URL helpers'.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/json.hpp"

namespace protocol {

// Decimal with up to 14 significant digits ("%.14g"): 3.7 stays "3.7", a millisecond time
// stays all digits.
std::string numberText(double value);
std::string numberText(std::int64_t value);

// An account id as a reply carries it: a whole number a double holds exactly (|id| < 2^53);
// nothing for anything else, so a huge or fractional id never reaches an integer cast.
std::optional<std::int64_t> wholeId(const platform::Json& value);

// A value as the wire carries it: texts as they are, numbers as above, flags "true" or
// "false", lists and records as JSON; nullopt for null, which is never sent.
std::optional<std::string> valueText(const platform::Json& value);

// Escapes every byte other than A-Z, a-z, 0-9 and "_" as "%" and two lower-case digits.
std::string escape(std::string_view text);

// Every field of the record as escaped key, "=", escaped value and "&" (the last pair too).
// Null fields and fields whose key escapes to nothing are left out.
std::string encodeQuery(const platform::Json& fields);

// A query as the server reads it: fields by name, unescaped.
using QueryFields = std::map<std::string, std::string, std::less<>>;

// Reads "k=v&k=v&" (the order free, a trailing "&" or none): "%xx" in either case is undone,
// "+" stays a "+" (the client never writes a blank so). A piece without "=" has an empty
// value; empty pieces are skipped. Refused, with the reason: a bad escape, an empty name, a
// name given twice (which of the two a signature covers could not be told).
std::variant<QueryFields, std::string> parseQuery(std::string_view query);

// A whole number written as the wire writes one: an optional "-" and 1 to 15 digits, nothing
// else. Nothing for any other text.
std::optional<std::int64_t> wholeNumberText(std::string_view text);

}  // namespace protocol
