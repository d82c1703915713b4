#pragma once
// Reading the game's own data files: the tables and mission files that ship with the app, as
// the loader, the validator and the export tools read them.
//
// A data file is strict JSON in which every object gives each key once. Decoding alone would
// keep the last of two equal keys and lose the first without a word, so a repeated key is
// refused here, with the place of its second use. Copies the server sends are not data files
// in this sense: they keep the plain decoding, a later key winning (spec_master.hpp).
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "platform/json.hpp"

namespace vostrel::data {

struct DataFileError {
  std::string message;  // "repeated key \"startArea\"", or why the text does not decode
  std::size_t line = 1;    // from 1
  std::size_t column = 1;  // from 1, in bytes
  // "line 12, column 3: repeated key \"startArea\""
  std::string what() const;
};

// The value of a data file's text, or the first fault: where it stops decoding, else the
// second use of a key within one object (at the key's opening quote).
std::variant<platform::Json, DataFileError> readDataFile(std::string_view text);

}  // namespace vostrel::data
