// The mission catalogue's lists and the arcs they name: every entry's sid names a mission
// file, its arc an arc, and its previous mission another entry. The radar's outbreaks are
// entries too, each with the chance and threshold it comes up by.
#include <set>

#include "data/lint/field_checks.hpp"
#include "data/lint/table_checks.hpp"
#include "data/spec_names.hpp"

namespace vostrel::data::lint {
namespace {

constexpr long long kHighestDanger = 6;
constexpr double kHighestRate = 100;  // an outbreak's chance, in percent

std::set<long long> arcIds(const Json* arcs) {
  std::set<long long> ids;
  if (!arcs || !arcs->is_array()) return ids;
  for (const Json& row : *arcs)
    if (const Json* id = field(row, "id"))
      if (const auto value = whole(*id)) ids.insert(*value);
  return ids;
}

std::set<std::string> catalogueSids(const DataSet& data) {
  std::set<std::string> sids;
  for (const auto& [file, list] : data.catalogue)
    if (list->is_array())
      for (const Json& row : *list)
        if (const Json* sid = field(row, "sid"); sid && sid->is_string())
          sids.insert(sid->get<std::string>());
  return sids;
}

// One entry: its sid names a mission file, its arc an arc, its previous mission an entry.
void checkEntry(const Json& row, const std::string& at, const DataSet& data,
                const std::set<long long>& arcs, const std::set<std::string>& sids,
                FileFindings& out) {
  if (const Json* sid = expectText(row, "sid", at, Need::Required, out)) {
    const std::string text = sid->get<std::string>();
    if (!spec::isSid(text)) out.error(member(at, "sid"), show(*sid) + " is no mission sid");
    else if (!data.missionSids.contains(text))
      out.error(member(at, "sid"), show(*sid) + " names no mission file");
  }
  if (const auto arc = expectWhole(row, "arc", at, Need::Optional, out);
      arc && data.arcs && !arcs.contains(*arc))
    out.error(member(at, "arc"), show(*arc) + " names no arc");
  if (const Json* previous = expectText(row, "prevMission", at, Need::Optional, out);
      previous && !previous->get<std::string>().empty() &&
      !sids.contains(previous->get<std::string>()))
    out.error(member(at, "prevMission"), show(*previous) + " names no catalogue entry");
  expectWhole(row, "danger", at, Need::Optional, out, 0, kHighestDanger);
}

}  // namespace

void checkArcs(const Json& table, FileFindings& out) {
  if (!table.is_array()) {
    out.error("", "expected a list of arcs");
    return;
  }
  std::set<long long> seen;
  for (std::size_t n = 0; n < table.size(); ++n) {
    const Json& row = table[n];
    const std::string at = entry("", n);
    if (!row.is_object()) {
      out.error(at, "expected an arc record");
      continue;
    }
    if (const auto id = expectWhole(row, "id", at, Need::Required, out);
        id && !seen.insert(*id).second)
      out.error(member(at, "id"), show(*id) + " is the id of an earlier arc");
    if (const Json* kind = expectText(row, "kind", at, Need::Required, out);
        kind && !isArcKind(kind->get<std::string>()))
      out.error(member(at, "kind"), show(*kind) + " is no arc kind (C.ARC_KINDS)");
  }
}

void checkCatalogueList(const Json& list, const DataSet& data, FileFindings& out) {
  if (!list.is_array()) {
    out.error("", "expected a list of catalogue entries");
    return;
  }
  const std::set<long long> arcs = arcIds(data.arcs);
  const std::set<std::string> sids = catalogueSids(data);
  for (std::size_t n = 0; n < list.size(); ++n) {
    const std::string at = entry("", n);
    if (list[n].is_object()) checkEntry(list[n], at, data, arcs, sids, out);
    else out.error(at, "expected a catalogue entry");
  }
}

void checkOutbreaks(const Json& table, const DataSet& data, FileFindings& out) {
  if (!table.is_array()) {
    out.error("", "expected a list of outbreak entries");
    return;
  }
  const std::set<long long> arcs = arcIds(data.arcs);
  const std::set<std::string> sids = catalogueSids(data);
  for (std::size_t n = 0; n < table.size(); ++n) {
    const Json& row = table[n];
    const std::string at = entry("", n);
    if (!row.is_object()) {
      out.error(at, "expected an outbreak entry");
      continue;
    }
    // A rival's row names no mission: the server sends the rival and the stage is drawn.
    if (const Json* pvp = field(row, "isPvP"); pvp && !pvp->is_null() && *pvp != false) continue;
    checkEntry(row, at, data, arcs, sids, out);
    // The radar passes over a row without its id, chance or threshold: it never comes up.
    expectWhole(row, "id", at, Need::Required, out);
    if (const Json* rate = expectNumber(row, "rate", at, Need::Required, out);
        rate && (rate->get<double>() <= 0 || rate->get<double>() > kHighestRate))
      out.error(member(at, "rate"), show(*rate) + " is no chance above 0 and at most 100 (%)");
    expectNumber(row, "norma", at, Need::Required, out);
  }
}

}  // namespace vostrel::data::lint
