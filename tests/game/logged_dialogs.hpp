#pragma once
// Battle dialogs for tests: every alert is answered at once and noted in a shared log, every
// question answered yes, every choice with its first option.
#include <string>
#include <vector>

#include "battle/control/dialogs.hpp"

namespace vostrel::testing {

class LoggedDialogs : public battle::Dialogs {
 public:
  explicit LoggedDialogs(std::vector<std::string>& log) : log_(log) {}
  void alert(const std::string& message, Completion dismissed) override {
    log_.push_back("alert " + message);
    dismissed();
  }
  void confirm(const std::string&, BasicCompletion<bool> answered) override { answered(true); }
  void select(const std::string&, const std::vector<std::string>&,
              BasicCompletion<int> picked) override {
    picked(1);
  }

 private:
  std::vector<std::string>& log_;
};

}  // namespace vostrel::testing
