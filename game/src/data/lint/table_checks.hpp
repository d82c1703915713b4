#pragma once
// The checks of the spec tables, one family per file: character templates, items and AI
// profiles (table_rows.cpp), the mission catalogue and arcs (catalogue.cpp), the text
// tables (text_tables.cpp), and what a finished data set holds (completeness.cpp).
#include <map>
#include <string>

#include "data/lint/data_set.hpp"
#include "data/lint/findings.hpp"
#include "platform/json.hpp"

namespace vostrel::data::lint {

void checkCharacters(const platform::Json& table, const DataSet& data, FileFindings& out);
void checkItems(const platform::Json& table, FileFindings& out);
void checkAiProfiles(const platform::Json& table, FileFindings& out);

void checkArcs(const platform::Json& table, FileFindings& out);
// One of the seven lists the catalogue joins; a prevMission may name an entry of any of them.
void checkCatalogueList(const platform::Json& list, const DataSet& data, FileFindings& out);
// The radar's outbreaks: catalogue entries with an id, a chance in percent and a threshold,
// or rows marked isPvP.
void checkOutbreaks(const platform::Json& table, const DataSet& data, FileFindings& out);

void checkTextTable(const platform::Json& table, FileFindings& out);
// Once the English table ships (lang/en.json), every text key the decoded files name and every
// required key must have a row in the merged table; each missing key is an error of the file
// that asks for it.
void checkTextKeys(const std::map<std::string, platform::Json>& decoded, const LintOptions& options,
                   Findings& out);

// Lists that ship while others are missing fail the catalogue; with `complete`, every export
// table, an AI profile per type and the heroes' attack skills are required as well.
void checkCompleteness(const DataTree& tree, const DataSet& data, Findings& out);

}  // namespace vostrel::data::lint
