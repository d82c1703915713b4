/*
 * Runs the validator's token checks on one mission held in memory and cuts their findings down to
 * a single message. The data set carries just the two reference tables, and default lint options
 * apply.
 */
#include "data/mission_check.hpp"

#include <set>

#include "data/lint/data_set.hpp"
#include "data/lint/findings.hpp"
#include "data/lint/mission_checks.hpp"

namespace vostrel::data {

std::optional<std::string> checkMissionFile(const platform::Json& mission,
                                            const MissionReferences& references) {
  if (!mission.is_object()) return "the mission file is not a record";
  const lint::LintOptions options;
  lint::DataSet data(options);
  data.characters = references.characters;
  data.ai = references.ai;
  lint::Findings findings;
  lint::FileFindings out(findings, "mission");
  const std::set<long long> triggers = lint::triggerIds(mission);
  lint::checkTokens(mission, triggers, data, out);
  // Findings of lower severity are passed over, so a mission that has only those is accepted.
  for (const lint::Finding& finding : findings.all())
    if (finding.severity == lint::Severity::Error) return finding.message;
  return std::nullopt;
}

}  // namespace vostrel::data
