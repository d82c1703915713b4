#pragma once
// The checks of one mission file, in three families: the top-level fields, the tokens, and
// the story with its triggers. Each reports into the file's findings.
#include <map>
#include <set>
#include <string>

#include "data/lint/data_set.hpp"
#include "data/lint/findings.hpp"
#include "data/lint/values.hpp"

namespace vostrel::data::lint {

// The board every mission is laid out on.
inline constexpr long long kBoardColumns = 9;
inline constexpr long long kBoardRows = 5;

// What the token walk learns for the trigger checks.
struct TokenFacts {
  std::set<long long> ids;             // every token id the file gives, trigger tokens too
  std::set<long long> firedTriggers;   // triggerIds of tokens (units, tiles, walls)
  // attractList entries, checked once every id is known: place and id.
  std::vector<std::pair<std::string, long long>> attracted;
};

// The ids of the `triggers` map; keys that are no trigger id are left out (and reported by
// checkStoryAndTriggers).
std::set<long long> triggerIds(const Json& mission);

void checkMissionFields(const Json& mission, const DataSet& data, FileFindings& out);
TokenFacts checkTokens(const Json& mission, const std::set<long long>& triggers,
                       const DataSet& data, FileFindings& out);
void checkStoryAndTriggers(const Json& mission, const std::set<long long>& triggers,
                           const TokenFacts& tokens, const DataSet& data, FileFindings& out);

// A cell at `at`: both of `i`, `j` whole and on the board. With `required` false a token
// without a cell passes (it lies where the firing unit stands).
void checkCell(const Json& record, std::string_view at, bool required, FileFindings& out);
// A trigger reference: a whole number naming a trigger of the file.
void checkTriggerRef(const Json& value, std::string_view at, const std::set<long long>& triggers,
                     FileFindings& out);
// The entries of a `pick` or a drop list: records with a ratio above 0, adding up to 1 at most.
void checkRatios(const Json& alternatives, std::string_view at, FileFindings& out);

}  // namespace vostrel::data::lint
