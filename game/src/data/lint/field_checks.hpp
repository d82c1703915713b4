#pragma once
// Field-by-field expectations with the messages every check family uses: "missing",
// "expected a whole number from 0 to 6", "5 is no team (C.TEAM)".
#include <optional>
#include <string>
#include <string_view>

#include "data/lint/constant_groups.hpp"
#include "data/lint/findings.hpp"
#include "data/lint/values.hpp"

namespace vostrel::data::lint {

enum class Need { Optional, Required };

// The whole number under `key` of `record`, within [low, high] when given; reports a missing
// (when required) or mistyped one and gives nothing then.
std::optional<long long> expectWhole(const Json& record, std::string_view key, std::string_view at,
                                     Need need, FileFindings& out,
                                     std::optional<long long> low = std::nullopt,
                                     std::optional<long long> high = std::nullopt);
// A field of the given JSON form; the value, or null when absent or refused.
const Json* expectText(const Json& record, std::string_view key, std::string_view at, Need need,
                       FileFindings& out);
const Json* expectObject(const Json& record, std::string_view key, std::string_view at, Need need,
                         FileFindings& out);
const Json* expectList(const Json& record, std::string_view key, std::string_view at, Need need,
                       FileFindings& out);
const Json* expectNumber(const Json& record, std::string_view key, std::string_view at, Need need,
                         FileFindings& out);
const Json* expectBoolean(const Json& record, std::string_view key, std::string_view at,
                          Need need, FileFindings& out);

// A value that must be a member of its constant group; `place` names the value itself.
void expectMember(const Json& value, Group group, std::string_view place, FileFindings& out);
// The same for the field `key` of `record`, when present.
void expectMember(const Json& record, std::string_view key, Group group, std::string_view at,
                  FileFindings& out);
// A member, or a list of members (a trigger tile's `targetTeam`).
void expectMembers(const Json& record, std::string_view key, Group group, std::string_view at,
                   FileFindings& out);

}  // namespace vostrel::data::lint
