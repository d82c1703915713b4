/*
 * Looks up one field of a record, tests its form and reports a mismatch at the field's full place.
 * present finds the value, expectForm or expectWhole tests it, and the caller gets back a usable
 * value or nothing. Nothing covers both an absent and a refused field; the finding, where one is
 * due, has been made by then, so callers can go on without reporting again. The expectMember
 * family tests constant groups instead and only reports.
 */
#include "data/lint/field_checks.hpp"

namespace vostrel::data::lint {
namespace {

// Absence is a finding only when the field is required; an optional one passes in silence.
const Json* present(const Json& record, std::string_view key, std::string_view at, Need need,
                    FileFindings& out) {
  const Json* value = field(record, key);
  if (!value && need == Need::Required) out.error(member(at, key), "missing");
  return value;
}

// Begins with a space so that it joins straight onto "expected a whole number": bounds 0 and 6
// give " from 0 to 6", a low of 1 alone gives " of at least 1", and no bounds give an empty text.
std::string range(std::optional<long long> low, std::optional<long long> high) {
  if (low && high) return " from " + show(*low) + " to " + show(*high);
  if (low) return " of at least " + show(*low);
  if (high) return " of at most " + show(*high);
  return "";
}

// `expected` completes the message, so it carries its own article: "a text" gives "expected a
// text".
template <class Test>
const Json* expectForm(const Json& record, std::string_view key, std::string_view at, Need need,
                       FileFindings& out, std::string_view expected, Test test) {
  const Json* value = present(record, key, at, need, out);
  if (!value) return nullptr;
  if (test(*value)) return value;
  out.error(member(at, key), "expected " + std::string(expected));
  return nullptr;
}

}  // namespace

std::optional<long long> expectWhole(const Json& record, std::string_view key, std::string_view at,
                                     Need need, FileFindings& out, std::optional<long long> low,
                                     std::optional<long long> high) {
  const Json* value = present(record, key, at, need, out);
  if (!value) return std::nullopt;
  const std::optional<long long> number = whole(*value);
  // Both bounds are inclusive, and an unset one leaves its side open.
  if (number && (!low || *number >= *low) && (!high || *number <= *high)) return number;
  out.error(member(at, key), "expected a whole number" + range(low, high));
  return std::nullopt;
}

const Json* expectText(const Json& record, std::string_view key, std::string_view at, Need need,
                       FileFindings& out) {
  return expectForm(record, key, at, need, out, "a text",
                    [](const Json& v) { return v.is_string(); });
}

const Json* expectObject(const Json& record, std::string_view key, std::string_view at, Need need,
                         FileFindings& out) {
  // An empty Lua table reads back as [] as readily as {}.
  return expectForm(record, key, at, need, out, "an object",
                    [](const Json& v) { return v.is_object() || (v.is_array() && v.empty()); });
}

const Json* expectList(const Json& record, std::string_view key, std::string_view at, Need need,
                       FileFindings& out) {
  return expectForm(record, key, at, need, out, "a list", isList);
}

const Json* expectNumber(const Json& record, std::string_view key, std::string_view at, Need need,
                         FileFindings& out) {
  return expectForm(record, key, at, need, out, "a number",
                    [](const Json& v) { return v.is_number(); });
}

const Json* expectBoolean(const Json& record, std::string_view key, std::string_view at,
                          Need need, FileFindings& out) {
  return expectForm(record, key, at, need, out, "a boolean",
                    [](const Json& v) { return v.is_boolean(); });
}

void expectMember(const Json& value, Group group, std::string_view place, FileFindings& out) {
  const std::optional<long long> number = whole(value);
  if (number && isMember(group, *number)) return;
  if (!number) {
    const std::string_view what = describe(group);
    // The article follows the first letter of the group's description, which must therefore not be
    // empty.
    const bool vowel = std::string_view("AEIOUaeiou").find(what.front()) != std::string_view::npos;
    out.error(place, std::string(vowel ? "expected an " : "expected a ") + std::string(what));
    return;
  }
  out.error(place, show(*number) + " is no " + std::string(describe(group)));
}

// An absent field is no finding here; a caller that requires it tests for it first, as
// checkObjectives does with `type`.
void expectMember(const Json& record, std::string_view key, Group group, std::string_view at,
                  FileFindings& out) {
  if (const Json* value = field(record, key)) expectMember(*value, group, member(at, key), out);
}

// A single value is reported at the key, a list entry at its own index; an empty list passes.
void expectMembers(const Json& record, std::string_view key, Group group, std::string_view at,
                   FileFindings& out) {
  const Json* value = field(record, key);
  if (!value) return;
  if (!value->is_array()) {
    expectMember(*value, group, member(at, key), out);
    return;
  }
  for (std::size_t i = 0; i < value->size(); ++i)
    expectMember((*value)[i], group, entry(member(at, key), i), out);
}

}  // namespace vostrel::data::lint
