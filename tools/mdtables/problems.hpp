#pragma once
// What a reading could not make of the text. Readers note each problem and go on with what
// they could read, so one run lists every cell and block that needs a look.
#include <string>
#include <utility>
#include <vector>

namespace mdtables {

class Problems {
 public:
  // "arcs row 3: key: expected a whole number or —"
  void add(const std::string& where, const std::string& what) {
    list_.push_back(where.empty() ? what : where + ": " + what);
  }
  bool empty() const { return list_.empty(); }
  const std::vector<std::string>& list() const { return list_; }

 private:
  std::vector<std::string> list_;
};

}  // namespace mdtables
