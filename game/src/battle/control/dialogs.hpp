#pragma once
// The toolkit's modal dialogs as the battle asks them: each answer arrives through its
// completion, called once.
#include <string>
#include <vector>

#include "util/completion.hpp"

namespace vostrel::battle {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void alert(const std::string& message, Completion dismissed) = 0;
  virtual void confirm(const std::string& message, BasicCompletion<bool> answered) = 0;
  // `picked` gets the chosen option counted from 1.
  virtual void select(const std::string& message, const std::vector<std::string>& options,
                      BasicCompletion<int> picked) = 0;
};

}  // namespace vostrel::battle
