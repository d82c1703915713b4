// The records carry no pointer field of their own for the way back, so the link
// lives here, keyed by the record and held only as long as the record lives.
#include "overlays/back_chain.hpp"

#include <map>
#include <memory>
#include <utility>

namespace vostrel::overlays {
namespace {

struct Link {
  std::weak_ptr<OverlayParams> owner;  // tells a live record from a new one at a reused address
  OverlayParamsRef fromParams;
};

std::map<const OverlayParams*, Link>& links() {
  static std::map<const OverlayParams*, Link> table;
  return table;
}

void forgetDeadRecords() {
  std::erase_if(links(), [](const auto& entry) { return entry.second.owner.expired(); });
}

}  // namespace

std::string fromOf(const OverlayParams& params) {
  const auto it = params.data.find("from");
  return it != params.data.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

OverlayParamsRef fromParamsOf(const OverlayParams& params) {
  const auto it = links().find(&params);
  if (it == links().end() || it->second.owner.expired()) return nullptr;
  return it->second.fromParams;
}

void linkBack(const OverlayParamsRef& next, const OverlayParamsRef& current) {
  forgetDeadRecords();
  next->data["from"] = current ? current->data.value("overlayName", std::string{}) : std::string{};
  links()[next.get()] = Link{next, current};
}

}  // namespace vostrel::overlays
