#pragma once
// The sheet's leader skill and abilities: each a yellow icon and its name, with a tooltip of
// the name and the description while the name is pressed (in every mode).
#include <memory>
#include <string>
#include <vector>

#include "data/character_record.hpp"
#include "overlays/character/sheet_press_tip.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"

namespace vostrel::overlays {

struct SheetContext;

struct ShownAbility {
  std::string icon;  // of the class "icons"
  std::string name;
  std::string tipText;  // the prefix (not looked up), the name, a line break, the description
  int place = 0;  // 0 the leader skill's, 1 below it, 2 right of 1, 3 right of the leader's
};

// The leader skill always, then the abilities that have a name, in the sheet's order; a fourth
// or fifth ability takes the third's place.
std::vector<ShownAbility> shownAbilities(const SkillInfo& info);

class SheetAbilities {
 public:
  SheetAbilities(SheetContext& sheet, platform::Group& into);

  const std::vector<ShownAbility>& shown() const { return shown_; }
  const std::vector<platform::Ref<platform::Text>>& names() const { return names_; }
  const PressTip* tip(std::size_t k) const { return tips_.at(k).get(); }
  void closeTips();

 private:
  std::vector<ShownAbility> shown_;
  std::vector<platform::Ref<platform::Text>> names_;
  std::vector<std::unique_ptr<PressTip>> tips_;
};

}  // namespace vostrel::overlays
