#pragma once
// What the transcriber reads of a markdown text: its sections (a heading line and the
// lines under it) and the pipe tables inside them.
#include <string>
#include <string_view>
#include <vector>

namespace mdtables {

struct Section {
  // The heading's title. A heading may carry a label before its first ": " ("# 7.2: Maps");
  // the title is what follows it ("Maps").
  std::string title;
  int line = 0;  // of the heading, from 1
  std::vector<std::string> lines;
  std::vector<int> lineNumbers;
};

struct Table {
  std::string title;    // of the section it lies in
  std::string caption;  // the last text line before the table, "" when there is none
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  int line = 0;  // of the header row, from 1
};

// Every section that starts with a heading line ("#" to "######"); text before the first
// heading is left out.
std::vector<Section> readSections(std::string_view markdown);

// Every table of every section: a header row, a rule row ("|---|---|") and the rows under it,
// each cell trimmed.
std::vector<Table> readTables(std::string_view markdown);

}  // namespace mdtables
