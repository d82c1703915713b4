/*
 * Joins the parts of a DataError into one line, skipping empty ones.
 */
#include "data/data_error.hpp"

namespace vostrel::data {

std::string DataError::what() const {
  std::string text = table;
  if (!id.empty()) text += " " + id;
  if (!key.empty()) text += ": " + key;
  return text + ": " + message;
}

}  // namespace vostrel::data
