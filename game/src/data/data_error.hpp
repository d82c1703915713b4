#pragma once
// Why a game-data table was refused: which table, which row, which field, and what was wrong.
#include <string>

namespace vostrel::data {

struct DataError {
  std::string table;    // "characters"
  std::string id;       // the row as the table writes it ("12", or "3" for a list's third
                        // entry); empty when the table as a whole is wrong
  std::string key;      // the field; empty when the row itself is wrong
  std::string message;  // "expected a number"

  // "characters 12: height: expected a number"; the parts that are empty are left out.
  std::string what() const;
};

}  // namespace vostrel::data
